#include "oscillation_picture.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "antialias_off.h"
#include "scale_drawing.h"
#include "trace_geometry.h"

namespace {

using velmora::StepSample;

// Draws the steps handed over by the stepper. Calls that would lie wholly
// outside the area are left out: they would change no pixel, and a long
// stretch before the start time then costs only the simulation.
class TraceDrawer {
public:
    TraceDrawer(wxDC& dc, const PictureSettings& s, int width, int height, int axisRow)
        : m_dc(dc),
          m_width(width),
          m_height(height),
          m_axisRow(axisRow),
          m_gain(s.gain),
          m_dotted(s.dotted),
          m_showGenerator(s.showGenerator),
          m_black(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID),
          m_red(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID)
    {
    }

    void operator()(const StepSample& s)
    {
        // A step whose columns lie left or right of the area draws in
        // neither mode, so it needs no pen switch either: switching pens
        // for each of millions of hidden steps would cost many times their
        // simulation, while leaving them out changes no pixel.
        if (s.column < 0 || s.column > m_width)
            return;
        // Capacitor value in the black pen, then, when shown, the generator
        // value in the red one; the context always ends with the black pen.
        DrawValue(s.column, s.previousCapacitorVoltage, s.capacitorVoltage);
        if (m_showGenerator) {
            m_dc.SetPen(m_red);
            DrawValue(s.column, s.previousGeneratorVoltage, s.generatorVoltage);
            m_dc.SetPen(m_black);
        }
    }

private:
    // x lies in 0 .. m_width: the segment from x - 1 to x shows, the point
    // at m_width does not.
    void DrawValue(std::int32_t x, double previous, double current)
    {
        if (m_dotted) {
            if (x >= m_width)
                return;
            std::int32_t y;
            if (velmora::RowOfVoltage(m_axisRow, m_gain, current, &y) && y >= 0 && y < m_height)
                m_dc.DrawPoint(x, y);
            return;
        }
        std::int32_t y1, y2;
        if (!velmora::RowOfVoltage(m_axisRow, m_gain, previous, &y1) ||
            !velmora::RowOfVoltage(m_axisRow, m_gain, current, &y2))
            return;
        velmora::Segment pieces[2];
        const int count = velmora::VisibleTraceSegments(x, y1, y2, m_width, m_height, pieces);
        for (int i = 0; i < count; ++i)
            m_dc.DrawLine(pieces[i].x1, pieces[i].y1, pieces[i].x2, pieces[i].y2);
    }

    wxDC& m_dc;
    const int m_width;
    const int m_height;
    const int m_axisRow;
    const double m_gain;
    const bool m_dotted;
    const bool m_showGenerator;
    const wxPen m_black;
    const wxPen m_red;
};

}  // namespace

void DrawPicture(wxDC& dc, const PictureSettings& settings, int width, int height)
{
    AntialiasOff antialiasOff(dc);

    dc.SetBackground(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));

    const int axisRow = height / 2;
    dc.DrawLine(0, axisRow, width - 1, axisRow);

    if (settings.showScale)
        DrawScale(dc, width, axisRow, settings.gain, settings.circuit.timeStep);

    TraceDrawer drawer(dc, settings, width, height, axisRow);
    velmora::RunSteps(settings.circuit, width, drawer);
}
