// Runs the toolkit tests inside a real CircuitApp under a display. Listing
// the tests needs no display, so the toolkit is started only to run them.

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "circuit_app.h"
#include "modal_give_up.h"
#include "ui_fixture.h"
#include "window_rendering.h"

StateSnapshot g_stateAfterInit;
CheckMarks g_marksAfterInit;

namespace {

// A failed toolkit assertion becomes a failing test with its file and line.
void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

// Every test ends within its time. A wait the test itself does not give
// up on is given up on here after a minute, inside whatever loop runs.
// Should the GUI thread not come back to the toolkit at all, a thread of
// its own ends the process half a minute later, saying which test hung.
class TestTimeLimit : public ::testing::EmptyTestEventListener {
public:
    TestTimeLimit() : m_watch([this] { Watch(); }) {}
    ~TestTimeLimit() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
        m_watch.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        m_giveUp = std::make_unique<ModalGiveUp>("the test " + name + " to end", 60000);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_test = name;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        m_changed.notify_all();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // A message left in the log would be shown by the toolkit's
        // cleanup at the process's end and wait there for a click.
        const std::string shown = ShowPendingLog();
        if (!shown.empty())
            ADD_FAILURE() << "the test left a message in the log; shown at its end:\n" << shown;
        m_giveUp.reset();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_test.clear();
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit) {
            if (m_test.empty()) {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && !m_test.empty() &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "%s has run for 90 s and its thread does not return to the toolkit: ending\n",
                             m_test.c_str());
                std::fflush(stderr);
                _exit(1);
            }
        }
    }

    std::unique_ptr<ModalGiveUp> m_giveUp;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_test;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_quit = false;
    std::thread m_watch;  // last: starts once the rest is made
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    PreferImageRendering();  // as the program does before the toolkit starts
    wxApp::SetInstance(new CircuitApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(AssertToFailure);
    wxTheApp->CallOnInit();
    // The circuit state and the check marks as OnInit left them, for the
    // start-up tests.
    g_stateAfterInit = SnapshotOf(App());
    g_marksAfterInit = MarksOf(App().m_frame);
    // After the printer of results, whose OnTestEnd therefore comes after
    // this one's: what this one adds at a test's end is printed with it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestTimeLimit);
    const int result = RUN_ALL_TESTS();
    ShowPendingLog();  // nothing may wait for a click in the cleanup
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
