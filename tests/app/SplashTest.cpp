#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "app/CommandLine.h"
#include "app/SplashWnd.h"
#include "dialogs/ProgressDlg.h"

namespace {

TEST(SplashWnd, ShownOnlyWhenEnabledAndClosedByTheFirstPress) {
  REQUIRE_GUI();
  auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
  CSplashWnd::EnableSplashScreen(ParseCommandLine({"-Embedding"}).showSplash);
  CSplashWnd::ShowSplashScreen(parent);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);

  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(parent);
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  EXPECT_EQ(CSplashWnd::Current()->GetClientSize(), wxSize(350, 279));
  // At most one splash window.
  CSplashWnd* first = CSplashWnd::Current();
  CSplashWnd::ShowSplashScreen(parent);
  EXPECT_EQ(CSplashWnd::Current(), first);

  wxMouseEvent motion(wxEVT_MOTION);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(motion));
  EXPECT_NE(CSplashWnd::Current(), nullptr);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(click));  // consumed: goes no further
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  wxKeyEvent key(wxEVT_KEY_DOWN);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(key));  // no splash any more: passes on
  CSplashWnd::EnableSplashScreen(false);
  parent->Destroy();
  PumpEvents(20);
}

// The splash stays above every window while the main window comes up; the progress window of a
// print from the command line, made or shown while the splash is there, is kept above it until it
// closes: from the making of its native window on, before the window manager ever maps it.
TEST(SplashWnd, ADialogShownMeanwhileIsKeptAboveItUntilItCloses) {
  REQUIRE_GUI();
  auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
  parent->Show();
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(parent);
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  EXPECT_TRUE(CSplashWnd::Current()->HasFlag(wxSTAY_ON_TOP));
  auto* progress = new CProgressDlg();
  ASSERT_TRUE(progress->Create(parent));
  EXPECT_FALSE(progress->HasFlag(wxSTAY_ON_TOP));
  // The application offers the splash the showing of every window; a frame is left as it is.
  wxShowEvent frameShown(parent->GetId(), true);
  frameShown.SetEventObject(parent);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(frameShown));
  EXPECT_FALSE(parent->HasFlag(wxSTAY_ON_TOP));
  wxShowEvent shown(progress->GetId(), true);
  shown.SetEventObject(progress);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(shown));  // not consumed
  EXPECT_TRUE(progress->HasFlag(wxSTAY_ON_TOP));
  // The toolkit makes a window's native window before it shows it the first time.
  wxWindowCreateEvent frameMade(parent);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(frameMade));
  EXPECT_FALSE(parent->HasFlag(wxSTAY_ON_TOP));
  auto* unshown = new wxDialog(parent, wxID_ANY, "not shown yet");
  wxWindowCreateEvent made(unshown);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(made));  // not consumed
  EXPECT_TRUE(unshown->HasFlag(wxSTAY_ON_TOP));
  EXPECT_FALSE(unshown->IsShown());
  // The splash closes (its time is up): the dialogs are ordinary windows again.
  CSplashWnd::Current()->HideSplashScreen();
  EXPECT_FALSE(progress->HasFlag(wxSTAY_ON_TOP));
  EXPECT_FALSE(unshown->HasFlag(wxSTAY_ON_TOP));
  unshown->Destroy();
  // Without a splash, a dialog shown is left as it is.
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(shown));
  EXPECT_FALSE(progress->HasFlag(wxSTAY_ON_TOP));
  CSplashWnd::EnableSplashScreen(false);
  progress->Destroy();
  parent->Destroy();
  PumpEvents(20);
}

TEST(SplashWnd, ClosesByItselfAfterTwoSeconds) {
  REQUIRE_GUI();
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(nullptr);
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  PumpEvents(1500);
  EXPECT_NE(CSplashWnd::Current(), nullptr);
  PumpEvents(1000);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  CSplashWnd::EnableSplashScreen(false);
}

}  // namespace
