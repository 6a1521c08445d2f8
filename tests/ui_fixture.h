#pragma once

// Shared fixture of the toolkit tests: the process's CircuitApp with its
// start values and a main frame of a known client size.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "circuit_app.h"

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

// Taken right after OnInit, before any test ran.
extern StateSnapshot g_stateAfterInit;

inline void ResetState(CircuitApp& app)
{
    app.m_showGenerator = false;
    app.m_dotted = false;
    app.m_showScale = false;
    app.m_inductance = 0.005;
    app.m_capacitance = 0.000002;
    app.m_resistance = 5.0;
    app.m_frequency = 10000.0 / 6.283185307179586;
    app.m_amplitude = 1.0;
    app.m_timeStep = 0.00001;
    app.m_gain = 10.0;
    app.m_startTime = 0.0;
    app.m_startCurrent = 0.0;
    app.m_startCharge = 0.0;
}

inline void SetClientSize(int width, int height)
{
    App().m_frame->SetClientSize(width, height);
    // The window system applies a new size asynchronously.
    for (int i = 0; i < 100 && App().m_frame->GetClientSize() != wxSize(width, height); ++i)
        Settle(20);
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

inline Pixels PixelsOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    Pixels p;
    p.width = image.GetWidth();
    p.height = image.GetHeight();
    p.data.resize(static_cast<size_t>(p.width) * p.height);
    const unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < p.data.size(); ++i)
        p.data[i] = Rgb{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return p;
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

// Draws the application's picture into a memory bitmap of the client size,
// as the save command does.
inline Pixels DrawAppPicture()
{
    const wxSize size = App().m_frame->GetClientSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), -1);
    {
        wxMemoryDC dc;
        dc.SelectObject(bitmap);
        App().DrawOscillation(dc);
        dc.SelectObject(wxNullBitmap);
    }
    return PixelsOf(bitmap);
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState(App());
        SetClientSize(640, 400);
    }
};
