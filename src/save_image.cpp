// Saving the picture as a BMP file chosen in a file dialog.

#include "circuit_app.h"

void CircuitApp::OnSaveImage(wxCommandEvent&)
{
}
