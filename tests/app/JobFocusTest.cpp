// The keyboard focus of the real main frame around jobs and the model box, with real keys
// (xdotool) and the focus as wx sees it: after a picture series, a print and a print preview the
// pane that had the focus has it again and takes the Page keys; a model chosen in the model box,
// or Escape there, hands the keys back to the active pane; F6 and Shift+F6 go round the 3-D panes.
// Runs alone (RUN_SERIAL): it owns the display's focus.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/print.h>
#include <wx/timer.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "GuiTest.h"
#include "RealPointer.h"
#include "ViewTestSupport.h"
#include "app/ColorBar.h"
#include "app/CommandMap.h"
#include "app/DocumentCommands.h"
#include "app/GtkActivateOnMap.h"
#include "app/LineListView.h"
#include "app/MainFrame.h"
#include "app/PictureCommands.h"
#include "app/PrintCommands.h"
#include "app/QuorvelView.h"
#include "app/WxDocumentPorts.h"
#include "dialogs/SavePicDlg.h"
#include "platform/Process.h"
#include "platform/Profile.h"
#include "support/TestData.h"

namespace {

constexpr int kPrintPreview = 57609;

// Three models of eight steps each; their lines need no part library.
std::string ProjectText() {
  std::string text;
  for (int m = 0; m < 3; ++m) {
    text += "0 FILE model" + std::to_string(m) + ".ldr\n0 Model " + std::to_string(m) + "\n";
    for (int s = 0; s < 8; ++s)
      text += "2 " + std::to_string(m + 1) + " 0 " + std::to_string(s * 10) + " 0 40 " + std::to_string(s * 10) +
              " 0\n0 STEP\n";
  }
  return text;
}

template <typename F>
F Gtk(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// The toolkit's own print dialog (no wx window) once the server shows it, or null.
void* ShownPrintDialog() {
  struct Node {  // GLib's list
    void* data;
    Node* next;
    Node* prev;
  };
  auto toplevels = Gtk<Node* (*)()>("gtk_window_list_toplevels");
  auto freeList = Gtk<void (*)(Node*)>("g_list_free");
  auto typeOf = Gtk<unsigned long (*)(const char*)>("g_type_from_name");
  auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  if (!toplevels || !freeList || !typeOf || !isA || !typeOf("GtkPrintUnixDialog")) return nullptr;
  void* dialog = nullptr;
  Node* list = toplevels();
  for (Node* node = list; node && !dialog; node = node->next)
    if (isA(node->data, typeOf("GtkPrintUnixDialog")) && IsMappedByServer(node->data)) dialog = node->data;
  freeList(list);
  return dialog;
}

// Where a button of the dialog that answers `response` is on the screen: its middle.
wxPoint ButtonMiddle(void* dialog, int response) {
  auto button = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
  auto translate = Gtk<int (*)(void*, void*, int, int, int*, int*)>("gtk_widget_translate_coordinates");
  auto window = Gtk<void* (*)(void*)>("gtk_widget_get_window");
  auto origin = Gtk<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  auto width = Gtk<int (*)(void*)>("gtk_widget_get_allocated_width");
  auto height = Gtk<int (*)(void*)>("gtk_widget_get_allocated_height");
  void* widget = button ? button(dialog, response) : nullptr;
  wxPoint in, at;
  if (!widget || !translate || !window || !origin || !width || !height ||
      !translate(widget, dialog, 0, 0, &in.x, &in.y))
    return wxDefaultPosition;
  origin(window(dialog), &at.x, &at.y);
  return at + in + wxSize(width(widget) / 2, height(widget) / 2);
}

// The print preview on the screen, or null.
wxPreviewFrame* ShownPreview() {
  for (auto node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext())
    if (auto* p = dynamic_cast<wxPreviewFrame*>(node->GetData()); p && p->IsShown() && !p->IsBeingDeleted())
      return p;
  return nullptr;
}

class FocusRealKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    if (RunShellCommand("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    CSavePicDlg::ResetOptions();
    SetProfile(std::make_unique<CFileProfile>(m_scratch / "Plandor.conf"));
    m_doc = std::make_unique<CQuorvelDoc>();
    m_doc->OnNewDocument();
    m_doc->SetPorts(&m_ports);
    std::string text = ProjectText();
    FILE* f = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(m_doc->LoadFromFile(f, 1, "three.mpd"), 1);
    std::fclose(f);
    m_frame = new CMainFrame(nullptr);
    m_frame->SetSize(0, 0, 1000, 760);
    m_frame->SetTitle(m_title);
    m_commands = MakeDocumentCommands(*m_doc, nullptr);
    m_frame->Router().SetDocumentTarget(m_commands.get());
    m_frame->AttachDocument(m_doc.get());
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsSizeFinal(); }));
    m_doc->UpdateAllViews(HINT_REFIT);
    m_doc->OnViewMode();
    PumpEvents(50);
  }
  void TearDown() override {
    if (m_frame) {
      m_frame->AttachDocument(nullptr);
      m_frame->Router().SetDocumentTarget(nullptr);
      m_frame->Destroy();
      PumpEvents(30);
    }
    if (m_doc) m_doc->SetPorts(nullptr);
    m_doc.reset();
    CSavePicDlg::ResetOptions();
    SetProfile(nullptr);
  }
  CQuorvelView* Pane(int i) { return dynamic_cast<CQuorvelView*>(m_frame->GetViewPane(i / 2, i % 2)); }
  CLineListView* List() { return dynamic_cast<CLineListView*>(m_frame->GetLineListPane()); }
  // Lets events run until `done` holds; gives up after ten seconds.
  bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) PumpEvents(20);
    return done();
  }
  // The focus is in `window` (a list gives it to its rows).
  bool HasFocus(wxWindow* window) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(focus));
  }
  // Gives our frame the X focus, as a window manager does when a dialog of it closes.
  bool FocusFrame() {
    const bool ok = RunShellCommand("w=$(xdotool search --pid " + std::to_string(getpid()) +
                                    " --onlyvisible --name '^" + m_title +
                                    "$' 2>/dev/null | head -1); [ -n \"$w\" ] && xdotool windowfocus --sync \"$w\"") == 0;
    PumpEvents(50);
    return ok;
  }
  // ... and then `target` the focus inside it.
  bool Focus(wxWindow* target) {
    const bool ok = FocusFrame();
    target->SetFocus();
    return ok && WaitUntil([&] { return HasFocus(target); });
  }
  void Press(const std::string& key) {
    RunShellCommand("xdotool key " + key);
    PumpEvents(60);
  }
  void Click(const wxPoint& screen) {
    RunShellCommand("xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1");
  }
  // Page Down goes to the pane with the focus: the next step is shown.
  void ExpectPageDownStepsOn() {
    const int step = m_doc->GetShownStep();
    Press("Next");
    EXPECT_TRUE(WaitUntil([&] { return m_doc->GetShownStep() == step + 1; })) << m_doc->GetShownStep();
  }
  std::string ActiveModel() { return m_doc->GetActiveModel() ? m_doc->GetActiveModel()->GetName() : ""; }

  CViewSettingsScope m_settings;
  CScratchDir m_scratch;
  CWxDocumentPorts m_ports;
  std::unique_ptr<CQuorvelDoc> m_doc;
  std::unique_ptr<CCommandMap> m_commands;
  CMainFrame* m_frame = nullptr;
  const std::string m_title = "Plandor job focus test";
};

// Each job disables the frame while its progress window or preview is up, which takes the focus
// from the pane; when it ends the pane has it again.
TEST_F(FocusRealKeysTest, AfterAJobThePaneThatHadTheFocusTakesTheKeysAgain) {
  ASSERT_TRUE(Focus(Pane(2)));
  ExpectPageDownStepsOn();
  const struct {
    const char* name;
    std::function<void()> run;
  } jobs[] = {
      {"picture series", [&] { EXPECT_TRUE(SavePicturesTo(*m_doc, m_scratch / "steps.bmp")); }},
      {"print",
       [&] {
         std::string why;
         EXPECT_TRUE(PrintWithoutDialog(*m_doc, m_scratch / "pages.pdf", why)) << why;
       }},
      {"print preview",
       [&] {
         m_frame->Router().Run(kPrintPreview);
         ASSERT_TRUE(WaitUntil([] { return ShownPreview() != nullptr; }));
         wxPreviewFrame* preview = ShownPreview();
         EXPECT_FALSE(m_frame->IsEnabled());
         preview->Close();
       }},
  };
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.name);
    job.run();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->IsEnabled() && HasFocus(Pane(2)); }));
    ExpectPageDownStepsOn();
  }
  EXPECT_TRUE(std::ifstream(m_scratch / "steps01.bmp").good());
  EXPECT_TRUE(std::ifstream(m_scratch / "pages.pdf").good());
}

// Every print preview takes the keys as it opens, the second and the third as well as the first,
// whether the command comes from the menu's keys or elsewhere, and the first after another
// top-level window was open: its page has them (Ctrl+Page Down pages), Escape alone, with nothing
// clicked, closes it, and the pane that had the focus has it again.
TEST_F(FocusRealKeysTest, EveryPrintPreviewTakesTheKeysAndEscapeClosesIt) {
  ASSERT_TRUE(Focus(Pane(2)));
  bool menuOpen = false;
  m_frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    menuOpen = true;
    event.Skip();
  });
  const auto command = [&] { m_frame->Router().Run(kPrintPreview); };
  const auto menuKeys = [&] {
    menuOpen = false;
    Press("alt+f");
    ASSERT_TRUE(WaitUntil([&] { return menuOpen; }));
    Press("w");
  };
  const auto anotherWindow = [&] {
    auto* other = new wxFrame(nullptr, wxID_ANY, "Another window", wxPoint(100, 100), wxSize(300, 200));
    other->Show();
    EXPECT_TRUE(MakeActive(*other));
    other->Destroy();
    PumpEvents(50);
    ASSERT_TRUE(Focus(Pane(2)));
  };
  const struct {
    const char* what;
    std::function<void()> before, open;
  } openings[] = {
      {"first", [] {}, command},
      {"second, from the menu with the keys", [] {}, menuKeys},
      {"third", [] {}, command},
      {"after another window", anotherWindow, command},
  };
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.what);
    opening.before();
    opening.open();
    ASSERT_TRUE(WaitUntil([&] { return ShownPreview() != nullptr; }));
    wxPreviewFrame* preview = ShownPreview();
    EXPECT_TRUE(WaitUntil([&] {
      wxWindow* focus = wxWindow::FindFocus();
      return preview->IsActive() && focus && wxGetTopLevelParent(focus) == preview;
    }));
    // The page has the keys: Ctrl+Page Down turns to the next page.
    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    EXPECT_EQ(wxWindow::FindFocus(), pages->GetCanvas());
    Press("ctrl+Next");
    EXPECT_TRUE(WaitUntil([&] { return pages->GetCurrentPage() == 2; })) << "page " << pages->GetCurrentPage();
    Press("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ShownPreview() == nullptr; })) << "Escape left the preview open";
    EXPECT_TRUE(WaitUntil([&] { return m_frame->IsEnabled() && HasFocus(Pane(2)); }));
    ExpectPageDownStepsOn();
  }
}

// A click on the preview's Print button leaves the focus on that button, and so does its Print
// dialog, cancelled with its Cancel button or with Escape: the keys still page through the preview
// (Ctrl+Page Down to the second page, Ctrl+End to the last), and Escape closes it.
TEST_F(FocusRealKeysTest, ThePrintPreviewPagesWithTheFocusOnItsPrintButton) {
  ASSERT_TRUE(Focus(Pane(2)));
  // GTK_RESPONSE_CANCEL: the dialog's Cancel button.
  constexpr int kResponseCancel = -6;
  const struct {
    const char* what;
    std::function<void(void* dialog)> cancel;
  } cancels[] = {
      {"Cancel", [&](void* dialog) { Click(ButtonMiddle(dialog, kResponseCancel)); }},
      {"Escape",
       [&](void*) {
         RunShellCommand(
             "w=$(xdotool search --pid " + std::to_string(getpid()) +
             " --onlyvisible --name '^Print$' | head -1); xdotool windowfocus --sync \"$w\" key Escape");
       }},
  };
  for (const auto& way : cancels) {
    SCOPED_TRACE(way.what);
    m_frame->Router().Run(kPrintPreview);
    ASSERT_TRUE(WaitUntil([&] { return ShownPreview() && ShownPreview()->IsActive(); }));
    wxPreviewFrame* preview = ShownPreview();
    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    wxWindow* button = preview->GetControlBar()->FindWindow(wxID_PREVIEW_PRINT);
    ASSERT_NE(button, nullptr);
    ASSERT_GT(pages->GetMaxPage(), 2);
    // The dialog runs a loop of its own, which the click below enters: it is cancelled from there.
    bool cancelled = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      void* dialog = ShownPrintDialog();
      if (!dialog || cancelled) return;
      cancelled = true;
      way.cancel(dialog);
    });
    timer.Start(50);
    Click(button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
    EXPECT_TRUE(WaitUntil([&] { return cancelled && !ShownPrintDialog(); }));
    timer.Stop();
    EXPECT_TRUE(WaitUntil([&] { return preview->IsActive() && wxWindow::FindFocus() == button; }));
    Press("ctrl+Next");
    EXPECT_TRUE(WaitUntil([&] { return pages->GetCurrentPage() == 2; }))
        << "page " << pages->GetCurrentPage();
    Press("ctrl+End");
    EXPECT_TRUE(WaitUntil([&] { return pages->GetCurrentPage() == pages->GetMaxPage(); }))
        << "page " << pages->GetCurrentPage();
    Press("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ShownPreview() == nullptr; })) << "Escape left the preview open";
    EXPECT_TRUE(WaitUntil([&] { return m_frame->IsEnabled() && HasFocus(Pane(2)); }));
  }
}

// The model box would keep the arrow and Page keys, changing the model again: a choice (from its
// open list, with the keys) and Escape give them back to the active pane.
TEST_F(FocusRealKeysTest, TheModelBoxGivesTheKeysBackToTheActivePane) {
  ASSERT_TRUE(Focus(Pane(1)));
  wxOwnerDrawnComboBox* box = List()->GetModelBox();
  ASSERT_TRUE(box->IsEnabled());
  ASSERT_EQ(ActiveModel(), "model0.ldr");
  const wxPoint middle = box->ClientToScreen(wxPoint(box->GetClientSize().x / 2, box->GetClientSize().y / 2));
  Click(middle);
  ASSERT_TRUE(WaitUntil([&] { return box->IsPopupShown(); }));
  // The open list takes the arrow keys.
  Press("Down");
  Press("Return");
  EXPECT_TRUE(WaitUntil([&] { return ActiveModel() == "model1.ldr"; })) << ActiveModel();
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(Pane(1)); }));
  ExpectPageDownStepsOn();
  EXPECT_EQ(ActiveModel(), "model1.ldr");

  // Escape in the open list: no change, the pane again.
  Click(middle);
  ASSERT_TRUE(WaitUntil([&] { return box->IsPopupShown(); }));
  Press("Down");
  Press("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !box->IsPopupShown() && HasFocus(Pane(1)); }));
  ExpectPageDownStepsOn();
  EXPECT_EQ(ActiveModel(), "model1.ldr");
}

TEST_F(FocusRealKeysTest, F6AndShiftF6GoRoundThePanes) {
  ASSERT_TRUE(Focus(Pane(0)));
  Press("F6");
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(Pane(1)); }));
  Press("F6");
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(Pane(2)); }));
  Press("shift+F6");
  Press("shift+F6");
  Press("shift+F6");
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(Pane(3)); }));
  // From the list the keys go on from the active pane.
  ASSERT_TRUE(Focus(List()->GetList()));
  Press("F6");
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(Pane(0)); }));
}

// The colour bar's More button opens the colour dialog over a selection: its tool tip does not
// show over the dialog (GTK kept the one up as the dialog came, and brings it back while the
// pointer rests on the button), and after OK the pane that had the keys has them still and
// shows its focus frame.
TEST_F(FocusRealKeysTest, TheMoreButtonsDialogLeavesItsTipBehindAndTheKeysWithThePane) {
  Press("F3");
  ASSERT_TRUE(WaitUntil([&] { return m_doc->GetEditMode() == 1; }));
  ASSERT_TRUE(Focus(Pane(2)));
  m_doc->OnSelectAll();
  auto* colorBar = dynamic_cast<CColorBar*>(m_frame->GetColorBar());
  ASSERT_NE(colorBar, nullptr);
  wxWindow* more = colorBar->GetMoreButton();
  ASSERT_TRUE(WaitUntil([&] { return more->IsEnabled(); }));
  const wxPoint onMore = more->ClientToScreen(wxPoint(more->GetSize().x / 2, more->GetSize().y / 2));
  auto moveTo = [](const wxPoint& p) {
    RunShellCommand("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y));
  };
  moveTo(onMore);
  ASSERT_TRUE(WaitUntil([&] { return ShownToolTip() == more->GetToolTipText(); })) << ShownToolTip();

  // In the dialog: the pointer moves a little on the button, GTK puts the tip up again, and it
  // goes. Then OK.
  enum { kComing, kMoved, kTipUp, kDone } state = kComing;
  int tips = 0;
  bool tipGone = false;
  wxTimer timer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* dialog = ModalDialog();
    if (!dialog || !dialog->IsShownOnScreen() || state == kDone) return;
    if (state == kComing) {
      tips = ToolTipsPutUp();
      moveTo(onMore + wxPoint(2, 1));
      state = kMoved;
    } else if (state == kMoved && ToolTipsPutUp() > tips) {
      state = kTipUp;
    } else if (state == kTipUp && ShownToolTip().empty()) {
      tipGone = true;
    }
    if (tipGone || std::chrono::steady_clock::now() > deadline) {
      state = kDone;
      dialog->EndModal(wxID_OK);
    }
  });
  ToolTipsPutUp();
  timer.Start(50);
  Click(onMore);
  EXPECT_TRUE(WaitUntil([&] { return state == kDone; }));
  timer.Stop();
  EXPECT_TRUE(tipGone);
  // The frame active again (the display has no window manager to give it back): its focus is
  // where it was before the click.
  EXPECT_TRUE(FocusFrame());
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(Pane(2)) && Pane(2)->State().IsFocused(); }));
}

}  // namespace
