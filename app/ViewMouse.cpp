/*
 * Turns the mouse events of one pane into view changes and selection edits on the pane's
 * CQuorvelViewState and its document. ButtonDown decides what a press starts from the edit mode,
 * the mouse mode, the keys and the view direction, and stores the press point, offset, zoom and
 * matrix. Motion measures from those values to pan, zoom, turn, move the selection handles or
 * stretch the rubber band. ButtonUp ends the drag and applies it; CaptureLost ends it without
 * touching the model. The part-drop calls keep a pixel outline and place it at a grid-snapped
 * model point.
 */
#include "app/ViewMouse.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/QuorvelViewState.h"
#include "config/PartList.h"
#include "config/Settings.h"
#include "config/Tracer.h"
#include "document/QuorvelDoc.h"
#include "document/UpdateHints.h"
#include "model/ElementEnvironment.h"
#include "model/QvElement.h"
#include "model/QvFile.h"
#include "model/QvLinePart.h"
#include "render/C3DStub.h"
#include "render/Matrix4DStack.h"

namespace {
int Round(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -1.0e8, 1.0e8)));
}

// The timed geometric hit test, as the log has always shown it.
template <typename F>
void Timed(F&& pick) {
  const auto start = std::chrono::steady_clock::now();
  pick();
  // steady_clock keeps the span free of wall-clock changes, and duration<double> expresses it in
  // seconds; results leave the pick through the lambda's captures.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  theTracer.Printf("HitTest completed in %g seconds\n", took.count());
}

// The pick buffer counts only when the renderer exists, has it switched on and holds one;
// otherwise callers fall back to the model's geometric Pick.
bool PickBufferReady(const C3DStub* renderer) {
  return renderer && renderer->IsPickBufferOn() && renderer->HasPickBuffer();
}
}  // namespace

CViewMouse::CViewMouse(CQuorvelViewState& view) : m_view(view) {}

// Rows and columns 0..2 take the view matrix times the renderer's X scale, and column 3 takes the
// renderer's offset. The stack is cleared first so it holds only this matrix; a non-zero Push
// result counts as success.
bool CViewMouse::MakePickStack(CMatrix4DStack& stack) const {
  const C3DStub* r = m_view.GetRenderer();
  if (!r || !r->IsInitialised()) return false;
  const CMatrix3& v = m_view.GetViewMatrix();
  const double s = r->GetScaleX();
  CMatrix4D m = CMatrix4D::Identity();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) m.m[row][col] = v(row, col) * s;
  m.m[0][3] = r->GetOffsetX();
  m.m[1][3] = r->GetOffsetY();
  stack.Clear();
  return stack.Push(m) != 0;
}

// Divides the pixel vector by the scale, then applies the inverse view matrix, or its transpose
// when Invert fails. A missing renderer or a zero scale uses 1. E.g. scale 2 with an identity
// view: (10, -4) gives (5, -2, 0).
CVector3 CViewMouse::ScreenToModel(int dx, int dy) const {
  const C3DStub* r = m_view.GetRenderer();
  const double s = r && r->IsInitialised() && r->GetScaleX() != 0 ? r->GetScaleX() : 1.0;
  CMatrix3 inverse;
  if (!m_view.GetViewMatrix().Invert(inverse)) inverse = m_view.GetViewMatrix().Transposed();
  CVector3 v = inverse * CVector3(dx / s, dy / s, 0);
  // Tidy the noise of the inversion: the pane's own axes give exact zeros.
  auto clean = [](double a) { return std::fabs(a) < 1e-9 ? 0.0 : a; };
  return {clean(v.x), clean(v.y), clean(v.z)};
}

// Rotates by the view matrix, scales and rounds, dropping z and ignoring the renderer offset.
// Unlike ScreenToModel, a zero scale is used as it is, giving (0, 0).
void CViewMouse::ModelToScreen(const CVector3& v, int& dx, int& dy) const {
  const C3DStub* r = m_view.GetRenderer();
  const double s = r && r->IsInitialised() ? r->GetScaleX() : 1.0;
  const CVector3 p = m_view.GetViewMatrix() * v;
  dx = Round(p.x * s);
  dy = Round(p.y * s);
}

// A zero vector comes back without a document or active model; otherwise the model snaps the
// vector to its selection grid, so a short drag can snap to zero.
CVector3 CViewMouse::SnappedDragVector(int dx, int dy) const {
  CQuorvelDoc* doc = m_view.GetDocument();
  const CQvFile* model = doc ? doc->GetActiveModel() : nullptr;
  if (!model) return {};
  return model->SnapToSelectionGrid(ScreenToModel(dx, dy));
}

void CViewMouse::RebuildCursor() {
  m_cursor.Build(m_view.GetDocument(), m_view.GetRenderer(), m_view.GetViewMatrix());
}

// During a moved selection drag the cursor keeps the handles that MoveHandles shifted; a rebuild
// would put them back on the unmoved selection.
const CSelectionCursor& CViewMouse::GetCursor() {
  if (!IsDraggingSelection()) RebuildCursor();
  return m_cursor;
}

// Orders the corners whichever way the pointer went; e.g. start (50, 40) and end (10, 60) give
// left 10, top 40, right 50, bottom 60.
bool CViewMouse::GetRubberBand(int& left, int& top, int& right, int& bottom) const {
  if (!m_rubberBand) return false;
  left = std::min(m_startX, m_endX), right = std::max(m_startX, m_endX);
  top = std::min(m_startY, m_endY), bottom = std::max(m_startY, m_endY);
  return true;
}

// Stores what Motion and ButtonUp measure from: the press point and the view's offset, zoom and
// matrix at the press.
void CViewMouse::StartViewDrag(const MouseInput& in, int mode) {
  m_startX = m_endX = in.x;
  m_startY = m_endY = in.y;
  m_startOffset[0] = m_view.GetOffsetX();
  m_startOffset[1] = m_view.GetOffsetY();
  m_startZoom = m_view.GetZoom();
  m_startMatrix = m_view.GetViewMatrix();
  m_view.SetMouseMode(mode);
  m_view.SetDragging(true);
}

// Each branch returns as soon as it knows what the press starts, in this order of priority: view
// mode, a tool mouse mode, Shift or the middle button, a turnable direction, then handles and
// selection. m_handle is reset first so that a press starting nothing keeps no handle from an
// earlier drag.
MouseReply CViewMouse::ButtonDown(const MouseInput& in) {
  MouseReply reply;
  CQuorvelDoc* doc = m_view.GetDocument();
  if (!doc || !m_view.GetRenderer() || !m_view.IsInitialised()) return reply;
  m_handle = CSelectionCursor::kNone;
  const int direction = m_view.GetDirection();
  if (!m_view.IsEditMode()) {
    // With the 3-D view setting on, directions from kDir3D upward never step: kDir3D turns and any
    // other does nothing. Otherwise a click advances one step and beeps when NextStep returns
    // false.
    if (direction >= kDir3D && theSettings.ThreeDVA) {
      if (direction != kDir3D) return reply;
      StartViewDrag(in, kTurn);
      reply.capture = reply.picture = true;
      return reply;
    }
    reply.picture = true;
    if (!doc->NextStep()) reply.beep = true;
    return reply;
  }
  const int mode = m_view.GetMouseMode();
  // Modes 1-3 are the document's pan, rotate and zoom tools. For a zoom with Shift or a selection,
  // the zoom point moves to the pane's middle before the drag. That point is the press point with
  // Shift or without a shown cursor, else the cursor centre. m_startOffset takes the new offset so
  // the drag starts from it.
  if (mode == 1 || mode == 2 || mode == 3) {
    StartViewDrag(in, mode);
    if (mode == 3 && (in.shift || doc->CountSelectedDrawables() > 0)) {
      RebuildCursor();
      const int px = in.shift || !m_cursor.IsShown() ? in.x : m_cursor.GetCenterX();
      const int py = in.shift || !m_cursor.IsShown() ? in.y : m_cursor.GetCenterY();
      // E.g. offset 0, width 800, press x 500: ox = 0 + 400 - 500 = -100, moving the point 100
      // pixels left to the middle; at zoom 2 the centre becomes 100 / 2 = 50.
      const int ox = m_view.GetOffsetX() + m_view.GetWidth() / 2 - px;
      const int oy = m_view.GetOffsetY() + m_view.GetHeight() / 2 - py;
      m_view.SetOffset(ox, oy);
      const double z = m_view.GetZoom() > 0 ? m_view.GetZoom() : 1.0;
      m_view.SetCentre(static_cast<int>(-ox / z), static_cast<int>(-oy / z));
      m_startOffset[0] = ox, m_startOffset[1] = oy;
      m_view.RequestReRender();
      m_view.Render();
      reply.picture = true;
    }
    reply.capture = true;
    return reply;
  }
  // Shift without the first extra button, or the middle button, pans; with Ctrl it zooms instead,
  // after bringing a shown selection to the middle.
  if ((in.shift && !in.aux1) || in.middle) {
    StartViewDrag(in, in.ctrl ? kZoom : kPan);
    if (in.ctrl) {
      RebuildCursor();
      if (m_cursor.IsShown()) {
        // The selection comes to the middle of the pane, and the zoom keeps it there.
        const int ox = m_view.GetOffsetX() - (m_cursor.GetCenterX() - m_view.GetWidth() / 2);
        const int oy = m_view.GetOffsetY() - (m_cursor.GetCenterY() - m_view.GetHeight() / 2);
        m_view.SetOffset(ox, oy);
        const double z = m_view.GetZoom() > 0 ? m_view.GetZoom() : 1.0;
        m_view.SetCentre(static_cast<int>(-ox / z), static_cast<int>(-oy / z));
      }
    }
    m_view.RequestReRender();
    m_view.Render();
    reply.capture = reply.picture = true;
    return reply;
  }
  // In edit mode with the select tool, a plain press turns the view in the 3-D and custom
  // directions, so a click selects only in the fixed directions.
  if (direction == kDir3D || direction == kDirCustom) {
    StartViewDrag(in, kTurn);
    m_view.RequestReRender();
    m_view.Render();
    reply.capture = reply.picture = true;
    return reply;
  }
  // A press on a shown handle skips selecting. Elsewhere SelectAt runs; if it began a rubber band
  // or left no cursor there is nothing to drag, else the press may land on the new selection's
  // handle and drag it at once.
  RebuildCursor();
  const bool onHandle = m_cursor.IsShown() && m_cursor.HitTest(in.x, in.y) != CSelectionCursor::kNone;
  if (!onHandle) {
    reply = SelectAt(in);
    if (m_rubberBand || !m_cursor.IsShown()) return reply;
  }
  m_handle = m_cursor.HitTest(in.x, in.y);
  if (m_handle == CSelectionCursor::kNone) return reply;
  CQvFile* model = doc->GetActiveModel();
  // A rotation point the model reports as not movable beeps and starts no drag.
  if (m_handle == CSelectionCursor::kRotationPoint && model && !model->IsRotationPointMovable()) {
    reply.beep = true;
    return reply;
  }
  m_startX = m_endX = in.x;
  m_startY = m_endY = in.y;
  // The drag is armed, but m_moved stays false until the pointer passes kDragThreshold, so
  // IsDraggingSelection is false and a mere click stays a click.
  m_selectionDrag = true;
  m_moved = false;
  m_pressOnHandle = onHandle;
  m_view.SetDragging(true);
  reply.capture = true;
  return reply;
}

// The document is used without a check; each caller has already confirmed it exists.
MouseReply CViewMouse::SelectAt(const MouseInput& in) {
  MouseReply reply;
  CQuorvelDoc* doc = m_view.GetDocument();
  CQvFile* model = doc->GetActiveModel();
  C3DStub* renderer = m_view.GetRenderer();
  if (!model) return reply;
  reply.picture = true;
  // With screen selection on and a ready pick buffer, the id under the pointer names the element
  // and a miss starts a rubber band. Otherwise the geometric pick tests the single pixel as a
  // rectangle and BuildSelection(2, 0) follows.
  if (theSettings.ScreenSelection && PickBufferReady(renderer)) {
    const int32_t index = doc->FindElementIndex(renderer->GetPickId(in.x, in.y));
    if (index < 0) return StartRubberBand(in);
    doc->SelectElement(index, 1, SelectKeys{in.ctrl, in.tab});
  } else {
    CMatrix4DStack stack;
    if (!MakePickStack(stack)) return reply;
    double depth = 0;
    int hit = 0;
    Timed([&] { hit = model->Pick(stack, ScreenRect{in.x, in.y, in.x, in.y}, depth, 1, in.ctrl ? 1 : 0); });
    doc->BuildSelection(2, 0);
    // A pane that draws no pick ids (wireframe, boxes) still lets a press on empty space draw a
    // rubber band; with screen selection switched off a click on nothing only clears.
    if (!hit && theSettings.ScreenSelection) return StartRubberBand(in);
  }
  // The cursor is rebuilt from the new selection so that ButtonDown's handle test and GetCursor
  // see it.
  RebuildCursor();
  return reply;
}

// GetRubberBand reports the box from here until ButtonUp or CaptureLost clears m_rubberBand.
MouseReply CViewMouse::StartRubberBand(const MouseInput& in) {
  MouseReply reply;
  m_startX = m_endX = in.x;
  m_startY = m_endY = in.y;
  m_view.SetMouseMode(kRubberBand);
  m_view.SetDragging(true);
  m_rubberBand = true;
  reply.capture = reply.picture = true;
  return reply;
}

// The rotation is measured from the press, not from the last motion, so the turn never drifts. The
// first Euler angle is (y - startY) * 180 / h and the second is (startX - x) * 180 / w; e.g. a
// 400-pixel-high pane with the pointer 100 below the press gives 45. Width and height are at least
// 1, avoiding division by zero.
void CViewMouse::Turn(const MouseInput& in) {
  const int w = std::max(1, m_view.GetWidth()), h = std::max(1, m_view.GetHeight());
  CMatrix3 r;
  r.SetEuler((in.y - m_startY) * 180.0 / h, (m_startX - in.x) * 180.0 / w, 0);
  const CMatrix3 turned = r * m_startMatrix;
  m_view.SetViewMatrix(turned);
  m_view.RequestReRender();
  m_view.Render();
}

// Zoom doubles for every 100 pixels the pointer moves down from the press and halves for every 100
// up; e.g. start 1.0 and 50 pixels down give 2^0.5 ≈ 1.41, kept between kMinZoom and kMaxDragZoom.
void CViewMouse::ZoomDrag(const MouseInput& in) {
  const double dy = in.y - m_startY;
  double zoom = m_startZoom * std::pow(2.0, dy / 100.0);
  zoom = std::clamp(zoom, CQuorvelViewState::kMinZoom, kMaxDragZoom);
  m_view.SetZoom(zoom);
}

MouseReply CViewMouse::Motion(const MouseInput& in) {
  MouseReply reply;
  if (!m_view.IsInitialised()) return reply;
  const int mode = m_view.GetMouseMode();
  if (m_view.IsDragging()) {
    m_endX = in.x, m_endY = in.y;
    // Past the threshold, the handles move to where ButtonUp will put the selection: the rotation
    // point by its unsnapped model vector, everything else by the grid-snapped one.
    if (m_selectionDrag) {
      if (!m_moved && std::abs(in.x - m_startX) < kDragThreshold &&
          std::abs(in.y - m_startY) < kDragThreshold)
        return reply;
      m_moved = true;
      int dx = 0, dy = 0;
      if (m_handle == CSelectionCursor::kRotationPoint) {
        ModelToScreen(ScreenToModel(in.x - m_startX, in.y - m_startY), dx, dy);
        m_cursor.MoveHandles(dx, dy, CSelectionCursor::kRotationPoint);
      } else {
        ModelToScreen(SnappedDragVector(in.x - m_startX, in.y - m_startY), dx, dy);
        // Only the vertex handle of a single line primitive moves alone; kNone moves all the
        // handles together.
        m_cursor.MoveHandles(dx, dy, VertexHandle() >= 0 ? m_handle : CSelectionCursor::kNone);
      }
      reply.picture = true;
    } else if (mode == 1 || mode == kPan) {
      m_view.SetOffset(m_startOffset[0] + in.x - m_startX, m_startOffset[1] + in.y - m_startY);
      m_view.RequestReRender();
      m_view.Render();
      reply.picture = true;
    } else if (mode == 3 || mode == kZoom) {
      ZoomDrag(in);
      reply.picture = true;
    } else if (mode == kTurn) {
      Turn(in);
      reply.picture = true;
    } else if (mode == kRubberBand) {
      reply.picture = true;
    }
    // A drag in the rotate tool mode (2) gives no status text.
    if (mode == 2) return reply;
  }
  // Outside a mode-2 drag, the status line shows the model coordinates under the pointer in edit
  // mode and the step text in view mode.
  if (m_view.IsEditMode()) {
    reply.hasStatus = true;
    reply.status = m_view.CoordinateText(in.x, in.y);
  } else {
    reply.hasStatus = true;
    reply.status = m_view.StepText();
  }
  return reply;
}

// Release is asked for even without a drag. Selection drags and rubber bands finish in their own
// methods. Other drags set the final pan offset and centre, re-centre after a turn in edit mode,
// and fall back from the held-button modes to 0 while tool modes 1-3 stay.
MouseReply CViewMouse::ButtonUp(const MouseInput& in) {
  MouseReply reply;
  reply.release = true;
  if (!m_view.IsDragging()) return reply;
  m_endX = in.x, m_endY = in.y;
  const int mode = m_view.GetMouseMode();
  if (m_selectionDrag) return FinishSelectionDrag(in);
  if (mode == kRubberBand) return FinishRubberBand(in);
  m_view.SetDragging(false);
  reply.picture = true;
  if (mode == 1 || mode == kPan) {
    const int ox = m_startOffset[0] + in.x - m_startX, oy = m_startOffset[1] + in.y - m_startY;
    m_view.SetOffset(ox, oy);
    const double z = m_view.GetZoom() > 0 ? m_view.GetZoom() : 1.0;
    m_view.SetCentre(static_cast<int>(-ox / z), static_cast<int>(-oy / z));
  } else if (mode == kTurn && m_view.IsEditMode()) {
    m_view.CenterView();
  }
  if (mode >= kTurn) m_view.SetMouseMode(0);
  // Mode 2 finishes without a re-render.
  if (mode != 2) {
    m_view.RequestReRender();
    m_view.Render();
  }
  return reply;
}

int CViewMouse::VertexHandle() const {
  // Element boxes of a selection of several elements move the whole selection like the box
  // round it: only the vertex handles of one line primitive move on their own.
  if (!m_cursor.IsVertexMode() || m_handle < 1) return -1;
  const int vertices =
      static_cast<int>(m_cursor.GetHandles().size()) - 1 - (m_cursor.HasRotationHandle() ? 1 : 0);
  return m_handle <= vertices ? m_handle - 1 : -1;
}

// The drag state is cleared first, so every return leaves the view not dragging.
MouseReply CViewMouse::FinishSelectionDrag(const MouseInput& in) {
  MouseReply reply;
  reply.release = reply.picture = true;
  m_selectionDrag = false;
  m_view.SetDragging(false);
  const bool moved = m_moved;
  m_moved = false;
  CQuorvelDoc* doc = m_view.GetDocument();
  CQvFile* model = doc ? doc->GetActiveModel() : nullptr;
  if (!model) return reply;
  if (!moved) {
    // A click on a handle without moving selects what lies under it, as any click does.
    if (m_pressOnHandle) {
      MouseReply select = SelectAt(in);
      if (m_rubberBand) {
        m_rubberBand = false;
        m_view.SetDragging(false);
        m_view.SetMouseMode(doc->GetEditSubMode());
      }
      reply.beep = select.beep;
    }
    return reply;
  }
  // The move is recomputed from the press and release points, not from the handles shown during
  // Motion. A zero vector changes nothing and sets no modified flag.
  const int dx = in.x - m_startX, dy = in.y - m_startY;
  if (m_handle == CSelectionCursor::kRotationPoint) {
    const CVector3 v = ScreenToModel(dx, dy);
    if (v.x == 0 && v.y == 0 && v.z == 0) return reply;
    model->MoveRotationPoint(v);
    doc->SetModifiedFlag(1);
    doc->UpdateAllViews(HINT_REPAINT_ONLY);
    return reply;
  }
  const CVector3 v = SnappedDragVector(dx, dy);
  if (v.x == 0 && v.y == 0 && v.z == 0) return reply;
  const int vertex = VertexHandle();
  if (vertex >= 0) {
    // One vertex of the one selected line primitive moves, the others stay; with Ctrl it is the
    // vertex of a copy, as the drag showed.
    auto* line = dynamic_cast<CQvLinePart*>(model->GetSelected(0));
    if (line && line->movable) doc->DragHandle(vertex, v.x, v.y, v.z, in.ctrl ? 1 : 0);
    return reply;
  }
  // Ctrl moves a copy; without Ctrl the move applies only when CountSelected(4) is positive.
  if (in.ctrl) {
    doc->CopyAndMoveSelection(v.x, v.y, v.z);
  } else if (model->CountSelected(4) > 0) {
    model->MoveSelected(v.x, v.y, v.z, kMoveAdd);
    doc->SetModifiedFlag(1);
    doc->UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  }
  return reply;
}

// BuildSelection is called with 0 first (only without Ctrl), then with 1 for each element found,
// then with 2 to finish. A box with no width or height finds nothing. Shift or a missing pick
// buffer uses the geometric pick over the box.
MouseReply CViewMouse::FinishRubberBand(const MouseInput& in) {
  MouseReply reply;
  reply.release = reply.picture = true;
  int left, top, right, bottom;
  GetRubberBand(left, top, right, bottom);
  m_rubberBand = false;
  m_view.SetDragging(false);
  CQuorvelDoc* doc = m_view.GetDocument();
  CQvFile* model = doc ? doc->GetActiveModel() : nullptr;
  C3DStub* renderer = m_view.GetRenderer();
  if (!model || !renderer) return reply;
  if (!in.ctrl) doc->BuildSelection(0, 0);
  if (left < right && top < bottom) {
    if (in.shift || !PickBufferReady(renderer)) {
      CMatrix4DStack stack;
      if (MakePickStack(stack)) {
        double depth = 0;
        Timed([&] { model->Pick(stack, ScreenRect{left, top, right, bottom}, depth, 0, in.ctrl ? 1 : 0); });
      }
    } else {
      const int w = static_cast<int>(renderer->GetWidth()), h = static_cast<int>(renderer->GetHeight());
      int32_t last = -1;
      // The loops clip the box to the renderer's size so GetPickId is never read outside it. last
      // skips only an index repeated right after itself along the scan.
      for (int y = std::max(0, top); y <= std::min(bottom, h - 1); ++y)
        for (int x = std::max(0, left); x <= std::min(right, w - 1); ++x) {
          const int32_t index = doc->FindElementIndex(renderer->GetPickId(x, y));
          if (index < 0 || index == last) continue;
          doc->BuildSelection(1, index);
          last = index;
        }
    }
  }
  doc->BuildSelection(2, 0);
  m_view.SetMouseMode(doc->GetEditSubMode());
  return reply;
}

// Drops every drag flag without touching the model; moved handles are not applied, and the next
// GetCursor rebuilds them. Held-button modes go back to the document's sub-mode, or to 0 without a
// document.
MouseReply CViewMouse::CaptureLost() {
  MouseReply reply;
  reply.hasStatus = true;
  reply.picture = true;
  const int mode = m_view.GetMouseMode();
  const bool wasDragging = m_view.IsDragging();
  m_selectionDrag = false;
  m_moved = false;
  m_rubberBand = false;
  m_view.SetDragging(false);
  if (mode >= kTurn) m_view.SetMouseMode(m_view.GetDocument() ? m_view.GetDocument()->GetEditSubMode() : 0);
  // A pan, zoom or turn stays where it got to, drawn fully again.
  if (wasDragging) {
    m_view.RequestReRender();
    m_view.Render();
  }
  return reply;
}

// --- a dragged-in part ---

CVector3 CViewMouse::DropPoint(int x, int y) const {
  // Clamps the point into the pane and turns its distance from the renderer offset into a model
  // vector. It then snaps that vector in the frame of the new part's matrix: into the frame, snap,
  // back out. The renderer is used without a check; it was checked at PartDragEnter or PartDrop.
  const C3DStub* r = m_view.GetRenderer();
  const int w = m_view.GetWidth(), h = m_view.GetHeight();
  x = std::clamp(x, 0, std::max(0, w - 1));
  y = std::clamp(y, 0, std::max(0, h - 1));
  const CVector3 p = ScreenToModel(Round(x - r->GetOffsetX()), Round(y - r->GetOffsetY()));
  CMatrix3 inverse;
  // A singular part matrix skips snapping and returns the unsnapped point.
  if (!m_dropMatrix.Invert(inverse)) {
    theTracer.Printf("DrawAddedPart: Didn't get an inverse matrix :-(\n");
    return p;
  }
  // Indices 0, 4 and 8, where i % 4 == 0, are the diagonal and must be 1 within 1e-9. A mismatch
  // is only traced, and the snap still runs.
  const CMatrix3 check = m_dropMatrix * inverse;
  for (int i = 0; i < 9; ++i)
    if (std::fabs(check.m[static_cast<size_t>(i)] - (i % 4 == 0 ? 1.0 : 0.0)) > 1e-9) {
      theTracer.Printf("GetNearestGridVector: WARNING (Rot * iRot) != ONE_MATRIX\n");
      break;
    }
  CVector3 local = inverse * p;
  const CVector3 step = GetCurrentGridStep();
  local.Snap(step.x, step.y, step.z);
  return m_dropMatrix * local;
}

// The origin sits at the snapped model point mapped back onto the screen plus the renderer offset,
// so the outline jumps in grid steps.
void CViewMouse::PlaceOutline(int x, int y) {
  const C3DStub* r = m_view.GetRenderer();
  int dx = 0, dy = 0;
  ModelToScreen(DropPoint(x, y), dx, dy);
  m_outlineAt[0] = dx + Round(r->GetOffsetX());
  m_outlineAt[1] = dy + Round(r->GetOffsetY());
}

// Refuses outside edit mode or without a model, an initialised renderer or a known part file,
// leaving no outline. The part is oriented by the model's matrix for new parts. Its extent under
// the scaled view gives the box round its origin, grown by a pixel on each side.
bool CViewMouse::PartDragEnter(uint32_t partHandle, int x, int y) {
  m_outlineValid = false;
  m_dropPart = partHandle;
  CQuorvelDoc* doc = m_view.GetDocument();
  C3DStub* r = m_view.GetRenderer();
  if (!doc || !doc->GetActiveModel() || !r || !r->IsInitialised() || !m_view.IsEditMode()) return false;
  const char* name = doc->Library().partList.GetFileName(partHandle);
  if (!name) return false;
  CQvElement part;
  if (!part.SetFileByName(name)) return false;
  m_dropMatrix = doc->GetActiveModel()->GetMatrixForNewPart();
  part.Rotate(m_dropMatrix, CVector3(), kRotateSetOrientation);
  CMatrix3 scaled = m_view.GetViewMatrix();
  for (double& v : scaled.m) v *= r->GetScaleX();
  ScreenPoint point;
  // The rect starts inverted (left 1 > right 0), so an empty extent stays inverted and becomes a
  // zero box.
  ScreenRect rect{1, 1, 0, 0};
  part.GetScreenExtent(point, rect, scaled);
  if (rect.left > rect.right) rect = {0, 0, 0, 0};
  m_outline[0] = rect.left - 1, m_outline[1] = rect.top - 1;
  m_outline[2] = rect.right + 1, m_outline[3] = rect.bottom + 1;
  m_outlineValid = true;
  PlaceOutline(x, y);
  return true;
}

void CViewMouse::PartDragOver(int x, int y) {
  if (m_outlineValid) PlaceOutline(x, y);
}

void CViewMouse::PartDragLeave() { m_outlineValid = false; }

// The box offsets are added to the origin; e.g. origin (200, 150) and box (-11, -6, 21, 9) give
// 189, 144, 221, 159.
bool CViewMouse::GetDropOutline(int& left, int& top, int& right, int& bottom) const {
  if (!m_outlineValid) return false;
  left = m_outlineAt[0] + m_outline[0], top = m_outlineAt[1] + m_outline[1];
  right = m_outlineAt[0] + m_outline[2], bottom = m_outlineAt[1] + m_outline[3];
  return true;
}

bool CViewMouse::PartDrop(int x, int y) {
  CQuorvelDoc* doc = m_view.GetDocument();
  // The outline is cleared on every path, so a failed drop leaves nothing drawn.
  if (!m_outlineValid || !doc || !m_view.GetRenderer()) {
    m_outlineValid = false;
    return false;
  }
  m_outlineValid = false;
  const CVector3 p = DropPoint(x, y);
  CVector3 axis(0, 0, 1);
  // Top and bottom views use the Y axis, left and right X, and any other direction Z.
  switch (m_view.GetDirection()) {
    case kDirTop:
    case kDirBottom:
      axis.Set(0, 1, 0);
      break;
    case kDirLeft:
    case kDirRight:
      axis.Set(1, 0, 0);
      break;
    default:
      break;
  }
  return doc->AddPartFromList(m_dropPart, -1, p.x, p.y, p.z, 0, axis.x, axis.y, axis.z) != 0;
}
