// A request to end the program (SIGTERM here) carried out on the GUI thread by one rule: an open
// message box and an open dialog are closed as their close button would, a dialog that would open
// afterwards does not show, a progress window reads the request as Cancel, and the main window is
// closed once no dialog is open; when its close is refused, the request is over.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <csignal>

#include "GuiTest.h"
#include "app/SessionEnd.h"
#include "dialogs/ProgressDlg.h"
#include "platform/EndRequest.h"

namespace {

class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    // In the test process too, SIGTERM now only notes a request.
    InstallEndRequestHandlers();
    ClearEndRequest();
  }
  void TearDown() override {
    ClearEndRequest();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  }
  // The request comes once the dialog about to open runs its loop.
  static void RequestSoon() {
    wxTheApp->CallAfter([] { std::raise(SIGTERM); });
  }
};

TEST_F(SessionEndTest, OpenDialogsAreClosedAndTheMainWindowAfterThem) {
  int closes = 0;
  CSessionEnd end([&closes] {
    ++closes;
    return true;
  });
  end.SetStarted();

  // A message box runs the platform's own dialog loop.
  RequestSoon();
  EXPECT_EQ(wxMessageBox("Open when the session ends", "Plandor", wxYES_NO), wxCANCEL);
  EXPECT_TRUE(IsEndRequested());
  // A dialog of the toolkit's own.
  ClearEndRequest();
  wxDialog dialog(nullptr, wxID_ANY, "Open when the session ends");
  RequestSoon();
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  // Neither closed the main window: a dialog was open each time.
  EXPECT_EQ(closes, 0);

  // With the request standing, a dialog does not show, and an operation stops.
  wxDialog later(nullptr, wxID_ANY, "Opened after the request");
  EXPECT_EQ(later.ShowModal(), wxID_CANCEL);
  auto* progress = new CProgressDlg();
  ASSERT_TRUE(progress->Create());
  EXPECT_TRUE(progress->CheckCancel());
  progress->Destroy();

  // Once nothing is open, the event loop closes the main window, once.
  PumpEvents(100);
  EXPECT_EQ(closes, 1);
  PumpEvents(50);
  EXPECT_EQ(closes, 1);
}

TEST_F(SessionEndTest, AMainWindowKeptOpenEndsTheRequest) {
  int closes = 0;
  CSessionEnd end([&closes] {
    ++closes;
    return false;  // Cancel in the save question
  });
  // Before the start-up is done the main window is left to the start-up.
  std::raise(SIGTERM);
  PumpEvents(100);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(IsEndRequested());
  end.SetStarted();
  PumpEvents(100);
  EXPECT_EQ(closes, 1);
  // The program goes on: dialogs show again and operations run.
  EXPECT_FALSE(IsEndRequested());
  auto* progress = new CProgressDlg();
  ASSERT_TRUE(progress->Create());
  EXPECT_FALSE(progress->CheckCancel());
  progress->Destroy();
}

}  // namespace
