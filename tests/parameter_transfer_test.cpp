// The texts of the parameter dialog's fields and the values taken over
// from them, in the dialog's units, under the C and the German locale.

#include <clocale>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "numeric_locale.h"
#include "parameter_transfer.h"

namespace {

using velmora::DialogUnit;
using velmora::kMicro;
using velmora::kMilli;
using velmora::kSameUnit;

class Transfer : public UnderLocale {};

INSTANTIATE_TEST_SUITE_P(Locales, Transfer, ::testing::Values("C", kGermanLocale), LocaleCaseName);

// The ten rows' units, in row order.
const DialogUnit kRowUnits[10] = {kMilli,    kMicro,    kSameUnit, kSameUnit, kSameUnit,
                                  kMilli,    kSameUnit, kSameUnit, kSameUnit, kSameUnit};

// The program's start values in row order.
const double kStartValues[10] = {0.005, 0.000002, 5.0, 10000.0 / 6.283185307179586, 1.0,
                                 0.00001, 10.0, 0.0, 0.0, 0.0};

TEST_P(Transfer, StartValuesShowTheirTenTexts)
{
    const char* const texts[10] = {"5.000000", "2.000000", "5.000000", "1591.549431", "1.000000",
                                   "0.010000", "10.000000", "0.000000", "0.000000", "0.000000"};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(velmora::ShownText(kStartValues[k], kRowUnits[k]), texts[k]) << "row " << k + 1;
}

TEST_P(Transfer, OkWithoutEditsChangesOnlyTheFrequencyOfTheStartValues)
{
    for (int k = 0; k < 10; ++k) {
        double value = kStartValues[k];
        ASSERT_TRUE(velmora::TakeOverText(velmora::ShownText(value, kRowUnits[k]), kRowUnits[k], &value));
        EXPECT_EQ(value, k == 3 ? 1591.549431 : kStartValues[k]) << "row " << k + 1;
    }
}

struct TakeOverCase {
    const char* name;
    DialogUnit unit;
    double before;
    const char* typed;
    double after;
};

const TakeOverCase kTakeOvers[] = {
    // Scaled back by multiplication with the double nearest to 10^-3 or
    // 10^-6: 0.02 ms is 0.02 * 0.001 s, a hair above 2e-5.
    {"MillisecondsOfTheTimeStep", kMilli, 1e-5, "0.02", 2.0000000000000002e-05},
    {"MicrofaradsOfTheCapacitance", kMicro, 2e-6, "4.7", 4.6999999999999999e-06},
    {"MillihenryInExponentForm", kMilli, 0.005, "1e-3", 1e-6},
    {"BlanksInFrontOfAScaledNumber", kMilli, 0.005, "  5.5", 0.0055},
    {"NegativeGain", kSameUnit, 10.0, "-5", -5.0},
    {"ZeroResistance", kSameUnit, 5.0, "0", 0.0},
    {"PlusSignAndBarePoint", kSameUnit, 1.0, "+.5", 0.5},
    {"HugeInMicrofarads", kMicro, 2e-6, "1e300", 1e300 * 1e-6},
    {"BelowTheNormalRange", kSameUnit, 1.0, "1e-320", 1e-320},
    // Rounded to six decimals in the dialog's unit by showing and reading.
    {"StartTimeOfFourTenthsOfAMicrosecond", kSameUnit, 0.0000004, "0.000000", 0.0},
    // Not wholly a number: the value stays, no prefix lands unscaled.
    {"DecimalCommaInMillihenry", kMilli, 0.005, "5,5", 0.005},
    {"UnitBehindTheNumber", kMilli, 0.005, "5 mH", 0.005},
    {"EmptyField", kMicro, 2e-6, "", 2e-6},
    {"Letters", kSameUnit, 5.0, "abc", 5.0},
    {"Hexadecimal", kSameUnit, 5.0, "0x10", 5.0},
    {"Infinity", kSameUnit, 10.0, "inf", 10.0},
    {"NotANumber", kSameUnit, 10.0, "nan", 10.0},
    {"TooLargeForADouble", kMilli, 1e-5, "1e400", 1e-5},
    {"TooLargeNegative", kSameUnit, 10.0, "-1e400", 10.0},
};

TEST_P(Transfer, TakesWholeNumbersOverScaledBack)
{
    for (const TakeOverCase& c : kTakeOvers) {
        double value = c.before;
        const bool taken = velmora::TakeOverText(c.typed, c.unit, &value);
        EXPECT_EQ(value, c.after) << c.name;
        EXPECT_EQ(taken, value != c.before || std::strcmp(c.typed, "0.000000") == 0 ||
                             std::strcmp(c.typed, "0") == 0)
            << c.name;
    }
}

TEST_P(Transfer, OkWithoutEditsRoundsToSixDecimalsInTheDialogUnit)
{
    struct Round {
        DialogUnit unit;
        double value, rounded;
        const char* shown;
    } rounds[] = {
        {kSameUnit, 0.0000004, 0.0, "0.000000"},
        {kSameUnit, 0.1234567, 0.123457, "0.123457"},
        {kMilli, 1.0000004e-3, 1e-3, "1.000000"},
        {kMicro, 4.7000004e-6, 4.7 * 1e-6, "4.700000"},
        {kMilli, 2.0000005e-5, 0.02 * 1e-3, "0.020000"},
    };
    for (const Round& r : rounds) {
        const std::string shown = velmora::ShownText(r.value, r.unit);
        EXPECT_EQ(shown, r.shown);
        double value = r.value;
        ASSERT_TRUE(velmora::TakeOverText(shown, r.unit, &value));
        EXPECT_EQ(value, r.rounded) << r.shown;
    }
}

TEST_P(Transfer, ScaledRowsShowTheirUnits)
{
    EXPECT_EQ(velmora::ShownText(1e-6, kMilli), "0.001000");
    EXPECT_EQ(velmora::ShownText(2e-5, kMilli), "0.020000");
    EXPECT_EQ(velmora::ShownText(4.7e-6, kMicro), "4.700000");
    EXPECT_EQ(velmora::ShownText(-0.5, kSameUnit), "-0.500000");
    // A value whose scaled form overflows shows what printf shows; reading
    // that text back leaves the value alone.
    double huge = 1e305;
    EXPECT_EQ(velmora::ShownText(huge, kMicro), "inf");
    EXPECT_FALSE(velmora::TakeOverText("inf", kMicro, &huge));
    EXPECT_EQ(huge, 1e305);
}

}  // namespace
