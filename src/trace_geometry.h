#pragma once

// Pure geometry of the picture: where a voltage lies and which part of a
// trace segment the device context is given. No display needed.

#include <cstdint>

namespace velmora {

// The row of voltage u: trunc(axisRow - gain * u). Returns false when the
// row is undefined (not a number) or outside the 32-bit range; the range
// test is made on the double, before the conversion.
bool RowOfVoltage(std::int32_t axisRow, double gain, double u, std::int32_t* row);

// Truncates r toward zero into *out when it fits a 32-bit integer.
bool TruncateToInt32(double r, std::int32_t* out);

struct Segment {
    std::int32_t x1, y1, x2, y2;
};

// A trace segment from (x - 1, y1) to (x, y2) on an area of width x height
// pixels, as the lines to hand to the device context. Returns 0 when the
// segment lies wholly outside the area, so that drawing it would change no
// pixel; 1 with the segment itself in out[0] while both rows lie in the
// renderer's safe range; otherwise (a row so far away that the renderer
// would misdraw it) up to 2 vertical pieces that show in the area what the
// straight line shows there: its left column down to the middle of the two
// rows, its right column from there on.
int VisibleTraceSegments(std::int32_t x, std::int32_t y1, std::int32_t y2,
                         std::int32_t width, std::int32_t height, Segment out[2]);

// Rows farther than this from the area are brought closer before drawing:
// the renderer's fixed-point coordinates go wrong near +-8 million.
constexpr std::int64_t kSafeRowDistance = std::int64_t{1} << 22;

}  // namespace velmora
