/*
 * Paints the part browser's grid. The cells come from CPartGridState, the handles from the current
 * group's members starting at m_first, and each cell's picture from a least-recently-used cache
 * keyed by handle and cell size, rendered on first need. SetGroup, Refresh and OnSize reload
 * m_shown; OnPaint records the group and first position it drew, so SetGroup skips work when the
 * view is unchanged. The mouse handlers read m_shown through PartCellAt and SetHovered, which
 * keeps the status line in step with the hovered cell.
 */
#include "app/StaticPart.h"

#include <wx/dcbuffer.h>
#include <wx/dnd.h>
#include <wx/utils.h>

#include "dialogs/DibBitmap.h"
#include "app/PaneDropTarget.h"
#include "app/PartDragData.h"
#include "app/PartThumbnail.h"
#include "app/StatusBar.h"
#include "config/Tracer.h"

namespace {

const std::vector<PartHandle> kNoParts;

// Callers number groups from 1 while the part list takes them from 0, so group 3 reads list group
// 2. Group 0 or below, or a group the list lacks, yields the shared empty vector.
const std::vector<PartHandle>& GroupMembers(const CPartList& list, int group) {
  if (group < 1) return kNoParts;
  const std::vector<PartHandle>* members = list.GetGroupMembers(static_cast<unsigned>(group - 1));
  return members ? *members : kNoParts;
}

}  // namespace

CStaticPart::CStaticPart(wxWindow* parent, const CLibraryContext& library)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "PartGrid"),
      m_library(library) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CStaticPart::OnPaint, this);
  Bind(wxEVT_SIZE, &CStaticPart::OnSize, this);
  Bind(wxEVT_MOTION, &CStaticPart::OnMotion, this);
  Bind(wxEVT_ENTER_WINDOW, &CStaticPart::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &CStaticPart::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CStaticPart::OnLeftDown, this);
  Bind(wxEVT_RIGHT_UP, &CStaticPart::OnRightUp, this);
  // GTK asks for a context menu on the right button's press; the grid keeps that click for its
  // size switch, so the request must not climb to the frame's bar menu.
  Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CStaticPart::OnCaptureLost, this);
}

void CStaticPart::SetGroup(int group, int first) {
  m_group = group;
  m_first = first;
  // Compared with what the last paint drew, not with the previous stored values, so a change that
  // was stored but never painted still reloads here.
  if (group != m_paintedGroup || first != m_paintedFirst) {
    LoadCells();
    wxWindow::Refresh(false);
    // Paints at once, so m_paintedGroup and m_paintedFirst are current before the next SetGroup
    // compares with them.
    Update();
  }
}

void CStaticPart::Refresh() {
  const wxSize size = GetClientSize();
  m_grid.Layout(size.x, size.y);
  LoadCells();
  wxWindow::Refresh(false);
}

void CStaticPart::ForgetPictures() {
  m_thumbnails.clear();
  m_recent.clear();
}

void CStaticPart::ForgetDocumentPictures() {
  // m_recent holds each cached key exactly once, so walking it reaches every kept picture; the map
  // entry goes by key before the list node.
  for (auto it = m_recent.begin(); it != m_recent.end();) {
    if (CPartList::GetCategory(it->first) == kDocumentModels) {
      m_thumbnails.erase(*it);
      it = m_recent.erase(it);
    } else {
      ++it;
    }
  }
}

void CStaticPart::Clear() {
  ForgetPictures();
  m_group = m_first = 0;
  m_paintedGroup = m_paintedFirst = -1;
  m_shown.clear();
  SetHovered(-1);
  wxWindow::Refresh(false);
}

void CStaticPart::LoadCells() {
  m_shown = CPartGridState::ShownParts(GroupMembers(m_library.partList, m_group), m_first, m_grid.GetCellCount());
  // The new layout may show fewer cells, and a hovered index past them would name no part.
  if (m_hovered >= static_cast<int>(m_shown.size())) SetHovered(-1);
}

const CStaticPart::Thumbnail& CStaticPart::ThumbnailOf(PartHandle handle) {
  const int size = CPartGridState::CellSize();
  const Key key(handle, size);
  auto found = m_thumbnails.find(key);
  if (found != m_thumbnails.end()) {
    // On a hit, splice moves the key to the front without invalidating the iterator stored in the
    // map entry.
    m_recent.splice(m_recent.begin(), m_recent, found->second.second);
    return found->second.first;
  }
  Thumbnail thumbnail;
  // Counted on every miss, whatever the outcome.
  ++m_renders;
  switch (RenderPartThumbnail(m_library.fileCache, handle, size, m_renderer)) {
    case ThumbnailResult::Drawn: thumbnail.bitmap = DibToBitmap(m_renderer.GetImage()); break;
    // A part that fails keeps an invalid bitmap in the cache, so it is not rendered again until
    // the pictures are forgotten.
    case ThumbnailResult::NotFound: break;
    case ThumbnailResult::NoMemory:
      theTracer.Printf("ERROR: No memory for the thumbnail of %s.\n", m_library.partList.GetFileName(handle));
      break;
  }
  m_recent.push_front(key);
  auto& entry = m_thumbnails[key] = {thumbnail, m_recent.begin()};
  // The new key sits at the front, so only older entries are dropped: the 2001st picture evicts
  // the least recently used one. Erasing other map nodes leaves the returned reference valid.
  while (m_thumbnails.size() > kKeptThumbnails) {
    m_thumbnails.erase(m_recent.back());
    m_recent.pop_back();
  }
  return entry.first;
}

void CStaticPart::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const auto& cells = m_grid.Cells();
  // Bounded by both sizes, since m_shown and the grid's cells can differ in length; null handles
  // leave a white cell.
  for (size_t i = 0; i < m_shown.size() && i < cells.size(); ++i) {
    if (!m_shown[i]) continue;
    const PartCell& cell = cells[i];
    const Thumbnail& thumbnail = ThumbnailOf(m_shown[i]);
    if (thumbnail.bitmap.IsOk()) {
      dc.DrawBitmap(thumbnail.bitmap, cell.x, cell.y);
    } else {
      dc.SetPen(wxPen(*wxRED, 3));
      // Corner-to-corner diagonals: for a 64-pixel cell at (x, y), one line runs from (x, y) to
      // (x+63, y+63).
      dc.DrawLine(cell.x, cell.y, cell.x + cell.size - 1, cell.y + cell.size - 1);
      dc.DrawLine(cell.x, cell.y + cell.size - 1, cell.x + cell.size - 1, cell.y);
    }
  }
  m_paintedGroup = m_group;
  m_paintedFirst = m_first;
}

void CStaticPart::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // Layout reports whether the cell arrangement changed; only then do the shown parts need
  // reloading.
  if (m_grid.Layout(size.x, size.y)) LoadCells();
  wxWindow::Refresh(false);
  event.Skip();
}

void CStaticPart::SetHovered(int cell) {
  // The same part again: its name once more only when another window wrote over it meanwhile.
  if (cell == m_hovered && (cell < 0 || GetStatusLineText(this) == m_hoverText)) return;
  m_hovered = cell;
  if (cell < 0 || static_cast<size_t>(cell) >= m_shown.size()) {
    // Only the grid's own text goes: a pane the pointer went on to may have written its own.
    if (!m_hoverText.empty() && GetStatusLineText(this) == m_hoverText) SetStatusLineText(this, wxString());
    m_hoverText.clear();
    return;
  }
  const PartHandle handle = m_shown[static_cast<size_t>(cell)];
  // The status text reads "filename / description".
  m_hoverText = wxString::FromUTF8(std::string(m_library.partList.GetFileName(handle)) + " / " +
                                   m_library.partList.GetDescription(handle));
  SetStatusLineText(this, m_hoverText);
}

int CStaticPart::PartCellAt(const wxPoint& p) const {
  const int cell = m_grid.CellAt(p.x, p.y);
  const bool holdsPart = cell >= 0 && static_cast<size_t>(cell) < m_shown.size() && m_shown[static_cast<size_t>(cell)];
  return holdsPart ? cell : -1;
}

void CStaticPart::OnMotion(wxMouseEvent& event) {
  SetHovered(PartCellAt(event.GetPosition()));
  m_pointerRest.Moved();
  event.Skip();
}

void CStaticPart::OnEnter(wxMouseEvent& event) {
  // The pointer may jump onto a part with no motion here yet: its name shows at once.
  SetHovered(PartCellAt(event.GetPosition()));
  m_pointerRest.Moved();
  event.Skip();
}

void CStaticPart::OnLeave(wxMouseEvent& event) {
  SetHovered(-1);
  event.Skip();
}

void CStaticPart::OnCaptureLost(wxMouseCaptureLostEvent&) { SetHovered(-1); }

void CStaticPart::OnLeftDown(wxMouseEvent& event) {
  const int cell = m_grid.CellAt(event.GetX(), event.GetY());
  if (cell < 0 || static_cast<size_t>(cell) >= m_shown.size() || !m_shown[static_cast<size_t>(cell)]) {
    // Not a part: the press goes on to other handlers.
    event.Skip();
    return;
  }
  CPartDragObject data(PartDragData{static_cast<uint32_t>(PartDragKind::Part), m_shown[static_cast<size_t>(cell)]});
  // The panes draw the part's outline under the pointer while it is dragged.
  NotePartDrag(data.GetData());
  wxDropSource source(data, this);
  source.DoDragDrop(wxDrag_CopyOnly);
  NotePartDrag({});
}

void CStaticPart::OnRightUp(wxMouseEvent&) {
  const wxSize size = GetClientSize();
  // Small to large only when large cells fit the window; large to small is always allowed.
  if (CPartGridState::IsSmall() && !CPartGridState::CanSwitchToLarge(size.x, size.y)) return;
  CPartGridState::SetSmall(!CPartGridState::IsSmall());
  Refresh();
  // Runs after Refresh, so the handler sees the new cell count.
  if (m_onSizeSwitched) m_onSizeSwitched();
}
