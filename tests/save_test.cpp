// Saving the picture through the real file chooser: what the dialog
// offers, which file results, and that the file holds the window's pixels.
// The chooser is worked from inside its modal loop as a user works it:
// pick a filter, type a name into the name field, click a button.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/region.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>

#include "close_request.h"
#include "command_ids.h"
#include "modal_give_up.h"
#include "real_input.h"
#include "scratch.h"
#include "ui_fixture.h"

namespace {

// A save makes GTK note the file in its list of recent files under HOME
// and its chooser settings through dconf. The process gets a home of its
// own before the toolkit starts, and the settings stay in memory. Homes
// and working directories of killed runs are removed here as well.
struct ScratchHome {
    ScratchHome()
    {
        RemoveLeftovers();
        dir = NewScratchDir("home");
        if (dir.empty())
            return;
        const char* home = getenv("HOME");
        if (home && !getenv("XAUTHORITY"))  // the display's key stays where it is
            setenv("XAUTHORITY", (std::string(home) + "/.Xauthority").c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir + "/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir + "/.cache").c_str(), 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }
    ~ScratchHome()
    {
        if (!dir.empty())
            RemoveTree(dir);
    }
    std::string dir;
} scratchHome;

// ---------------------------------------------------------------------
// Files and directories

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Every entry below dir, hidden ones included, as paths relative to it.
std::set<std::string> Tree(const std::string& dir)
{
    std::set<std::string> names;
    wxDir d(wxString::FromUTF8(dir));
    if (!d.IsOpened())
        return names;
    wxString name;
    for (bool more = d.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = d.GetNext(&name)) {
        const std::string n = name.utf8_string();
        names.insert(n);
        if (wxDirExists(wxString::FromUTF8(dir + "/" + n)))
            for (const std::string& inner : Tree(dir + "/" + n))
                names.insert(n + "/" + inner);
    }
    return names;
}

// The BMP header fields that say what kind of image the file is.
struct BmpHeader {
    bool ok = false;
    int width = 0, height = 0, bitsPerPixel = 0, compression = -1;
};

BmpHeader HeaderOf(const std::string& bytes)
{
    BmpHeader h;
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return h;
    auto u32 = [&](size_t at) {
        return static_cast<std::int32_t>(static_cast<unsigned char>(bytes[at]) |
                                         static_cast<unsigned char>(bytes[at + 1]) << 8 |
                                         static_cast<unsigned char>(bytes[at + 2]) << 16 |
                                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24);
    };
    h.ok = true;
    h.width = u32(18);
    h.height = u32(22);
    h.bitsPerPixel = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
    h.compression = u32(30);
    return h;
}

// ---------------------------------------------------------------------
// The toolkit's windows

std::vector<GtkWindow*> MappedToplevels()
{
    std::vector<GtkWindow*> windows;
    GList* list = gtk_window_list_toplevels();
    for (GList* l = list; l; l = l->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            windows.push_back(GTK_WINDOW(l->data));
    g_list_free(list);
    return windows;
}

GtkWindow* MappedChooser()
{
    for (GtkWindow* w : MappedToplevels())
        if (GTK_IS_FILE_CHOOSER_DIALOG(w))
            return w;
    return nullptr;
}

// A message window: any mapped top-level window but the frame, the
// chooser and the menus' pop-ups.
GtkWindow* MappedMessageWindow()
{
    GtkWidget* frame = App().m_frame->GetHandle();
    for (GtkWindow* w : MappedToplevels())
        if (GTK_WIDGET(w) != frame && !GTK_IS_FILE_CHOOSER_DIALOG(w) &&
            gtk_window_get_window_type(w) == GTK_WINDOW_TOPLEVEL)
            return w;
    return nullptr;
}

GtkWidget* ButtonFor(GtkWindow* dialog, int response)
{
    return gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
}

// Ends the dialog as its button for the response would. A confirmation
// goes through the default action, as Enter in the name field does: the
// chooser then checks the name and its folder before it answers.
void Respond(GtkWindow* dialog, int response)
{
    if (response == GTK_RESPONSE_ACCEPT) {
        EXPECT_TRUE(gtk_window_activate_default(dialog));
        return;
    }
    GtkWidget* button = ButtonFor(dialog, response);
    ASSERT_NE(button, nullptr) << "no button for response " << response;
    gtk_button_clicked(GTK_BUTTON(button));
}

// Closes whatever message window shows, as its button would.
void DismissMessage(GtkWindow* window)
{
    if (GTK_IS_DIALOG(window))
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    else
        gtk_window_close(window);
}

// Runs the toolkit's event loop, idle passes included, until done() holds
// or the time is up; tick() is called on every turn before done(). A
// window that tick() cannot close ends the loop a few seconds later.
void RunLoopUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& tick,
                  const std::string& awaited)
{
    ModalGiveUp giveUp(awaited, timeoutMs + 5000);
    wxGUIEventLoop loop;
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!giveUp.GaveUp())
            tick();
        if (!loop.IsRunning())  // a nested loop runs: act, but exit later
            return;
        if (done() || wxGetLocalTimeMillis() > end)
            loop.Exit();
    });
    timer.Start(10);
    loop.Run();
    timer.Stop();
}

// What the chooser showed when it opened.
struct ChooserSeen {
    bool shown = false;
    wxWindow* parent = nullptr;
    long style = 0;
    std::string title;
    std::string folder;
    wxRect area;  // where the chooser lay, in the frame's client coordinates
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
    bool overwriteConfirmation = true;
    bool selectMultiple = true;
    bool transientForFrame = false;
    std::vector<std::string> filters;
    std::vector<std::string> patterns;  // which of "x.bmp", "x.txt" each filter lists
    int filterIndex = -1;
    std::string name;
    std::vector<std::string> messagesWhileOpen;
    bool closed = false;  // the command returned without being forced
};

enum class Finish { Save, CancelButton, CloseBox };

struct ChooserUse {
    int filter = 0;        // which filter to pick
    std::string name;      // what to type into the name field (UTF-8)
    Finish finish = Finish::Save;
    bool readFolder = false;  // note the folder the chooser starts in
    std::function<void()> whileOpen = [] {};  // done before the name is confirmed
    bool messagesExpected = false;            // a message over the chooser is no failure
};

bool FilterLists(GtkFileFilter* filter, const char* name)
{
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info);
}

// Finds the toolkit's dialog object by the events it handles.
class FileDialogWatch : public wxEventFilter {
public:
    FileDialogWatch() { wxEvtHandler::AddFilter(this); }
    ~FileDialogWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (wxFileDialog* d = dynamic_cast<wxFileDialog*>(event.GetEventObject()))
            dialog = d;
        return Event_Skip;
    }
    wxFileDialog* dialog = nullptr;
};

// Chooses "Abbild speichern..." from the menu and works the chooser that
// the command opens; returns once the command has returned. The chooser
// is worked only while it would take a user's input: a message window
// over it holds the input and is closed first, as a user closes it. A
// chooser that does not show, or does not close, is given up on.
ChooserSeen RunSaveCommand(const ChooserUse& use)
{
    ChooserSeen seen;
    FileDialogWatch dialogs;
    bool acted = false;     // filter and name are set
    bool finished = false;  // the chooser was told to end
    const wxLongLong start = wxGetLocalTimeMillis();
    ModalGiveUp giveUp("the file chooser to show and take input", 20000);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (giveUp.GaveUp())
            return;
        if (GtkWindow* message = MappedMessageWindow(); message && TakesInput(message)) {
            seen.messagesWhileOpen.push_back(TextOf(message));
            if (!use.messagesExpected)
                ADD_FAILURE() << "a message showed while the chooser was open:\n" << TextOf(message);
            DismissMessage(message);
            return;
        }
        GtkWindow* chooser = MappedChooser();
        if (!chooser || !TakesInput(chooser) || finished)
            return;
        if (acted) {
            // Confirmed on the turn after the name was typed, once the name
            // field has taken the text in.
            finished = true;
            giveUp.Await("the file chooser to close", 10000);
            if (use.finish == Finish::Save)
                Respond(chooser, GTK_RESPONSE_ACCEPT);
            else if (use.finish == Finish::CancelButton)
                Respond(chooser, GTK_RESPONSE_CANCEL);
            else
                gtk_window_close(chooser);
            return;
        }
        // The chooser takes up its folder a moment after it shows; to read
        // it, wait for it. (A name confirmed after the folder has been
        // taken up is not always answered when it is set by a call, so a
        // save is made at once.)
        const std::unique_ptr<gchar, void (*)(gpointer)> folder(
            gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser)), g_free);
        if (use.readFolder && !folder && wxGetLocalTimeMillis() - start <= 5000)
            return;
        acted = true;
        seen.shown = true;
        if (wxFileDialog* d = dialogs.dialog) {
            seen.parent = d->GetParent();
            seen.style = d->GetWindowStyle();
        }
        seen.title = gtk_window_get_title(chooser) ? gtk_window_get_title(chooser) : "";
        GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
        if (folder)
            seen.folder = folder.get();
        GdkRectangle extents;
        gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(chooser)), &extents);
        seen.area = wxRect(App().m_frame->ScreenToClient(wxPoint(extents.x, extents.y)),
                           wxSize(extents.width, extents.height));
        seen.action = gtk_file_chooser_get_action(fc);
        seen.overwriteConfirmation = gtk_file_chooser_get_do_overwrite_confirmation(fc);
        seen.selectMultiple = gtk_file_chooser_get_select_multiple(fc);
        seen.transientForFrame = GTK_WIDGET(gtk_window_get_transient_for(chooser)) == App().m_frame->GetHandle();
        GSList* filters = gtk_file_chooser_list_filters(fc);
        GtkFileFilter* current = gtk_file_chooser_get_filter(fc);
        int index = 0;
        GtkFileFilter* pick = nullptr;
        for (GSList* f = filters; f; f = f->next, ++index) {
            GtkFileFilter* filter = GTK_FILE_FILTER(f->data);
            seen.filters.push_back(gtk_file_filter_get_name(filter) ? gtk_file_filter_get_name(filter) : "");
            seen.patterns.push_back(std::string(FilterLists(filter, "x.bmp") ? "bmp" : "") +
                                    (FilterLists(filter, "x.txt") ? "+txt" : ""));
            if (filter == current)
                seen.filterIndex = index;
            if (index == use.filter)
                pick = filter;
        }
        g_slist_free(filters);
        if (gchar* name = gtk_file_chooser_get_current_name(fc)) {
            seen.name = name;
            g_free(name);
        }
        if (pick)
            gtk_file_chooser_set_filter(fc, pick);
        if (use.finish != Finish::CloseBox)
            gtk_file_chooser_set_current_name(fc, use.name.c_str());
        use.whileOpen();
    });
    timer.Start(10);
    ActivateMenuItem(ID_SAVE_IMAGE);
    timer.Stop();
    seen.closed = MappedChooser() == nullptr && !giveUp.GaveUp();
    return seen;
}

// The message windows that the next idle passes show, each closed again.
std::vector<std::string> MessagesShownOnIdle(int quietMs = 400)
{
    std::vector<std::string> messages;
    wxLongLong lastActivity = wxGetLocalTimeMillis();
    RunLoopUntil([&] { return wxGetLocalTimeMillis() - lastActivity > quietMs; }, 15000,
                 [&] {
                     if (GtkWindow* w = MappedMessageWindow(); w && TakesInput(w)) {
                         messages.push_back(TextOf(w));
                         DismissMessage(w);
                         lastActivity = wxGetLocalTimeMillis();
                     }
                 },
                 "the message windows to close");
    return messages;
}

// A fresh working directory for each test, removed again afterwards.
class SaveTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_previousCwd = wxGetCwd();
        m_dir = NewScratchDir("save");
        ASSERT_FALSE(m_dir.empty());
        ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(m_dir)));
        // Left over by an earlier test of the same process.
        for (int i = 0; i < 3 && MappedMessageWindow(); ++i)
            MessagesShownOnIdle();
        ASSERT_EQ(MappedMessageWindow(), nullptr) << "a message window is left over";
    }
    void TearDown() override
    {
        wxSetWorkingDirectory(m_previousCwd);
        RemoveTree(m_dir);
    }

    // The working directory is made in m_dir and removed again.
    void LoseWorkingDirectory()
    {
        const std::string gone = m_dir + "/weg";
        ASSERT_TRUE(wxMkdir(wxString::FromUTF8(gone)));
        ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(gone)));
        ASSERT_TRUE(wxRmdir(wxString::FromUTF8(gone)));
    }

    std::string m_dir;
    wxString m_previousCwd;
};

// ---------------------------------------------------------------------
// The dialog

TEST_F(SaveTest, ChooserOpensAsTheCommandSetsItUp)
{
    const ChooserSeen seen = RunSaveCommand({0, "", Finish::CancelButton, true});
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.parent, App().m_frame);
    EXPECT_TRUE(seen.transientForFrame);
    EXPECT_EQ(seen.title, "Select a file");
    EXPECT_EQ(seen.folder, m_dir);
    EXPECT_EQ(seen.action, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_FALSE(seen.overwriteConfirmation);
    EXPECT_FALSE(seen.selectMultiple);
    EXPECT_EQ(seen.style & (wxFD_OVERWRITE_PROMPT | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR | wxFD_MULTIPLE), 0);
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"BMP Dateien (*.bmp)", "Alle Dateien (*.*)"}));
    EXPECT_EQ(seen.patterns, (std::vector<std::string>{"bmp", "bmp+txt"}));
    EXPECT_EQ(seen.filterIndex, 0);
    EXPECT_EQ(seen.name, "");
    EXPECT_TRUE(seen.closed);
}

// ---------------------------------------------------------------------
// Which file results

struct NameCase {
    const char* name;
    int filter;
    const char* typed;
    const char* written;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class SavedName : public SaveTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SavedName, WritesExactlyThatFile)
{
    const NameCase& c = GetParam();
    const ChooserSeen seen = RunSaveCommand({c.filter, c.typed, Finish::Save});
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(Tree(m_dir), std::set<std::string>{c.written});
    const BmpHeader header = HeaderOf(ReadFile(m_dir + "/" + c.written));
    EXPECT_TRUE(header.ok) << "BMP content whatever the name";
    EXPECT_EQ(header.width, 640);
    EXPECT_EQ(header.height, 400);
    EXPECT_TRUE(MessagesShownOnIdle().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedName,
    ::testing::Values(NameCase{"BmpFilterAddsBmp", 0, "schwingung", "schwingung.bmp"},
                      NameCase{"AllFilesKeepsTheName", 1, "schwingung", "schwingung"},
                      NameCase{"BmpFilterKeepsOtherExtension", 0, "bild.txt", "bild.txt"},
                      NameCase{"AllFilesKeepsBmp", 1, "bild.bmp", "bild.bmp"},
                      NameCase{"BmpFilterLeadingDot", 0, ".profil", ".profil.bmp"},
                      NameCase{"BmpFilterSpaceAndUmlaut", 0, "Schwingung gedämpft", "Schwingung gedämpft.bmp"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(SaveTest, ExistingFileIsReplacedWithoutAQuestion)
{
    WriteFile(m_dir + "/bild.bmp", "not a picture");
    WriteFile(m_dir + "/notiz.txt", "stays");
    const ChooserSeen seen = RunSaveCommand({0, "bild", Finish::Save});
    EXPECT_TRUE(seen.closed);
    EXPECT_TRUE(seen.messagesWhileOpen.empty());
    EXPECT_EQ(Tree(m_dir), (std::set<std::string>{"bild.bmp", "notiz.txt"}));
    EXPECT_TRUE(HeaderOf(ReadFile(m_dir + "/bild.bmp")).ok);
    EXPECT_EQ(ReadFile(m_dir + "/notiz.txt"), "stays");
}

TEST_F(SaveTest, SubfolderIsJoinedAndTheNextRunStartsInTheWorkingDirectoryAgain)
{
    // A name typed with a folder: the chooser still shows the working
    // directory, the file belongs into the folder.
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(m_dir + "/unter")));
    RunSaveCommand({0, "unter/bild", Finish::Save});
    EXPECT_EQ(Tree(m_dir), (std::set<std::string>{"unter", "unter/bild.bmp"}));
    EXPECT_EQ(wxGetCwd().utf8_string(), m_dir) << "the working directory stays";

    const ChooserSeen second = RunSaveCommand({0, "", Finish::CancelButton, true});
    EXPECT_EQ(second.folder, m_dir);
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.filterIndex, 0);
    RunSaveCommand({0, "zwei", Finish::Save});
    EXPECT_EQ(Tree(m_dir), (std::set<std::string>{"unter", "unter/bild.bmp", "zwei.bmp"}));
}

struct CancelCase {
    const char* name;
    Finish finish;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class Cancelled : public SaveTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Cancelled, WritesNothingChangesNothingSaysNothing)
{
    App().m_showGenerator = true;
    App().m_dotted = true;
    App().m_gain = 35.0;
    App().m_frame->Refresh();
    App().m_frame->Update();
    Settle();
    WriteFile(m_dir + "/bild.bmp", "old");
    const StateSnapshot before = SnapshotOf(App());
    const Pixels windowBefore = WindowPixels();

    const ChooserSeen seen = RunSaveCommand({0, "bild", GetParam().finish});
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.closed);
    EXPECT_TRUE(MessagesShownOnIdle().empty());
    EXPECT_EQ(Tree(m_dir), std::set<std::string>{"bild.bmp"});
    EXPECT_EQ(ReadFile(m_dir + "/bild.bmp"), "old");
    ExpectSameState(SnapshotOf(App()), before);
    std::string first;
    EXPECT_EQ(Differences(WindowPixels(), windowBefore, &first), 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Ways, Cancelled,
                         ::testing::Values(CancelCase{"CancelButton", Finish::CancelButton},
                                           CancelCase{"CloseBox", Finish::CloseBox}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(SaveTest, UnwritableDirectoryIsReportedByTheToolkitAndTouchesNothingElse)
{
    WriteFile(m_dir + "/daneben.txt", "stays");
    const std::string locked = m_dir + "/gesperrt";
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(locked)));
    if (!MakeUnwritable(locked))
        GTEST_SKIP() << "no way here to make a directory unwritable";
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(locked)));
    App().m_showScale = true;
    const StateSnapshot before = SnapshotOf(App());

    const ChooserSeen seen = RunSaveCommand({0, "bild", Finish::Save});
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.closed);

    const std::vector<std::string> messages = MessagesShownOnIdle();
    ASSERT_EQ(messages.size(), 1u) << "the toolkit's report, and no second one";
    EXPECT_NE(messages[0].find("can't open file"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(locked + "/bild.bmp"), std::string::npos) << messages[0];

    EXPECT_EQ(Tree(m_dir), (std::set<std::string>{"daneben.txt", "gesperrt"}));
    EXPECT_EQ(ReadFile(m_dir + "/daneben.txt"), "stays");
    ExpectSameState(SnapshotOf(App()), before);

    // The program goes on: the next save into a writable place works.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(m_dir)));
    RunSaveCommand({0, "danach", Finish::Save});
    EXPECT_TRUE(HeaderOf(ReadFile(m_dir + "/danach.bmp")).ok);
}

TEST_F(SaveTest, LostWorkingDirectoryIsReportedAndTheChooserStillOpens)
{
    LoseWorkingDirectory();
    if (HasFatalFailure())
        return;

    ChooserUse use{0, "", Finish::CancelButton, true};
    use.messagesExpected = true;
    const ChooserSeen seen = RunSaveCommand(use);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.closed);
    std::vector<std::string> messages = seen.messagesWhileOpen;
    for (const std::string& m : MessagesShownOnIdle())
        messages.push_back(m);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Failed to get the working directory"), std::string::npos) << messages[0];
    EXPECT_TRUE(Tree(m_dir).empty());
}

// The toolkit shows its log on an idle pass, and one can come round while
// the chooser is open: the lost directory's report then lies over the
// chooser as a modal window with an event loop of its own. A user's
// click, close request or key aimed at the chooser must not reach it
// then: an end of the chooser while the report's loop runs would hide the
// chooser but leave its loop running. The report takes the keys; once it
// is closed, the chooser answers its own button again.
struct UnderTheReportCase {
    const char* name;
    void (*input)(GtkWindow* chooser);  // real input aimed at the chooser
    bool closesTheReport;
};

void PrintTo(const UnderTheReportCase& c, std::ostream* os) { *os << c.name; }

class InputUnderTheReport : public SaveTest, public ::testing::WithParamInterface<UnderTheReportCase> {};

TEST_P(InputUnderTheReport, ReachesOnlyTheReportAndBothCloseAfterwards)
{
    const UnderTheReportCase& c = GetParam();
    LoseWorkingDirectory();
    if (HasFatalFailure())
        return;

    FileDialogWatch dialogs;
    enum Phase { ChooserToShow, ReportToShow, ReportToClose, ChooserToClose } phase = ChooserToShow;
    std::string report;
    bool chooserStayed = false, chooserStayedModal = false, reportClosed = false;
    std::set<std::string> filesAfterTheInput;
    ModalGiveUp giveUp("the chooser to show, the report over it and both to close", 20000);
    // Shows the pending log as the toolkit's idle pass does.
    wxTimer showLog;
    showLog.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxLog::FlushActive(); });
    wxTimer drive;
    drive.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (giveUp.GaveUp())
            return;
        GtkWindow* chooser = MappedChooser();
        GtkWindow* message = MappedMessageWindow();
        switch (phase) {
        case ChooserToShow:
            if (message && chooser) {  // an idle pass came round already
                phase = ReportToShow;
            } else if (chooser && TakesInput(chooser)) {
                gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "bild");
                showLog.StartOnce(1);
                phase = ReportToShow;
            }
            return;
        case ReportToShow: {
            if (!message || !chooser || !TakesInput(message))
                return;
            report = TextOf(message);
            // Aside, so that the chooser's buttons lie open to the pointer.
            GdkRectangle screen;
            gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
            gint width = 0, height = 0;
            gtk_window_get_size(message, &width, &height);
            gtk_window_move(message, screen.width - width - 20, 20);
            SettleUntil(
                [&] {
                    gint x = 0, y = 0;
                    gtk_window_get_position(message, &x, &y);
                    return x == screen.width - width - 20;
                },
                50, 20);
            c.input(chooser);
            Settle(300);
            chooserStayed = MappedChooser() == chooser;
            chooserStayedModal = dialogs.dialog && dialogs.dialog->IsModal();
            reportClosed = MappedMessageWindow() == nullptr;
            filesAfterTheInput = Tree(m_dir);
            phase = ReportToClose;
            return;
        }
        case ReportToClose:
            if (message) {
                if (TakesInput(message)) {
                    MovePointerTo(CentreOf(GTK_WIDGET(message)));
                    Key(WXK_ESCAPE);
                }
                return;
            }
            if (chooser && TakesInput(chooser)) {
                ClickAt(CentreOf(ButtonFor(chooser, GTK_RESPONSE_CANCEL)));
                phase = ChooserToClose;
            }
            return;
        case ChooserToClose:
            return;
        }
    });
    drive.Start(20);
    ActivateMenuItem(ID_SAVE_IMAGE);
    drive.Stop();

    ASSERT_FALSE(giveUp.GaveUp());
    EXPECT_EQ(phase, ChooserToClose);
    EXPECT_NE(report.find("Failed to get the working directory"), std::string::npos) << report;
    EXPECT_TRUE(chooserStayed) << "the input reached the chooser under the report";
    EXPECT_TRUE(chooserStayedModal);
    EXPECT_EQ(reportClosed, c.closesTheReport);
    EXPECT_TRUE(filesAfterTheInput.empty());
    EXPECT_EQ(MappedChooser(), nullptr);
    EXPECT_TRUE(MessagesShownOnIdle().empty()) << "the report shows once";
    EXPECT_TRUE(Tree(m_dir).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InputUnderTheReport,
    ::testing::Values(
        UnderTheReportCase{"ClickOnCancel",
                           [](GtkWindow* chooser) { ClickAt(CentreOf(ButtonFor(chooser, GTK_RESPONSE_CANCEL))); },
                           false},
        UnderTheReportCase{"ClickOnSave",
                           [](GtkWindow* chooser) { ClickAt(CentreOf(ButtonFor(chooser, GTK_RESPONSE_ACCEPT))); },
                           false},
        UnderTheReportCase{"CloseBox", [](GtkWindow* chooser) { SendCloseRequest(GTK_WIDGET(chooser)); }, false},
        UnderTheReportCase{"EscapeOverTheChooser",
                           [](GtkWindow* chooser) {
                               MovePointerTo(CentreOf(GTK_WIDGET(chooser)));
                               Key(WXK_ESCAPE);
                           },
                           true},
        UnderTheReportCase{"ReturnOverTheChooser",
                           [](GtkWindow* chooser) {
                               MovePointerTo(CentreOf(GTK_WIDGET(chooser)));
                               Key(WXK_RETURN);
                           },
                           true}),
    [](const ::testing::TestParamInfo<UnderTheReportCase>& info) { return info.param.name; });

TEST_F(SaveTest, DeepWorkingDirectoryIsWhereTheChooserStartsAndTheFileGoes)
{
    // Deeper than the 1024 characters the toolkit's own call reads.
    std::string deep = m_dir;
    while (deep.size() < 1500) {
        deep += "/" + std::string(200, 'v');
        ASSERT_TRUE(wxMkdir(wxString::FromUTF8(deep))) << deep.size();
    }
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(deep)));

    const ChooserSeen seen = RunSaveCommand({0, "", Finish::CancelButton, true});
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.folder, deep);
    EXPECT_TRUE(seen.messagesWhileOpen.empty());
    EXPECT_TRUE(MessagesShownOnIdle().empty());

    RunSaveCommand({0, "tief", Finish::Save});
    EXPECT_TRUE(HeaderOf(ReadFile(deep + "/tief.bmp")).ok);
    EXPECT_TRUE(MessagesShownOnIdle().empty());
}

// ---------------------------------------------------------------------
// What the file holds

struct PictureCase {
    const char* name;
    int width, height;
    void (*apply)(CircuitApp&);
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class SavedPicture : public SaveTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SavedPicture, IsTheWindowsPixelsAtItsClientSize)
{
    const PictureCase& c = GetParam();
    SetClientSize(c.width, c.height);
    c.apply(App());
    App().m_frame->Refresh();
    App().m_frame->Update();
    Settle();
    const StateSnapshot before = SnapshotOf(App());

    RunSaveCommand({0, "bild", Finish::Save});
    const std::string file = m_dir + "/bild.bmp";
    const BmpHeader header = HeaderOf(ReadFile(file));
    ASSERT_TRUE(header.ok);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height) << "positive: rows stored bottom up";
    EXPECT_EQ(header.compression, 0) << "uncompressed";
    EXPECT_EQ(header.bitsPerPixel, 24);

    const Pixels saved = PixelsOfFile(file);
    Settle();  // the window repaints where the chooser covered it
    const Pixels window = WindowPixels();
    std::string first;
    const int differences = Differences(saved, window, &first);
    EXPECT_EQ(differences, 0) << "file and window, first at " << first;
    if (differences != 0) {
        const wxString kept = wxString::FromUTF8(FailureDir() + "/save-" + c.name);
        ImageOf(window).SaveFile(kept + "-window.bmp", wxBITMAP_TYPE_BMP);
        ImageOf(saved).SaveFile(kept + "-file.bmp", wxBITMAP_TYPE_BMP);
    }
    EXPECT_EQ(Differences(saved, DrawAppPicture(), &first), 0) << "file and bitmap, first at " << first;
    ExpectSameState(SnapshotOf(App()), before);
}

INSTANTIATE_TEST_SUITE_P(
    States, SavedPicture,
    ::testing::Values(
        PictureCase{"StartValuesLines", 640, 400, [](CircuitApp&) {}},
        PictureCase{"PointsWithGenerator", 523, 301,
                    [](CircuitApp& a) {
                        a.m_dotted = true;
                        a.m_showGenerator = true;
                        a.m_gain = 60.0;
                    }},
        PictureCase{"LinesGeneratorScale", 900, 500,
                    [](CircuitApp& a) {
                        a.m_showGenerator = true;
                        a.m_showScale = true;
                        a.m_gain = 45.0;
                        a.m_startTime = 0.0021;
                    }},
        PictureCase{"PointsScaleDamped", 700, 451,
                    [](CircuitApp& a) {
                        a.m_dotted = true;
                        a.m_showScale = true;
                        a.m_resistance = 40.0;
                        a.m_startCharge = 3e-5;
                        a.m_amplitude = 0.0;
                    }}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(SaveTest, SizeIsTakenWhenTheChooserHasClosed)
{
    App().m_showGenerator = true;
    RunSaveCommand({0, "vorher", Finish::Save});
    // Resized while the chooser is open: the file has the size the window
    // has once the chooser is gone.
    ChooserUse use{0, "nachher", Finish::Save};
    use.whileOpen = [] { App().m_frame->SetClientSize(811, 333); };
    RunSaveCommand(use);
    Settle();
    ASSERT_EQ(App().m_frame->GetClientSize(), wxSize(811, 333));
    const BmpHeader before = HeaderOf(ReadFile(m_dir + "/vorher.bmp"));
    const BmpHeader after = HeaderOf(ReadFile(m_dir + "/nachher.bmp"));
    EXPECT_EQ(before.width, 640);
    EXPECT_EQ(before.height, 400);
    EXPECT_EQ(after.width, 811);
    EXPECT_EQ(after.height, 333);
    std::string first;
    EXPECT_EQ(Differences(PixelsOfFile(m_dir + "/nachher.bmp"), DrawAppPicture(), &first), 0) << first;
}

TEST_F(SaveTest, CommandAsksForNoRepaint)
{
    // The window repaints where the chooser lay over it, and nowhere else:
    // a repaint asked for by the command would cover the whole area.
    SetClientSize(1900, 1300);
    for (Finish finish : {Finish::Save, Finish::CancelButton}) {
        FramePaints paints;
        const ChooserSeen seen = RunSaveCommand({0, "bild", finish});
        ASSERT_TRUE(seen.shown);
        Settle(200);
        wxRegion elsewhere = paints.covered;
        elsewhere.Subtract(seen.area);
        const wxRect box = elsewhere.GetBox();
        EXPECT_TRUE(elsewhere.IsEmpty()) << "painted outside the chooser's place: " << box.x << "," << box.y << " "
                                         << box.width << "x" << box.height;
        EXPECT_GT(seen.area.width, 0);
    }
    EXPECT_TRUE(HeaderOf(ReadFile(m_dir + "/bild.bmp")).ok);
}

}  // namespace
