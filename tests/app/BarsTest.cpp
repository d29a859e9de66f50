// The frame's bars: where the resizable colour bar takes which of its sizes.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "GuiTest.h"
#include "app/BarTable.h"
#include "app/CommandIcons.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/SizeableCtrlBar.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "support/TestData.h"

namespace {

// Docked at the top the bar has its horizontal size; docked at the left or right its vertical
// one; floating its floating one, and a floating frame the user resized keeps that size.
TEST(SizeableCtrlBar, TakesTheSizeOfTheSideItIsDockedAtOrFloating) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(800, 600));
  wxAuiManager aui(frame);
  auto* bar = new CDvSizeableCtrlBar();
  ASSERT_TRUE(bar->Create(frame, 116, "ColorBar", {46, 189}, true));
  bar->SetHorzSize({300, 32});
  bar->SetFloatSize({120, 90});
  bar->AddToManager(aui, bar->MakePaneInfo("Colorbar", "Colorbar"));
  frame->Show();
  aui.Update();
  PumpEvents(50);
  wxAuiPaneInfo& pane = aui.GetPane(bar);
  EXPECT_EQ(pane.best_size, wxSize(300, 32));

  for (int side : {wxAUI_DOCK_LEFT, wxAUI_DOCK_RIGHT}) {
    pane.Direction(side);
    aui.Update();
    PumpEvents(50);
    EXPECT_EQ(pane.best_size, wxSize(46, 189)) << side;
    EXPECT_EQ(bar->GetSize(), wxSize(46, 189)) << side;
  }
  pane.Bottom();
  aui.Update();
  PumpEvents(50);
  EXPECT_EQ(pane.best_size, wxSize(300, 32));
  EXPECT_EQ(bar->GetSize(), wxSize(300, 32));

  pane.Float();
  aui.Update();
  PumpEvents(150);
  // Floating, the bar itself has its floating size; the frame adds its caption and gripper.
  EXPECT_EQ(pane.best_size, wxSize(120, 90));
  ASSERT_NE(pane.frame, nullptr);
  EXPECT_EQ(bar->GetSize(), wxSize(120, 90));
  wxSize decor = bar->GetFloatDecoration();
  EXPECT_EQ(pane.floating_size, wxSize(120, 90) + decor);
  EXPECT_EQ(pane.frame->GetSize(), wxSize(120, 90) + decor);
  // The user drags the floating frame larger; the next float opens at that size.
  pane.FloatingSize(wxSize(150, 110) + decor);
  EXPECT_TRUE(bar->FollowPlace());
  EXPECT_EQ(bar->GetFloatSize(), (BarSize{150, 110}));
  EXPECT_EQ(pane.best_size, wxSize(150, 110));
  // ... but never smaller than the minimum.
  pane.FloatingSize(10, 10);
  bar->FollowPlace();
  EXPECT_EQ(bar->GetFloatSize(), (BarSize{33, 32}));

  pane.Top().Dock();
  aui.Update();
  PumpEvents(50);
  EXPECT_EQ(pane.best_size, wxSize(300, 32));
  aui.UnInit();
  frame->Destroy();
  PumpEvents(20);
}

}  // namespace

namespace {

// Counts the pixels a drawing covers.
int Covered(const wxImage& image) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (!image.HasAlpha() || image.GetAlpha(x, y) > 64) ++n;
  return n;
}

// Every button of the nine tool bars has a picture: the theme's for the standard actions, else a
// pictogram of the program's own (the zoom presets their per cent), never a numbered tile.
// Each pictogram is drawn (a drawing the vector reader refuses would be empty), at the screen's
// density too, and no two look alike.
TEST(CommandIcons, EveryToolBarButtonHasARecognisablePicture) {
  REQUIRE_GUI();
  const std::set<int> theme = {57600, 57601, 57603, 32869, 57635, 57634, 57637, 57607,
                               57664, 57669};
  std::map<std::string, int> seen;
  for (const BarInfo& bar : BarTable()) {
    for (int id : bar.buttons) {
      if (id == 0 || theme.count(id)) continue;
      bool zoomPreset = id >= 32885 && id <= 32893;
      EXPECT_TRUE(HasOwnPictogram(id) || zoomPreset) << id;
      wxBitmapBundle bundle = DrawCommandBitmap(id);
      ASSERT_TRUE(bundle.IsOk()) << id;
      wxImage small = bundle.GetBitmap(wxSize(16, 16)).ConvertToImage();
      wxImage large = bundle.GetBitmap(wxSize(32, 32)).ConvertToImage();
      EXPECT_EQ(small.GetSize(), wxSize(16, 16)) << id;
      EXPECT_EQ(large.GetSize(), wxSize(32, 32)) << id;
      EXPECT_GT(Covered(small), 30) << id;
      EXPECT_GT(Covered(large), 4 * 30) << id;
      std::string pixels(reinterpret_cast<const char*>(small.GetData()), 16 * 16 * 3);
      if (small.HasAlpha()) pixels.append(reinterpret_cast<const char*>(small.GetAlpha()), 16 * 16);
      auto [it, fresh] = seen.emplace(pixels, id);
      EXPECT_TRUE(fresh) << id << " looks like " << it->second;
    }
  }
  EXPECT_TRUE(GetCommandBitmap(57600).IsOk());
}

}  // namespace

namespace {

// The default dock rows: each fixed bar goes into the first row with room, the colour bar fills
// the roomiest row (or one of its own), so no row is left mostly empty.
TEST(BarTable, PlanBarRowsFillsTheRows) {
  struct Case {
    std::vector<int> lengths;  // index 0 is the colour bar
    int rowLength;
    std::vector<BarPlace> places;
    int colorLength;
  };
  const Case cases[] = {
      // Two rows of tool bars at 1000 pixels, the short bars going back into the rows above;
      // the colour bar, finding no room, gets the third row to itself.
      {{300, 280, 320, 200, 220, 210, 120, 240, 240, 90},
       1000,
       {{2, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {0, 3}, {1, 2}, {1, 3}, {1, 4}},
       1000},
      // The colour bar fills the rest of the last row.
      {{300, 400, 500, 300, 250}, 1000, {{1, 2}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}, 450},
      // Wide enough for all tool bars in one row: the colour bar gets a row of its own.
      {{300, 100, 100, 100}, 400, {{1, 0}, {0, 0}, {0, 1}, {0, 2}}, 400},
      // The colour bar takes the row with the most room.
      {{300, 500, 200, 450}, 800, {{1, 1}, {0, 0}, {0, 1}, {1, 0}}, 350},
      // A bar longer than the row still gets a row.
      {{300, 1200, 100}, 1000, {{1, 1}, {0, 0}, {1, 0}}, 900},
  };
  for (const Case& c : cases) {
    BarRows plan = PlanBarRows(c.lengths, 0, c.rowLength, 300);
    ASSERT_EQ(plan.places.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_EQ(plan.places[i].row, c.places[i].row) << "bar " << i << " at " << c.rowLength;
      EXPECT_EQ(plan.places[i].position, c.places[i].position) << "bar " << i << " at " << c.rowLength;
    }
    EXPECT_EQ(plan.sizeableLength, c.colorLength) << c.rowLength;
  }
}

}  // namespace

namespace {

// In the frame itself: the bars lie in full rows at the top, none past the window's right edge,
// no bar in a row where it would have fitted into a row above, and the colour bar runs to the
// end of its row.
TEST(BarTable, TheFramesBarsFillTheirRows) {
  REQUIRE_GUI();
  CScratchDir scratch;
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  auto* frame = new CMainFrame(nullptr);
  frame->Show();
  PumpEvents(150);
  wxAuiManager* aui = wxAuiManager::GetManager(frame);
  ASSERT_NE(aui, nullptr);
  int width = frame->GetClientSize().x;
  std::map<int, int> used, room;  // per dock row
  std::map<int, std::vector<int>> lengths;
  int colorRow = -1, colorRight = 0;
  for (const BarInfo& bar : BarTable()) {
    wxAuiPaneInfo& pane = aui->GetPane(bar.logName);
    ASSERT_TRUE(pane.IsOk()) << bar.logName;
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP) << bar.logName;
    wxRect r = pane.window->GetRect();
    EXPECT_LE(r.GetRight(), width) << bar.logName;
    used[pane.dock_row] += r.width;
    lengths[pane.dock_row].push_back(r.width);
    if (bar.id == 116) colorRow = pane.dock_row, colorRight = r.GetRight();
  }
  EXPECT_LE(used.size(), 3u);
  ASSERT_GE(colorRow, 0);
  EXPECT_GE(colorRight, width - 12);
  for (auto& [row, bars] : lengths) {
    if (row == colorRow) continue;
    for (int length : bars)
      for (auto& [above, total] : used)
        if (above < row && above != colorRow) {
          EXPECT_GT(total + length, width) << "row " << row;
        }
  }
  frame->Close(true);
  PumpEvents(50);
  SetProfile(nullptr);
}

// The six move keys say the way they move where a user reads it: the menu item's help in the
// status line, the button's tool tip and the Keys help page give the same words, and those name
// the axis and sense of the command's step (Home and "Y ->" go towards -Y, which is up).
TEST(BarTable, MoveKeysSayTheirDirectionAlikeInMenuToolTipAndKeysPage) {
  REQUIRE_GUI();
  const std::string page = ReadFileBytes(TestFixture("../../resources/help/English/keys.htm"));
  ASSERT_FALSE(page.empty());
  std::map<std::string, std::string> described;  // a row's key cell -> its description
  const std::regex row(R"re(<tr><td>([^<]*)</td><td>([^<]*)</td></tr>)re");
  for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
    described[(*it)[1]] = (*it)[2];
  CScratchDir scratch;
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  auto* frame = new CMainFrame(nullptr);
  auto toolTip = [frame](int id) -> std::string {
    for (wxWindow* child : frame->GetChildren())
      if (auto* tb = dynamic_cast<wxAuiToolBar*>(child))
        if (wxAuiToolBarItem* tool = tb->FindTool(ToWxId(id))) return tool->GetShortHelp().utf8_string();
    return "no button";
  };
  const struct {
    int id;
    const char* key;
    const char* way;       // the step's axis and sense
    const char* opposite;  // which the texts must not say
  } moves[] = {{32792, "Right", "+X", "-X"}, {32793, "Left", "-X", "+X"}, {32794, "Home", "-Y", "+Y"},
               {32795, "End", "+Y", "-Y"},   {32796, "Up", "+Z", "-Z"},   {32797, "Down", "-Z", "+Z"}};
  for (const auto& m : moves) {
    bool keyRunsIt = false;
    for (const AcceleratorInfo& a : AcceleratorTable()) keyRunsIt |= a.id == m.id && std::string(a.key) == m.key;
    EXPECT_TRUE(keyRunsIt) << m.key;
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ToWxId(m.id));
    ASSERT_NE(item, nullptr) << m.id;
    const std::string help = item->GetHelp().utf8_string();
    EXPECT_NE(help.find(m.way), std::string::npos) << m.key << ": " << help;
    EXPECT_EQ(help.find(m.opposite), std::string::npos) << m.key << ": " << help;
    EXPECT_EQ(toolTip(m.id), help) << m.key;
    ASSERT_TRUE(described.count(m.key)) << m.key << " has no row of its own on the Keys page";
    std::string onPage = described[m.key];
    onPage[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(onPage[0])));
    EXPECT_EQ(onPage, help) << m.key;
  }
  // The buttons of Home and End point the way their part moves on the screen: the arrow's head,
  // its widest row, lies in the upper half for Home and in the lower half for End.
  for (auto [id, up] : {std::pair{32794, true}, std::pair{32795, false}}) {
    const wxImage image = DrawCommandBitmap(id).GetBitmap(wxSize(16, 16)).ConvertToImage();
    ASSERT_TRUE(image.HasAlpha()) << id;
    int widestRow = 0, widest = 0;
    for (int y = 0; y < 16; ++y) {
      int n = 0;
      for (int x = 0; x < 16; ++x) n += image.GetAlpha(x, y) > 64;
      if (n > widest) widest = n, widestRow = y;
    }
    EXPECT_EQ(widestRow < 8, up) << id << ": widest row " << widestRow;
  }
  frame->Close(true);
  PumpEvents(50);
  SetProfile(nullptr);
}

}  // namespace

namespace {

// Every bar of a dock side is put where it can be seen: a row too long for the window wraps, a
// bar pushed past the end closes up, and a resizable bar with no room gets a row of its own.
TEST(BarTable, FitDockRowsPutsEveryBarInView) {
  struct Case {
    const char* what;
    int rowLength;
    std::vector<DockedBar> bars;  // {row, position, length, least, shown}
    std::vector<DockedBar> fitted;
  };
  // A layout saved after the colour bar (resizable, 1035 long with its gripper and borders, 396
  // at least) was dropped into the first row: the bars behind it were pushed to 1308, 1615 and
  // 1801.
  const std::vector<DockedBar> pushed = {
      {0, 0, 273, 0}, {0, 273, 1035, 396}, {0, 1308, 307, 0}, {0, 1615, 186, 0}, {0, 1801, 215, 0},
      {1, 0, 202, 0}, {1, 202, 123, 0},    {1, 325, 228, 0}};
  const Case cases[] = {
      {"the pushed layout in a 1322-pixel window",
       1322,
       pushed,
       {{0, 0, 273, 0}, {1, 0, 1322, 396}, {0, 273, 307, 0}, {0, 580, 186, 0}, {0, 766, 215, 0},
        {2, 0, 202, 0}, {2, 202, 123, 0}, {2, 325, 228, 0}}},
      {"the pushed layout in a 1022-pixel window",
       1022,
       pushed,
       {{0, 0, 273, 0}, {1, 0, 1022, 396}, {0, 273, 307, 0}, {0, 580, 186, 0}, {0, 766, 215, 0},
        {2, 0, 202, 0}, {2, 202, 123, 0}, {2, 325, 228, 0}}},
      {"a row too long wraps into a new row after it",
       600,
       {{0, 0, 273, 0}, {0, 273, 307, 0}, {0, 580, 186, 0}, {0, 766, 215, 0}, {1, 0, 202, 0}},
       {{0, 0, 273, 0}, {0, 273, 307, 0}, {1, 0, 186, 0}, {1, 186, 215, 0}, {2, 0, 202, 0}}},
      {"a bar past the end closes up to the one before; rows with gaps close up",
       1000,
       {{3, 0, 100, 0}, {3, 900, 200, 0}, {7, 50, 100, 0}},
       {{0, 0, 100, 0}, {0, 100, 200, 0}, {1, 50, 100, 0}}},
      {"the resizable bar takes what its row leaves",
       1000,
       {{0, 400, 100, 311}, {0, 0, 273, 0}, {0, 700, 200, 0}},
       {{0, 273, 527, 311}, {0, 0, 273, 0}, {0, 800, 200, 0}}},
      {"two resizable bars without room for both",
       500,
       {{0, 0, 300, 311}, {0, 300, 300, 311}},
       {{0, 0, 500, 311}, {1, 0, 500, 311}}},
      {"a hidden bar takes no room and keeps its row, to come back there",
       1000,
       {{0, 0, 500, 0}, {0, 900, 300, 0}, {0, 500, 400, 0, false}, {1, 0, 1035, 396, false}, {4, 0, 300, 0}},
       {{0, 0, 500, 0}, {0, 500, 300, 0}, {0, 500, 400, 0, false}, {1, 0, 1035, 396, false}, {2, 0, 300, 0}}},
      {"a bar longer than the row starts it",
       300,
       {{0, 0, 100, 0}, {0, 100, 400, 0}},
       {{0, 0, 100, 0}, {1, 0, 400, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<DockedBar> bars = c.bars;
    EXPECT_TRUE(FitDockRows(bars, c.rowLength)) << c.what;
    for (size_t i = 0; i < bars.size(); ++i) {
      const DockedBar &got = bars[i], &want = c.fitted[i];
      EXPECT_TRUE(got == want) << c.what << ", bar " << i << ": row " << got.row << " at " << got.position
                               << " long " << got.length;
      EXPECT_LE(got.position + got.length, std::max(c.rowLength, want.length)) << c.what << ", bar " << i;
    }
    // A fitted layout is left as it is, gaps and all.
    std::vector<DockedBar> again = bars;
    EXPECT_FALSE(FitDockRows(again, c.rowLength)) << c.what;
  }
  std::vector<DockedBar> none;
  EXPECT_FALSE(FitDockRows(none, 1000));
}

// The layout the frame saved after the colour bar was docked into the full first row: at the
// next start every bar is back in view, and the colour bar has a row of its own.
TEST(BarTable, ARestoredLayoutPutsThePushedBarsBackInView) {
  REQUIRE_GUI();
  CScratchDir scratch;
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  // The tool bars as saved: name, row, position, width.
  const std::tuple<const char*, int, int, int> toolbars[] = {
      {"Toolbar", 0, 0, 271},        {"Elementbar", 0, 1308, 305}, {"Editbar", 0, 1615, 184},
      {"Movementbar", 0, 1801, 213}, {"Viewbar", 1, 0, 200},       {"Expertbar", 1, 202, 121},
      {"Zoombar", 1, 325, 226},      {"Modificationbar", 1, 553, 229}, {"Extrasbar", 1, 784, 87}};
  std::string state =
      "layout2|name=Client;caption=;state=256;dir=5;layer=0;row=0;pos=0|"
      "name=Colorbar;caption=Colorbar;state=2108156;dir=1;layer=10;row=0;pos=273;bestw=1024;besth=32|";
  for (const auto& [name, row, pos, width] : toolbars)
    state += StrPrintf("name=%s;state=2106108;dir=1;layer=10;row=%d;pos=%d;bestw=%d;besth=24|", name, row, pos, width);
  TheProfile().WriteProfileString(CMainFrame::kEditSection, "BarState", state + "dock_size(5,0,0)=20|");
  TheProfile().WriteProfileString(CMainFrame::kEditSection, "WindowPos", "0,1,-1,-1,-1,-1,0,0,1322,900");
  auto* frame = new CMainFrame(nullptr);
  frame->Show();
  // The bars are fitted once the window has its size.
  ASSERT_TRUE(PumpUntil([frame] { return frame->IsSizeFinal(); }));
  wxAuiManager* aui = wxAuiManager::GetManager(frame);
  ASSERT_NE(aui, nullptr);
  int width = frame->GetClientSize().x;
  std::set<int> rows;
  for (const BarInfo& bar : BarTable()) {
    wxAuiPaneInfo& pane = aui->GetPane(bar.logName);
    ASSERT_TRUE(pane.IsOk()) << bar.logName;
    EXPECT_TRUE(pane.IsShown() && pane.IsDocked()) << bar.logName;
    wxRect r = pane.window->GetRect();
    EXPECT_TRUE(pane.window->IsShown()) << bar.logName;
    EXPECT_GE(r.x, 0) << bar.logName;
    EXPECT_LE(r.GetRight(), width) << bar.logName << " in a window " << width << " wide";
    EXPECT_GE(r.width, std::min(pane.best_size.x, 200)) << bar.logName << " squeezed at " << r.x;
    if (bar.id == 116) {
      EXPECT_GE(r.GetRight(), width - 12);
      for (const BarInfo& other : BarTable())
        EXPECT_TRUE(other.id == 116 || aui->GetPane(other.logName).dock_row != pane.dock_row) << other.logName;
    }
  }
  frame->Close(true);
  PumpEvents(50);
  SetProfile(nullptr);
}

// A colour bar left floating comes back floating, its frame shown once the main window is, and
// wide enough for the caption beside the close button.
TEST(SizeableCtrlBar, AFloatingBarComesBackShownWithItsCaption) {
  REQUIRE_GUI();
  CScratchDir scratch;
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  TheProfile().WriteProfileString(
      CMainFrame::kEditSection, "BarState",
      "layout2|name=Colorbar;caption=Colorbar;state=2108413;dir=1;layer=10;row=2;pos=0;bestw=46;besth=189;"
      "floatx=60;floaty=80;floatw=63;floath=213|");
  auto* frame = new CMainFrame(nullptr);
  wxAuiManager* aui = wxAuiManager::GetManager(frame);
  ASSERT_NE(aui, nullptr);
  wxAuiPaneInfo* pane = &aui->GetPane("Colorbar");
  ASSERT_TRUE(pane->IsOk());
  EXPECT_FALSE(pane->frame && pane->frame->IsShown()) << "shown before the main window";
  frame->Show();
  PumpEvents(600);
  pane = &aui->GetPane("Colorbar");
  EXPECT_TRUE(pane->IsFloating());
  EXPECT_TRUE(pane->IsShown());
  ASSERT_NE(pane->frame, nullptr);
  EXPECT_TRUE(pane->frame->IsShown());
  int caption = 0;
  frame->GetTextExtent("Colorbar", &caption, nullptr, nullptr, nullptr, wxSMALL_FONT);
  EXPECT_GE(pane->frame->GetSize().x, caption + 30);
  frame->Close(true);
  PumpEvents(50);
  SetProfile(nullptr);
}

}  // namespace
