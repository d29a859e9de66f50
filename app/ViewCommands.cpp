#include "app/ViewCommands.h"

#include <wx/menu.h>

#include "app/CommandTable.h"
#include "app/QuorvelViewState.h"
#include "dialogs/UiText.h"

namespace {
struct ViewMenuItem {
  int id;
  const char* text;
  bool check;
};

const ViewMenuItem kAngleItems[] = {
    {viewcmd::kTop, N_("&Top"), true},     {viewcmd::kBottom, N_("&Bottom"), true}, {viewcmd::kLeft, N_("&Left"), true},
    {viewcmd::kRight, N_("&Right"), true}, {viewcmd::kFront, N_("&Front"), true},   {viewcmd::kBack, N_("B&ack"), true},
    {viewcmd::k3D, N_("&3D"), true},
};
const ViewMenuItem kZoomItems[] = {
    {viewcmd::kZoomIn, N_("&In"), false},
    {viewcmd::kZoomOut, N_("&Out"), false},
    {viewcmd::kZoomFit, N_("&Fit"), false},
    {viewcmd::kZoomSet, N_("&Set..."), false},
};
const ViewMenuItem kSwitchItems[] = {
    {viewcmd::kWireframe, N_("&Wireframe"), true},
    {viewcmd::kBoundingBox, N_("&Bounding Box"), true},
    {viewcmd::kScrollbars, N_("Scro&llbars"), true},
};

template <size_t N>
void AppendItems(wxMenu* menu, const ViewMenuItem (&items)[N]) {
  for (const ViewMenuItem& item : items)
    menu->Append(ToWxId(item.id), Tr(item.text), wxString(), item.check ? wxITEM_CHECK : wxITEM_NORMAL);
}
}  // namespace

wxMenu* MakeViewContextMenu() {
  auto* menu = new wxMenu;
  auto* angle = new wxMenu;
  AppendItems(angle, kAngleItems);
  menu->AppendSubMenu(angle, Tr("View An&gle"));
  auto* zoom = new wxMenu;
  AppendItems(zoom, kZoomItems);
  menu->AppendSubMenu(zoom, Tr("&Zoom"));
  menu->AppendSeparator();
  AppendItems(menu, kSwitchItems);
  return menu;
}
