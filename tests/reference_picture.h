#pragma once

// The picture with every drawing call issued and none left out, each made
// from coordinates computed beforehand. The tests compare the program's
// picture with it; the benchmark uses it as the floor for the drawing calls.

#include <cstdint>
#include <vector>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "circuit_stepper.h"
#include "oscillation_picture.h"
#include "trace_geometry.h"

// The program's start values, as the picture reads them.
inline PictureSettings StartSettings()
{
    PictureSettings s;
    s.circuit.inductance = 0.005;
    s.circuit.capacitance = 0.000002;
    s.circuit.resistance = 5.0;
    s.circuit.frequency = 10000.0 / 6.283185307179586;
    s.circuit.amplitude = 1.0;
    s.circuit.timeStep = 0.00001;
    s.circuit.startTime = 0.0;
    s.circuit.startCurrent = 0.0;
    s.circuit.startCharge = 0.0;
    s.gain = 10.0;
    s.showGenerator = false;
    s.dotted = false;
    s.showScale = false;
    return s;
}

// The picture's white area and its black axis as the picture draws them,
// leaving the black pen selected.
inline void DrawAreaAndAxis(wxDC& dc, int width, int height)
{
    dc.SetBackground(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(0, height / 2, width - 1, height / 2);
}

// Point mode as the stepper defines it: for every step, the capacitor's
// pixel and then, when shown, the generator's, where they lie in the area.
// Calls set(x, y, generator) for each, in that order.
template <class Set>
void ForEachExpectedPoint(const PictureSettings& s, int width, int height, Set set)
{
    const std::int32_t axis = height / 2;
    auto point = [&](std::int32_t x, double u, bool generator) {
        std::int32_t y;
        if (velmora::RowOfVoltage(axis, s.gain, u, &y) && x >= 0 && x < width && y >= 0 && y < height)
            set(x, y, generator);
    };
    velmora::RunSteps(s.circuit, width, [&](const velmora::StepSample& st) {
        point(st.column, st.capacitorVoltage, false);
        if (s.showGenerator)
            point(st.column, st.generatorVoltage, true);
    });
}

struct TraceCall {
    std::int32_t x1, y1, x2, y2;
    bool valid;  // both rows defined
};

struct ReferenceCalls {
    std::vector<TraceCall> capacitor;
    std::vector<TraceCall> generator;
};

inline ReferenceCalls ComputeReferenceCalls(const PictureSettings& s, int width, int height)
{
    ReferenceCalls calls;
    const std::int32_t axis = height / 2;
    auto make = [&](std::int32_t x, double prev, double cur) {
        TraceCall c{x - 1, 0, x, 0, true};
        c.valid = velmora::RowOfVoltage(axis, s.gain, prev, &c.y1) &&
                  velmora::RowOfVoltage(axis, s.gain, cur, &c.y2);
        return c;
    };
    velmora::RunSteps(s.circuit, width, [&](const velmora::StepSample& st) {
        calls.capacitor.push_back(make(st.column, st.previousCapacitorVoltage, st.capacitorVoltage));
        if (s.showGenerator)
            calls.generator.push_back(make(st.column, st.previousGeneratorVoltage, st.generatorVoltage));
    });
    return calls;
}

// Issues the calls on dc (after the picture's background and axis have
// been drawn), in the order the picture makes them.
inline void IssueReferenceCalls(wxDC& dc, const ReferenceCalls& calls, bool dotted)
{
    const wxPen black(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID);
    const wxPen red(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID);
    auto issue = [&](const TraceCall& c) {
        if (!c.valid)
            return;
        if (dotted)
            dc.DrawPoint(c.x2, c.y2);
        else
            dc.DrawLine(c.x1, c.y1, c.x2, c.y2);
    };
    const bool generator = !calls.generator.empty();
    for (size_t k = 0; k < calls.capacitor.size(); ++k) {
        issue(calls.capacitor[k]);
        if (generator) {
            dc.SetPen(red);
            issue(calls.generator[k]);
            dc.SetPen(black);
        }
    }
}
