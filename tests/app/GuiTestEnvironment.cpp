/*
 * Starts one wx application for the whole test run as a gtest global environment, and lets tests
 * run its events. SetUp turns wx asserts into test failures, then starts wx only when DISPLAY is
 * set; g_gui records whether that worked, and the helpers check it, so without a display they do
 * nothing or return false. PumpUntil repeats 10 ms PumpEvents turns until its condition holds or
 * time runs out.
 */
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "GuiTest.h"

namespace {
bool g_gui = false;

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE() << "wx assert at " << file.utf8_string() << ":" << line << " in " << func.utf8_string()
                << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

// Find (Ctrl+F, or the frame's broadcast) opens the part tree's search dialog, which would wait
// for a user: unless a test answers it with a hook of its own, it is cancelled at once.
class CCancelSearchDialog : public wxModalDialogHook {
 public:
  // wxID_CANCEL ends the dialog named "SearchPartDlg" at once with that code; wxID_NONE lets every
  // other dialog run as usual.
  int Enter(wxDialog* dialog) override { return dialog->GetName() == "SearchPartDlg" ? wxID_CANCEL : wxID_NONE; }
  void Exit(wxDialog*) override {}
};

class CTestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

class CGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Set before the display check, so asserts fail tests even when no GUI starts.
    wxSetAssertHandler(FailOnAssert);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    wxApp::SetInstance(new CTestApp);
    // Static so argv outlives this call; the application is started from it.
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    if (!wxEntryStart(argc, argv)) return;
    // True only when both wxEntryStart and OnInit succeed.
    g_gui = wxTheApp && wxTheApp->CallOnInit();
    if (g_gui) m_cancelSearch.Register();
  }
  void TearDown() override {
    if (g_gui) {
      m_cancelSearch.Unregister();
      wxTheApp->OnExit();
      wxEntryCleanup();
    }
    g_gui = false;
  }

 private:
  CCancelSearchDialog m_cancelSearch;
};

// Registered during static initialisation, so gtest calls SetUp before the first test.
[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new CGuiEnvironment);
}  // namespace

bool GuiAvailable() { return g_gui; }

bool GuiWanted() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

void PumpEvents(int ms) {
  if (!g_gui) return;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    // At most ten idle rounds, stopping early once no handler asks for more.
    for (int i = 0; i < 10 && wxTheApp->ProcessIdle(); ++i) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
}

bool MakeActive(wxTopLevelWindow& window) {
  if (!g_gui) return false;
  PumpUntil([&] { return window.IsShownOnScreen(); }, 2000);
  window.Raise();
  wxUIActionSimulator().MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
  return PumpUntil([&] { return window.IsActive(); }, 2000);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    // Without the GUI this returns false unless done() already held.
    if (!g_gui || std::chrono::steady_clock::now() >= end) return false;
    PumpEvents(10);
  }
  return true;
}
