#include "scale_drawing.h"

#include <wx/dc.h>

void DrawScale(wxDC& dc, int width, int axisRow, double gain, double timeStep)
{
    (void)dc;
    (void)width;
    (void)axisRow;
    (void)gain;
    (void)timeStep;
}
