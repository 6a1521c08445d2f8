#pragma once

// Shared fixture of the toolkit tests: the process's CircuitApp with its
// start values and a main frame of a known client size.

#include <cstdint>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/region.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "circuit_app.h"
#include "command_ids.h"
#include "reference_picture.h"

inline CircuitApp& App() { return *static_cast<CircuitApp*>(wxTheApp); }

// Lets the toolkit deliver what is pending (sizes, paints, commands) for
// a little while: GTK draws on its frame clock, not at once.
inline void Settle(int milliseconds = 60)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    } while (wxGetLocalTimeMillis() < end);
    wxTheApp->Yield(true);
}

// The application's fields, copied at one moment.
struct StateSnapshot {
    wxDialog* paramDialog;
    bool showGenerator, dotted, showScale;
    double inductance, capacitance, resistance, frequency, amplitude, timeStep, gain, startTime,
        startCurrent, startCharge;
};

inline StateSnapshot SnapshotOf(const CircuitApp& a)
{
    return StateSnapshot{a.m_paramDialog, a.m_showGenerator, a.m_dotted,   a.m_showScale,
                         a.m_inductance,  a.m_capacitance,  a.m_resistance, a.m_frequency,
                         a.m_amplitude,   a.m_timeStep,     a.m_gain,       a.m_startTime,
                         a.m_startCurrent, a.m_startCharge};
}

// The marks of the three check items in the "Einstellungen" menu.
struct CheckMarks {
    bool generator, dotted, scale;
};

inline CheckMarks MarksOf(const wxFrame* frame)
{
    const wxMenuBar* bar = frame->GetMenuBar();
    return CheckMarks{bar->IsChecked(ID_GENERATOR), bar->IsChecked(ID_DOTTED), bar->IsChecked(ID_SCALE)};
}

// Taken right after OnInit, before any test ran.
extern StateSnapshot g_stateAfterInit;
extern CheckMarks g_marksAfterInit;

// Field by field, so that a failure names the field.
inline void ExpectSameState(const StateSnapshot& a, const StateSnapshot& b)
{
    EXPECT_EQ(a.paramDialog, b.paramDialog);
    EXPECT_EQ(a.showGenerator, b.showGenerator);
    EXPECT_EQ(a.dotted, b.dotted);
    EXPECT_EQ(a.showScale, b.showScale);
    EXPECT_EQ(a.inductance, b.inductance);
    EXPECT_EQ(a.capacitance, b.capacitance);
    EXPECT_EQ(a.resistance, b.resistance);
    EXPECT_EQ(a.frequency, b.frequency);
    EXPECT_EQ(a.amplitude, b.amplitude);
    EXPECT_EQ(a.timeStep, b.timeStep);
    EXPECT_EQ(a.gain, b.gain);
    EXPECT_EQ(a.startTime, b.startTime);
    EXPECT_EQ(a.startCurrent, b.startCurrent);
    EXPECT_EQ(a.startCharge, b.startCharge);
}

inline void ResetState(CircuitApp& app)
{
    const PictureSettings s = StartSettings();
    app.m_showGenerator = s.showGenerator;
    app.m_dotted = s.dotted;
    app.m_showScale = s.showScale;
    app.m_inductance = s.circuit.inductance;
    app.m_capacitance = s.circuit.capacitance;
    app.m_resistance = s.circuit.resistance;
    app.m_frequency = s.circuit.frequency;
    app.m_amplitude = s.circuit.amplitude;
    app.m_timeStep = s.circuit.timeStep;
    app.m_gain = s.gain;
    app.m_startTime = s.circuit.startTime;
    app.m_startCurrent = s.circuit.startCurrent;
    app.m_startCharge = s.circuit.startCharge;
}

// Settles in steps of the given length until done() holds, at most tries
// times.
template <class Done>
void SettleUntil(Done done, int tries, int milliseconds)
{
    for (int i = 0; i < tries && !done(); ++i)
        Settle(milliseconds);
}

// Chooses a menu entry as the user does: the toolkit flips a check item's
// mark and sends the command (and runs it, with any modal loop it opens,
// before this returns).
inline void ActivateMenuItem(int id)
{
    wxMenuItem* item = App().m_frame->GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    gtk_menu_item_activate(GTK_MENU_ITEM(item->GetMenuItem()));
}

inline void SetClientSize(int width, int height)
{
    App().m_frame->SetClientSize(width, height);
    // The window system applies a new size asynchronously.
    SettleUntil([&] { return App().m_frame->GetClientSize() == wxSize(width, height); }, 100, 20);
    Settle();
    ASSERT_EQ(App().m_frame->GetClientSize(), wxSize(width, height));
}

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

// A picture's pixels, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Rgb> data;
    Rgb At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
    Rgb& At(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
};

inline Pixels PixelsOf(const wxImage& image)
{
    Pixels p;
    p.width = image.GetWidth();
    p.height = image.GetHeight();
    p.data.resize(static_cast<size_t>(p.width) * p.height);
    const unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < p.data.size(); ++i)
        p.data[i] = Rgb{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return p;
}

inline Pixels PixelsOf(const wxBitmap& bitmap) { return PixelsOf(bitmap.ConvertToImage()); }

inline Pixels PixelsOfFile(const std::string& path)
{
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP)) {
        ADD_FAILURE() << "cannot read " << path << " as BMP";
        return Pixels{};
    }
    return PixelsOf(image);
}

// The window's client area as the X server holds it.
inline Pixels WindowPixels()
{
    wxFrame* frame = App().m_frame;
    const wxSize size = frame->GetClientSize();
    GdkWindow* window = frame->GTKGetDrawingWindow();
    EXPECT_NE(window, nullptr);
    GdkPixbuf* pixbuf = window ? gdk_pixbuf_get_from_window(window, 0, 0, size.GetWidth(), size.GetHeight()) : nullptr;
    Pixels p;
    if (!pixbuf) {
        ADD_FAILURE() << "cannot read the window";
        return p;
    }
    p.width = gdk_pixbuf_get_width(pixbuf);
    p.height = gdk_pixbuf_get_height(pixbuf);
    p.data.resize(static_cast<size_t>(p.width) * p.height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* px = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const guchar* q = px + y * stride + x * channels;
            p.At(x, y) = Rgb{q[0], q[1], q[2]};
        }
    g_object_unref(pixbuf);
    return p;
}

// Number of differing pixels, -1 for pictures of different sizes; the
// first difference's place in *first.
inline int Differences(const Pixels& a, const Pixels& b, std::string* first)
{
    if (a.width != b.width || a.height != b.height) {
        *first = "sizes differ";
        return -1;
    }
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y) && count++ == 0)
                *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count;
}

inline wxImage ImageOf(const Pixels& p)
{
    wxImage image(p.width, p.height, false);
    unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < p.data.size(); ++i) {
        rgb[3 * i] = p.data[i].r;
        rgb[3 * i + 1] = p.data[i].g;
        rgb[3 * i + 2] = p.data[i].b;
    }
    return image;
}

// The pixels that draw(dc) leaves on a new bitmap of the given size. The
// context is let go of only after draw has returned, so that whatever draw
// set up on it (an AntialiasOff) has ended by then.
template <class Draw>
Pixels DrawnOnBitmap(int width, int height, Draw draw)
{
    wxBitmap bitmap(width, height, -1);
    {
        wxMemoryDC dc;
        dc.SelectObject(bitmap);
        draw(dc);
        dc.SelectObject(wxNullBitmap);
    }
    return PixelsOf(bitmap);
}

// Draws the application's picture into a memory bitmap of the client size,
// as the save command does.
inline Pixels DrawAppPicture()
{
    const wxSize size = App().m_frame->GetClientSize();
    return DrawnOnBitmap(size.GetWidth(), size.GetHeight(), [](wxDC& dc) { App().DrawOscillation(dc); });
}

// Watches the main frame's paints while it lives: how many, how many of
// them covered the whole client area (as a refresh of the frame does, and
// the part a closing window uncovers does not), and what they covered.
class FramePaints : public wxEventFilter {
public:
    FramePaints() { wxEvtHandler::AddFilter(this); }
    ~FramePaints() override { wxEvtHandler::RemoveFilter(this); }
    FramePaints(const FramePaints&) = delete;
    FramePaints& operator=(const FramePaints&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        wxFrame* frame = App().m_frame;
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == frame) {
            ++count;
            const wxRegion& update = frame->GetUpdateRegion();
            if (update.Contains(wxRect(frame->GetClientSize())) == wxInRegion)
                ++full;
            covered.Union(update);
        }
        return Event_Skip;
    }
    int count = 0;
    int full = 0;
    wxRegion covered;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState(App());
        SetClientSize(640, 400);
    }
};
