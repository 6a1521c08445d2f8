// Numbers written and read with the point as the only decimal separator,
// under the C locale and under a German numeric locale alike.

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "number_text.h"
#include "numeric_locale.h"

namespace {

using velmora::FormatFixed;
using velmora::ReadWholeNumber;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale, ::testing::Values("C", kGermanLocale), LocaleCaseName);

// ---- writing ---------------------------------------------------------------

struct FormatCase {
    double value;
    int decimals;
    const char* text;
};

const FormatCase kFormats[] = {
    // "%f": six decimals, every integer digit, never an exponent.
    {5.0, 6, "5.000000"},
    {1591.5494309189535, 6, "1591.549431"},
    {0.01, 6, "0.010000"},
    {0.0000004, 6, "0.000000"},
    {0.1234567, 6, "0.123457"},
    {-0.5, 6, "-0.500000"},
    {1e22, 6, "10000000000000000000000.000000"},
    {-1e-9, 6, "-0.000000"},  // printf keeps the sign of what rounds to 0
    {-0.0, 6, "-0.000000"},
    {0.0000015, 6, "0.000002"},
    {5e-324, 6, "0.000000"},
    // "%.2f" of the labels.
    {3.3333333333333335, 2, "3.33"},
    {6.666666666666667, 2, "6.67"},
    {0.125, 2, "0.12"},  // a tie goes to the even digit
    {2.675, 2, "2.67"},  // the double lies below 2.675
    {-5.0, 2, "-5.00"},
    {500.0, 2, "500.00"},
    // No number: what printf writes.
    {kInf, 6, "inf"},
    {-kInf, 2, "-inf"},
    {kNan, 6, "nan"},
    {-kNan, 6, "-nan"},
};

TEST_P(UnderLocale, FormatsAsPrintfInTheCLocale)
{
    for (const FormatCase& c : kFormats)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
    // All 309 integer digits of the largest double.
    const std::string largest = FormatFixed(DBL_MAX, 6);
    EXPECT_EQ(largest.size(), 309u + 7u);
    EXPECT_EQ(largest.substr(0, 6), "179769");
    EXPECT_EQ(largest.substr(largest.size() - 7), ".000000");
}

TEST(FormatFixed, AgreesWithPrintfOnRandomDoubles)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(20240611);
    char expected[400];
    for (int n = 0; n < 20000; ++n) {
        // Any bit pattern but NaNs, whose sign printf and to_chars share
        // but whose payload does not matter.
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value))
            continue;
        // Mostly values with visible digits, some of every size.
        if (n % 4 != 0)
            value = std::ldexp(std::fmod(std::fabs(value), 1.0) + 0.5, static_cast<int>(bits % 80) - 40) *
                    ((bits >> 7) & 1 ? -1 : 1);
        for (int decimals : {2, 6}) {
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            ASSERT_EQ(FormatFixed(value, decimals), expected) << std::hexfloat << value;
        }
    }
}

// ---- reading ---------------------------------------------------------------

struct ReadCase {
    const char* text;
    bool number;
    double value;  // when it is a number
};

const ReadCase kReads[] = {
    // The number form: blanks in front, a sign, a mantissa with at most
    // one point and at least one digit, an exponent.
    {"5", true, 5.0},
    {"5.", true, 5.0},
    {".5", true, 0.5},
    {"5.25", true, 5.25},
    {"-5", true, -5.0},
    {"+5", true, 5.0},
    {"-.5", true, -0.5},
    {"+0.02", true, 0.02},
    {"0", true, 0.0},
    {"007", true, 7.0},
    {"  4.7", true, 4.7},
    {" \t\n\v\f\r1", true, 1.0},
    {" +1", true, 1.0},
    {"1e-3", true, 1e-3},
    {"1E3", true, 1000.0},
    {"1e+3", true, 1000.0},
    {"2.5e-1", true, 0.25},
    {"-.5E-3", true, -0.0005},
    {"5.e2", true, 500.0},
    {"1591.549431", true, 1591.549431},
    {"0.1234567890123456789012345", true, 0.1234567890123456789012345},
    {"0e999999999999999999999", true, 0.0},
    // Largest double, and a text just below the halfway point to the next.
    {"1.7976931348623157e308", true, DBL_MAX},
    {"1.797693134862315807e308", true, DBL_MAX},
    // Below the normal range: what the conversion gives, zero or subnormal.
    {"4e-320", true, 4e-320},
    {"2.4703282292062328e-324", true, 5e-324},
    {"2e-324", true, 0.0},
    {"1e-400", true, 0.0},
    {"0.000000000000000000001e-400", true, 0.0},
    {"1e-99999999999999999999", true, 0.0},

    // Not wholly a number: the value stays as it was.
    {"", false, 0},
    {"   ", false, 0},
    {".", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"e5", false, 0},
    {".e1", false, 0},
    {"5e", false, 0},
    {"5e+", false, 0},
    {"5e1.5", false, 0},
    {"5..2", false, 0},
    {"1.2.3", false, 0},
    {"++5", false, 0},
    {"+-5", false, 0},
    {"- 5", false, 0},
    {"5 ", false, 0},
    {"5\n", false, 0},
    {"5,5", false, 0},
    {"1,000", false, 0},
    {"abc", false, 0},
    {"5 mH", false, 0},
    {"5mH", false, 0},
    {"0x10", false, 0},
    {"0x1p3", false, 0},
    {"inf", false, 0},
    {"-inf", false, 0},
    {"infinity", false, 0},
    {"nan", false, 0},
    {"NAN(1)", false, 0},
    {"\xef\xbc\x95", false, 0},  // a fullwidth digit five
    {"5\xc2\xa0", false, 0},     // a no-break space after it
    // Too large for a double.
    {"1e400", false, 0},
    {"-1e400", false, 0},
    {"1.7976931348623159e308", false, 0},
    {"1e99999999999999999999", false, 0},
    {"100000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000",
     false, 0},
};

TEST_P(UnderLocale, ReadsWholeNumbersOnly)
{
    constexpr double kUntouched = 123.25;
    for (const ReadCase& c : kReads) {
        double value = kUntouched;
        EXPECT_EQ(ReadWholeNumber(c.text, &value), c.number) << '"' << c.text << '"';
        if (c.number)
            EXPECT_TRUE(SameBits(value, c.value)) << '"' << c.text << "\" gave " << value;
        else
            EXPECT_EQ(value, kUntouched) << '"' << c.text << '"';
    }
}

TEST_P(UnderLocale, KeepsTheSignOfZero)
{
    for (const char* text : {"-0", "-0.0", "-1e-400", "-2e-324"}) {
        double value = 1.0;
        ASSERT_TRUE(ReadWholeNumber(text, &value)) << text;
        EXPECT_TRUE(SameBits(value, -0.0)) << text;
    }
}

TEST_P(UnderLocale, NoTextReadsAsInfinityOrNotANumber)
{
    for (const char* text : {"1e309", "-1e309", "inf", "INF", "nan", "-nan", "1e400", "  -9e99999"}) {
        double value = 1.0;
        EXPECT_FALSE(ReadWholeNumber(text, &value)) << text;
        EXPECT_EQ(value, 1.0);
    }
}

TEST_P(UnderLocale, ReadsBackWhatItWrites)
{
    for (double v : {5.0, 1591.5494309189535, -0.5, 1e22, 0.01, 123456.789}) {
        double back = 0.0;
        ASSERT_TRUE(ReadWholeNumber(FormatFixed(v, 6), &back)) << v;
        EXPECT_EQ(FormatFixed(back, 6), FormatFixed(v, 6));
    }
}

// Where the text has the number form, the value is the one that strtod
// gives in the C locale: the double nearest to the decimal value.
TEST(ReadWholeNumber, RoundsAsStrtodInTheCLocale)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 random(7);
    const char digits[] = "0123456789";
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        if (random() % 2)
            text += '-';
        const int before = static_cast<int>(random() % 25);
        const int after = static_cast<int>(random() % 25);
        for (int i = 0; i < before; ++i)
            text += digits[random() % 10];
        text += '.';
        for (int i = 0; i < after; ++i)
            text += digits[random() % 10];
        if (before + after == 0)
            text += '0';
        text += 'e' + std::to_string(static_cast<int>(random() % 700) - 350);
        double value = 0.0;
        const double expected = std::strtod(text.c_str(), nullptr);
        if (std::isinf(expected)) {
            EXPECT_FALSE(ReadWholeNumber(text, &value)) << text;
        } else {
            ASSERT_TRUE(ReadWholeNumber(text, &value)) << text;
            ASSERT_TRUE(SameBits(value, expected)) << text;
        }
    }
}

}  // namespace
