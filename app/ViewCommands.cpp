/*
 * Builds the right-click menu of a view pane from three fixed tables: a View Angle submenu, a Zoom
 * submenu and, after a separator, the drawing switches at the top level. Each row gives a command
 * id, a label and a status-line help, both marked with N_ and translated by Tr only when the row
 * is appended, and whether the item is a check item.
 */
#include "app/ViewCommands.h"

#include <wx/menu.h>

#include "app/CommandTable.h"
#include "app/QuorvelViewState.h"
#include "dialogs/UiText.h"

namespace {
// One menu row; check makes the item a wxITEM_CHECK item, otherwise a plain one.
struct ViewMenuItem {
  int id;
  const char* text;
  const char* help;  // the status line's help
  bool check;
};

const ViewMenuItem kAngleItems[] = {
    {viewcmd::kTop, N_("&Top"), N_("Show the model in this pane from the top"), true},
    {viewcmd::kBottom, N_("&Bottom"), N_("Show the model in this pane from below"), true},
    {viewcmd::kLeft, N_("&Left"), N_("Show the model in this pane from the left"), true},
    {viewcmd::kRight, N_("&Right"), N_("Show the model in this pane from the right"), true},
    {viewcmd::kFront, N_("&Front"), N_("Show the model in this pane from the front"), true},
    {viewcmd::kBack, N_("B&ack"), N_("Show the model in this pane from the back"), true},
    {viewcmd::k3D, N_("&3D"), N_("Show the model in this pane in 3-D; a drag turns it"), true},
};
const ViewMenuItem kZoomItems[] = {
    {viewcmd::kZoomIn, N_("&In"), N_("Zoom this pane in"), false},
    {viewcmd::kZoomOut, N_("&Out"), N_("Zoom this pane out"), false},
    {viewcmd::kZoomFit, N_("&Fit"), N_("Fit the model into this pane"), false},
    {viewcmd::kZoomSet, N_("&Set..."), N_("Type the zoom factor of this pane"), false},
};
const ViewMenuItem kSwitchItems[] = {
    {viewcmd::kWireframe, N_("&Wireframe"), N_("Draw the parts in this pane as their edges only"), true},
    {viewcmd::kBoundingBox, N_("&Bounding Box"), N_("Draw the parts in this pane as boxes"), true},
    {viewcmd::kScrollbars, N_("Scro&llbars"), N_("Show or hide the scroll bars of this pane in edit mode"), true},
};

// The array is taken by reference so N is deduced and the loop covers every row; each id goes
// through ToWxId before it reaches wxWidgets.
template <size_t N>
void AppendItems(wxMenu* menu, const ViewMenuItem (&items)[N]) {
  for (const ViewMenuItem& item : items)
    menu->Append(ToWxId(item.id), Tr(item.text), Tr(item.help), item.check ? wxITEM_CHECK : wxITEM_NORMAL);
}
}  // namespace

// The menus are created with new here. AppendSubMenu hands each submenu to its parent menu, so
// whoever takes the returned menu owns the whole tree.
wxMenu* MakeViewContextMenu() {
  auto* menu = new wxMenu;
  auto* angle = new wxMenu;
  AppendItems(angle, kAngleItems);
  menu->AppendSubMenu(angle, Tr("View An&gle"), Tr("Choose the direction this pane shows the model from"));
  auto* zoom = new wxMenu;
  AppendItems(zoom, kZoomItems);
  menu->AppendSubMenu(zoom, Tr("&Zoom"), Tr("Zoom this pane"));
  menu->AppendSeparator();
  AppendItems(menu, kSwitchItems);
  return menu;
}
