// The menu commands that end the program or change how the picture is
// shown. Each display command changes one value and asks for a repaint,
// also where the value did not change.

#include <wx/frame.h>

#include "circuit_app.h"

namespace {

constexpr double kGainStep = 5.0;
constexpr double kLowestGain = 1.0;

}  // namespace

void CircuitApp::OnQuit(wxCommandEvent&)
{
    m_frame->Close(true);
}

void CircuitApp::OnToggleGenerator(wxCommandEvent&)
{
    m_showGenerator = !m_showGenerator;
    m_frame->Refresh(true, nullptr);
}

void CircuitApp::OnToggleDotted(wxCommandEvent&)
{
    m_dotted = !m_dotted;
    m_frame->Refresh(true, nullptr);
}

void CircuitApp::OnToggleScale(wxCommandEvent&)
{
    m_showScale = !m_showScale;
    m_frame->Refresh(true, nullptr);
}

void CircuitApp::OnGainUp(wxCommandEvent&)
{
    m_gain = m_gain + kGainStep;
    m_frame->Refresh(true, nullptr);
}

void CircuitApp::OnGainDown(wxCommandEvent&)
{
    m_gain = m_gain - kGainStep;
    // An ordered test: 0 and minus infinity fall back, not-a-number stays.
    if (m_gain <= 0.0)
        m_gain = kLowestGain;
    m_frame->Refresh(true, nullptr);
}

void CircuitApp::OnGainOff(wxCommandEvent&)
{
    m_gain = kLowestGain;
    m_frame->Refresh(true, nullptr);
}
