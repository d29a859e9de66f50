#include "app/MenuHelp.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <vector>

#include "app/CommandTable.h"
#include "app/GtkMenuHover.h"
#include "dialogs/UiText.h"

namespace {
// The menus open now (a menu of the bar, a submenu, a pop-up menu), the latest last.
std::vector<wxWeakRef<wxMenu>> g_open;

wxFrame* FrameOf(wxMenu* menu) {
  wxWindow* window = menu ? menu->GetWindow() : nullptr;
  return dynamic_cast<wxFrame*>(window ? wxGetTopLevelParent(window) : nullptr);
}

// The item's own help, else the help of the command it runs (a right-click menu's items are made
// from the command table without it).
wxString HelpOf(const wxMenuItem& item) {
  if (!item.GetHelp().empty()) return item.GetHelp();
  const CommandInfo* command = item.IsSubMenu() ? nullptr : FindCommand(FromWxId(item.GetId()));
  return command && *command->status ? Tr(command->status) : wxString();
}

void GiveHelp(wxMenu* menu, const wxString& help) {
  if (wxFrame* frame = FrameOf(menu)) frame->DoGiveHelp(help, true);
}

wxMenuItem* ItemOf(wxMenu& menu, const void* gtkItem) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->GetMenuItem() == gtkItem) return item;
    if (wxMenu* sub = item->GetSubMenu())
      if (wxMenuItem* found = ItemOf(*sub, gtkItem)) return found;
  }
  return nullptr;
}

// The pointer on a disabled item (null: gone from it onto no item).
void OnDisabledItem(void* gtkItem) {
  std::erase_if(g_open, [](const wxWeakRef<wxMenu>& m) { return !m; });
  if (g_open.empty()) return;
  if (!gtkItem) {
    GiveHelp(g_open.back().get(), wxString());
    return;
  }
  for (const wxWeakRef<wxMenu>& menu : g_open)
    if (wxMenuItem* item = ItemOf(*menu, gtkItem)) {
      GiveHelp(menu.get(), HelpOf(*item));
      return;
    }
}
}  // namespace

void ShowMenuItemHelp(wxFrame& frame) {
  // wx looks an item's help up in the menu bar only: a pop-up menu's item showed none.
  frame.Bind(wxEVT_MENU_HIGHLIGHT, [&frame](wxMenuEvent& event) {
    const int id = event.GetMenuId();
    wxMenuItem* item = nullptr;
    if (id != wxID_SEPARATOR && id != wxID_NONE) {
      if (wxMenu* menu = event.GetMenu()) item = menu->FindItem(id);
      if (!item && frame.GetMenuBar()) item = frame.GetMenuBar()->FindItem(id);
    }
    frame.DoGiveHelp(item ? HelpOf(*item) : wxString(), true);
  });
  frame.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
    event.Skip();
    if (wxMenu* menu = event.GetMenu()) g_open.emplace_back(menu);
  });
  frame.Bind(wxEVT_MENU_CLOSE, [](wxMenuEvent& event) {
    event.Skip();
    std::erase_if(g_open, [&event](const wxWeakRef<wxMenu>& m) { return !m || m.get() == event.GetMenu(); });
  });
  FollowInsensitiveMenuItems(OnDisabledItem);
}
