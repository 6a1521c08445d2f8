// Runs the toolkit tests inside a real CircuitApp under a display. Listing
// the tests needs no display, so the toolkit is started only to run them.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "circuit_app.h"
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
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
