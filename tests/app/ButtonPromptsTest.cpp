// A button that loses the pointer without hearing it leave (it opens a modal dialog, another
// window grabs the pointer, it is disabled or hidden under it) gives the status line back as soon
// as the program writes its own text; a disabled button prompts as an enabled one does.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <functional>

#include "GuiTest.h"
#include "RealPointer.h"
#include "app/BarPrompts.h"
#include "app/StatusBar.h"

namespace {

// A frame whose status line keeps the program's text under a help, as the main frame's does.
class CHelpFrame : public wxFrame {
 public:
  using wxFrame::wxFrame;
  void DoGiveHelp(const wxString& text, bool show) override {
    if (auto* status = dynamic_cast<CStatusBar*>(GetStatusBar())) status->GiveHelp(text, show);
  }
};

// A frame of the test's own: a button that prompts, and a pane that writes the program's own text
// as the pointer enters it and at every motion, as a 3-D pane writes its coordinates. The test owns the pointer while it runs
// (its name puts it among the tests that run alone).
class PromptLossRealMouseTest : public ::testing::Test {
 protected:
  static constexpr const char* kHelp = "Open an existing model or project";

  void SetUp() override {
    REQUIRE_GUI();
    m_frame = new CHelpFrame(nullptr, wxID_ANY, "prompt test", wxPoint(40, 40), wxSize(700, 500));
    m_frame->SetStatusBar(new CStatusBar(m_frame, wxID_ANY, wxSTB_DEFAULT_STYLE, "status"));
    auto* panel = new wxPanel(m_frame);
    m_button = new wxButton(panel, wxID_ANY, "Open", wxPoint(20, 20), wxSize(120, 40));
    ShowButtonPrompt(*m_button, [] { return wxString(kHelp); });
    m_pane = new wxWindow(panel, wxID_ANY, wxPoint(20, 120), wxSize(300, 250));
    for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_MOTION})
      m_pane->Bind(type, [this](wxMouseEvent& event) {
        SetStatusLineText(m_pane, PaneText(event.GetPosition()));
        event.Skip();
      });
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_pane->IsShownOnScreen() && m_frame->IsActive(); }, 5000) ||
                MakeActive(*m_frame));
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    PumpEvents(30);
  }

  static wxString PaneText(const wxPoint& p) { return wxString::Format("pane %d,%d", p.x, p.y); }
  wxString Shown() const { return m_frame->GetStatusBar()->GetStatusText(0); }
  wxPoint InPane(int x, int y) const { return m_pane->ClientToScreen(wxPoint(x, y)); }
  wxPoint OnButton() const { return m_button->ClientToScreen(wxPoint(60, 20)); }
  // Moves the pointer there and waits until the line shows `expected`.
  bool MoveAndSee(const wxPoint& p, const wxString& expected) {
    SettlePointer(*m_frame);
    m_sim.MouseMove(p);
    return PumpUntil([&] { return Shown() == expected; });
  }

  wxFrame* m_frame = nullptr;
  wxButton* m_button = nullptr;
  wxWindow* m_pane = nullptr;
  wxUIActionSimulator m_sim;
};

// Each way the button loses the pointer without hearing it leave, and the pointer then moves over
// the pane: the line shows the pane's text again.
TEST_F(PromptLossRealMouseTest, AButtonThatLosesThePointerUnseenGivesTheLineBack) {
  bool opensDialog = false;
  m_button->Bind(wxEVT_BUTTON, [this, &opensDialog](wxCommandEvent&) {
    if (!opensDialog) return;
    // At the right of the frame, clear of the pane.
    wxDialog dialog(m_frame, wxID_ANY, "dialog", m_frame->GetScreenPosition() + wxPoint(400, 80), wxSize(220, 160));
    dialog.ShowModal();
  });
  const struct {
    const char* name;
    std::function<void()> lose;  // from the pointer on the button to the pointer on the pane
  } losses[] = {
      {"a modal dialog it opens",
       [&] {
         opensDialog = true;
         CModalVisit visit({InPane(150, 100)});
         m_sim.MouseClick();
         ASSERT_TRUE(PumpUntil([&] { return visit.Done(); }));
         opensDialog = false;
         EXPECT_TRUE(visit.Visited());
         // Closed with the pointer on the pane: the help went with the dialog's coming.
         EXPECT_NE(Shown(), kHelp);
       }},
      {"a grab of another window",
       [&] {
         m_pane->CaptureMouse();
         EXPECT_TRUE(MoveAndSee(InPane(150, 100), PaneText({150, 100}))) << Shown();
         m_pane->ReleaseMouse();
       }},
      {"the button disabled",
       [&] {
         m_button->Disable();
         EXPECT_TRUE(MoveAndSee(InPane(150, 100), PaneText({150, 100}))) << Shown();
       }},
      {"the button hidden",
       [&] {
         m_button->Hide();
         EXPECT_TRUE(MoveAndSee(InPane(150, 100), PaneText({150, 100}))) << Shown();
       }},
  };
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.name);
    m_button->Show();
    m_button->Enable();
    ASSERT_TRUE(MoveAndSee(InPane(40, 40), PaneText({40, 40}))) << Shown();
    ASSERT_TRUE(MoveAndSee(OnButton(), kHelp)) << Shown();
    loss.lose();
    EXPECT_TRUE(MoveAndSee(InPane(120, 90), PaneText({120, 90}))) << Shown();
  }
}

// A disabled button hears nothing of the pointer, and still shows its help while the pointer is on
// it.
TEST_F(PromptLossRealMouseTest, ADisabledButtonPromptsAsAnEnabledOneDoes) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    m_button->Enable(enabled);
    ASSERT_TRUE(MoveAndSee(InPane(40, 40), PaneText({40, 40}))) << Shown();
    EXPECT_TRUE(MoveAndSee(OnButton(), kHelp)) << Shown();
    EXPECT_TRUE(MoveAndSee(InPane(60, 50), PaneText({60, 50}))) << Shown();
    // Off the button onto the bare panel and off the frame: the line as it was.
    EXPECT_TRUE(MoveAndSee(OnButton(), kHelp)) << Shown();
    EXPECT_TRUE(MoveAndSee(m_button->GetParent()->ClientToScreen(wxPoint(400, 30)), PaneText({60, 50}))) << Shown();
    EXPECT_TRUE(MoveAndSee(OnButton(), kHelp)) << Shown();
    const wxRect frame = m_frame->GetScreenRect();
    EXPECT_TRUE(MoveAndSee(wxPoint(frame.GetRight() + 30, frame.GetBottom() + 30), PaneText({60, 50}))) << Shown();
  }
}

}  // namespace
