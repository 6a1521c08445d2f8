// The scale on real pixels: the program's picture against one drawn by the
// toolkit from the ticks and labels that the scale must have.

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "antialias_off.h"
#include "numeric_locale.h"
#include "reference_picture.h"
#include "scale_drawing.h"
#include "ui_fixture.h"

namespace {

struct VoltageTick {
    int row;
    int labelTop;
    std::string label;
};

struct ScaleCase {
    const char* name;
    int width, height;
    double gain, timeStep, startTime;
    std::vector<VoltageTick> ticks;       // in drawing order: above 1, below 1, above 2, ...
    std::vector<std::string> timeLabels;  // at the columns 100, 200, ...
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// Ticks 50 rows apart with labels of whole volts: above the axis
// "<above><volts * i>.00 V", below it "<below><volts * i>.00 V".
std::vector<VoltageTick> TicksOnTheFifties(int axis, int volts, const char* above, const char* below)
{
    std::vector<VoltageTick> ticks;
    for (int i = 1; i <= 10; ++i) {
        const std::string value = std::to_string(volts * i) + ".00 V";
        ticks.push_back({axis - 50 * i, axis - 50 * i - 9, above + value});
        ticks.push_back({axis + 50 * i, axis + 50 * i - 9, below + value});
    }
    return ticks;
}

// Ticks from the rows given above and below the axis, with the same label
// value behind a minus sign below it.
std::vector<VoltageTick> Ticks(const int (&above)[10][2], const int (&below)[10][2], const char* const (&labels)[10])
{
    std::vector<VoltageTick> ticks;
    for (int i = 0; i < 10; ++i) {
        ticks.push_back({above[i][0], above[i][1], std::string(labels[i]) + " V"});
        ticks.push_back({below[i][0], below[i][1], "-" + std::string(labels[i]) + " V"});
    }
    return ticks;
}

std::vector<std::string> Milliseconds(std::initializer_list<const char*> values)
{
    std::vector<std::string> labels;
    for (const char* v : values)
        labels.push_back(std::string(v) + " ms");
    return labels;
}

const std::vector<std::string> kDefaultTimeLabels = Milliseconds({"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"});

// Gain 15: 15 * (500 / 15) is a hair above 500, so the tenth tick above
// the axis lies on row 99, not 100.
const int kGain15Above[10][2] = {{550, 541}, {500, 491}, {450, 441}, {400, 391}, {350, 341},
                                 {300, 291}, {250, 241}, {200, 191}, {150, 141}, {99, 90}};
const int kGain15Below[10][2] = {{650, 641}, {700, 691}, {750, 741}, {800, 791}, {850, 841},
                                 {900, 891}, {950, 941}, {1000, 991}, {1050, 1041}, {1100, 1091}};
const char* const kGain15Labels[10] = {"3.33",  "6.67",  "10.00", "13.33", "16.67",
                                       "20.00", "23.33", "26.67", "30.00", "33.33"};

// Gain 19 on the axis row 250: 19 * (250 / 19) is a hair below 250, so the
// fifth tick lies on row 0 while its label, 9 rows up from the unrounded
// row, starts on row -8; the tenth tick lies on row -249.
const int kGain19Above[10][2] = {{200, 191}, {150, 141}, {100, 91},    {50, 41},     {0, -8},
                                 {-50, -59}, {-100, -109}, {-150, -159}, {-200, -209}, {-249, -258}};
const int kGain19Below[10][2] = {{300, 291}, {350, 341}, {400, 391}, {450, 441}, {500, 491},
                                 {550, 541}, {600, 591}, {650, 641}, {700, 691}, {750, 741}};
const char* const kGain19Labels[10] = {"2.63",  "5.26",  "7.89",  "10.53", "13.16",
                                       "15.79", "18.42", "21.05", "23.68", "26.32"};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

const ScaleCase kCases[] = {
    {"Gain10", 640, 1100, 10.0, 1e-5, 0.0, TicksOnTheFifties(550, 5, "", "-"), kDefaultTimeLabels},
    {"Gain1", 640, 1100, 1.0, 1e-5, 0.0, TicksOnTheFifties(550, 50, "", "-"), kDefaultTimeLabels},
    {"GainMinus10", 640, 1100, -10.0, 1e-5, 0.0, TicksOnTheFifties(550, 5, "-", "--"), kDefaultTimeLabels},
    {"Gain15OneRowOff", 640, 1200, 15.0, 1e-5, 0.0, Ticks(kGain15Above, kGain15Below, kGain15Labels),
     kDefaultTimeLabels},
    {"Gain19LabelRowTruncatedAfterTheNine", 640, 500, 19.0, 1e-5, 0.0,
     Ticks(kGain19Above, kGain19Below, kGain19Labels), kDefaultTimeLabels},
    // All voltage ticks outside, the label "-5.00 V" from row 90 on.
    {"Height99", 640, 99, 10.0, 1e-5, 0.0, TicksOnTheFifties(49, 5, "", "-"), kDefaultTimeLabels},
    {"Width250", 250, 400, 10.0, 1e-5, 0.0, TicksOnTheFifties(200, 5, "", "-"), Milliseconds({"1.00", "2.00"})},
    // Time labels count from the left edge, not from the start time.
    {"TimeStepAndStartTime", 640, 400, 10.0, 1.5e-5, 0.0012, TicksOnTheFifties(200, 5, "", "-"),
     Milliseconds({"1.50", "3.00", "4.50", "6.00", "7.50", "9.00"})},
    // Gains at which the voltage ticks have no rows: only time ticks.
    {"GainZero", 640, 400, 0.0, 1e-5, 0.0, {}, kDefaultTimeLabels},
    {"GainInfinite", 640, 400, kInf, 1e-5, 0.0, {}, kDefaultTimeLabels},
    {"GainMinusInfinite", 640, 400, -kInf, 1e-5, 0.0, {}, kDefaultTimeLabels},
    {"GainNotANumber", 640, 400, kNan, 1e-5, 0.0, {}, kDefaultTimeLabels},
    {"GainSoSmallThatTheLabelValueOverflows", 640, 400, 1e-320, 1e-5, 0.0, {}, kDefaultTimeLabels},
};

// The picture as the toolkit draws it from the given ticks and labels:
// white area, axis, then for each tick its line and label, then each time
// tick with its label.
Pixels ExpectedPicture(const ScaleCase& c)
{
    const int axis = c.height / 2;
    return DrawnOnBitmap(c.width, c.height, [&](wxDC& dc) {
        AntialiasOff off(dc);
        DrawAreaAndAxis(dc, c.width, c.height);
        for (const VoltageTick& t : c.ticks) {
            dc.DrawLine(0, t.row, 5, t.row);
            dc.DrawText(wxString::FromAscii(t.label.c_str()), 10, t.labelTop);
        }
        for (size_t k = 0; k < c.timeLabels.size(); ++k) {
            const int x = 100 * static_cast<int>(k + 1);
            dc.DrawLine(x, axis, x, axis + 5);
            dc.DrawText(wxString::FromAscii(c.timeLabels[k].c_str()), x - 20, axis + 7);
        }
    });
}

// A state whose trace lies on the axis, so that the scale alone shows.
void ShowScaleOnly(const ScaleCase& c)
{
    CircuitApp& a = App();
    a.m_amplitude = 0.0;
    a.m_showScale = true;
    a.m_gain = c.gain;
    a.m_timeStep = c.timeStep;
    a.m_startTime = c.startTime;
}

bool AnyInk(const Pixels& p, int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (p.At(x, y) != kWhite)
                return true;
    return false;
}

// The scale of an area W pixels wide, drawn as the picture draws it but on
// a bitmap that may be wider, so that a tick beyond W would show. (The
// main frame cannot be made narrower than its menu bar.)
Pixels ScaleOfWidth(int w, int bitmapWidth, int height)
{
    return DrawnOnBitmap(bitmapWidth, height, [&](wxDC& dc) {
        AntialiasOff off(dc);
        DrawAreaAndAxis(dc, bitmapWidth, height);
        DrawScale(dc, w, height / 2, 10.0, 1e-5);
    });
}

class Scale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Scale, TicksAndLabelsLieWhereTheyBelong)
{
    const ScaleCase& c = GetParam();
    SetClientSize(c.width, c.height);
    ShowScaleOnly(c);
    const Pixels drawn = DrawAppPicture();
    std::string first;
    EXPECT_EQ(Differences(drawn, ExpectedPicture(c), &first), 0) << "first difference at " << first;
}

INSTANTIATE_TEST_SUITE_P(Pixels, Scale, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST_F(UiTest, VoltageTicksAreFivePixelsOnTheirRowsAtTheLeftEdge)
{
    // Read off the pixels alone: in the columns left of the labels only
    // the tick rows and the axis have ink.
    SetClientSize(640, 1200);
    ShowScaleOnly(kCases[3]);
    const Pixels p = DrawAppPicture();
    std::vector<bool> tickRow(1200, false);
    for (int i = 0; i < 10; ++i) {
        tickRow[kGain15Above[i][0]] = true;
        tickRow[kGain15Below[i][0]] = true;
    }
    for (int y = 0; y < 1200; ++y) {
        if (y == 600)
            continue;
        for (int x = 0; x <= 4; ++x)
            ASSERT_EQ(p.At(x, y), tickRow[y] ? kBlack : kWhite) << x << ", " << y;
        for (int x = 6; x <= 9; ++x)
            ASSERT_EQ(p.At(x, y), kWhite) << x << ", " << y;
    }
}

TEST(ScaleWidth, TimeTicksGoUpToAndIncludeTheWidth)
{
    const struct {
        int width;
        std::vector<std::string> labels;
    } widths[] = {
        {99, {}},  // no time tick
        {100, Milliseconds({"1.00"})},
        {199, Milliseconds({"1.00"})},
        {200, Milliseconds({"1.00", "2.00"})},
        {250, Milliseconds({"1.00", "2.00"})},
    };
    for (const auto& w : widths) {
        const ScaleCase c{"", 320, 400, 10.0, 1e-5, 0.0, TicksOnTheFifties(200, 5, "", "-"), w.labels};
        std::string first;
        EXPECT_EQ(Differences(ScaleOfWidth(w.width, 320, 400), ExpectedPicture(c), &first), 0)
            << "width " << w.width << ", first difference at " << first;
    }
}

TEST_F(UiTest, LabelsShowWhereTheirAreaReachesThePicture)
{
    SetClientSize(640, 99);
    ShowScaleOnly(kCases[0]);
    const Pixels p = DrawAppPicture();
    EXPECT_TRUE(AnyInk(p, 10, 90, 80, 98)) << "the label -5.00 V from row 90 on";
    EXPECT_FALSE(AnyInk(p, 0, 0, 9, 48) || AnyInk(p, 0, 50, 9, 98)) << "every voltage tick lies outside";

    // Width 100: the tick on column 100 lies just right of the area.
    const Pixels narrow = ScaleOfWidth(100, 100, 400);
    EXPECT_TRUE(AnyInk(narrow, 80, 207, 99, 230)) << "the label 1.00 ms from column 80 on";
    EXPECT_FALSE(AnyInk(narrow, 0, 201, 79, 240)) << "no time label left of column 80";
}

TEST_F(UiTest, ScaleLabelsKeepThePointUnderAGermanLocale)
{
    const ScaleCase& gain15 = kCases[3];
    ScaleCase c = gain15;
    c.timeStep = 1.5e-5;
    c.timeLabels = Milliseconds({"1.50", "3.00", "4.50", "6.00", "7.50", "9.00"});
    const Pixels expected = ExpectedPicture(c);
    SetClientSize(c.width, c.height);
    ShowScaleOnly(c);

    NumericLocale german(kGermanLocale);
    ASSERT_NO_FATAL_FAILURE(AssertLocaleInEffect(german, kGermanLocale));
    const Pixels drawn = DrawAppPicture();
    std::string first;
    EXPECT_EQ(Differences(drawn, expected, &first), 0) << "first difference at " << first;
}

TEST_F(UiTest, ScaleDrawsInTheContextsTextColoursAndLeavesThemAsFound)
{
    App().m_showScale = true;
    App().m_amplitude = 0.0;
    wxBitmap bitmap(640, 400, -1);
    wxMemoryDC dc;
    dc.SelectObject(bitmap);
    const wxColour blue(0, 0, 255);
    dc.SetTextForeground(blue);
    dc.SetTextBackground(wxColour(7, 8, 9));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxBrush brush(wxColour(1, 2, 3), wxBRUSHSTYLE_SOLID);
    dc.SetBrush(brush);
    const wxFont font = dc.GetFont();
    App().DrawOscillation(dc);
    EXPECT_EQ(dc.GetTextForeground(), blue);
    EXPECT_EQ(dc.GetTextBackground(), wxColour(7, 8, 9));
    EXPECT_EQ(dc.GetBackgroundMode(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(dc.GetBrush().GetColour(), wxColour(1, 2, 3));
    EXPECT_TRUE(dc.GetFont() == font);
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(0, 0, 0));
    EXPECT_EQ(dc.GetPen().GetWidth(), 1);
    dc.SelectObject(wxNullBitmap);

    // Labels in the text colour, ticks in the black pen.
    const Pixels p = PixelsOf(bitmap);
    bool blueLabel = false;
    for (int y = 141; y < 160; ++y)
        for (int x = 10; x < 60; ++x)
            blueLabel = blueLabel || p.At(x, y) == Rgb{0, 0, 255};
    EXPECT_TRUE(blueLabel) << "the label 5.00 V is drawn in the context's text colour";
    EXPECT_EQ(p.At(0, 150), kBlack);
    EXPECT_EQ(p.At(100, 203), kBlack);
}

}  // namespace
