#pragma once

// The picture as the plain recipe makes it: every step's drawing call
// issued from coordinates computed beforehand, with no call left out. The
// tests compare the program's picture with it; the benchmark uses it as
// the floor for the drawing calls.

#include <cstdint>
#include <vector>

#include <wx/dc.h>
#include <wx/pen.h>

#include "circuit_stepper.h"
#include "oscillation_picture.h"
#include "trace_geometry.h"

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
