#pragma once

class wxDC;

// The graduation of the picture: voltage ticks at the left edge and time
// ticks along the axis, with their labels. Draws with the context's current
// pen, font and text colours and leaves every setting as it found it.
void DrawScale(wxDC& dc, int width, int axisRow, double gain, double timeStep);
