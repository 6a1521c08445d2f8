#pragma once

// The oscillation picture drawn on any device context: white area, black
// time axis, optional scale, black capacitor trace and optional red
// generator trace, simulated afresh from the circuit values.

#include "circuit_stepper.h"

class wxDC;

struct PictureSettings {
    velmora::CircuitInputs circuit;
    double gain;  // pixels per volt
    bool showGenerator;
    bool dotted;
    bool showScale;
};

// Draws the whole picture for an area of width x height pixels. Leaves the
// context with the solid black pen and the solid white background brush,
// and every other setting as it was found.
void DrawPicture(wxDC& dc, const PictureSettings& settings, int width, int height);
