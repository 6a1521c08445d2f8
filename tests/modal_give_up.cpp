/*
 * Keeps a test from hanging in a modal wait and reports what was on the screen. A ModalGiveUp runs
 * a timer that fires inside whatever event loop is active. At the deadline it records a failure
 * with a description of the windows, then ends one nested wait per tick until the loops unwind to
 * the one it began in. ShowPendingLog uses the same two steps, describing and ending, to close the
 * log's window without a click.
 */
#include "modal_give_up.h"

#include <sstream>
#include <utility>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/toplevel.h>

namespace {

// Null means that the widget belongs to no dialog in the toolkit's window list, which is how
// callers tell GTK's own dialogs from the toolkit's.
wxDialog* WxDialogOf(GtkWidget* widget)
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(w))
            if (dialog->GetHandle() == widget)
                return dialog;
    return nullptr;
}

std::string TitleOf(GtkWindow* window)
{
    const gchar* title = gtk_window_get_title(window);
    return title ? title : "";
}

void CollectLabels(GtkWidget* widget, gpointer texts)
{
    if (GTK_IS_LABEL(widget))
        static_cast<std::string*>(texts)->append(gtk_label_get_text(GTK_LABEL(widget))).append("\n");
    // forall also visits a container's internal children, which foreach would pass over.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectLabels, texts);
}

}  // namespace

std::string TextOf(GtkWindow* window)
{
    std::string texts;
    CollectLabels(GTK_WIDGET(window), &texts);
    return texts;
}

// Ends at most one wait per call and returns whether it found one. The order matters: first a GTK
// dialog holding the grab, then the newest modal dialog of the toolkit, and last a bare nested
// loop.
bool EndInnermostWait(wxEventLoopBase* base)
{
    if (GtkWidget* grab = gtk_grab_get_current()) {
        GtkWidget* top = gtk_widget_get_toplevel(grab);
        // A message box that GTK's own loop runs, or the file chooser,
        // which the toolkit keeps out of its list of top-level windows:
        // answered as their close box would. The toolkit's own dialogs
        // are ended below.
        if (GTK_IS_DIALOG(top) && gtk_window_get_modal(GTK_WINDOW(top)) && !WxDialogOf(top)) {
            gtk_dialog_response(GTK_DIALOG(top), GTK_RESPONSE_DELETE_EVENT);
            return true;
        }
    }
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
            return true;
        }
    // A loop whose dialog no longer knows it is modal (hidden by an end
    // that came while a loop nested in it ran) is ended directly.
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    // The base loop is spared, since ending it would stop the caller's own loop and not a wait
    // inside it.
    if (active && active != base) {
        active->ScheduleExit(wxID_CANCEL);
        return true;
    }
    return false;
}

std::string DescribeScreen()
{
    std::ostringstream out;
    GtkWidget* grab = gtk_grab_get_current();
    GtkWidget* grabTop = grab ? gtk_widget_get_toplevel(grab) : nullptr;
    out << "top-level windows:\n";
    GList* list = gtk_window_list_toplevels();
    for (GList* l = list; l; l = l->next) {
        GtkWindow* window = GTK_WINDOW(l->data);
        GtkWidget* widget = GTK_WIDGET(window);
        const bool mapped = gtk_widget_get_mapped(widget);
        // The menus keep hidden pop-up windows; only shown ones matter.
        if (!mapped && gtk_window_get_window_type(window) == GTK_WINDOW_POPUP)
            continue;
        out << "  " << G_OBJECT_TYPE_NAME(window) << " \"" << TitleOf(window) << "\": "
            << (mapped ? "mapped" : "not mapped") << ", "
            << (gtk_widget_is_sensitive(widget) ? "sensitive" : "not sensitive") << ", "
            << (gtk_window_get_modal(window) ? "modal" : "not modal");
        if (widget == grabTop)
            out << ", holds the input grab";
        if (wxDialog* dialog = WxDialogOf(widget))
            out << "; its dialog " << (dialog->IsModal() ? "runs modally" : "does not run modally");
        out << "\n";
        // What a message says; a chooser's or a frame's texts say little.
        if (mapped && gtk_window_get_modal(window) && !GTK_IS_FILE_CHOOSER(window)) {
            std::istringstream lines(TextOf(window));
            out << "    it says:";
            for (std::string line; std::getline(lines, line);)
                out << " \"" << line << "\"";
            out << "\n";
        }
    }
    // The list belongs to the caller, the windows in it do not, so only the list is freed.
    g_list_free(list);
    if (grab && !grabTop)
        out << "  the input grab is held by a " << G_OBJECT_TYPE_NAME(grab) << "\n";
    if (!grab)
        out << "  no window holds the input grab\n";
    return out.str();
}

bool TakesInput(GtkWindow* window)
{
    GtkWidget* widget = GTK_WIDGET(window);
    if (!gtk_widget_get_mapped(widget) || !gtk_widget_is_sensitive(widget))
        return false;
    // Grabs count per window group, so a modal window in another group does not block this one.
    GtkWidget* grab = gtk_window_group_get_current_grab(gtk_window_get_group(window));
    return !grab || gtk_widget_get_toplevel(grab) == widget;
}

// Has to be made in the loop that the wait starts from: loops entered later count as nested. With
// no loop running the base is null, and any active loop counts as nested.
ModalGiveUp::ModalGiveUp(std::string awaited, int timeoutMs)
    : m_base(wxEventLoopBase::GetActive()), m_awaited(std::move(awaited)), m_timeoutMs(timeoutMs)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer.StartOnce(timeoutMs);
}

ModalGiveUp::~ModalGiveUp() { m_timer.Stop(); }

void ModalGiveUp::Await(std::string awaited, int timeoutMs)
{
    // After giving up, the timer repeats to end the waits; a one-shot start here would cut that
    // short.
    if (m_gaveUp)
        return;
    m_awaited = std::move(awaited);
    m_timeoutMs = timeoutMs;
    m_timer.StartOnce(timeoutMs);
}

void ModalGiveUp::OnTimer()
{
    if (!m_gaveUp) {
        m_gaveUp = true;
        wxEventLoopBase* active = wxEventLoopBase::GetActive();
        ADD_FAILURE() << "gave up after " << m_timeoutMs / 1000.0 << " s waiting for " << m_awaited << "\n"
                      << DescribeScreen() << "the event loop that runs is "
                      << (active == m_base ? "the one the wait began in" : "one nested in the wait");
        m_timer.Start(20);  // from now on, one level ended on each turn
    }
    // A loop told to end returns only after this handler has, so outer levels wait for later
    // ticks.
    EndInnermostWait(m_base);
}

std::string ShowPendingLog()
{
    std::string seen;
    wxEventLoopBase* base = wxEventLoopBase::GetActive();
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Only the first tick describes the screen, before anything is closed. If no window opens,
        // no tick comes and the result stays empty, which callers read as "nothing was pending".
        if (seen.empty())
            seen = DescribeScreen();
        EndInnermostWait(base);
    });
    closer.Start(20);
    wxLog::FlushActive();  // returns once its window has closed
    closer.Stop();
    return seen;
}
