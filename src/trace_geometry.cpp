#include "trace_geometry.h"

#include <algorithm>

namespace velmora {

bool TruncateToInt32(double r, std::int32_t* out)
{
    if (!(r > -2147483649.0 && r < 2147483648.0))
        return false;
    *out = static_cast<std::int32_t>(r);
    return true;
}

bool RowOfVoltage(std::int32_t axisRow, double gain, double u, std::int32_t* row)
{
    return TruncateToInt32(static_cast<double>(axisRow) - gain * u, row);
}

namespace {

bool RowIsSafe(std::int64_t y, std::int32_t height)
{
    return y >= -kSafeRowDistance && y <= height + kSafeRowDistance;
}

// Two rows of margin keep a piece's end caps off the area.
std::int32_t ClampRow(std::int64_t y, std::int32_t height)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(y, -2, std::int64_t{height} + 1));
}

bool OutsideRows(std::int64_t a, std::int64_t b, std::int32_t height)
{
    return (a < 0 && b < 0) || (a >= height && b >= height);
}

}  // namespace

int VisibleTraceSegments(std::int32_t x, std::int32_t y1, std::int32_t y2,
                         std::int32_t width, std::int32_t height, Segment out[2])
{
    const std::int64_t left = std::int64_t{x} - 1;
    if (x < 0 || left > std::int64_t{width} - 1)
        return 0;
    if (OutsideRows(y1, y2, height))
        return 0;

    if (RowIsSafe(y1, height) && RowIsSafe(y2, height)) {
        out[0] = Segment{static_cast<std::int32_t>(left), y1, x, y2};
        return 1;
    }

    // A row this far off makes the segment all but vertical across the
    // area; it changes from its left column to its right one at the middle
    // of its two rows.
    const std::int64_t mid = (std::int64_t{y1} + y2) / 2;
    int count = 0;
    const std::int32_t first = ClampRow(y1, height);
    const std::int32_t middle = ClampRow(mid, height);
    const std::int32_t last = ClampRow(y2, height);
    if (!OutsideRows(first, middle, height))
        out[count++] = Segment{static_cast<std::int32_t>(left), first, static_cast<std::int32_t>(left), middle};
    if (!OutsideRows(middle, last, height))
        out[count++] = Segment{x, middle, x, last};
    return count;
}

}  // namespace velmora
