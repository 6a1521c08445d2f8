#pragma once

#include <wx/app.h>

#include "oscillation_picture.h"

class wxCommandEvent;
class wxDC;
class wxDialog;
class wxFrame;
class wxPaintEvent;

// The application object: owns the main frame, the parameter dialog while
// one runs, and the circuit state, which the handlers read and change
// directly. All handlers are bound at run time in OnInit.
class CircuitApp : public wxApp {
public:
    CircuitApp() : m_paramDialog(nullptr) {}

    bool OnInit() override;

    // Simulates from the circuit state and draws the picture on dc, sized
    // by the main frame's client area.
    void DrawOscillation(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnToggleGenerator(wxCommandEvent& event);
    void OnToggleDotted(wxCommandEvent& event);
    void OnToggleScale(wxCommandEvent& event);
    void OnParameters(wxCommandEvent& event);
    void OnDialogOk(wxCommandEvent& event);
    void OnDialogCancel(wxCommandEvent& event);
    void OnGainUp(wxCommandEvent& event);
    void OnGainDown(wxCommandEvent& event);
    void OnGainOff(wxCommandEvent& event);
    void OnSaveImage(wxCommandEvent& event);

    wxFrame* m_frame;
    wxDialog* m_paramDialog;

    // The circuit state: display flags, then values in SI units.
    bool m_showGenerator;
    bool m_dotted;
    bool m_showScale;
    double m_inductance;    // henry
    double m_capacitance;   // farad
    double m_resistance;    // ohm
    double m_frequency;     // hertz
    double m_amplitude;     // volt
    double m_timeStep;      // second per pixel column
    double m_gain;          // pixels per volt
    double m_startTime;     // second at the left edge of the picture
    double m_startCurrent;  // ampere at simulation time 0
    double m_startCharge;   // coulomb at simulation time 0
};

// What the picture is drawn from: the application's circuit state.
PictureSettings PictureSettingsOf(const CircuitApp& app);
