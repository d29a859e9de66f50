/*
 * Helpers for drawing over a pane's kept frame instead of drawing the whole model again. FrameFits
 * decides whether the frame and its EditBaseRecord still match the model, size, view and element
 * list. The rows to draw again are then gathered as FrameRects: StartWithBakedRect,
 * ExtendRectByElements, MergeRects. If RectWorthRedrawing agrees, RedrawRectOverFrame draws them
 * from the whole model. DrawListed draws chosen elements straight over the frame, and
 * NotePendingRect ties the record to the present element list with a rect still to draw.
 */
#include "document/RenderRoad.h"

#include <algorithm>
#include <cstring>

#include "config/Settings.h"
#include "config/Tracer.h"
#include "model/QvFile.h"
#include "model/QvPart.h"

namespace renderroad {

// Positive sizes drop to a multiple of 4 and anything else becomes 0, so 1023 gives 1020 and 3
// gives 0.
int RoundDown4(int size) { return size > 0 ? size & ~3 : 0; }

CMatrix3 ToMatrix(const double m[9]) {
  CMatrix3 out;
  std::copy(m, m + 9, out.m.begin());
  return out;
}

CMatrix3 Scaled(const CMatrix3& view, double scale) {
  CMatrix3 out = view;
  for (double& v : out.m) v *= scale;
  return out;
}

// The matrices are compared bit for bit, so a 0.0 in one and a -0.0 in the other count as
// different views.
bool SameBytes(const CMatrix3& a, const CMatrix3& b) {
  return std::memcmp(a.m.data(), b.m.data(), sizeof a.m) == 0;
}

// IsBaked passes this to std::includes, which needs both ranges sorted, so an unsorted selection
// is sorted here.
std::vector<int32_t> SortedSelection(const CQvFile& model) {
  std::vector<int32_t> out;
  out.reserve(model.GetSelectedCount());
  for (size_t i = 0; i < model.GetSelectedCount(); ++i)
    out.push_back(model.GetSelectedIndex(static_cast<int32_t>(i)));
  // Select All and range selections come in list order already.
  if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
  return out;
}

// The element pointers in list order identify the list that a frame was drawn from.
std::vector<const CQvPart*> ElementList(const CQvFile& model) {
  std::vector<const CQvPart*> out(model.GetCount());
  for (size_t i = 0; i < out.size(); ++i) out[i] = model.GetAt(i);
  return out;
}

// This is false once any element was added, removed, replaced or moved, even when the count is
// unchanged.
bool SameElements(const CQvFile& model, const std::vector<const CQvPart*>& elements) {
  if (elements.size() != model.GetCount()) return false;
  for (size_t i = 0; i < elements.size(); ++i)
    if (model.GetAt(i) != elements[i]) return false;
  return true;
}

// Clear and BufExchg elements draw nothing, so both drawing and rect measuring skip them.
bool NeverDrawn(const CQvPart& e) {
  return e.GetType() == ElementType::Clear || e.GetType() == ElementType::BufExchg;
}

// Returns 1 when the renderer was reset, or 0 after logging the sizes and shading mode.
int ResetRenderer(C3DStub& renderer, int width, int height) {
  if (renderer.Reset(static_cast<uint32_t>(width), static_cast<uint32_t>(height), theSettings.Shading))
    return 1;
  theTracer.Printf("ERROR: Stub.Reset(%lu, %lu, %lu) failed!\n", static_cast<unsigned long>(width),
                   static_cast<unsigned long>(height), static_cast<unsigned long>(theSettings.Shading));
  return 0;
}

// Each element is drawn with its list index as its pick id. If the placement matrix cannot be
// pushed, nothing is drawn, and a matrix that was pushed is popped only after every band finished.
void DrawListed(CQvFile& model, C3DStub& renderer, const CMatrix3& matrix,
                const std::vector<int32_t>& indices) {
  renderer.SetColorTable(model.GetColorTable().GetEntries());
  renderer.SetExtraColors(model.GetColorTable().GetExtraColors());
  CMatrix4DStack& stack = renderer.GetMatrixStack();
  if (!stack.PushMultiply(CMatrix4D::FromPlacement(matrix, CVector3()))) return;
  DrawContext ctx;
  ctx.parentColor = theSettings.PreviewColor;
  ctx.colorEntries = model.GetColorTable().GetEntries();
  ctx.studReplacement = theSettings.StudMode < 3;
  // Shared out among the worker threads by rows, as a whole drawing is: a selected model placing
  // most of the project costs no more over the frame than in a whole drawing.
  renderer.DrawInBands([&](C3DStub& band) {
    for (int32_t i : indices) {
      CQvPart* e = model.GetAt(static_cast<size_t>(i));
      if (e && !NeverDrawn(*e)) e->Draw(band, static_cast<PickId>(i), ctx);
    }
  });
  stack.Pop();
}

// Grows rect by the screen extent of each listed element's box. It returns false when the renderer
// cannot map a box, and the caller then draws everything.
bool ExtendRectByElements(const CQvFile& model, C3DStub& renderer, const CMatrix3& matrix,
                          const std::vector<int32_t>& indices, FrameRect& rect) {
  const FrameRect whole{0, static_cast<int32_t>(renderer.GetHeight()), 0, static_cast<int32_t>(renderer.GetWidth())};
  for (int32_t i : indices) {
    // Every pixel reached already: the rest cannot reach more (a big selection stops early).
    if (rect == whole) return true;
    CQvPart* e = model.GetAt(static_cast<size_t>(i));
    if (!e || NeverDrawn(*e)) continue;
    CVector3 min(1e200, 1e200, 1e200), max(-1e200, -1e200, -1e200);
    // Without the library files' cached boxes: panes are drawn on several threads at once.
    e->ExtendBoundingBox(CVector3(), matrix, min, max, 1);
    // An element that added no point to its box leaves min above max.
    if (min.x > max.x || min.y > max.y || min.z > max.z) continue;  // nothing to draw
    const CVector3 corners[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {min.x, max.y, min.z},
                                 {max.x, max.y, min.z}, {min.x, min.y, max.z}, {max.x, min.y, max.z},
                                 {min.x, max.y, max.z}, {max.x, max.y, max.z}};
    if (!renderer.ExtendRectByBox(corners, rect)) return false;
  }
  return true;
}

// A frame serves only while none of these checks fails, including when drawing to the selection is
// switched off.
bool FrameFits(const C3DStub& renderer, const std::optional<EditBaseRecord>& editBase, const CQvFile& model,
               const EditBaseRecord& wanted) {
  if (theSettings.DrawToSelection || !renderer.IsInitialised() || !renderer.HasSavedState()) return false;
  if (!editBase) return false;
  const EditBaseRecord& base = *editBase;
  return base.model == &model && base.width == wanted.width && base.height == wanted.height &&
         renderer.GetWidth() == base.width && renderer.GetHeight() == base.height &&
         SameBytes(base.view, wanted.view) && base.zoom == wanted.zoom && base.offset[0] == wanted.offset[0] &&
         base.offset[1] == wanted.offset[1] && SameElements(model, base.elements);
}

// The selection is baked into the frame unless every selected index is among the excluded ones.
// For example, with excluded {2,5,7}, the selection {5,7} is not baked but {5,6} is; an empty
// selection is never baked.
bool IsBaked(const EditBaseRecord& base, const std::vector<int32_t>& selection) {
  return !std::includes(base.excluded.begin(), base.excluded.end(), selection.begin(), selection.end());
}

// Returns false only for a baked selection whose baked rect was never recorded.
bool StartWithBakedRect(const EditBaseRecord& base, const std::vector<int32_t>& selection, FrameRect& rect) {
  rect = FrameRect();
  if (!IsBaked(base, selection)) return true;
  if (!base.bakedRectKnown) return false;
  rect = base.bakedRect;
  return true;
}

// The record now describes the model's present list with nothing excluded, so the next drawing
// must cover pendingRect.
void NotePendingRect(EditBaseRecord& base, const CQvFile& model, const FrameRect& rect) {
  base.model = &model;
  base.elements = ElementList(model);
  base.excluded.clear();
  base.lastSelection.clear();
  base.bakedRectKnown = false;
  base.pendingRectSet = true;
  base.pendingRect = rect;
}

// A redraw is worth it up to three fifths of the frame: for a 100 by 100 frame, up to an area of
// 6000.
bool RectWorthRedrawing(const C3DStub& renderer, const FrameRect& rect) {
  return rect.Area() * 5 <= int64_t{renderer.GetWidth()} * renderer.GetHeight() * 3;
}

// Each round unites the pair that adds the fewest new pixels. A pair qualifies when it overlaps,
// when its union adds at most walkCost pixels, or when more than maxCount rects are left (maxCount
// is at least 1). It stops when no pair qualifies.
void MergeRects(std::vector<FrameRect>& rects, int64_t walkCost, size_t maxCount) {
  std::erase_if(rects, [](const FrameRect& r) { return r.IsEmpty(); });
  maxCount = std::max<size_t>(maxCount, 1);
  for (;;) {
    size_t mergeA = 0, mergeB = 0;
    int64_t fewest = INT64_MAX;
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        FrameRect both = rects[a];
        both.Unite(rects[b]);
        const FrameRect common{std::max(rects[a].top, rects[b].top), std::min(rects[a].bottom, rects[b].bottom),
                               std::max(rects[a].left, rects[b].left), std::min(rects[a].right, rects[b].right)};
        const int64_t added = both.Area() - (rects[a].Area() + rects[b].Area() - common.Area());
        if ((!common.IsEmpty() || added <= walkCost || rects.size() > maxCount) && added < fewest) {
          fewest = added;
          mergeA = a;
          mergeB = b;
        }
      }
    if (fewest == INT64_MAX) return;
    rects[mergeA].Unite(rects[mergeB]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(mergeB));
  }
}

// The kept frame is restored first; if that fails, the record is dropped and the caller draws
// everything. The whole model is then drawn, clipped to rect.
bool RedrawRectOverFrame(CQvFile& model, C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                         const CMatrix3& matrix, const FrameRect& rect) {
  if (!renderer.RestoreState()) {
    editBase.reset();
    return false;
  }
  if (!rect.IsEmpty()) {
    renderer.ClearRect(rect);
    renderer.DropSavedState();
    renderer.SetWindow(rect);
    model.DrawTo3DStub(renderer, CVector3(), matrix, theSettings.PreviewColor, -1, 0, 1, 1);
    renderer.ClearWindow();
  }
  return true;
}

}  // namespace renderroad
