/*
 * Lays out, paints and edits the rotation profile as a grid of radius columns by height rows taken
 * from the model. ComputeRotEditLayout fits that grid, at fixed cell proportions, into the client
 * area left of a 10-pixel axis strip at the right edge. Draw and OnMouse each rebuild the same
 * layout from the same arguments, so a click lands on the cell that was painted under it. OnMouse
 * writes into the shared model, repaints, and posts a command event with the window's id to the
 * parent.
 */
#include "dialogs/RotModEdit.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>

#include "config/ColorTable.h"

// f is the smaller of the two scale ratios, so the whole grid fits while keeping its proportions.
// Example: client 310 x 240, radius 5, rows 10, units 20 and 24: height ratio 240 / 240 = 1, width
// ratio 300 / 100 = 3, so f = 1, giving width 100, height 240, left 200, top 0.
RotEditLayout ComputeRotEditLayout(int clientWidth, int clientHeight, int radius, int rows, int columnUnit, int rowUnit) {
  RotEditLayout l;
  // Without this guard the ratios below would divide by zero; the returned layout keeps all four
  // fields at zero.
  if (radius <= 0 || rows <= 0 || clientWidth <= 10 || clientHeight <= 0) return l;
  const double f = std::min(static_cast<double>(clientHeight) / (rows * rowUnit),
                            static_cast<double>(clientWidth - 10) / (radius * columnUnit));
  l.width = static_cast<int>(radius * columnUnit * f);
  l.height = static_cast<int>(rows * rowUnit * f);
  // Right-aligned so the grid touches the axis strip drawn in the last 10 pixels.
  l.left = clientWidth - 10 - l.width;
  l.top = (clientHeight - l.height) / 2;
  return l;
}

bool RotEditLayout::CellAt(int x, int y, int radius, int rows, int& column, int& row) const {
  // A cell spans from just after one grid line up to (not including) the next one.
  column = -1;
  for (int j = 0; j < radius && column < 0; ++j)
    if (x >= ColumnLeft(j, radius) && x < ColumnLeft(j + 1, radius) - 1) column = j;
  row = -1;
  for (int i = 0; i < rows && row < 0; ++i)
    if (y >= RowTop(i, rows) && y < RowTop(i + 1, rows) - 1) row = i;
  // On a miss the missing index stays at -1.
  return column >= 0 && row >= 0;
}

CRotModEdit::CRotModEdit(wxWindow* parent, int id, CRotationModel& model, const ColorEntry* colors)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(300, 320)), m_model(model), m_colors(colors) {
  // wxAutoBufferedPaintDC in OnPaint needs this style, and it keeps the system from erasing the
  // window before each paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CRotModEdit::OnPaint, this);
  // Single and double clicks of both buttons all reach OnMouse, which tells them apart.
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK})
    Bind(type, &CRotModEdit::OnMouse, this);
}

namespace {
// A cell in a colour's two pixels: one solid colour when they are the same, else a checkerboard
// with the main pixel where x + y is odd, leaving out the pixels that are fully clear.
void PaintCell(wxDC& dc, const wxRect& cell, const ColorRGBA& main, const ColorRGBA& second) {
  // Nothing is drawn for an empty rectangle, which a very small layout can produce.
  if (cell.width <= 0 || cell.height <= 0) return;
  if (main == second) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(main.red, main.green, main.blue)));
    dc.DrawRectangle(cell);
    return;
  }
  // Two different pixels need a per-pixel image, because a brush cannot mix them with
  // transparency.
  wxImage image(cell.width, cell.height);
  image.InitAlpha();
  for (int v = 0; v < cell.height; ++v)
    for (int u = 0; u < cell.width; ++u) {
      // The parity uses window coordinates, not cell-relative ones, so the checkerboard runs on
      // unbroken across neighbouring cells.
      const ColorRGBA& p = ((cell.x + u + cell.y + v) & 1) ? main : second;
      image.SetRGB(u, v, p.red, p.green, p.blue);
      // Alpha is only on or off: any pixel that is not fully clear is drawn opaque.
      image.SetAlpha(u, v, p.alpha == 0 ? 0 : 255);
    }
  dc.DrawBitmap(wxBitmap(image), cell.x, cell.y, true);
}
}  // namespace

void CRotModEdit::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

// Paints in layers: black background, axis strip, hatch under the grid, cells, then grid lines on
// top so they stay visible.
void CRotModEdit::Draw(wxDC& dc) {
  const wxSize size = GetClientSize();
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  // One grey level for each of the 8 one-pixel columns starting 10 pixels from the right edge. The
  // last two pixels stay black.
  const unsigned char axis[8] = {180, 180, 180, 255, 180, 180, 100, 100};
  for (int k = 0; k < 8; ++k) {
    dc.SetPen(wxPen(wxColour(axis[k], axis[k], axis[k])));
    dc.DrawLine(size.x - 10 + k, 0, size.x - 10 + k, size.y);
  }
  const int radius = m_model.GetRadius(), rows = m_model.GetHeight();
  // Must match the call in OnMouse exactly, or clicks would map to the wrong cells.
  const RotEditLayout l = ComputeRotEditLayout(size.x, size.y, radius, rows, 20, m_rowUnit);
  if (m_grid) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(200, 200, 200), wxBRUSHSTYLE_CROSSDIAG_HATCH));
    dc.DrawRectangle(l.left, l.top, l.width, l.height);
  }
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < radius; ++j) {
      const int c = m_model.GetCell(j, i);
      // A negative cell is empty and shows the hatch. Without a colour table no cell is painted.
      if (c < 0 || !m_colors) continue;
      ColorRGBA main{}, second{};
      GetColorRGBA(m_colors, static_cast<uint32_t>(c), main, second);
      const int x0 = l.ColumnLeft(j, radius), y0 = l.RowTop(i, rows);
      // x0 is one past grid line j and x1 is grid line j + 1, so the cell covers exactly the
      // pixels CellAt maps to it (201 to 219 in the example above).
      const int x1 = l.left + ((j + 1) * (l.width - 1) + radius / 2) / radius;
      const int y1 = l.top + ((i + 1) * (l.height - 1) + rows / 2) / rows;
      PaintCell(dc, wxRect(x0, y0, x1 - x0, y1 - y0), main, second);
    }
  if (m_grid) {
    dc.SetPen(wxPen(wxColour(0, 255, 0)));
    for (int i = 0; i <= rows; ++i) {
      // The same rounding as RowTop without the +1. For i = rows the line lands on top + height -
      // 1, inside the drawing.
      const int y = l.top + (i * (l.height - 1) + rows / 2) / rows;
      dc.DrawLine(l.left, y, l.left + l.width, y);
    }
    for (int j = 0; j <= radius; ++j) {
      const int x = l.left + (j * (l.width - 1) + radius / 2) / radius;
      dc.DrawLine(x, l.top, x, l.top + l.height);
    }
  }
}

void CRotModEdit::OnMouse(wxMouseEvent& event) {
  const wxSize size = GetClientSize();
  const int radius = m_model.GetRadius(), rows = m_model.GetHeight();
  const RotEditLayout l = ComputeRotEditLayout(size.x, size.y, radius, rows, 20, m_rowUnit);
  int column = 0, row = 0;
  // A click on a grid line or outside the grid only rings the bell. The model is not touched and
  // no event is posted.
  if (!l.CellAt(event.GetX(), event.GetY(), radius, rows, column, row)) {
    wxBell();
    return;
  }
  const bool paint = event.LeftDown() || event.LeftDClick();
  // A double click fills or clears from the clicked column through column radius - 1, towards the
  // axis.
  const bool wholeRow = event.LeftDClick() || event.RightDClick();
  for (int j = column; j < (wholeRow ? radius : column + 1); ++j)
    m_model.SetCell(j, row, paint ? m_color : CRotationModel::kEmpty);
  Refresh();
  // The event is queued, not handled at once, and is posted even when the cell already held that
  // value. The parent dialog binds this id to enable Preview.
  wxCommandEvent changed(wxEVT_BUTTON, GetId());
  changed.SetEventObject(this);
  wxPostEvent(GetParent(), changed);
}
