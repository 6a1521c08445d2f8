// The parameter dialog: built anew for every run, shown modally, destroyed
// at its end.

#include "circuit_app.h"

void CircuitApp::OnParameters(wxCommandEvent&)
{
}

void CircuitApp::OnDialogOk(wxCommandEvent&)
{
}

void CircuitApp::OnDialogCancel(wxCommandEvent&)
{
}
