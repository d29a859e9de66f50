// The help of a menu item in the main frame's status line: an item of a window's right-click menu
// shows its own help, or that of the command it runs, and a disabled item shows its help under
// the pointer too (GTK selects no disabled item and tells the program nothing of it).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "CubeFrameTest.h"
#include "GuiTest.h"
#include "RealPointer.h"
#include "ViewTestSupport.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/QuorvelView.h"
#include "app/StatusBar.h"
#include "app/ViewCommands.h"
#include "dialogs/UiText.h"
#include "platform/Process.h"
#include "platform/Profile.h"
#include "support/TestData.h"

namespace {

// Every item of a menu, those of its submenus too.
void CollectItems(wxMenu& menu, std::vector<wxMenuItem*>& items) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (!item->IsSeparator()) items.push_back(item);
    if (wxMenu* sub = item->GetSubMenu()) CollectItems(*sub, items);
  }
}

// The main frame with a small model in edit mode.
class MenuHelpTest : public CCubeFrameTest {
 protected:
  void Highlight(wxMenu* menu, int wxId) {
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxId, menu);
    m_frame->ProcessWindowEvent(highlight);
  }
};

// Each item of a 3-D pane's right-click menu, its submenus' entries too, has a help of its own,
// and the line shows it while the item is highlighted (wx looks a help up in the menu bar only).
TEST_F(MenuHelpTest, EachItemOfAPanesMenuShowsItsHelp) {
  // The program's text, under the help of a button the pointer may rest on.
  const wxString before = GetStatusLineText(m_frame);
  std::unique_ptr<wxMenu> menu(MakeViewContextMenu());
  std::vector<wxMenuItem*> items;
  CollectItems(*menu, items);
  ASSERT_GE(items.size(), 14u);
  for (wxMenuItem* item : items) {
    SCOPED_TRACE(item->GetItemLabelText().utf8_string());
    EXPECT_FALSE(item->GetHelp().empty());
    Highlight(item->GetMenu(), item->GetId());
    EXPECT_EQ(Shown(), item->GetHelp());
  }
  // Off the items (a separator) the line is empty; the menu closed, the program's text is back.
  Highlight(menu.get(), wxID_SEPARATOR);
  EXPECT_EQ(Shown(), "");
  wxMenuEvent close(wxEVT_MENU_CLOSE, wxID_ANY, menu.get());
  m_frame->ProcessWindowEvent(close);
  EXPECT_EQ(Shown(), before);
}

// The real pointer over a 3-D pane's right-click menu in view mode, where Scrollbars is disabled:
// the disabled item shows its help under the pointer as the enabled Wireframe does, moving between
// them either way; the line is empty beside the menu, and given back once the menu is gone. The
// test owns the pointer while it runs (its name puts it among the tests that run alone).
using MenuHelpRealMouseTest = MenuHelpTest;

TEST_F(MenuHelpRealMouseTest, ADisabledItemOfAPanesMenuShowsItsHelpUnderThePointer) {
  m_doc->OnViewMode();
  ASSERT_TRUE(PumpUntil([&] { return !Pane(0)->State().IsEditMode(); }));
  wxMenu* open = nullptr;  // the pane's menu while it is open
  bool closed = false;
  m_frame->Bind(wxEVT_MENU_OPEN, [&open](wxMenuEvent& event) {
    event.Skip();
    // The menu itself, not a submenu of it.
    if (event.IsPopup() && !open) open = event.GetMenu();
  });
  m_frame->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
    event.Skip();
    closed = closed || (open && event.GetMenu() == open);
  });
  wxUIActionSimulator sim;
  SettlePointer(*m_frame);
  sim.MouseMove(Pane(0)->ClientToScreen(wxPoint(40, 30)));
  SettlePointer(*m_frame);
  const wxString before = Shown();
  ASSERT_FALSE(before.empty());

  // The steps, run one after the other from inside the menu's loop, each until it is done.
  int disabledVisits = 0;
  auto onItem = [&](int command) {
    return std::function<bool()>([&, command, moved = false]() mutable {
      wxMenuItem* item = open->FindItem(ToWxId(command));
      const wxRect at = item ? ScreenRectOfWidget(item->GetMenuItem()) : wxRect();
      if (at.IsEmpty()) return false;
      if (!moved) {
        moved = true;
        disabledVisits += item->IsEnabled() ? 0 : 1;
        sim.MouseMove(at.GetPosition() + wxPoint(at.width / 3, at.height / 2));
        return false;
      }
      return Shown() == item->GetHelp() && !Shown().empty();
    });
  };
  const std::vector<std::function<bool()>> steps = {
      onItem(viewcmd::kScrollbars), onItem(viewcmd::kWireframe), onItem(viewcmd::kScrollbars),
      // Beside the menu: no item, and an empty line while the menu is open.
      [&, moved = false]() mutable {
        if (!moved) {
          moved = true;
          const wxRect menu = ScreenRectOfWidget(open->m_menu);
          sim.MouseMove(wxPoint(menu.GetLeft() - 30, menu.GetTop() + 5));
          return false;
        }
        return Shown().empty();
      }};
  size_t step = 0;
  wxTimer timer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!open || closed) return;
    const bool late = std::chrono::steady_clock::now() > deadline;
    while (!late && step < steps.size() && steps[step]()) ++step;
    // Closed as a user closes it, a submenu the pointer opened on the way first.
    if (step == steps.size() || late) sim.Char(WXK_ESCAPE);
  });
  timer.Start(100);
  // A click of its own: the simulator's would wait for its release, which the menu takes.
  ASSERT_EQ(RunShellCommand("xdotool click 3"), 0);
  EXPECT_TRUE(PumpUntil([&] { return closed; }, 40000));
  timer.Stop();
  EXPECT_EQ(step, steps.size()) << "the line showed: " << Shown();
  EXPECT_EQ(disabledVisits, 2);
  EXPECT_TRUE(PumpUntil([&] { return Shown() == before; })) << Shown();
}

}  // namespace
