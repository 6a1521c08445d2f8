#pragma once

// Keeps every wait on the toolkit finite. A test that opens a modal window
// waits inside that window's event loop for something to end it; when that
// does not come, a ModalGiveUp reports once what the screen holds and then
// ends the loops that run inside the wait, innermost first, until the wait
// returns and the test goes on to fail.

#include <string>

#include <gtk/gtk.h>
#include <wx/timer.h>

class wxEventLoopBase;

// Every top-level window with its type, title and whether it is mapped,
// sensitive, modal and holding the input grab; the toolkit's modal dialogs
// and the event loop that runs.
std::string DescribeScreen();

// The texts of a window's labels, one a line.
std::string TextOf(GtkWindow* window);

// Whether a user's click or key could reach the window now: it is mapped
// and sensitive and no other window holds the input grab.
bool TakesInput(GtkWindow* window);

// Ends one level of what runs inside a wait that began while base was the
// active event loop: the modal window holding the input grab, else a
// modal dialog of the toolkit, else an event loop nested in base. False
// when nothing is left to end.
bool EndInnermostWait(wxEventLoopBase* base);

// Shows the log messages that wait for the toolkit's next idle pass, as
// that pass would, and closes the window they show in at once. Returns the
// screen as it was while they showed; "" if there were none.
std::string ShowPendingLog();

class ModalGiveUp {
public:
    // Gives up timeoutMs after now unless destroyed before; awaited says
    // what the wait is for, for the report.
    ModalGiveUp(std::string awaited, int timeoutMs);
    ~ModalGiveUp();
    ModalGiveUp(const ModalGiveUp&) = delete;
    ModalGiveUp& operator=(const ModalGiveUp&) = delete;

    // The wait goes on for something else, with a new time limit from now.
    void Await(std::string awaited, int timeoutMs);

    bool GaveUp() const { return m_gaveUp; }

private:
    void OnTimer();

    wxTimer m_timer;
    wxEventLoopBase* m_base;  // the loop that ran when the wait began
    std::string m_awaited;
    int m_timeoutMs;
    bool m_gaveUp = false;
};
