#include "circuit_app.h"
#include "window_rendering.h"

namespace {

// Runs during static initialisation, before the toolkit's entry point.
struct RenderingSetup {
    RenderingSetup() { PreferImageRendering(); }
} renderingSetup;

}  // namespace

wxIMPLEMENT_APP(CircuitApp);
