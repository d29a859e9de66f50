// The help of a menu item or a bar button in the status line: it shows over the program's own
// text (the pointer's coordinates, the step count) while the pointer is on the item, the program's
// text never overwrites it meanwhile, and the line gets that text back once the pointer leaves.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "RealPointer.h"
#include "ViewTestSupport.h"
#include "app/ColorBar.h"
#include "app/CommandMap.h"
#include "app/CommandTable.h"
#include "app/DocumentCommands.h"
#include "app/MainFrame.h"
#include "app/QuorvelView.h"
#include "app/StatusBar.h"
#include "dialogs/UiText.h"
#include "platform/Profile.h"
#include "support/TestData.h"

namespace {

// The status line's own rules, one step after the other: what the line shows after each step and
// the program's text it keeps.
TEST(StatusBar, AHelpShowsOverTheProgramsTextAndGivesTheLineBack) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "status test");
  auto* status = new CStatusBar(frame, wxID_ANY, wxSTB_DEFAULT_STYLE, "status");
  frame->SetStatusBar(status);
  auto* child = new wxWindow(frame, wxID_ANY);
  enum class Op { Text, Show, Hide };
  const char* const first = "x = 1.0, y = 0.0, z = 0.0";
  const char* const moved = "x = 2.0, y = 0.0, z = 0.0";
  const char* const open = "Open a file";
  const struct {
    Op op;
    const char* arg;
    const char* shown;  // what the line shows after the step
    const char* text;   // the program's text after it
    bool help;
  } steps[] = {
      {Op::Text, first, first, first, false},
      {Op::Hide, "", first, first, false},  // no help shows: nothing changes
      {Op::Show, open, open, first, true},
      {Op::Show, "Save the file", "Save the file", first, true},  // the next button
      {Op::Hide, "", first, first, false},                        // given back as it was
      {Op::Show, open, open, first, true},
      // The program writes while the help shows: kept, not shown.
      {Op::Text, moved, open, moved, true},
      {Op::Text, "Step 2 of 5", open, "Step 2 of 5", true},
      {Op::Hide, "", "Step 2 of 5", "Step 2 of 5", false},
      // An item without help empties the line for as long as it is under the pointer.
      {Op::Show, "", "", "Step 2 of 5", true},
      {Op::Hide, "", "Step 2 of 5", "Step 2 of 5", false},
      // An empty program text comes back empty.
      {Op::Text, "", "", "", false},
      {Op::Show, open, open, "", true},
      {Op::Hide, "", "", "", false},
  };
  int n = 0;
  for (const auto& s : steps) {
    if (s.op == Op::Text) SetStatusLineText(child, s.arg);
    if (s.op == Op::Show) status->ShowHelp(s.arg);
    if (s.op == Op::Hide) status->HideHelp();
    EXPECT_EQ(status->GetStatusText(0), s.shown) << "step " << n;
    EXPECT_EQ(GetStatusLineText(child), s.text) << "step " << n;
    EXPECT_EQ(status->IsHelpShown(), s.help) << "step " << n;
    ++n;
  }
  frame->Destroy();
  PumpEvents(20);
}

wxString HelpOf(int command) {
  const CommandInfo* c = FindCommand(command);
  return c ? Tr(c->status) : wxString();
}

constexpr int kSaveImages = 32864;

// The main frame with a small model in edit mode, so that its panes show the pointer's
// coordinates.
class BarPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    SetProfile(std::make_unique<CFileProfile>(m_scratch / "Plandor.conf"));
    m_doc = NewDocumentWith(CubeModel());
    ASSERT_TRUE(m_doc);
    m_frame = new CMainFrame(nullptr);
    m_frame->SetSize(0, 0, 1000, 760);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsSizeFinal(); }));
    m_frame->AttachDocument(m_doc.get());
    ASSERT_EQ(m_doc->GetEditMode(), 1);
    // As an opened model is shown: fitted into the panes, its step count in the status line.
    m_doc->UpdateAllViews(HINT_REFIT);
    ASSERT_TRUE(PumpUntil([this] { return Pane(0)->State().IsInitialised() && Shown().StartsWith("Step "); }))
        << Shown();
  }
  void TearDown() override {
    if (m_frame) {
      m_frame->AttachDocument(nullptr);
      m_frame->Destroy();
      PumpEvents(30);
    }
    SetProfile(nullptr);
  }

  CQuorvelView* Pane(int i) const { return dynamic_cast<CQuorvelView*>(m_frame->GetViewPane(i / 2, i % 2)); }
  wxString Shown() const { return m_frame->GetStatusBar()->GetStatusText(0); }

  CViewSettingsScope m_settings;
  CScratchDir m_scratch;
  std::unique_ptr<CQuorvelDoc> m_doc;
  CMainFrame* m_frame = nullptr;
};

TEST_F(BarPromptsTest, AMenuItemsHelpShowsUntilTheMenuClosesAndTheCoordinatesWait) {
  CQuorvelView* pane = Pane(0);
  pane->ShowCoordinates(10, 10);
  const wxString coordinates = Shown();
  ASSERT_TRUE(coordinates.StartsWith("x = ")) << coordinates;
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ToWxId(cmd::kFileOpen));
  m_frame->ProcessWindowEvent(highlight);
  ASSERT_FALSE(HelpOf(cmd::kFileOpen).empty());
  EXPECT_EQ(Shown(), HelpOf(cmd::kFileOpen));
  // The pane's coordinates wait under the help.
  pane->ShowCoordinates(pane->GetClientSize().x - 10, pane->GetClientSize().y - 10);
  const wxString later = GetStatusLineText(pane);
  EXPECT_NE(later, coordinates);
  EXPECT_EQ(Shown(), HelpOf(cmd::kFileOpen));
  wxMenuEvent close(wxEVT_MENU_CLOSE);
  m_frame->ProcessWindowEvent(close);
  EXPECT_EQ(Shown(), later);
}

// The real pointer (XTest, through wxUIActionSimulator) over the tool bars. The test owns the
// pointer while it runs (its name puts it among the tests that run alone).
class BarPromptsRealMouseTest : public BarPromptsTest {
 protected:
  wxAuiToolBar* Bar(const char* name) const {
    return dynamic_cast<wxAuiToolBar*>(wxWindow::FindWindowByName(name, m_frame));
  }
  // The middle of a button on the screen.
  wxPoint Button(const char* bar, int command) const {
    wxAuiToolBar* tb = Bar(bar);
    if (!tb) return wxDefaultPosition;
    const wxRect r = tb->GetToolRect(ToWxId(command));
    return r.IsEmpty() ? wxDefaultPosition : tb->ClientToScreen(r.GetPosition() + r.GetSize() / 2);
  }
  // Puts the pointer there and waits until the line shows `expected`.
  bool MoveAndSee(const wxPoint& p, const wxString& expected) {
    return MoveAndSee(p, [expected] { return expected; });
  }
  // ... what `expected` says it should show by then (the coordinates of a pane that may still be
  // fitting its model).
  bool MoveAndSee(const wxPoint& p, const std::function<wxString()>& expected) {
    if (p == wxDefaultPosition) return false;
    SettlePointer(*m_frame);
    m_sim.MouseMove(p);
    return PumpUntil([&] { return Shown() == expected(); });
  }
  // The coordinates a pane shows with the pointer at a point of it.
  static std::function<wxString()> CoordinatesAt(CQuorvelView* pane, wxPoint p) {
    return [pane, p] { return wxString::FromUTF8(pane->State().CoordinateText(p.x, p.y)); };
  }
  wxUIActionSimulator m_sim;
};

TEST_F(BarPromptsRealMouseTest, AButtonsHelpShowsWhileThePointerIsOnItAndTheLineComesBack) {
  CQuorvelView* pane = Pane(0);
  const wxPoint inPane(pane->GetClientSize().x / 2 + 7, pane->GetClientSize().y / 2 + 3);
  ASSERT_TRUE(MoveAndSee(pane->ClientToScreen(inPane), CoordinatesAt(pane, inPane))) << Shown();
  const wxString coordinates = Shown();

  // From button to button, on one bar and onto another: each one's help.
  const struct {
    const char* bar;
    int command;
  } buttons[] = {{"Toolbar", cmd::kFileOpen},
                 {"Toolbar", cmd::kFileSave},
                 {"Elementbar", 32793},
                 {"Zoombar", cmd::kZoomFirst},
                 {"Viewbar", cmd::kViewMode}};
  for (const auto& b : buttons) {
    ASSERT_FALSE(HelpOf(b.command).empty()) << b.command;
    EXPECT_TRUE(MoveAndSee(Button(b.bar, b.command), HelpOf(b.command)))
        << b.bar << " " << b.command << ": " << Shown();
  }
  // Off the program: the line is given back as it was.
  const wxRect frame = m_frame->GetScreenRect();
  const wxPoint outside(frame.GetRight() + 20, frame.GetBottom() + 20);
  EXPECT_TRUE(MoveAndSee(outside, coordinates)) << Shown();

  // The coordinates the panes send meanwhile (a drag over a pane, a pane that updates) wait under
  // the help and come when the pointer leaves the button onto another window.
  ASSERT_TRUE(MoveAndSee(Button("Toolbar", cmd::kFileOpen), HelpOf(cmd::kFileOpen))) << Shown();
  pane->ShowCoordinates(5, 5);
  const wxString sent = GetStatusLineText(pane);
  ASSERT_NE(sent, coordinates);
  EXPECT_EQ(Shown(), HelpOf(cmd::kFileOpen));
  auto* tree = m_frame->GetPartTreePane();
  EXPECT_TRUE(MoveAndSee(tree->ClientToScreen(wxPoint(tree->GetClientSize().x / 2, 5)), sent)) << Shown();

  // Onto a colour slot: its colour's name, and the line back when the pointer leaves onto a pane.
  ASSERT_TRUE(MoveAndSee(Button("Zoombar", cmd::kZoomFirst), HelpOf(cmd::kZoomFirst))) << Shown();
  auto* colorBar = dynamic_cast<CColorBar*>(m_frame->GetColorBar());
  ASSERT_NE(colorBar, nullptr);
  wxWindow* swatch = colorBar->GetSwatch(3);
  const wxString name = wxString::FromUTF8(colorBar->GetButtonPrompt(CColorBar::kFirstSwatchId + 3));
  EXPECT_TRUE(
      MoveAndSee(swatch->ClientToScreen(wxPoint(swatch->GetSize().x / 2, swatch->GetSize().y / 2)), name))
      << Shown();
  const wxPoint elsewhere(inPane.x + 11, inPane.y - 9);
  EXPECT_TRUE(MoveAndSee(pane->ClientToScreen(elsewhere), CoordinatesAt(pane, elsewhere))) << Shown();
  m_sim.MouseMove(outside);
}

// The button or slot opens a modal dialog; the pointer visits it and leaves it over a pane, and
// the dialog is cancelled: the pane's own text (the coordinates, the step count in view mode)
// shows as soon as it writes it.
TEST_F(BarPromptsRealMouseTest, ADialogFromABarButtonOrAColourSlotGivesTheLineBack) {
  std::unique_ptr<CCommandMap> commands = MakeDocumentCommands(*m_doc, nullptr);
  m_frame->Router().SetDocumentTarget(commands.get());
  auto* colorBar = dynamic_cast<CColorBar*>(m_frame->GetColorBar());
  ASSERT_NE(colorBar, nullptr);
  const struct {
    const char* name;
    bool viewMode;
    std::function<wxPoint()> where;
    std::function<wxString()> help;
    wxMouseButton button;
  } presses[] = {
      {"Save Image(s) in view mode", true, [this] { return Button("Toolbar", kSaveImages); },
       [] { return HelpOf(kSaveImages); }, wxMOUSE_BTN_LEFT},
      {"a colour slot's right click", false,
       [colorBar] {
         wxWindow* swatch = colorBar->GetSwatch(3);
         return swatch->ClientToScreen(wxPoint(swatch->GetSize().x / 2, swatch->GetSize().y / 2));
       },
       [colorBar] { return wxString::FromUTF8(colorBar->GetButtonPrompt(CColorBar::kFirstSwatchId + 3)); },
       wxMOUSE_BTN_RIGHT},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    if (press.viewMode) m_doc->OnViewMode();
    // The text a pane writes with the pointer at a point of it.
    auto textAt = [](CQuorvelView* pane, wxPoint p) {
      return [pane, p] {
        return wxString::FromUTF8(pane->State().IsEditMode() ? pane->State().CoordinateText(p.x, p.y)
                                                             : pane->State().StepText());
      };
    };
    const wxPoint start(30, 20);
    ASSERT_TRUE(MoveAndSee(Pane(0)->ClientToScreen(start), textAt(Pane(0), start))) << Shown();
    ASSERT_FALSE(press.help().empty());
    ASSERT_TRUE(MoveAndSee(press.where(), press.help())) << Shown();
    // The button is enabled once the bars follow the view mode.
    if (press.viewMode) {
      ASSERT_TRUE(PumpUntil([this] { return Bar("Toolbar")->GetToolEnabled(ToWxId(kSaveImages)); }));
    }
    std::vector<wxPoint> centres;
    for (int i = 0; i < 4; ++i) centres.push_back(Pane(i)->ClientToScreen(wxPoint(0, 0) + Pane(i)->GetClientSize() / 2));
    CModalVisit visit(centres);
    m_sim.MouseClick(press.button);
    ASSERT_TRUE(PumpUntil([&] { return visit.Done(); })) << "no dialog came";
    EXPECT_TRUE(visit.Visited());
    EXPECT_NE(Shown(), press.help());
    CQuorvelView* pane = Pane(static_cast<int>(visit.Away()));
    const wxPoint moved(pane->GetClientSize().x / 2 + 9, pane->GetClientSize().y / 2 + 5);
    EXPECT_TRUE(MoveAndSee(pane->ClientToScreen(moved), textAt(pane, moved))) << Shown();
    if (press.viewMode) m_doc->SetEditMode(0);
  }
  m_frame->Router().SetDocumentTarget(nullptr);
}

// The colour bar's More button carries the colour command: its tip and its help in the status
// line are the command's, whether the command is enabled or not (a disabled button hears nothing
// of the pointer).
TEST_F(BarPromptsRealMouseTest, TheMoreButtonShowsTheColourCommandsTipAndHelpEnabledOrNot) {
  bool enabled = false;
  CCommandMap commands;
  commands.Set(CColorBar::kMoreCommand, [] {}, [&enabled] { return CommandState{enabled, false}; });
  m_frame->Router().SetDocumentTarget(&commands);
  auto* colorBar = dynamic_cast<CColorBar*>(m_frame->GetColorBar());
  ASSERT_NE(colorBar, nullptr);
  wxWindow* more = colorBar->GetMoreButton();
  const wxString help = HelpOf(CColorBar::kMoreCommand);
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(more->GetToolTipText(), help);
  CQuorvelView* pane = Pane(2);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "enabled" : "disabled");
    enabled = on;
    ASSERT_TRUE(PumpUntil([&] { return more->IsEnabled() == on; }));
    const wxPoint inPane(40, 30);
    ASSERT_TRUE(MoveAndSee(pane->ClientToScreen(inPane), CoordinatesAt(pane, inPane))) << Shown();
    EXPECT_TRUE(MoveAndSee(more->ClientToScreen(wxPoint(more->GetSize().x / 2, more->GetSize().y / 2)), help))
        << Shown();
    EXPECT_TRUE(PumpUntil([&] { return ShownToolTip() == help; }, 5000)) << ShownToolTip();
    const wxPoint back(50, 35);
    EXPECT_TRUE(MoveAndSee(pane->ClientToScreen(back), CoordinatesAt(pane, back))) << Shown();
  }
  m_frame->Router().SetDocumentTarget(nullptr);
}

// The pointer put into a pane in one jump, from another pane or from the part tree, with no
// motion in it yet: the line shows the coordinates of the pane it is in.
TEST_F(BarPromptsRealMouseTest, APaneThePointerJumpsIntoShowsItsCoordinatesAtOnce) {
  auto* tree = m_frame->GetPartTreePane();
  const struct {
    const char* from;
    int pane;       // the pane the pointer is in first
    bool thenTree;  // ... and then the part tree, before the jump
    int to;
  } jumps[] = {{"pane 0", 0, false, 3}, {"pane 3", 3, false, 2}, {"the part tree", 2, true, 1}};
  for (const auto& jump : jumps) {
    SCOPED_TRACE(jump.from);
    CQuorvelView* pane = Pane(jump.to);
    const wxPoint at(pane->GetClientSize().x / 3, pane->GetClientSize().y / 3);
    const wxPoint start(20, 20);
    ASSERT_TRUE(MoveAndSee(Pane(jump.pane)->ClientToScreen(start), CoordinatesAt(Pane(jump.pane), start))) << Shown();
    // The pane's enter alone, with no motion after it: GTK drops a motion that came before the
    // one ahead of it was handled, and a jump may bring nothing else.
    const wxPoint entered(at.x + 13, at.y + 7);
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetPosition(entered);
    enter.SetEventObject(pane);
    pane->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Shown(), CoordinatesAt(pane, entered)());
    const wxPoint on = start + wxPoint(4, 3);
    ASSERT_TRUE(MoveAndSee(Pane(jump.pane)->ClientToScreen(on), CoordinatesAt(Pane(jump.pane), on))) << Shown();
    // On in the first window, and at once into the pane.
    m_sim.MouseMove(Pane(jump.pane)->ClientToScreen(on + wxPoint(2, 2)));
    if (jump.thenTree) m_sim.MouseMove(tree->ClientToScreen(wxPoint(tree->GetClientSize().x / 2, 10)));
    m_sim.MouseMove(pane->ClientToScreen(at));
    EXPECT_TRUE(PumpUntil([&] { return Shown() == CoordinatesAt(pane, at)(); })) << Shown();
  }
}

}  // namespace
