/*
 * Checks the stepper's samples: the columns they cover, how each joins the one before, and which
 * inputs yield none. The tests take StartValues, change a few fields where needed, and let
 * CollectSteps gather what RunSteps hands to its callback. PlanSteps is asked directly where an
 * empty result has to be explained, because inputs can be drawable and still make no step.
 */
#include <cmath>
#include <ostream>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "circuit_stepper.h"
#include "trace_geometry.h"

namespace {

using velmora::CircuitInputs;
using velmora::StepSample;

CircuitInputs StartValues()
{
    // The values go in by position, so their order must follow CircuitInputs. Replacing the
    // products with literals could change a last bit, and some column cases below depend on
    // exactly how sums and quotients of the time step round.
    return CircuitInputs{std::pow(10.0, -3.0) * 5.0, std::pow(10.0, -6.0) * 2.0, 5.0,
                         std::pow(10.0, 4.0) / 6.283185307179586, 1.0, std::pow(10.0, -5.0),
                         0.0, 0.0, 0.0};
}

std::vector<StepSample> CollectSteps(const CircuitInputs& in, int width)
{
    std::vector<StepSample> steps;
    velmora::RunSteps(in, width, [&](const StepSample& s) { steps.push_back(s); });
    return steps;
}

// Steps run from time 0 to startTime + width * timeStep, and firstColumn is the negated, truncated
// quotient startTime / timeStep. For a start of 2.5e-5 and a step of 1e-5 the quotient 2.5 gives
// column -2; the end at 6.425e-3 admits steps 0 to 642, so the last column is 640.
struct ColumnCase {
    const char* name;
    int width;
    double startTime;
    std::int32_t firstColumn;
    std::int32_t lastColumn;
};

// GoogleTest finds this overload by argument type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class StepColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(StepColumns, FirstAndLastColumnAndOneColumnPerStep)
{
    const ColumnCase& c = GetParam();
    CircuitInputs in = StartValues();
    in.startTime = c.startTime;
    const std::vector<StepSample> steps = CollectSteps(in, c.width);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().column, c.firstColumn);
    EXPECT_EQ(steps.back().column, c.lastColumn);
    // Counted in 64 bits so that the difference of two columns cannot overflow. Together with the
    // loop below, this rules out gaps and repeats.
    EXPECT_EQ(static_cast<std::int64_t>(steps.size()),
              std::int64_t{c.lastColumn} - c.firstColumn + 1);
    for (size_t k = 1; k < steps.size(); ++k)
        ASSERT_EQ(steps[k].column, steps[k - 1].column + 1) << "step " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, StepColumns,
    ::testing::Values(ColumnCase{"Width640", 640, 0.0, 0, 640},
                      ColumnCase{"Width500", 500, 0.0, 0, 500},
                      // the running sum of 100 steps comes out above 100 dt
                      ColumnCase{"Width100", 100, 0.0, 0, 99},
                      ColumnCase{"StartBetweenSteps", 640, 2.5e-5, -2, 640},
                      // 0.01 / 1e-5 comes out just below 1000
                      ColumnCase{"QuotientJustBelow1000", 640, 0.01, -999, 641},
                      ColumnCase{"NegativeStart", 640, -0.0012345, 123, 639}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

TEST(Stepper, FirstStepsRowsWithAndWithoutGenerator)
{
    // Client height 400: the axis lies on row 200, gain 10.
    const std::vector<StepSample> steps = CollectSteps(StartValues(), 640);
    ASSERT_GE(steps.size(), 3u);
    // Rows are 200 - 10 * u, truncated toward zero, so the smallest positive voltage already gives
    // 199. Row 198 stands for voltages above 0.1 and up to 0.2.
    const std::int32_t capacitorRows[3] = {200, 200, 199};
    const std::int32_t generatorRows[3] = {200, 199, 198};
    for (int k = 0; k < 3; ++k) {
        std::int32_t row;
        ASSERT_TRUE(velmora::RowOfVoltage(200, 10.0, steps[k].capacitorVoltage, &row));
        EXPECT_EQ(row, capacitorRows[k]) << "column " << k;
        ASSERT_TRUE(velmora::RowOfVoltage(200, 10.0, steps[k].generatorVoltage, &row));
        EXPECT_EQ(row, generatorRows[k]) << "column " << k;
    }
    // The first step joins the start voltage to itself: a flat segment.
    EXPECT_EQ(steps[0].previousCapacitorVoltage, steps[0].capacitorVoltage);
    EXPECT_EQ(steps[0].previousGeneratorVoltage, steps[0].generatorVoltage);
    // Each later step starts where the one before ended.
    for (size_t k = 1; k < steps.size(); ++k) {
        ASSERT_EQ(steps[k].previousCapacitorVoltage, steps[k - 1].capacitorVoltage);
        ASSERT_EQ(steps[k].previousGeneratorVoltage, steps[k - 1].generatorVoltage);
    }
    // Row 199 alone would accept anything up to 0.1 V; these bounds pin the voltage much closer.
    EXPECT_GT(steps[2].capacitorVoltage, 0.0);
    EXPECT_LT(steps[2].capacitorVoltage, 0.002);
}

TEST(Stepper, StartValuesShowInTheFirstStepAndTheStartTimeOnlyShifts)
{
    CircuitInputs in = StartValues();
    in.startCharge = 3e-6;  // 1.5 V on 2 uF
    in.startCurrent = 0.01;
    const std::vector<StepSample> fromZero = CollectSteps(in, 640);
    EXPECT_DOUBLE_EQ(fromZero[0].capacitorVoltage, 1.5);

    in.startTime = 2.5e-5;  // two whole steps left of the area
    const std::vector<StepSample> shifted = CollectSteps(in, 640);
    ASSERT_EQ(shifted[0].column, -2);
    // Exact equality is meant: the start time must move columns without touching the computation.
    // 600 stays below the length of both runs.
    for (int k = 0; k < 600; ++k) {
        ASSERT_EQ(shifted[k].capacitorVoltage, fromZero[k].capacitorVoltage) << k;
        ASSERT_EQ(shifted[k].column, fromZero[k].column - 2) << k;
    }
}

TEST(Stepper, EndTimeBelowZeroMakesNoStep)
{
    CircuitInputs in = StartValues();
    // Adding the width of 640 steps leaves an end time of about -1e-9, just short of the step at
    // time 0.
    in.startTime = -640 * in.timeStep - 1e-9;
    EXPECT_TRUE(CollectSteps(in, 640).empty());
    const velmora::StepPlan plan = velmora::PlanSteps(in, 640);
    EXPECT_TRUE(plan.drawable);
    EXPECT_FALSE(plan.makesSteps);
}

// A plain function pointer is enough because the lambdas below capture nothing; kInf and kNan are
// constants at namespace scope and need no capture.
struct FaultCase {
    const char* name;
    void (*apply)(CircuitInputs&);
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultyState : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyState, EndsAtOnceWithoutAStep)
{
    CircuitInputs in = StartValues();
    GetParam().apply(in);
    EXPECT_FALSE(velmora::PlanSteps(in, 640).drawable);
    EXPECT_TRUE(CollectSteps(in, 640).empty());
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Each case spoils the start values in one respect. A step of 1e307 is finite, but 640 of them
// exceed the largest double, about 1.8e308. A start of 21474.8365 divided by 1e-5 is about
// 2147483650, just above the 32-bit maximum of 2147483647. The capacitance of -0.0 compares equal
// to zero and must be refused like it.
INSTANTIATE_TEST_SUITE_P(
    Limits, FaultyState,
    ::testing::Values(
        FaultCase{"TimeStepZero", [](CircuitInputs& in) { in.timeStep = 0.0; }},
        FaultCase{"TimeStepNegative", [](CircuitInputs& in) { in.timeStep = -1e-5; }},
        FaultCase{"TimeStepInfinite", [](CircuitInputs& in) { in.timeStep = kInf; }},
        FaultCase{"TimeStepNotANumber", [](CircuitInputs& in) { in.timeStep = kNan; }},
        FaultCase{"EndTimeInfinite", [](CircuitInputs& in) { in.timeStep = 1e307; }},
        FaultCase{"StartTimeInfinite", [](CircuitInputs& in) { in.startTime = kInf; }},
        FaultCase{"StartTimeNotANumber", [](CircuitInputs& in) { in.startTime = kNan; }},
        FaultCase{"QuotientAboveRange", [](CircuitInputs& in) { in.startTime = 21474.8365; }},
        FaultCase{"QuotientBelowRange", [](CircuitInputs& in) { in.startTime = -1e5; }},
        // truncates to the lowest 32-bit value, whose negation does not fit
        FaultCase{"QuotientAtVeryBottom",
                  [](CircuitInputs& in) {
                      in.timeStep = 1.0;
                      in.startTime = -2147483648.0;
                  }},
        FaultCase{"InductanceZero", [](CircuitInputs& in) { in.inductance = 0.0; }},
        FaultCase{"CapacitanceZero", [](CircuitInputs& in) { in.capacitance = -0.0; }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Counterpart of QuotientAtVeryBottom, one unit higher: -2147483647 can be negated and gives the
// largest 32-bit column.
TEST(Stepper, QuotientJustInsideTheRangeIsDrawable)
{
    CircuitInputs in = StartValues();
    in.timeStep = 1.0;
    in.startTime = -2147483647.0;
    const velmora::StepPlan plan = velmora::PlanSteps(in, 640);
    EXPECT_TRUE(plan.drawable);
    EXPECT_EQ(plan.firstColumn, 2147483647);
    EXPECT_FALSE(plan.makesSteps);  // far before time 0: nothing to show
}

TEST(Stepper, GrowingOscillationKeepsStepping)
{
    // A negative resistance feeds the oscillation until the voltages
    // overflow; the stepper still makes every step and leaves it to the
    // drawing to refuse what has no row.
    CircuitInputs in = StartValues();
    in.resistance = -400.0;
    in.startCharge = 1e-6;
    const std::vector<StepSample> steps = CollectSteps(in, 2000);
    ASSERT_EQ(steps.size(), 2001u);
    // The width leaves room for the overflow: growth at 400 / (2 * 0.005) = 4e4 per second over
    // 0.02 s is already e^800, while doubles end near e^709.8. Infinity and NaN both satisfy the
    // check.
    EXPECT_FALSE(std::isfinite(steps.back().capacitorVoltage));
}

}  // namespace
