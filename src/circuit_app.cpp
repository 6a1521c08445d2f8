/*
 * Sets up the main window with its start values and event bindings, and draws the circuit's
 * picture. A paint event reaches OnPaint, which passes its context to DrawOscillation; that copies
 * the application's current fields into a PictureSettings and hands them to DrawPicture. The
 * fields are read afresh for each drawing, so a changed value shows at the next paint.
 */
#include "circuit_app.h"

#include <cmath>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "command_ids.h"
#include "menu_bar.h"
#include "oscillation_picture.h"

bool CircuitApp::OnInit()
{
    // wxApp::OnInit is not called: command-line arguments are ignored.
    m_frame = new wxFrame(nullptr, wxID_ANY, L"Velmora", wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_FRAME_STYLE, wxFrameNameStr);
    // The check marks' states come from the same three flags that PictureSettingsOf reads for the
    // drawing.
    m_frame->SetMenuBar(BuildMenuBar(m_showGenerator, m_dotted, m_showScale));

    m_inductance = std::pow(10.0, -3.0) * 5.0;
    m_resistance = 5.0;
    m_capacitance = std::pow(10.0, -6.0) * 2.0;
    m_amplitude = 1.0;
    // Dividing by 2 pi makes the angular frequency 10000 per second, which equals 1 / sqrt(0.005 *
    // 0.000002), the resonance of the undamped circuit with the values above.
    m_frequency = std::pow(10.0, 4.0) / 6.283185307179586;
    // One period of about 628 microseconds thus spans some 63 steps.
    m_timeStep = std::pow(10.0, -5.0);
    m_startTime = 0.0;
    m_startCurrent = 0.0;
    m_startCharge = 0.0;
    m_gain = 10.0;

    m_frame->Show(true);
    SetTopWindow(m_frame);

    // No window handles these events, so the toolkit offers them to the
    // application object last, where these bindings pick the handler.
    Connect(m_frame->GetId(), wxEVT_PAINT, wxPaintEventHandler(CircuitApp::OnPaint));
    Connect(ID_QUIT, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnQuit));
    Connect(ID_GENERATOR, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnToggleGenerator));
    Connect(ID_DOTTED, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnToggleDotted));
    Connect(ID_SCALE, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnToggleScale));
    Connect(ID_PARAMETERS, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnParameters));
    // The two dialog entries bind button clicks, not menu selections; with the wrong event type
    // the handler would not be called.
    Connect(ID_DIALOG_OK, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(CircuitApp::OnDialogOk));
    Connect(ID_DIALOG_CANCEL, wxEVT_COMMAND_BUTTON_CLICKED, wxCommandEventHandler(CircuitApp::OnDialogCancel));
    Connect(ID_GAIN_UP, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnGainUp));
    Connect(ID_GAIN_DOWN, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnGainDown));
    Connect(ID_GAIN_OFF, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnGainOff));
    Connect(ID_SAVE_IMAGE, wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(CircuitApp::OnSaveImage));
    return true;
}

void CircuitApp::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC on its window, even if it drew nothing, or the
    // area may stay marked as needing a repaint.
    wxPaintDC dc(m_frame);
    DrawOscillation(dc);
}

void CircuitApp::DrawOscillation(wxDC& dc)
{
    // The size comes from the frame, not from dc, so a caller drawing into a bitmap must make it
    // as large as the client area.
    const wxSize size = m_frame->GetClientSize();
    DrawPicture(dc, PictureSettingsOf(*this), size.GetWidth(), size.GetHeight());
}

// Returns a copy, so later changes to the application leave it as it was. A new setting has to be
// copied here too before the drawing can see it.
PictureSettings PictureSettingsOf(const CircuitApp& app)
{
    PictureSettings settings;
    settings.circuit.inductance = app.m_inductance;
    settings.circuit.capacitance = app.m_capacitance;
    settings.circuit.resistance = app.m_resistance;
    settings.circuit.frequency = app.m_frequency;
    settings.circuit.amplitude = app.m_amplitude;
    settings.circuit.timeStep = app.m_timeStep;
    settings.circuit.startTime = app.m_startTime;
    settings.circuit.startCurrent = app.m_startCurrent;
    settings.circuit.startCharge = app.m_startCharge;
    settings.gain = app.m_gain;
    settings.showGenerator = app.m_showGenerator;
    settings.dotted = app.m_dotted;
    settings.showScale = app.m_showScale;
    return settings;
}
