// The parameter dialog: built anew for every run, shown modally, destroyed
// at its end. Its fields show the ten circuit values in the dialog's units;
// "OK" takes every field that holds a number over.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "circuit_app.h"
#include "command_ids.h"
#include "parameter_transfer.h"

namespace {

struct ParameterRow {
    const wchar_t* label;
    const wchar_t* symbol;
    const wchar_t* unit;
    double CircuitApp::*value;
    velmora::DialogUnit dialogUnit;
};

// Wide literals: the umlauts and the micro sign must survive the C locale.
const ParameterRow kRows[] = {
    {L"Spule:", L" L = ", L" mH", &CircuitApp::m_inductance, velmora::kMilli},
    {L"Kondensator:", L" C = ", L" \u00b5F", &CircuitApp::m_capacitance, velmora::kMicro},
    {L"Widerstand:", L" R = ", L" Ohm", &CircuitApp::m_resistance, velmora::kSameUnit},
    {L"Generator-Frequenz:", L" f = ", L" Hz", &CircuitApp::m_frequency, velmora::kSameUnit},
    {L"Generator-Maximalspannung:", L" U_1_dach = ", L" V", &CircuitApp::m_amplitude, velmora::kSameUnit},
    {L"Zeitschritt:", L" delta_t = ", L" ms", &CircuitApp::m_timeStep, velmora::kMilli},
    {L"Verst\u00e4rkung:", L" ", L" x", &CircuitApp::m_gain, velmora::kSameUnit},
    {L"Startwert f\u00fcr t:", L" t = ", L" s", &CircuitApp::m_startTime, velmora::kSameUnit},
    {L"Starwert f\u00fcr die Stromst\u00e4rke:", L" I = ", L" A", &CircuitApp::m_startCurrent,
     velmora::kSameUnit},
    {L"Startwert f\u00fcr die Ladung:", L" Q = ", L" C", &CircuitApp::m_startCharge, velmora::kSameUnit},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

wxStaticText* NewText(wxDialog* dialog, const wchar_t* text)
{
    return new wxStaticText(dialog, -1, text, wxDefaultPosition, wxDefaultSize, 0);
}

}  // namespace

void CircuitApp::OnParameters(wxCommandEvent&)
{
    wxDialog* dialog = new wxDialog(m_frame, -1, L"Parameter", wxDefaultPosition, wxDefaultSize,
                                    wxDEFAULT_DIALOG_STYLE);
    m_paramDialog = dialog;

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(4, 0, 0);
    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);

    // The fields come first among the children: the creation order is the
    // tab order, and static texts take no focus.
    wxTextCtrl* fields[kRowCount];
    for (int k = 0; k < kRowCount; ++k) {
        fields[k] = new wxTextCtrl(dialog, -1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
        const std::string text = velmora::ShownText(this->*kRows[k].value, kRows[k].dialogUnit);
        fields[k]->SetValue(wxString::FromAscii(text.c_str()));
    }
    for (int k = 0; k < kRowCount; ++k) {
        grid->Add(NewText(dialog, kRows[k].label), 0, 0, 0);
        grid->Add(NewText(dialog, kRows[k].symbol), 0, 0, 0);
        grid->Add(fields[k], 0, 0, 0);
        grid->Add(NewText(dialog, kRows[k].unit), 0, 0, 0);
    }

    // Own identifiers, not wxID_OK / wxID_CANCEL, and no default button:
    // only these buttons' handlers end the dialog, Escape and Enter do not.
    buttonRow->Add(new wxButton(dialog, ID_DIALOG_OK, L"OK", wxDefaultPosition, wxDefaultSize, 0), 1,
                   wxRIGHT, 5);
    buttonRow->Add(
        new wxButton(dialog, ID_DIALOG_CANCEL, L"Abbrechen", wxDefaultPosition, wxDefaultSize, 0), 1,
        wxLEFT, 5);

    top->Add(grid, 0, wxALL, 10);
    top->Add(buttonRow, 0, wxALL | wxALIGN_CENTER, 5);
    dialog->SetAutoLayout(true);
    dialog->SetSizer(top);
    top->Fit(dialog);

    // The button handlers below end the loop; the close box ends it with
    // wxID_CANCEL.
    if (dialog->ShowModal() == ID_DIALOG_OK) {
        for (int k = 0; k < kRowCount; ++k) {
            // A text that is not wholly a number leaves its value alone.
            velmora::TakeOverText(fields[k]->GetValue().utf8_string(), kRows[k].dialogUnit,
                                  &(this->*kRows[k].value));
        }
    }
    m_frame->Refresh(true, nullptr);

    // The modal loop has returned, so nothing of the dialog is still being
    // handled: it can go at once, its controls and sizers with it.
    delete dialog;
    m_paramDialog = nullptr;
}

void CircuitApp::OnDialogOk(wxCommandEvent&)
{
    if (m_paramDialog)
        m_paramDialog->EndModal(ID_DIALOG_OK);
}

void CircuitApp::OnDialogCancel(wxCommandEvent&)
{
    if (m_paramDialog)
        m_paramDialog->EndModal(ID_DIALOG_CANCEL);
}
