// The picture on real pixels: memory bitmaps and the painted window.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <limits>
#include <string>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include "antialias_off.h"
#include "reference_picture.h"
#include "ui_fixture.h"

namespace {

// White area with the black axis from column 0 to the last column.
Pixels BlankPicture(int width, int height)
{
    Pixels p;
    p.width = width;
    p.height = height;
    // The cast comes before the multiplication, so the product is formed in size_t and not in int.
    p.data.assign(static_cast<size_t>(width) * height, kWhite);
    // Integer division puts the axis on row 200 for heights 400 and 401 alike, as it does in
    // DrawAreaAndAxis.
    for (int x = 0; x < width; ++x)
        p.At(x, height / 2) = kBlack;
    return p;
}

// Point mode as the stepper defines it: one pixel per trace and step.
Pixels ExpectedPointPicture(const PictureSettings& s, int width, int height)
{
    Pixels p = BlankPicture(width, height);
    // Later points overwrite earlier ones and the axis. Where both values of a step share a pixel,
    // the generator's red stays, because ForEachExpectedPoint reports it second.
    ForEachExpectedPoint(s, width, height,
                         [&](int x, int y, bool generator) { p.At(x, y) = generator ? kRed : kBlack; });
    return p;
}

// The same steps with every drawing call issued, none left out.
Pixels ReferencePicture(const PictureSettings& s, int width, int height)
{
    return DrawnOnBitmap(width, height, [&](wxDC& dc) {
        AntialiasOff off(dc);
        // Leaves the black pen selected, which IssueReferenceCalls relies on: it selects pens only
        // around generator calls, so the first capacitor call draws with this one.
        DrawAreaAndAxis(dc, width, height);
        IssueReferenceCalls(dc, ComputeReferenceCalls(s, width, height), s.dotted);
    });
}

bool OnlyPictureColours(const Pixels& p)
{
    // A blend of trace and background, as antialiasing leaves at an edge, equals none of the three
    // colours and fails the check.
    return std::all_of(p.data.begin(), p.data.end(),
                       [](const Rgb& c) { return c == kWhite || c == kBlack || c == kRed; });
}

// States that exercise the columns, rows and traces in different ways.
struct PictureCase {
    const char* name;
    int width, height;
    // A plain function pointer, so only lambdas without captures convert to it.
    void (*apply)(CircuitApp&);
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

const PictureCase kCases[] = {
    {"StartValues", 640, 400, [](CircuitApp&) {}},
    {"Generator", 640, 400, [](CircuitApp& a) { a.m_showGenerator = true; }},
    {"OddHeightShiftedStart", 500, 401,
     [](CircuitApp& a) {
         a.m_showGenerator = true;
         // With the start time step of 1e-5 this is 2.5 steps, so the start does not fall on a
         // multiple of the step.
         a.m_startTime = 2.5e-5;
         a.m_startCharge = 2e-5;
     }},
    {"NegativeStartTime", 640, 400, [](CircuitApp& a) { a.m_startTime = -0.0012345; }},
    {"HighGainLeavesTheArea", 300, 200,
     [](CircuitApp& a) {
         a.m_gain = 400.0;
         a.m_showGenerator = true;
         a.m_resistance = 0.5;
     }},
    {"NegativeGain", 640, 400,
     [](CircuitApp& a) {
         a.m_gain = -15.0;
         a.m_showGenerator = true;
     }},
    {"LongHiddenStretch", 640, 400, [](CircuitApp& a) { a.m_startTime = 0.05; }},
};

// UiTest already brings the googletest base class, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class PictureStates : public UiTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureStates, PointModeEqualsThePictureOfTheStepper)
{
    SetClientSize(GetParam().width, GetParam().height);
    GetParam().apply(App());
    App().m_dotted = true;
    // Read after the last change to the program, so the expected picture is computed from the
    // state that DrawAppPicture draws.
    const PictureSettings s = PictureSettingsOf(App());
    const Pixels drawn = DrawAppPicture();
    std::string first;
    EXPECT_EQ(Differences(drawn, ExpectedPointPicture(s, GetParam().width, GetParam().height), &first), 0)
        << "first difference at " << first;
}

TEST_P(PictureStates, LineModeDrawsEveryEndPointAndEqualsAllCallsIssued)
{
    SetClientSize(GetParam().width, GetParam().height);
    GetParam().apply(App());
    const PictureSettings s = PictureSettingsOf(App());
    const Pixels drawn = DrawAppPicture();
    // Asserted, not just expected: the end point check below indexes the picture by the case's
    // width and height, so a picture of another size has to end the test here.
    ASSERT_EQ(drawn.width, GetParam().width);
    ASSERT_EQ(drawn.height, GetParam().height);
    EXPECT_TRUE(OnlyPictureColours(drawn));

    // Leaving out the calls that lie outside the area changes no pixel.
    std::string first;
    EXPECT_EQ(Differences(drawn, ReferencePicture(s, GetParam().width, GetParam().height), &first), 0)
        << "first difference at " << first;

    const int w = GetParam().width, h = GetParam().height;
    int inside = 0;
    auto endPoint = [&](std::int32_t x, double u) {
        std::int32_t y;
        // RowOfVoltage has to come first: y holds no value until it succeeds, and a voltage
        // without a row is skipped.
        if (velmora::RowOfVoltage(h / 2, s.gain, u, &y) && x >= 0 && x < w && y >= 0 && y < h) {
            ++inside;
            // Only white is ruled out, since a later segment or the other trace may cover the end
            // point in its own colour.
            EXPECT_NE(drawn.At(x, y), kWhite) << "end point (" << x << ", " << y << ")";
        }
    };
    velmora::RunSteps(s.circuit, w, [&](const velmora::StepSample& st) {
        endPoint(st.column, st.capacitorVoltage);
        if (s.showGenerator)
            endPoint(st.column, st.generatorVoltage);
    });
    // With no end point inside the area, the check in endPoint would never have run and the test
    // would prove nothing.
    EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(Pixels, PictureStates, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(UiTest, FirstStepsLieOnTheirColumnsAndRows)
{
    App().m_showGenerator = true;
    // Point mode sets one pixel per trace and step, so each pixel below belongs to one known step;
    // lines would also fill pixels between them.
    App().m_dotted = true;
    const Pixels p = DrawAppPicture();
    // Capacitor on rows 200, 200, 199; generator on 200, 199, 198, drawn
    // after the capacitor value of its step.
    EXPECT_EQ(p.At(0, 200), kRed);
    EXPECT_EQ(p.At(1, 200), kBlack);
    EXPECT_EQ(p.At(1, 199), kRed);
    // Row 199 lies off the axis, so black here can only come from the capacitor's point.
    EXPECT_EQ(p.At(2, 199), kBlack);
    EXPECT_EQ(p.At(2, 198), kRed);
}

TEST_F(UiTest, OddHeightPutsTheAxisOnHalfTheHeightRoundedDown)
{
    SetClientSize(640, 401);
    App().m_amplitude = 0.0;  // nothing moves: both traces lie on the axis
    App().m_showGenerator = true;
    const Pixels p = DrawAppPicture();
    // Tested against white and not for black, because the generator's red trace covers the axis
    // here.
    for (int x = 1; x < 640; ++x)
        ASSERT_NE(p.At(x, 200), kWhite) << x;
    for (int x = 0; x < 640; ++x)
        ASSERT_EQ(p.At(x, 199), kWhite) << x;
}

// Has no size, unlike PictureCase: the expected blank picture is fixed at 640 by 400, the client
// size these tests start with.
struct FaultCase {
    const char* name;
    void (*apply)(CircuitApp&);
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultyStates : public UiTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyStates, DrawOnlyTheAreaAndTheAxis)
{
    GetParam().apply(App());
    // With the generator shown, the comparison proves that both traces are left out, not just the
    // capacitor's.
    App().m_showGenerator = true;
    std::string first;
    EXPECT_EQ(Differences(DrawAppPicture(), BlankPicture(640, 400), &first), 0) << first;
}

// Constants at namespace scope can be used in a lambda without a capture, which the function
// pointer in FaultCase requires.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Two cases depend on the start time step of 1e-5. A start time of 1e5 divided by it gives 1e10,
// more than a 32-bit integer holds. From -1.0, 640 steps cover only 0.0064, so the last column is
// still far below zero; the NegativeStartTime case above, from -0.0012345, does cross zero.
INSTANTIATE_TEST_SUITE_P(
    Limits, FaultyStates,
    ::testing::Values(FaultCase{"TimeStepZero", [](CircuitApp& a) { a.m_timeStep = 0.0; }},
                      FaultCase{"TimeStepNegative", [](CircuitApp& a) { a.m_timeStep = -1e-5; }},
                      FaultCase{"TimeStepInfinite", [](CircuitApp& a) { a.m_timeStep = kInf; }},
                      FaultCase{"StartTimeNotANumber", [](CircuitApp& a) { a.m_startTime = kNan; }},
                      FaultCase{"QuotientOutOfRange", [](CircuitApp& a) { a.m_startTime = 1e5; }},
                      FaultCase{"InductanceZero", [](CircuitApp& a) { a.m_inductance = 0.0; }},
                      FaultCase{"CapacitanceZero", [](CircuitApp& a) { a.m_capacitance = 0.0; }},
                      FaultCase{"EndTimeBelowZero", [](CircuitApp& a) { a.m_startTime = -1.0; }},
                      FaultCase{"GainNotANumber", [](CircuitApp& a) { a.m_gain = kNan; }},
                      FaultCase{"AmplitudeInfinite",
                                [](CircuitApp& a) {
                                    a.m_amplitude = kInf;
                                    a.m_startCharge = kNan;
                                }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Every trace pixel of column x must lie within the rows of the segments
// that touch that column; a misdrawn far segment breaks out of them.
void ExpectNoStrayPixels(const Pixels& p, const PictureSettings& s)
{
    const int w = p.width, h = p.height;
    // The bounds start out crossed, so a column that no segment touches has an empty range and any
    // trace pixel in it counts as a stray.
    std::vector<std::int64_t> lo(w + 2, std::numeric_limits<std::int64_t>::max());
    std::vector<std::int64_t> hi(w + 2, std::numeric_limits<std::int64_t>::min());
    // Only the capacitor's calls are used below, so the picture must be drawn without the
    // generator; its red pixels could count as strays.
    const ReferenceCalls calls = ComputeReferenceCalls(s, w, h);
    for (const TraceCall& c : calls.capacitor) {
        if (!c.valid)
            continue;
        // A segment allows its whole row span in both of its columns, since the row where it
        // changes column is not worked out. From (1, 200) to (2, 150), rows 150 to 200 are allowed
        // in columns 1 and 2.
        for (std::int32_t x : {c.x1, c.x2}) {
            // The call for column 0 starts at x1 = -1, which must not be used as an index.
            if (x < 0 || x >= w)
                continue;
            // The type is spelled out because the list mixes 64-bit bounds with 32-bit rows, from
            // which std::min could not deduce one type.
            lo[x] = std::min<std::int64_t>({lo[x], c.y1, c.y2});
            hi[x] = std::max<std::int64_t>({hi[x], c.y1, c.y2});
        }
    }
    int strays = 0;
    // The axis row is skipped, as it is black in any case. The counter stands last in the
    // condition, so it counts every stray while only the first five are reported.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (y != h / 2 && p.At(x, y) != kWhite && (y < lo[x] || y > hi[x]) && strays++ < 5)
                ADD_FAILURE() << "stray pixel at (" << x << ", " << y << ")";
    EXPECT_EQ(strays, 0);
}

TEST_F(UiTest, GrowingOscillationStaysClean)
{
    // A negative resistance makes the oscillation grow until its rows run
    // far outside the area and its voltages overflow.
    App().m_resistance = -200.0;
    App().m_startCharge = 1e-6;
    const PictureSettings s = PictureSettingsOf(App());
    const Pixels p = DrawAppPicture();
    EXPECT_TRUE(OnlyPictureColours(p));
    ExpectNoStrayPixels(p, s);

    // Proves that the state really reaches overflow; otherwise the checks above would pass without
    // having met a voltage that has no row. 640 and 200 are the client width and the axis row.
    int undefinedSteps = 0;
    velmora::RunSteps(s.circuit, 640, [&](const velmora::StepSample& st) {
        std::int32_t y;
        undefinedSteps += !velmora::RowOfVoltage(200, s.gain, st.capacitorVoltage, &y);
    });
    EXPECT_GT(undefinedSteps, 0) << "the state should reach voltages without a row";
}

TEST_F(UiTest, SegmentsToFarRowsLookLikeTheStraightLine)
{
    // Gain so high that one step jumps from the area millions of rows away.
    App().m_gain = 1e10;
    App().m_startTime = 0.0;
    const PictureSettings s = PictureSettingsOf(App());
    const Pixels p = DrawAppPicture();
    // This allows the tall segment in column 1 and in column 2, so the loop below pins the column.
    // Over the 200 rows inside the area the line moves 200 / 10,000,000 = 0.00002 of a column
    // sideways and stays in column 1.
    ExpectNoStrayPixels(p, s);
    // The first rising segment leaves column 1 (row 200) for column 2,
    // about 10 million rows above: in the area it runs straight up column 1.
    for (int y = 0; y <= 200; ++y)
        EXPECT_EQ(p.At(1, y), kBlack) << y;
}

TEST_F(UiTest, ScaleSwitchChangesNoTrace)
{
    App().m_showGenerator = true;
    const Pixels without = DrawAppPicture();
    App().m_showScale = true;
    const Pixels with = DrawAppPicture();
    // Trace pixels lie over the scale: wherever a trace shows without the
    // scale, the same colour shows with it.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            if (without.At(x, y) != kWhite) {
                // Checked in one direction only: pixels that are white without the scale may take
                // any colour with it.
                ASSERT_EQ(with.At(x, y), without.At(x, y)) << x << ", " << y;
            }
}

TEST_F(UiTest, LeavesTheBlackPenAndWhiteBackgroundInTheContext)
{
    wxBitmap bitmap(640, 400, -1);
    wxMemoryDC dc;
    dc.SelectObject(bitmap);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    ASSERT_NE(gc, nullptr);
    // Set to a known mode beforehand, so that the check after drawing shows whether the picture
    // put it back.
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const wxBrush brush(wxColour(1, 2, 3), wxBRUSHSTYLE_SOLID);
    // Unusual colours for brush and text, so that a reset to a default would show up in the
    // comparisons below.
    dc.SetBrush(brush);
    dc.SetTextForeground(wxColour(4, 5, 6));
    const wxFont font = dc.GetFont();
    // Brings the red pen into use, so finding the black pen afterwards means it was selected again
    // after the last red call.
    App().m_showGenerator = true;
    App().DrawOscillation(dc);
    EXPECT_EQ(dc.GetGraphicsContext()->GetAntialiasMode(), wxANTIALIAS_DEFAULT);
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(0, 0, 0));
    EXPECT_EQ(dc.GetPen().GetWidth(), 1);
    EXPECT_EQ(dc.GetPen().GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(dc.GetBackground().GetColour(), wxColour(255, 255, 255));
    EXPECT_EQ(dc.GetBrush().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(dc.GetTextForeground(), wxColour(4, 5, 6));
    EXPECT_TRUE(dc.GetFont() == font);
    // Releases the bitmap from the context before either of them is destroyed.
    dc.SelectObject(wxNullBitmap);
}

TEST_F(UiTest, PaintedWindowEqualsTheBitmapPicture)
{
    App().m_showGenerator = true;
    App().m_gain = 60.0;
    for (bool dotted : {false, true}) {
        App().m_dotted = dotted;
        // Refresh only marks the window for repainting; Update carries the paint out at once, so
        // the pixels read below show the new mode.
        App().m_frame->Refresh();
        App().m_frame->Update();
        Settle();
        const Pixels window = WindowPixels();
        const Pixels bitmap = DrawAppPicture();

        EXPECT_TRUE(OnlyPictureColours(window));
        std::string first;
        const int differences = Differences(window, bitmap, &first);
        EXPECT_EQ(differences, 0) << "dotted " << dotted << ", first at " << first;
        // The images are kept for comparing by eye. Their names are fixed, so a mismatch in point
        // mode replaces the pair from line mode.
        if (differences) {
            ImageOf(window).SaveFile("/tmp/velmora-window.bmp", wxBITMAP_TYPE_BMP);
            ImageOf(bitmap).SaveFile("/tmp/velmora-bitmap.bmp", wxBITMAP_TYPE_BMP);
        }
    }
}

}  // namespace
