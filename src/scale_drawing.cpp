#include "scale_drawing.h"

#include <cstdint>
#include <string>

#include <wx/dc.h>
#include <wx/string.h>

#include "number_text.h"
#include "trace_geometry.h"

namespace {

constexpr int kVoltageTicks = 10;       // on each side of the axis
constexpr double kTickSpacing = 50.0;   // pixels between voltage ticks
constexpr int kTickLength = 5;
constexpr int kVoltageLabelX = 10;
constexpr double kLabelRaise = 9.0;     // label top above its tick
constexpr int kTimeTickSpacing = 100;   // columns between time ticks
constexpr int kTimeLabelLeft = 20;      // label starts left of its tick
constexpr int kTimeLabelDrop = 7;       // label top below the axis
constexpr double kMillisecondsPerSecond = 1000.0;

void DrawLabel(wxDC& dc, const std::string& text, int x, int y)
{
    dc.DrawText(wxString::FromAscii(text.c_str()), x, y);
}

}  // namespace

void DrawScale(wxDC& dc, int width, int axisRow, double gain, double timeStep)
{
    const double h2 = axisRow;
    for (int i = 1; i <= kVoltageTicks; ++i) {
        // The rows come from the label value by the mapping of the traces,
        // so a tick can lie a row off 50 * i; the label's 9 is taken off
        // before truncation.
        const double v = (i * kTickSpacing) / gain;
        std::int32_t upper, upperLabel, lower, lowerLabel;
        // A gain of 0 or an infinite one leaves gain * v undefined, a gain
        // near 0 makes v infinite: such a tick has no row and is left out.
        if (!velmora::TruncateToInt32(h2 - gain * v, &upper) ||
            !velmora::TruncateToInt32(h2 - gain * v - kLabelRaise, &upperLabel) ||
            !velmora::TruncateToInt32(h2 + gain * v, &lower) ||
            !velmora::TruncateToInt32(h2 + gain * v - kLabelRaise, &lowerLabel))
            continue;
        const std::string value = velmora::FormatFixed(v, 2);
        dc.DrawLine(0, upper, kTickLength, upper);
        DrawLabel(dc, value + " V", kVoltageLabelX, upperLabel);
        dc.DrawLine(0, lower, kTickLength, lower);
        // The minus belongs to the label, not to the value.
        DrawLabel(dc, "-" + value + " V", kVoltageLabelX, lowerLabel);
    }

    // Time from the left edge of the picture, whatever the start time.
    for (std::int64_t x = kTimeTickSpacing; x <= width; x += kTimeTickSpacing) {
        const int column = static_cast<int>(x);
        dc.DrawLine(column, axisRow, column, axisRow + kTickLength);
        const double milliseconds = (static_cast<double>(x) * timeStep) * kMillisecondsPerSecond;
        DrawLabel(dc, velmora::FormatFixed(milliseconds, 2) + " ms", column - kTimeLabelLeft,
                  axisRow + kTimeLabelDrop);
    }
}
