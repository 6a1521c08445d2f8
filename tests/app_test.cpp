// The application object, its menus and the display commands, on the real
// toolkit: menu items are activated the way a click activates them.

#include <cmath>
#include <ostream>
#include <limits>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>

#include "command_ids.h"
#include "ui_fixture.h"

namespace {

wxMenuBar* Bar() { return App().m_frame->GetMenuBar(); }

// Runs a menu command to its end: the item is activated and Settle follows, so callers can check
// the application's state right after it.
void Select(int id)
{
    ActivateMenuItem(id);
    Settle();
}

TEST(Startup, OnInitFormsTheStartValues)
{
    // The snapshot was taken once, straight after OnInit and before the first test ran, so tests
    // that change the live application cannot disturb these values in whatever order they run. The
    // doubles are compared exactly, without a tolerance.
    const StateSnapshot& s = g_stateAfterInit;
    EXPECT_FALSE(s.showGenerator);
    EXPECT_FALSE(s.dotted);
    EXPECT_FALSE(s.showScale);
    EXPECT_EQ(s.inductance, 0.005);
    EXPECT_EQ(s.capacitance, 0.000002);
    EXPECT_EQ(s.resistance, 5.0);
    EXPECT_EQ(s.frequency, 1591.5494309189535);
    EXPECT_EQ(s.amplitude, 1.0);
    EXPECT_EQ(s.timeStep, 0.00001);
    EXPECT_EQ(s.gain, 10.0);
    EXPECT_EQ(s.startTime, 0.0);
    EXPECT_EQ(s.startCurrent, 0.0);
    EXPECT_EQ(s.startCharge, 0.0);
    EXPECT_EQ(s.paramDialog, nullptr);
}

TEST(Startup, CheckItemsStartUnmarkedAndTheirFlagsFalse)
{
    // Mark and flag come from separate snapshots, because the menu and the application each hold
    // their own copy and the two could disagree. The item name goes into the failure message, as
    // both checks sit in a loop.
    const CheckMarks& marks = g_marksAfterInit;
    const StateSnapshot& s = g_stateAfterInit;
    const struct {
        const char* item;
        bool marked, flag;
    } items[] = {{"Generator", marks.generator, s.showGenerator},
                 {"Punktiert", marks.dotted, s.dotted},
                 {"Skala", marks.scale, s.showScale}};
    for (const auto& i : items) {
        EXPECT_FALSE(i.marked) << i.item;
        EXPECT_FALSE(i.flag) << i.item;
    }
}

TEST(Startup, MainFrameIsAPlainVelmoraWindow)
{
    wxFrame* frame = App().m_frame;
    // An ASSERT, because everything below goes through this pointer.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), wxString(L"Velmora"));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(App().GetTopWindow(), frame);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_FALSE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetWindowStyle(), wxDEFAULT_FRAME_STYLE);
    EXPECT_EQ(frame->GetAcceleratorTable()->IsOk(), false);
    // The toolkit reports the nearest class that declares its run-time type information, so this
    // holds as long as CircuitApp declares none of its own.
    EXPECT_STREQ(App().GetClassInfo()->GetClassName(), L"wxApp");
}

// One expected menu entry. For a separator only the kind is compared; its other fields are
// placeholders.
struct ExpectedItem {
    int id;  // wxID_SEPARATOR for a separator
    const wchar_t* text;
    const wchar_t* help;
    wxItemKind kind;
};

TEST(Menus, TitlesEntriesHelpTextsAndKinds)
{
    // Read back exactly, umlauts included, whatever the locale.
    const ExpectedItem file[] = {
        {ID_SAVE_IMAGE, L"Abbild speichern...", L"", wxITEM_NORMAL},
        {wxID_SEPARATOR, L"", L"", wxITEM_SEPARATOR},
        {ID_QUIT, L"&Beenden", L"", wxITEM_NORMAL},
    };
    const ExpectedItem settings[] = {
        {ID_GENERATOR, L"Generator", L"Generator einzeichnen", wxITEM_CHECK},
        {ID_DOTTED, L"Punktiert", L"Punkte nicht verbinden", wxITEM_CHECK},
        {ID_SCALE, L"Skala", L"Skala ein- bzw. ausschalten", wxITEM_CHECK},
        {wxID_SEPARATOR, L"", L"", wxITEM_SEPARATOR},
        {ID_GAIN_UP, L"Verst\u00e4rkung h\u00f6her", L"Verst\u00e4rkung erh\u00f6hen", wxITEM_NORMAL},
        {ID_GAIN_DOWN, L"Verst\u00e4rkung niedriger", L"Verst\u00e4rkung verniedrigen", wxITEM_NORMAL},
        {ID_GAIN_OFF, L"Verst\u00e4rkung aus", L"Verst\u00e4rkung ausschalten", wxITEM_NORMAL},
        {wxID_SEPARATOR, L"", L"", wxITEM_SEPARATOR},
        {ID_PARAMETERS, L"Parameter", L"Parameter einstellen", wxITEM_NORMAL},
    };
    // The pointer drops the array's length, so the count beside it must be changed by hand
    // whenever an entry is added or removed.
    struct ExpectedMenu {
        const wchar_t* title;
        const ExpectedItem* items;
        size_t count;
    } menus[] = {{L"&Datei", file, 3}, {L"&Einstellungen", settings, 9}};

    ASSERT_EQ(Bar()->GetMenuCount(), 2u);
    for (size_t m = 0; m < 2; ++m) {
        EXPECT_EQ(Bar()->GetMenuLabel(m), wxString(menus[m].title));
        const wxMenu* menu = Bar()->GetMenu(m);
        // Stops the test on a wrong count; the loop below would otherwise ask for positions that
        // do not exist and use the null item it gets back.
        ASSERT_EQ(menu->GetMenuItemCount(), menus[m].count);
        for (size_t i = 0; i < menus[m].count; ++i) {
            const ExpectedItem& expected = menus[m].items[i];
            const wxMenuItem* item = menu->FindItemByPosition(i);
            SCOPED_TRACE(wxString(menus[m].title).utf8_string() + " entry " + std::to_string(i + 1));
            EXPECT_EQ(item->GetKind(), expected.kind);
            if (expected.kind == wxITEM_SEPARATOR)
                continue;
            EXPECT_EQ(item->GetId(), expected.id);
            // GetItemLabel keeps the mnemonic's ampersand, so "&Beenden" is compared with its
            // marker.
            EXPECT_EQ(item->GetItemLabel(), wxString(expected.text));
            EXPECT_EQ(item->GetHelp(), wxString(expected.help));
            EXPECT_TRUE(item->IsEnabled());
            EXPECT_EQ(item->GetAccel(), nullptr);
        }
    }
}

// Takes each check item through four selections and compares three things after each one: its
// flag, its mark and the flags of the other two items.
TEST_F(UiTest, CheckMarksFollowTheFlagsOnEverySelection)
{
    struct Pair {
        int id;
        bool CircuitApp::*flag;
    } pairs[] = {{ID_GENERATOR, &CircuitApp::m_showGenerator},
                 {ID_DOTTED, &CircuitApp::m_dotted},
                 {ID_SCALE, &CircuitApp::m_showScale}};
    for (const Pair& p : pairs) {
        ResetState(App());
        for (const Pair& q : pairs)
            if (Bar()->IsChecked(q.id))
                Select(q.id);  // start from unmarked items, as after start-up
        // Unmarking above went through the commands themselves, which may have changed flags, so
        // the state is reset once more before the first round.
        ResetState(App());
        for (int round = 1; round <= 4; ++round) {
            Select(p.id);
            // Odd rounds switch on and even ones off: the expected flags are true, false, true,
            // false. Going round twice also shows that the second switching on works like the
            // first.
            EXPECT_EQ(App().*(p.flag), round % 2 == 1) << p.id << " round " << round;
            EXPECT_EQ(Bar()->IsChecked(p.id), App().*(p.flag));
            for (const Pair& other : pairs) {
                if (other.id != p.id) {
                    EXPECT_FALSE(App().*(other.flag)) << "only its own flag changes";
                }
            }
        }
    }
}

// A single gain command: the gain before it, the command and the gain expected after it. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct GainCase {
    const char* name;
    double from;
    int command;
    double to;  // NaN: stays not a number
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

class GainCommands : public UiTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainCommands, StepFallBackAndReset)
{
    const GainCase& c = GetParam();
    App().m_gain = c.from;
    // Switched on so that the check further down can show that a gain command leaves the scale
    // alone.
    App().m_showScale = true;
    Select(c.command);
    // NaN compares unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.to))
        EXPECT_TRUE(std::isnan(App().m_gain));
    else
        EXPECT_EQ(App().m_gain, c.to);
    EXPECT_TRUE(App().m_showScale);
    EXPECT_FALSE(App().m_showGenerator);
    EXPECT_EQ(App().m_timeStep, 0.00001);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The table expects a step of 5 each way, with a fall back to 1 only on the way down, when the
// result is 0 or less: 5 - 5 = 0 gives 1, 5.5 - 5 = 0.5 stays. Going up has no such rule, so -5
// becomes 0. NaN is not "0 or less" and stays NaN, while minus infinity is and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, GainCommands,
    ::testing::Values(GainCase{"UpFromDefault", 10, ID_GAIN_UP, 15}, GainCase{"DownFromDefault", 10, ID_GAIN_DOWN, 5},
                      GainCase{"DownToZeroFallsBack", 5, ID_GAIN_DOWN, 1}, GainCase{"DownFromOne", 1, ID_GAIN_DOWN, 1},
                      GainCase{"UpFromOne", 1, ID_GAIN_UP, 6}, GainCase{"DownFromSix", 6, ID_GAIN_DOWN, 1},
                      GainCase{"DownFromThree", 3, ID_GAIN_DOWN, 1}, GainCase{"DownFromMinusThree", -3, ID_GAIN_DOWN, 1},
                      GainCase{"UpFromMinusThree", -3, ID_GAIN_UP, 2}, GainCase{"UpFromMinusFive", -5, ID_GAIN_UP, 0},
                      GainCase{"DownFromFivePointFive", 5.5, ID_GAIN_DOWN, 0.5},
                      GainCase{"DownFromOneHalf", 0.5, ID_GAIN_DOWN, 1},
                      GainCase{"UpHasNoBound", 1e300, ID_GAIN_UP, 1e300 + 5.0},
                      GainCase{"UpNotANumber", kNan, ID_GAIN_UP, kNan},
                      GainCase{"DownNotANumber", kNan, ID_GAIN_DOWN, kNan},
                      GainCase{"UpInfinity", kInf, ID_GAIN_UP, kInf}, GainCase{"DownInfinity", kInf, ID_GAIN_DOWN, kInf},
                      GainCase{"UpMinusInfinity", -kInf, ID_GAIN_UP, -kInf},
                      GainCase{"DownMinusInfinity", -kInf, ID_GAIN_DOWN, 1},
                      GainCase{"OffFromDefault", 10, ID_GAIN_OFF, 1}, GainCase{"OffFromNotANumber", kNan, ID_GAIN_OFF, 1},
                      GainCase{"OffFromMinusInfinity", -kInf, ID_GAIN_OFF, 1}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

// Both ladders share one gain. Down goes 10, 5, then 0 and -4, which each fall back to 1. Up
// therefore starts at 1, not at 10, and gives 6, 11, 16.
TEST_F(UiTest, GainLaddersFromTheDefault)
{
    const double down[] = {5, 1, 1};
    for (double expected : down) {
        Select(ID_GAIN_DOWN);
        EXPECT_EQ(App().m_gain, expected);
    }
    const double up[] = {6, 11, 16};
    for (double expected : up) {
        Select(ID_GAIN_UP);
        EXPECT_EQ(App().m_gain, expected);
    }
}

TEST_F(UiTest, EveryDisplayCommandRepaintsEvenWithoutAChange)
{
    const int commands[] = {ID_GENERATOR, ID_DOTTED, ID_SCALE, ID_GAIN_UP, ID_GAIN_DOWN, ID_GAIN_OFF};
    // From 1 the loop's gain steps go to 6 and back to 1, so "off" meets a gain of 1 there too.
    App().m_gain = 1.0;
    Settle();
    for (int id : commands) {
        // A fresh counter for each command. The check for 0 after settling makes sure that a paint
        // counted later comes from the command and is not left over from the one before.
        FramePaints paints;
        Settle();
        EXPECT_EQ(paints.count, 0) << "nothing pending before " << id;
        Select(id);
        // At least one, since the toolkit may paint more than once for a single command.
        EXPECT_GE(paints.count, 1) << "command " << id << " repaints";
    }
    // "Verstärkung aus" at a gain of 1 changes nothing and still repaints.
    FramePaints paints;
    Select(ID_GAIN_OFF);
    EXPECT_EQ(App().m_gain, 1.0);
    EXPECT_GE(paints.count, 1);
}

TEST_F(UiTest, RepaintDrawsTheChangedState)
{
    Select(ID_GENERATOR);
    // Update carries out a repaint that is still pending at once, without waiting for the event
    // loop.
    App().m_frame->Update();
    // The bitmap drawn from the state now holds the red trace; the same
    // state painted the window (compared pixel for pixel in the picture
    // tests), so here it is enough that the flag reached the picture.
    const Pixels p = DrawAppPicture();
    EXPECT_NE(std::count(p.data.begin(), p.data.end(), kRed), 0);
}

}  // namespace
