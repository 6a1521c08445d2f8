// The parameter dialog on the real toolkit, driven as a user drives it:
// opened from the menu, typed into and clicked with simulated keyboard and
// mouse input while its modal loop runs.

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "close_request.h"
#include "command_ids.h"
#include "modal_give_up.h"
#include "real_input.h"
#include "ui_fixture.h"

namespace {

// ---- driving the dialog ------------------------------------------------

void Yield() { wxYield(); }

bool FocusIsIn(const wxWindow* dialog)
{
    for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == dialog)
            return true;
    return false;
}

void Click(wxWindow* window)
{
    const wxRect r = window->GetScreenRect();
    ClickAt(wxPoint(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2));
}

// Clicks into the field, selects its text and types over it.
void TypeInto(wxWindow* field, const char* text)
{
    Click(field);
    Key('a', wxMOD_CONTROL);
    wxUIActionSimulator sim;
    sim.Text(text);
    Yield();
    Settle();
}

void CloseBox(wxWindow* dialog)
{
    SendCloseRequest(dialog);
    Settle();
}

struct DialogParts {
    wxDialog* dialog;
    std::vector<wxTextCtrl*> fields;
    wxButton* ok;
    wxButton* cancel;
};

DialogParts PartsOf(wxDialog* dialog)
{
    DialogParts parts{dialog, {}, nullptr, nullptr};
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            parts.fields.push_back(field);
        else if (auto* button = dynamic_cast<wxButton*>(child))
            (button->GetId() == ID_DIALOG_OK ? parts.ok : parts.cancel) = button;
    }
    return parts;
}

std::vector<std::string> TextsOf(const DialogParts& parts)
{
    std::vector<std::string> texts;
    for (wxTextCtrl* field : parts.fields)
        texts.push_back(field->GetValue().utf8_string());
    return texts;
}

bool AnyDialogLeft()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxDialog*>(w))
            return true;
    return false;
}

// What one run of the dialog left behind.
struct RunResult {
    bool ranWhileOpen = false;
    int fullRepaintsAfterTheEnd = 0;
};

// Chooses "Parameter" from the menu as a click does. The dialog's modal
// loop then holds the command until the dialog ends, so whileOpen runs from
// a timer inside that loop, once the dialog is shown and has the keyboard.
// It should end the dialog; one still open after it is ended with
// "Abbrechen" and reported, and a loop that still runs is given up on, so
// that no test can hang.
RunResult RunDialog(const std::function<void(DialogParts&)>& whileOpen)
{
    RunResult result;
    ModalGiveUp giveUp("the parameter dialog to show and end", 30000);
    FramePaints repaints;
    int repaintsBeforeTheEnd = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxDialog* dialog = App().m_paramDialog;
        if (!dialog) {
            ADD_FAILURE() << "no dialog while the command runs";
            return;
        }
        SettleUntil([&] { return dialog->IsShown(); }, 200, 10);
        // With no window manager on the test display the keyboard follows
        // the pointer, as a user's eyes follow a new dialog.
        wxUIActionSimulator sim;
        const wxRect area = dialog->GetScreenRect();
        sim.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + 5);
        SettleUntil([&] { return FocusIsIn(dialog); }, 200, 10);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_TRUE(FocusIsIn(dialog)) << "the dialog has no keyboard focus";
        EXPECT_TRUE(dialog->IsModal());
        Settle();
        repaintsBeforeTheEnd = repaints.full;
        DialogParts parts = PartsOf(dialog);
        whileOpen(parts);
        result.ranWhileOpen = true;
        if (App().m_paramDialog == dialog && dialog->IsModal()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->EndModal(ID_DIALOG_CANCEL);
        }
    });
    timer.StartOnce(20);

    ActivateMenuItem(ID_PARAMETERS);
    Settle(100);
    result.fullRepaintsAfterTheEnd = repaints.full - repaintsBeforeTheEnd;

    // Whatever ended it, the dialog is gone.
    EXPECT_TRUE(result.ranWhileOpen);
    EXPECT_EQ(App().m_paramDialog, nullptr);
    EXPECT_FALSE(AnyDialogLeft());
    return result;
}

std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    RunDialog([&](DialogParts& d) {
        texts = TextsOf(d);
        Click(d.cancel);
    });
    return texts;
}

const std::vector<std::string> kStartTexts = {"5.000000", "2.000000", "5.000000", "1591.549431",
                                              "1.000000", "0.010000", "10.000000", "0.000000",
                                              "0.000000", "0.000000"};

class ParameterDialog : public UiTest {};

// ---- what the dialog is made of --------------------------------------------

TEST_F(ParameterDialog, TitleCellsAndButtonsInTheirOrder)
{
    const wchar_t* const cells[10][3] = {
        {L"Spule:", L" L = ", L" mH"},
        {L"Kondensator:", L" C = ", L" \u00b5F"},
        {L"Widerstand:", L" R = ", L" Ohm"},
        {L"Generator-Frequenz:", L" f = ", L" Hz"},
        {L"Generator-Maximalspannung:", L" U_1_dach = ", L" V"},
        {L"Zeitschritt:", L" delta_t = ", L" ms"},
        {L"Verst\u00e4rkung:", L" ", L" x"},
        {L"Startwert f\u00fcr t:", L" t = ", L" s"},
        {L"Starwert f\u00fcr die Stromst\u00e4rke:", L" I = ", L" A"},
        {L"Startwert f\u00fcr die Ladung:", L" Q = ", L" C"},
    };
    RunDialog([&](DialogParts& d) {
        wxDialog* dialog = d.dialog;
        EXPECT_EQ(dialog->GetTitle(), wxString(L"Parameter"));
        EXPECT_EQ(dialog->GetParent(), App().m_frame);
        // The toolkit adds tab traversal to every dialog.
        EXPECT_EQ(dialog->GetWindowStyleFlag() & ~wxTAB_TRAVERSAL, wxDEFAULT_DIALOG_STYLE);
        EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(dialog->GetHandle())));
        EXPECT_EQ(dialog->GetDefaultItem(), nullptr);
        EXPECT_EQ(gtk_window_get_default_widget(GTK_WINDOW(dialog->GetHandle())), nullptr);

        // Children in creation order: the ten fields, the thirty texts row
        // by row, then the two buttons.
        const wxWindowList& children = dialog->GetChildren();
        ASSERT_EQ(children.size(), 42u);
        std::vector<wxWindow*> child(children.begin(), children.end());
        for (int k = 0; k < 10; ++k) {
            auto* field = dynamic_cast<wxTextCtrl*>(child[k]);
            ASSERT_NE(field, nullptr) << "child " << k;
            EXPECT_EQ(field->GetValue(), wxString(kStartTexts[k])) << "row " << k + 1;
            EXPECT_EQ(field->GetWindowStyleFlag() & (wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxTE_READONLY), 0);
            EXPECT_NE(field->GetId(), wxID_OK);
            EXPECT_NE(field->GetId(), wxID_CANCEL);
        }
        for (int k = 0; k < 30; ++k) {
            auto* text = dynamic_cast<wxStaticText*>(child[10 + k]);
            ASSERT_NE(text, nullptr) << "child " << 10 + k;
            EXPECT_EQ(text->GetLabel(), wxString(cells[k / 3][k % 3])) << "row " << k / 3 + 1;
        }
        auto* ok = dynamic_cast<wxButton*>(child[40]);
        auto* cancel = dynamic_cast<wxButton*>(child[41]);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->GetId(), ID_DIALOG_OK);
        EXPECT_EQ(ok->GetLabel(), wxString(L"OK"));
        EXPECT_EQ(cancel->GetId(), ID_DIALOG_CANCEL);
        EXPECT_EQ(cancel->GetLabel(), wxString(L"Abbrechen"));

        // The sizers: a vertical box of the grid and the button row.
        wxSizer* top = dialog->GetSizer();
        ASSERT_NE(dynamic_cast<wxBoxSizer*>(top), nullptr);
        EXPECT_EQ(static_cast<wxBoxSizer*>(top)->GetOrientation(), wxVERTICAL);
        ASSERT_EQ(top->GetItemCount(), 2u);
        wxSizerItem* gridItem = top->GetItem(size_t{0});
        wxSizerItem* rowItem = top->GetItem(size_t{1});
        EXPECT_EQ(gridItem->GetProportion(), 0);
        EXPECT_EQ(gridItem->GetFlag(), wxALL);
        EXPECT_EQ(gridItem->GetBorder(), 10);
        EXPECT_EQ(rowItem->GetProportion(), 0);
        EXPECT_EQ(rowItem->GetFlag(), wxALL | wxALIGN_CENTER);
        EXPECT_EQ(rowItem->GetBorder(), 5);

        auto* grid = dynamic_cast<wxFlexGridSizer*>(gridItem->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), 4);
        EXPECT_EQ(grid->GetVGap(), 0);
        EXPECT_EQ(grid->GetHGap(), 0);
        ASSERT_EQ(grid->GetItemCount(), 40u);
        for (int k = 0; k < 10; ++k) {
            // label, symbol, field, unit
            wxWindow* expected[4] = {child[10 + 3 * k], child[11 + 3 * k], child[k], child[12 + 3 * k]};
            for (int c = 0; c < 4; ++c) {
                wxSizerItem* cell = grid->GetItem(static_cast<size_t>(4 * k + c));
                EXPECT_EQ(cell->GetWindow(), expected[c]) << "row " << k + 1 << " cell " << c + 1;
                EXPECT_EQ(cell->GetProportion(), 0);
                EXPECT_EQ(cell->GetFlag(), 0);
                EXPECT_EQ(cell->GetBorder(), 0);
            }
        }

        auto* buttonRow = dynamic_cast<wxBoxSizer*>(rowItem->GetSizer());
        ASSERT_NE(buttonRow, nullptr);
        EXPECT_EQ(buttonRow->GetOrientation(), wxHORIZONTAL);
        ASSERT_EQ(buttonRow->GetItemCount(), 2u);
        EXPECT_EQ(buttonRow->GetItem(size_t{0})->GetWindow(), ok);
        EXPECT_EQ(buttonRow->GetItem(size_t{0})->GetProportion(), 1);
        EXPECT_EQ(buttonRow->GetItem(size_t{0})->GetFlag(), wxRIGHT);
        EXPECT_EQ(buttonRow->GetItem(size_t{0})->GetBorder(), 5);
        EXPECT_EQ(buttonRow->GetItem(size_t{1})->GetWindow(), cancel);
        EXPECT_EQ(buttonRow->GetItem(size_t{1})->GetProportion(), 1);
        EXPECT_EQ(buttonRow->GetItem(size_t{1})->GetFlag(), wxLEFT);
        EXPECT_EQ(buttonRow->GetItem(size_t{1})->GetBorder(), 5);

        // As laid out on screen: fitted to its contents, the grid 10 pixels
        // in, the buttons equally wide with "OK" left of "Abbrechen".
        EXPECT_EQ(dialog->GetClientSize(), top->GetMinSize());
        EXPECT_EQ(child[10]->GetPosition(), wxPoint(10, 10));
        EXPECT_EQ(ok->GetSize().GetWidth(), cancel->GetSize().GetWidth());
        EXPECT_EQ(cancel->GetPosition().x - ok->GetRect().GetRight() - 1, 10);
        for (int k = 1; k < 10; ++k)
            EXPECT_EQ(child[k]->GetPosition().x, child[0]->GetPosition().x) << "fields in one column";
        Click(cancel);
    });
}

TEST_F(ParameterDialog, TabGoesDownTheFieldsThenToOkAndAbbrechen)
{
    RunDialog([](DialogParts& d) {
        ASSERT_EQ(d.fields.size(), 10u);
        Click(d.fields[0]);
        ASSERT_EQ(wxWindow::FindFocus(), d.fields[0]);
        std::vector<wxWindow*> order(d.fields.begin() + 1, d.fields.end());
        order.push_back(d.ok);
        order.push_back(d.cancel);
        for (size_t i = 0; i < order.size(); ++i) {
            Key(WXK_TAB);
            EXPECT_EQ(wxWindow::FindFocus(), order[i]) << "Tab number " << i + 1;
        }
        Click(d.cancel);
    });
}

// ---- how a run ends ----------------------------------------------------------

struct Edit {
    int row;  // 1 to 10
    const char* typed;
};

TEST_F(ParameterDialog, OkTakesEveryNumberOverAndRepaints)
{
    CircuitApp& a = App();
    a.m_inductance = 0.002;
    a.m_capacitance = 3e-6;
    a.m_resistance = 7.0;
    a.m_frequency = 500.0;
    a.m_amplitude = 2.0;
    a.m_timeStep = 2e-5;
    a.m_gain = 15.0;
    a.m_startTime = 0.25;
    a.m_startCurrent = -0.5;
    a.m_startCharge = 1e-6;
    const Edit edits[] = {
        {1, "1e-3"},     // mH: 10^-6 H
        {2, "4.7"},      // µF
        {3, "0"},        // a resistance of 0 is taken
        {4, "5,5"},      // no decimal comma: stays 500
        {5, "  2.5"},    // blanks in front
        {6, "0.02"},     // ms
        {7, "-5"},       // no lower bound on the gain
        {8, "1e400"},    // too large for a double: stays
        {9, "5 A"},      // a unit behind it: stays
        {10, "+.5E-3"},  // sign, bare point, exponent
    };
    RunResult run = RunDialog([&](DialogParts& d) {
        EXPECT_EQ(TextsOf(d), (std::vector<std::string>{"2.000000", "3.000000", "7.000000", "500.000000",
                                                         "2.000000", "0.020000", "15.000000", "0.250000",
                                                         "-0.500000", "0.000001"}));
        for (const Edit& e : edits)
            TypeInto(d.fields[e.row - 1], e.typed);
        for (const Edit& e : edits)
            EXPECT_EQ(d.fields[e.row - 1]->GetValue(), wxString(e.typed)) << "row " << e.row;
        // Nothing is taken over while the dialog is open.
        EXPECT_EQ(App().m_gain, 15.0);
        Click(d.ok);
    });
    EXPECT_EQ(a.m_inductance, 1e-3 * 1e-3);
    EXPECT_EQ(a.m_capacitance, 4.7 * 1e-6);
    EXPECT_EQ(a.m_resistance, 0.0);
    EXPECT_EQ(a.m_frequency, 500.0);
    EXPECT_EQ(a.m_amplitude, 2.5);
    EXPECT_EQ(a.m_timeStep, 0.02 * 1e-3);
    EXPECT_EQ(a.m_gain, -5.0);
    EXPECT_EQ(a.m_startTime, 0.25);
    EXPECT_EQ(a.m_startCurrent, -0.5);
    EXPECT_EQ(a.m_startCharge, 0.5e-3);
    EXPECT_GE(run.fullRepaintsAfterTheEnd, 1);

    // The next run shows the new values.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"0.001000", "4.700000", "0.000000", "500.000000",
                                                      "2.500000", "0.020000", "-5.000000", "0.250000",
                                                      "-0.500000", "0.000500"}));
}

TEST_F(ParameterDialog, OkWithoutEditsRoundsEachValueToSixDecimals)
{
    RunDialog([](DialogParts& d) { Click(d.ok); });
    // After start-up only the frequency changes; 5 mH, 2 µF and 0.01 ms
    // come back through their scalings exactly.
    const StateSnapshot after = SnapshotOf(App());
    ResetState(App());
    StateSnapshot expected = SnapshotOf(App());
    expected.frequency = 1591.549431;
    ExpectSameState(after, expected);

    App().m_startTime = 0.0000004;
    App().m_startCurrent = 0.1234567;
    App().m_inductance = 1.0000004e-3;
    RunDialog([](DialogParts& d) { Click(d.ok); });
    EXPECT_EQ(App().m_startTime, 0.0);
    EXPECT_EQ(App().m_startCurrent, 0.123457);
    EXPECT_EQ(App().m_inductance, 1e-3);
}

struct EndCase {
    const char* name;
    void (*end)(DialogParts&);
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndsOtherThanOk : public ParameterDialog, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndsOtherThanOk, ChangeNothingAndRepaint)
{
    App().m_gain = 15.0;
    const StateSnapshot before = SnapshotOf(App());
    RunResult run = RunDialog([](DialogParts& d) {
        TypeInto(d.fields[0], "7");
        TypeInto(d.fields[6], "30");
        TypeInto(d.fields[9], "1e-3");
        EXPECT_EQ(d.fields[6]->GetValue(), wxString(L"30"));
        GetParam().end(d);
        EXPECT_FALSE(d.dialog->IsShown());
    });
    ExpectSameState(SnapshotOf(App()), before);
    EXPECT_GE(run.fullRepaintsAfterTheEnd, 1);
    std::vector<std::string> again = kStartTexts;
    again[6] = "15.000000";
    EXPECT_EQ(ShownTexts(), again);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndsOtherThanOk,
    ::testing::Values(EndCase{"Abbrechen", [](DialogParts& d) { Click(d.cancel); }},
                      EndCase{"CloseBox", [](DialogParts& d) { CloseBox(d.dialog); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(ParameterDialog, EscapeAndEnterInAFieldLeaveItOpen)
{
    const StateSnapshot before = SnapshotOf(App());
    RunDialog([](DialogParts& d) {
        TypeInto(d.fields[6], "25");
        for (int key : {WXK_ESCAPE, WXK_RETURN, WXK_NUMPAD_ENTER}) {
            Key(key);
            EXPECT_TRUE(d.dialog->IsShown()) << "key " << key;
            EXPECT_TRUE(d.dialog->IsModal()) << "key " << key;
            EXPECT_EQ(App().m_paramDialog, d.dialog);
        }
        // The keys reached the field: typing goes on there.
        Key('0');
        EXPECT_EQ(d.fields[6]->GetValue(), wxString(L"250"));
        EXPECT_EQ(App().m_gain, 10.0);
        Click(d.cancel);
    });
    ExpectSameState(SnapshotOf(App()), before);
}

// ---- the main frame while the dialog is open --------------------------------

// The GTK item of the menu bar's title at index, and its centre on screen.
GtkWidget* MenuTitle(size_t index, wxPoint* centre)
{
    GList* titles = gtk_container_get_children(GTK_CONTAINER(App().m_frame->GetMenuBar()->GetHandle()));
    auto* title = static_cast<GtkWidget*>(g_list_nth_data(titles, static_cast<guint>(index)));
    g_list_free(titles);
    if (!title)
        return nullptr;
    *centre = CentreOf(title);
    return title;
}

TEST_F(ParameterDialog, FrameTakesNoInputAndPaintsTheOldValuesWhileOpen)
{
    const Pixels before = DrawAppPicture();
    App().m_gain = 30.0;
    App().m_resistance = 0.0;
    const Pixels edited = DrawAppPicture();
    ResetState(App());
    std::string first;
    ASSERT_GT(Differences(before, edited, &first), 0) << "the edits must change the picture";

    RunResult run = RunDialog([&](DialogParts& d) {
        // Beside the frame, so that the frame's pixels can be read back.
        const wxPoint aside(App().m_frame->GetScreenRect().GetRight() + 100, 100);
        d.dialog->Move(aside);
        SettleUntil([&] { return d.dialog->GetScreenPosition() == aside; }, 100, 10);
        ASSERT_EQ(d.dialog->GetScreenPosition(), aside);

        // A user opens "Einstellungen" with a click and with Alt+E and
        // confirms its first entry, "Generator".
        const StateSnapshot state = SnapshotOf(App());
        wxPoint title;
        GtkWidget* settings = MenuTitle(1, &title);
        ASSERT_NE(settings, nullptr);
        ASSERT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(settings)), "_Einstellungen");
        GtkWidget* popup = gtk_menu_item_get_submenu(GTK_MENU_ITEM(settings));
        ClickAt(title);
        Settle(200);
        EXPECT_FALSE(gtk_widget_get_mapped(popup)) << "the menu opened on a click";
        Key(WXK_DOWN);
        Key(WXK_RETURN);
        Key('e', wxMOD_ALT);
        Settle(200);
        EXPECT_FALSE(gtk_widget_get_mapped(popup)) << "the menu opened on Alt+E";
        Key(WXK_RETURN);
        ExpectSameState(SnapshotOf(App()), state);
        const CheckMarks marks = MarksOf(App().m_frame);
        EXPECT_FALSE(marks.generator || marks.dotted || marks.scale);
        EXPECT_TRUE(d.dialog->IsModal());
        EXPECT_EQ(App().m_paramDialog, d.dialog);

        // Edited but not confirmed: a forced repaint draws the old values.
        TypeInto(d.fields[2], "0");
        TypeInto(d.fields[6], "30");
        EXPECT_EQ(d.fields[2]->GetValue(), wxString(L"0"));
        EXPECT_EQ(d.fields[6]->GetValue(), wxString(L"30"));
        FramePaints paints;
        App().m_frame->Refresh();
        App().m_frame->Update();
        Settle();
        EXPECT_GE(paints.full, 1);
        std::string where;
        EXPECT_EQ(Differences(WindowPixels(), before, &where), 0) << "first at " << where;
        Click(d.ok);
    });
    EXPECT_GE(run.fullRepaintsAfterTheEnd, 1);
    EXPECT_EQ(App().m_gain, 30.0);
    EXPECT_EQ(App().m_resistance, 0.0);
    // Only the repaint after the loop shows the new values.
    EXPECT_EQ(Differences(WindowPixels(), edited, &first), 0) << "first at " << first;
}

TEST_F(ParameterDialog, ManyRunsLeaveNoDialogBehind)
{
    const size_t windows = wxTopLevelWindows.size();
    for (int run = 0; run < 6; ++run) {
        RunDialog([&](DialogParts& d) {
            switch (run % 3) {
            case 0: Click(d.ok); break;
            case 1: Click(d.cancel); break;
            default: CloseBox(d.dialog); break;
            }
        });
        EXPECT_EQ(wxTopLevelWindows.size(), windows) << "after run " << run + 1;
    }
}

}  // namespace
