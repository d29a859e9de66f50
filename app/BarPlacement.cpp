/*
 * Works on the panes of a wx AUI manager in place. FitDockedBars groups the docked tool-bar panes
 * by side and layer and measures each along its row, frame included. It hands them to FitDockRows
 * and writes the rows and positions that come back into the panes. DockedBarsKey flattens the same
 * fields into one text, so a caller can tell when a bar moved. The floating helpers clamp floating
 * panes onto the screens, or hide them and show them again by name. Nothing here calls the
 * manager's Update, which the caller does after a change.
 */
#include "app/BarPlacement.h"

#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <map>
#include <utility>

#include "app/BarTable.h"
#include "app/SizeableCtrlBar.h"

namespace {
// Every pane of the manager, in its order.
std::vector<wxAuiPaneInfo*> PanesOf(wxAuiManager& aui) {
  wxAuiPaneInfoArray& all = aui.GetAllPanes();
  std::vector<wxAuiPaneInfo*> panes;
  for (size_t i = 0; i < all.GetCount(); ++i) panes.push_back(&all.Item(i));
  return panes;
}

bool IsHorizontal(int direction) { return direction == wxAUI_DOCK_TOP || direction == wxAUI_DOCK_BOTTOM; }

// What the manager adds to a pane along its row: the pane border and a gripper at its start.
int PaneFrameLength(const wxAuiPaneInfo& pane, wxAuiDockArt& art, bool horizontal) {
  int extra = pane.HasBorder() ? 2 * art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
  // A gripper adds to the length only when it lies across the row: a side gripper on a top or
  // bottom row, a top gripper down a side. For example, with a border of 1 and a gripper of 7, a
  // horizontal row with a side gripper gives 2*1+7 = 9.
  if (pane.HasGripper() && pane.HasGripperTop() != horizontal)
    extra += art.GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
  return extra;
}
}  // namespace

bool FitDockedBars(wxAuiManager& aui, CDvSizeableCtrlBar* sizeable, BarSize sizeableLeast) {
  wxWindow* frame = aui.GetManagedWindow();
  wxAuiDockArt* art = aui.GetArtProvider();
  if (!frame || !art) return false;
  wxSize client = frame->GetClientSize();
  // The side docks run along the centre pane, between the top and bottom docks.
  int sideLength = client.y;
  std::map<std::pair<int, int>, std::vector<wxAuiPaneInfo*>> docks;  // by side and layer
  for (wxAuiPaneInfo* p : PanesOf(aui)) {
    wxAuiPaneInfo& pane = *p;
    // The centre pane's height replaces the client height, since the top and bottom docks take the
    // rest of it.
    if (pane.dock_direction == wxAUI_DOCK_CENTER && pane.window) sideLength = pane.window->GetSize().y;
    if (pane.IsDocked() && pane.IsToolbar() && pane.window)
      docks[{pane.dock_direction, pane.dock_layer}].push_back(&pane);
  }
  bool changed = false;
  for (auto& [side, panes] : docks) {
    bool horizontal = IsHorizontal(side.first);
    std::vector<DockedBar> bars;
    for (wxAuiPaneInfo* pane : panes) {
      int extra = PaneFrameLength(*pane, *art, horizontal);
      wxSize size =
          pane->best_size.x > 0 && pane->best_size.y > 0 ? pane->best_size : pane->window->GetBestSize();
      int length = horizontal ? size.x : size.y;
      int least = 0;
      if (pane->window == sizeable) {
        // The bar's own docked size: just after a drop the pane may still have the floating one.
        length = horizontal ? sizeable->GetHorzSize().cx : sizeable->GetVertSize().cy;
        // The frame is added to the least length so that it compares with length + extra, the
        // measure FitDockRows works in.
        least = (horizontal ? sizeableLeast.cx : sizeableLeast.cy) + extra;
      }
      bars.push_back({pane->dock_row, pane->dock_pos, length + extra, least, pane->IsShown()});
    }
    // Top and bottom rows are as long as the client width, side rows as long as the centre pane.
    // When FitDockRows moved nothing, this dock's panes are left untouched.
    if (!FitDockRows(bars, horizontal ? client.x : sideLength)) continue;
    changed = true;
    for (size_t i = 0; i < panes.size(); ++i) {
      panes[i]->Row(bars[i].row).Position(bars[i].position);
      if (panes[i]->window == sizeable && bars[i].shown)
        sizeable->SetDockedLength(bars[i].length - PaneFrameLength(*panes[i], *art, horizontal));
    }
  }
  return changed;
}

wxString DockedBarsKey(wxAuiManager& aui) {
  wxString key;
  for (const wxAuiPaneInfo* p : PanesOf(aui)) {
    const wxAuiPaneInfo& pane = *p;
    // The same fields FitDockedBars reads and writes, so the key differs whenever a bar's place,
    // size or visibility differs.
    key << pane.name << ':' << pane.IsShown() << pane.IsFloating() << ',' << pane.dock_direction << ','
        << pane.dock_layer << ',' << pane.dock_row << ',' << pane.dock_pos << ',' << pane.best_size.x << ','
        << pane.best_size.y << ';';
  }
  return key;
}

void KeepFloatingBarsOnScreens(wxAuiManager& aui, const std::vector<LayoutRect>& screens) {
  for (wxAuiPaneInfo* p : PanesOf(aui)) {
    wxAuiPaneInfo& pane = *p;
    // A pane with no floating position yet is left where the manager puts it.
    if (!pane.IsFloating() || pane.floating_pos == wxDefaultPosition) continue;
    wxSize size =
        pane.floating_size.x > 0 && pane.floating_size.y > 0 ? pane.floating_size : wxSize(100, 100);
    LayoutRect r{pane.floating_pos.x, pane.floating_pos.y, pane.floating_pos.x + size.x,
                 pane.floating_pos.y + size.y};
    LayoutRect in = ClampRectToScreens(r, screens);
    // Only the position changes; the floating size stays as it was.
    pane.FloatingPosition(in.left, in.top);
  }
}

std::vector<wxString> HideFloatingBars(wxAuiManager& aui) {
  std::vector<wxString> hidden;
  for (wxAuiPaneInfo* pane : PanesOf(aui))
    if (pane->IsFloating() && pane->IsShown()) {
      pane->Hide();
      hidden.push_back(pane->name);
    }
  return hidden;
}

void ShowBars(wxAuiManager& aui, const std::vector<wxString>& names) {
  for (const wxString& name : names)
    if (wxAuiPaneInfo& pane = aui.GetPane(name); pane.IsOk()) pane.Show();
}
