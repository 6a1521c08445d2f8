#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "trace_geometry.h"

namespace {

using velmora::Segment;

TEST(RowOfVoltage, TruncatesTowardZero)
{
    struct Case {
        std::int32_t axis;
        double gain, u;
        std::int32_t row;
    } cases[] = {
        {200, 10.0, 0.0, 200},      {200, 10.0, 0.0001, 199},  // a sliver lifts one row
        {200, 10.0, -0.0001, 200},                             // a negative sliver stays
        {200, 10.0, 20.05, 0},                                 // -0.5 rounds to row 0
        {200, 10.0, 25.0, -50},     {200, -10.0, 5.0, 250},    {200, 0.0, 1e300, 200},
    };
    for (const Case& c : cases) {
        std::int32_t row = -12345;
        ASSERT_TRUE(velmora::RowOfVoltage(c.axis, c.gain, c.u, &row)) << c.u;
        EXPECT_EQ(row, c.row) << "u = " << c.u << ", gain = " << c.gain;
    }
}

TEST(RowOfVoltage, RefusesRowsWithoutAnIntegerValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double refused[] = {inf, -inf, nan, 3e8, -3e8};
    for (double u : refused) {
        std::int32_t row = 7;
        EXPECT_FALSE(velmora::RowOfVoltage(200, 10.0, u, &row)) << u;
        EXPECT_EQ(row, 7);
    }
    std::int32_t row;
    EXPECT_FALSE(velmora::RowOfVoltage(200, 0.0, inf, &row));  // 0 x inf
    EXPECT_TRUE(velmora::TruncateToInt32(2147483647.9, &row));
    EXPECT_EQ(row, 2147483647);
    EXPECT_FALSE(velmora::TruncateToInt32(2147483648.0, &row));
    EXPECT_TRUE(velmora::TruncateToInt32(-2147483648.9, &row));
    EXPECT_EQ(row, std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(velmora::TruncateToInt32(-2147483649.0, &row));
}

TEST(VisibleTraceSegments, LeavesOutOnlySegmentsWhollyOutsideTheArea)
{
    struct Case {
        std::int32_t x, y1, y2;
        int count;
    } cases[] = {
        {-1, 100, 100, 0},   // both columns left of 0
        {0, 100, 100, 1},    // from column -1 into column 0
        {640, 100, 100, 1},  // from the last column out
        {641, 100, 100, 0},  // both right of the last column
        {10, -1, -5, 0},     // both rows above
        {10, -1, 0, 1},
        {10, 400, 401, 0},  // both rows below (height 400)
        {10, 399, 400, 1},
        {10, -5, 405, 1},  // crosses the whole area
    };
    for (const Case& c : cases) {
        Segment out[2];
        const int count = velmora::VisibleTraceSegments(c.x, c.y1, c.y2, 640, 400, out);
        EXPECT_EQ(count, c.count) << c.x << " " << c.y1 << " " << c.y2;
        if (count == 1) {
            EXPECT_EQ(out[0].x1, c.x - 1);
            EXPECT_EQ(out[0].y1, c.y1);
            EXPECT_EQ(out[0].x2, c.x);
            EXPECT_EQ(out[0].y2, c.y2);
        }
    }
}

TEST(VisibleTraceSegments, FarRowBecomesAVerticalPieceInTheNearColumn)
{
    // From row 100 down to row 300 million: across the area the straight
    // line stays in its left column, since it changes column only halfway.
    Segment out[2];
    ASSERT_EQ(velmora::VisibleTraceSegments(51, 100, 300000000, 640, 400, out), 1);
    EXPECT_EQ(out[0].x1, 50);
    EXPECT_EQ(out[0].x2, 50);
    EXPECT_EQ(out[0].y1, 100);
    EXPECT_EQ(out[0].y2, 401);

    // Upward to a far row, and from a far row back into the area.
    ASSERT_EQ(velmora::VisibleTraceSegments(51, 100, -300000000, 640, 400, out), 1);
    EXPECT_EQ(out[0].x1, 50);
    EXPECT_EQ(out[0].y1, 100);
    EXPECT_EQ(out[0].y2, -2);
    ASSERT_EQ(velmora::VisibleTraceSegments(51, 2000000000, 350, 640, 400, out), 1);
    EXPECT_EQ(out[0].x1, 51);
    EXPECT_EQ(out[0].y1, 401);
    EXPECT_EQ(out[0].y2, 350);
}

TEST(VisibleTraceSegments, FarRowsOnBothSidesChangeColumnAtTheirMiddle)
{
    Segment out[2];
    ASSERT_EQ(velmora::VisibleTraceSegments(51, -100000000, 100000400, 640, 400, out), 2);
    EXPECT_EQ(out[0].x1, 50);
    EXPECT_EQ(out[0].x2, 50);
    EXPECT_EQ(out[0].y1, -2);
    EXPECT_EQ(out[0].y2, 200);
    EXPECT_EQ(out[1].x1, 51);
    EXPECT_EQ(out[1].x2, 51);
    EXPECT_EQ(out[1].y1, 200);
    EXPECT_EQ(out[1].y2, 401);
    // Every coordinate handed on lies well inside what the renderer draws.
    for (const Segment& s : out)
        for (std::int32_t y : {s.y1, s.y2})
            EXPECT_LT(std::abs(y), 1 << 23);
}

}  // namespace
