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
#include <utility>
#include <vector>

#include "CubeFrameTest.h"
#include "GuiTest.h"
#include "RealPointer.h"
#include "ViewTestSupport.h"
#include "app/ColorBar.h"
#include "app/CommandMap.h"
#include "app/CommandTable.h"
#include "app/DocumentCommands.h"
#include "app/MainFrame.h"
#include "app/PartFormView.h"
#include "app/PartGridState.h"
#include "app/PrivateEvents.h"
#include "app/QuorvelView.h"
#include "app/StaticPart.h"
#include "app/StatusBar.h"
#include "config/PartList.h"
#include "config/ScanOrder.h"
#include "config/Settings.h"
#include "dialogs/UiText.h"
#include "model/FileCache.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "support/PartListScope.h"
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
class BarPromptsTest : public CCubeFrameTest {};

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
  void SetUp() override {
    // Off the frame, where the last test may have left it on a pane: the frame starts with the
    // model's step count.
    if (GuiAvailable()) m_sim.MouseMove(wxPoint(1200, 950));
    BarPromptsTest::SetUp();
    if (!HasFatalFailure()) {
      ASSERT_TRUE(Shown().StartsWith("Step ")) << Shown();
    }
  }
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
  // The text a pane writes with the pointer at a point of it, in either mode.
  static std::function<wxString()> TextAt(CQuorvelView* pane, wxPoint p) {
    return [pane, p] {
      return wxString::FromUTF8(pane->State().IsEditMode() ? pane->State().CoordinateText(p.x, p.y)
                                                           : pane->State().StepText());
    };
  }
  wxString StepText() const { return wxString::FromUTF8(Pane(0)->State().StepText()); }
  // The window's enter alone, at a point of it, with no motion after it.
  static void SendEnter(wxWindow* window, wxPoint at) {
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetPosition(at);
    enter.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(enter);
  }
  // Counts the pointer's enters into a window, from now on.
  static std::shared_ptr<int> CountEnters(wxWindow* window) {
    auto count = std::make_shared<int>(0);
    window->Bind(wxEVT_ENTER_WINDOW, [count](wxMouseEvent& event) {
      event.Skip();
      ++*count;
    });
    return count;
  }
  // Two models of their own sizes, to be opened by turns: each open fits the panes anew.
  std::string NextModel() {
    const bool wide = m_opened++ % 2 == 0;
    const std::string path = m_scratch / (wide ? "wide.ldr" : "tall.ldr");
    const std::string quads = wide ? "4 4 -200 -10 0 200 -10 0 200 10 0 -200 10 0\n"
                                   : "4 4 -10 -100 0 10 -100 0 10 100 0 -10 100 0\n0 STEP\n"
                                     "4 1 -10 -100 5 10 -100 5 10 100 5 -10 100 5\n";
    return WriteFileBytes(path, "0 " + path + "\n" + quads) ? path : std::string();
  }
  // A part of the part browser on the screen, and the text the line shows for it.
  struct BrowserPart {
    wxPoint at;
    wxString name;
  };
  // The first parts of a small library of the test's own, shown in the part browser.
  std::vector<BrowserPart> ShowPartsInBrowser() {
    MakeDirectories(m_library / "parts");
    MakeDirectories(m_library / "p");
    for (int i = 0; i < 4; ++i)
      WriteFileBytes(m_library / ("parts/b10" + std::to_string(i) + ".dat"),
                     "0 Brick test " + std::to_string(i) + "\n4 16 -10 0 -10 10 0 -10 10 0 10 -10 0 10\n");
    theSettings.BasePath = m_library.Path();
    theScanOrder.SetDefault();
    thePartList.Clear();
    int changed = 0;
    thePartList.ScanDirectory(m_library.Path(), "parts", false, changed);
    thePartList.SetGroups({{"Bricks", "Brick"}});
    theFileCache.Flush(0);
    auto* browser = dynamic_cast<CPartFormView*>(m_frame->GetPartBrowserPane());
    if (!browser) return {};
    CPrivateMessageEvent changedGroups = MakePrivateEvent(msg::kGroupsChanged, 0, 0);
    browser->GetEventHandler()->ProcessEvent(changedGroups);
    CStaticPart& grid = browser->GetGrid();
    PumpUntil([&] { return !grid.GetShownParts().empty(); });
    CPartGridState cells;
    cells.Layout(grid.GetClientSize().x, grid.GetClientSize().y);
    std::vector<BrowserPart> parts;
    for (size_t i = 0; i < grid.GetShownParts().size() && i < cells.Cells().size(); ++i) {
      const PartCell& c = cells.Cells()[i];
      const PartHandle h = grid.GetShownParts()[i];
      parts.push_back({grid.ClientToScreen(wxPoint(c.x + c.size / 2, c.y + c.size / 2)),
                       wxString::FromUTF8(std::string(thePartList.GetFileName(h)) + " / " +
                                          thePartList.GetDescription(h))});
    }
    return parts;
  }

  wxUIActionSimulator m_sim;
  CScratchDir m_library;
  PartListScope m_partList;  // the browser's parts go with the frame, before the list is emptied
  int m_opened = 0;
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
    const wxPoint start(30, 20);
    ASSERT_TRUE(MoveAndSee(Pane(0)->ClientToScreen(start), TextAt(Pane(0), start))) << Shown();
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
    EXPECT_TRUE(MoveAndSee(pane->ClientToScreen(moved), TextAt(pane, moved))) << Shown();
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

// The pointer put into a pane in one move, from wherever it was and whatever the line showed:
// the pane writes its coordinates as the pointer comes in, with no motion in it yet (GTK holds a
// motion back, and a jump may bring nothing else).
TEST_F(BarPromptsRealMouseTest, APaneThePointerJumpsIntoShowsItsCoordinatesAtOnce) {
  auto* tree = m_frame->GetPartTreePane();
  const std::vector<BrowserPart> parts = ShowPartsInBrowser();
  ASSERT_FALSE(parts.empty());
  // The pointer in a pane, a few pixels on at each call, and the pane's coordinates in the line.
  const auto InPane = [&](int i, int k) {
    const wxPoint p = wxPoint(20, 20) + wxPoint(3 * k, 2 * k);
    ASSERT_TRUE(MoveAndSee(Pane(i)->ClientToScreen(p), CoordinatesAt(Pane(i), p)));
  };
  // Each puts the pointer there (a few pixels on at its second call) and waits for the line's text.
  const struct {
    const char* from;
    std::function<void(int)> go;
    int to;
  } jumps[] = {
      {"pane 0", [&](int k) { ASSERT_NO_FATAL_FAILURE(InPane(0, k)); }, 3},
      {"pane 3", [&](int k) { ASSERT_NO_FATAL_FAILURE(InPane(3, k)); }, 2},
      {"the part tree",
       [&](int k) {
         ASSERT_NO_FATAL_FAILURE(InPane(2, k));
         m_sim.MouseMove(tree->ClientToScreen(wxPoint(tree->GetClientSize().x / 2, 10)));
       },
       1},
      // The browser takes its part's name away as the pointer leaves it.
      {"a part of the part browser",
       [&](int k) { ASSERT_TRUE(MoveAndSee(parts[0].at + wxPoint(3 * k, 2 * k), parts[0].name)); }, 2},
      {"the step count of a model just opened",
       [&](int k) {
         m_sim.MouseMove(tree->ClientToScreen(wxPoint(tree->GetClientSize().x / 2, 10 + 2 * k)));
         SettlePointer(*m_frame);
         ASSERT_TRUE(m_doc->OnOpenDocument(NextModel()));
         ASSERT_TRUE(PumpUntil([&] { return Shown() == StepText(); }));
       },
       0},
  };
  for (const auto& jump : jumps) {
    SCOPED_TRACE(jump.from);
    CQuorvelView* pane = Pane(jump.to);
    const wxPoint at(pane->GetClientSize().x / 3, pane->GetClientSize().y / 3);
    // The pane's enter alone, with no motion after it.
    ASSERT_NO_FATAL_FAILURE(jump.go(0)) << Shown();
    const wxPoint entered(at.x + 13, at.y + 7);
    SendEnter(pane, entered);
    EXPECT_EQ(Shown(), CoordinatesAt(pane, entered)());

    // The real pointer, in one move: the line is the pane's as soon as the pane has seen it come.
    ASSERT_NO_FATAL_FAILURE(jump.go(1)) << Shown();
    SettlePointer(*m_frame);
    const std::shared_ptr<int> enters = CountEnters(pane);
    m_sim.MouseMove(pane->ClientToScreen(at));
    ASSERT_TRUE(PumpUntil([&] { return *enters > 0; }));
    EXPECT_EQ(Shown(), CoordinatesAt(pane, at)());
    EXPECT_TRUE(PumpUntil([&] { return Shown() == CoordinatesAt(pane, at)(); })) << Shown();
  }
}

// The pointer put onto a part of the browser in one move from a pane: the part's name shows as
// the pointer comes in (GTK holds back a motion that comes with the pointer's crossing into a
// window, and lets it go only with the next event or the next frame).
TEST_F(BarPromptsRealMouseTest, APartOfTheBrowserThePointerJumpsOntoShowsItsName) {
  const std::vector<BrowserPart> parts = ShowPartsInBrowser();
  ASSERT_GE(parts.size(), 2u);
  CStaticPart* grid = &dynamic_cast<CPartFormView*>(m_frame->GetPartBrowserPane())->GetGrid();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const wxPoint inPane(30 + 10 * static_cast<int>(i), 40);
    ASSERT_TRUE(MoveAndSee(Pane(2)->ClientToScreen(inPane), CoordinatesAt(Pane(2), inPane))) << Shown();
    // The grid's enter alone, with no motion after it.
    SendEnter(grid, grid->ScreenToClient(parts[i].at));
    EXPECT_EQ(Shown(), parts[i].name);

    // The real pointer, at once as a hand moves.
    const wxPoint back = inPane + wxPoint(3, 2);
    ASSERT_TRUE(MoveAndSee(Pane(2)->ClientToScreen(back), CoordinatesAt(Pane(2), back))) << Shown();
    const std::shared_ptr<int> enters = CountEnters(grid);
    m_sim.MouseMove(parts[i].at);
    ASSERT_TRUE(PumpUntil([&] { return *enters > 0; }));
    EXPECT_EQ(Shown(), parts[i].name);
  }
}

// A model opened while the pointer rests (the start with a model, File > Open, a recent file):
// the pane under the pointer goes on showing its text, in edit mode the coordinates of the new
// picture; with the pointer off the panes the line shows the new model's step count.
TEST_F(BarPromptsRealMouseTest, AModelOpenedUnderTheRestingPointerLeavesThePaneItsText) {
  auto* tree = m_frame->GetPartTreePane();
  CQuorvelView* pane = Pane(2);
  // Near a corner: the new fit moves the point in the model.
  const wxPoint p(12, 10);
  const struct {
    const char* name;
    bool viewMode;
    bool onPane;
    wxPoint at;  // on the screen
    std::function<wxString()> text;
  } rests[] = {
      {"on a pane", false, true, pane->ClientToScreen(p), TextAt(pane, p)},
      {"on the part tree", false, false, tree->ClientToScreen(wxPoint(tree->GetClientSize().x / 2, 10)),
       [this] { return StepText(); }},
      {"on a pane in view mode", true, true, pane->ClientToScreen(p), TextAt(pane, p)},
  };
  for (const auto& rest : rests) {
    SCOPED_TRACE(rest.name);
    if (rest.viewMode) m_doc->OnViewMode();
    for (int open = 0; open < 2; ++open) {
      // The pane's text for the model shown, before the next one comes.
      if (rest.onPane) {
        ASSERT_TRUE(MoveAndSee(rest.at + wxPoint(open, 0), rest.text)) << Shown();
      } else {
        m_sim.MouseMove(rest.at + wxPoint(open, 0));
      }
      SettlePointer(*m_frame);
      ASSERT_TRUE(m_doc->OnOpenDocument(NextModel()));
      const wxString before = Shown();
      // Once the panes took the new model: its count, or the pane's text for its new picture.
      EXPECT_TRUE(PumpUntil([&] { return Shown() == rest.text() && Shown() != before; })) << Shown();
    }
    if (rest.viewMode) m_doc->SetEditMode(1);
  }
}

// GTK holds a window's last motion back until another event of the display comes, and drops the
// motions that come meanwhile: after a jump into a pane and a small move on soon after, the pane
// may hear only the point it was entered at, and nothing more while the pointer rests. The line
// shows the coordinates of the point where the pointer rests.
TEST_F(BarPromptsRealMouseTest, APaneShowsTheCoordinatesOfThePointWhereThePointerRests) {
  // The fine grid: a small move changes the coordinates.
  theSettings.GridType = 2;
  // Between the panes that show coordinates (the 3D pane has none).
  for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{1, 0}}) {
    SCOPED_TRACE(wxString::Format("%d to %d", i, j));
    CQuorvelView* from = Pane(i);
    CQuorvelView* to = Pane(j);
    const wxPoint start(25 + i, 20), in(to->GetClientSize().x / 3, to->GetClientSize().y / 3);
    const wxPoint on = in + wxPoint(12, 9), further = on + wxPoint(10, 8);
    ASSERT_NE(CoordinatesAt(to, in)(), CoordinatesAt(to, on)());
    ASSERT_NE(CoordinatesAt(to, in)(), CoordinatesAt(to, further)());

    // A jump, and a small move at once, as a hand makes them.
    ASSERT_TRUE(MoveAndSee(from->ClientToScreen(start), CoordinatesAt(from, start))) << Shown();
    SettlePointer(*m_frame);
    m_sim.MouseMove(to->ClientToScreen(in));
    m_sim.MouseMove(to->ClientToScreen(on));
    EXPECT_TRUE(PumpUntil([&] { return Shown() == CoordinatesAt(to, on)(); })) << Shown();

    // The pane hears the pointer come in, and nothing of its move on (here another window holds
    // the pointer meanwhile, as GTK's held motions may leave it).
    ASSERT_TRUE(MoveAndSee(from->ClientToScreen(start), CoordinatesAt(from, start))) << Shown();
    from->CaptureMouse();
    m_sim.MouseMove(to->ClientToScreen(further));
    from->ReleaseMouse();
    SendEnter(to, in);
    EXPECT_EQ(Shown(), CoordinatesAt(to, in)());
    EXPECT_TRUE(PumpUntil([&] { return Shown() == CoordinatesAt(to, further)(); })) << Shown();
  }
}

}  // namespace
