/*
 * Builds on-screen handles for the active model's selection from the renderer's scale and offset,
 * then hit-tests and moves them during drags. Build fills m_handles in a fixed order. A single
 * selected line gets one handle per vertex; any other selection gets one handle per distinct
 * screen extent. When there is more than one handle, a handle spanning their union box follows.
 * Last comes a filled rotation handle, when the model shows rotation points. HitTest and
 * MoveHandles depend on this order.
 */
#include "app/SelectionCursor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "document/QuorvelDoc.h"
#include "model/QvFile.h"
#include "model/QvLinePart.h"
#include "render/C3DStub.h"

namespace {
// Non-finite values give 0, and others are clamped to ±1e8 before rounding, so the int conversion
// cannot overflow; 3.0e9, for example, becomes 100000000.
int ToPixel(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -1.0e8, 1.0e8)));
}

// A handle's anchor and box.
using HandleKey = std::array<int, 6>;
// Folds each of the six ints into a 64-bit value by xor, then multiply. Equal anchors and boxes
// hash alike, so the set finds duplicate handles.
struct HandleKeyHash {
  size_t operator()(const HandleKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int v : k) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

// Scales every matrix entry by the renderer's X scale, so one product with a model point gives
// pixels before the offset is added.
CMatrix3 ScaledView(const CMatrix3& view, double scale) {
  CMatrix3 m = view;
  for (double& v : m.m) v *= scale;
  return m;
}
}  // namespace

void CSelectionCursor::Clear() {
  m_handles.clear();
  m_shown = false;
  m_vertexMode = false;
  m_rotationHandle = false;
}

// A new handle starts at its anchor with no move, outlined and visible; the caller sets its box
// afterwards.
CGfxCursor& CSelectionCursor::AddHandle(int x, int y) {
  m_handles.emplace_back();
  CGfxCursor& h = m_handles.back();
  h.Start(x, y);
  h.MoveTo(0, 0);
  h.SetStyle(CGfxCursor::kOutline);
  h.Show(true);
  return h;
}

bool CSelectionCursor::Build(const CQuorvelDoc* doc, const C3DStub* renderer, const CMatrix3& view) {
  Clear();
  const CQvFile* model = doc ? doc->GetActiveModel() : nullptr;
  // Clear already emptied the handles, so each false return leaves the cursor with none and not
  // shown.
  if (!model || !renderer || !renderer->IsInitialised() || doc->CountSelectedDrawables() == 0) return false;
  const double ox = renderer->GetOffsetX(), oy = renderer->GetOffsetY();
  const CMatrix3 scaled = ScaledView(view, renderer->GetScaleX());
  // Far below and above any pixel: a selection wholly left of or above the pane still gets its
  // true overall box and centre.
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  auto take = [&](int l, int t, int r, int b) {
    minX = std::min({minX, l, r});
    maxX = std::max({maxX, l, r});
    minY = std::min({minY, t, b});
    maxY = std::max({maxY, t, b});
  };
  const CQvPart* single = model->GetSelectedCount() == 1 ? model->GetSelected(0) : nullptr;
  const auto* line = single && single->IsLinePrimitive() ? dynamic_cast<const CQvLinePart*>(single) : nullptr;
  // Vertex mode gives each vertex a 5×5 box centred on its pixel; a vertex at 100,40, for example,
  // gets 98,38 to 102,42.
  if (line) {
    m_vertexMode = true;
    for (int i = 0; i < line->VertexCount(); ++i) {
      const CVector3 p = scaled * line->GetVertex(i);
      const int x = ToPixel(p.x + ox), y = ToPixel(p.y + oy);
      AddHandle(x, y).SetBox(x - 2, y - 2, x + 2, y + 2);
      take(x - 2, y - 2, x + 2, y + 2);
    }
  } else {
    // Elements that meet the same pixels give the same handle: drawn once, since a selection of
    // a million elements would otherwise draw a million handles at every repaint. A hit on any of
    // them drags the whole selection, so which one stays does not matter.
    std::unordered_set<HandleKey, HandleKeyHash> seen;
    // The offset is rounded once and added to every extent, because GetScreenExtent sees only the
    // scaled matrix.
    const int dx = ToPixel(ox), dy = ToPixel(oy);
    for (size_t i = 0; i < model->GetSelectedCount(); ++i) {
      CQvPart* e = model->GetSelected(i);
      if (!e || e->hidden) continue;
      ScreenPoint point;
      // The rect starts inverted (left > right), so an element that reports no extent stays empty
      // and is skipped below.
      ScreenRect rect{1, 1, 0, 0};
      e->GetScreenExtent(point, rect, scaled);
      if (rect.left > rect.right || rect.top > rect.bottom) continue;
      const HandleKey key{point.x + dx, point.y + dy, rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
      if (!seen.insert(key).second) continue;
      AddHandle(key[0], key[1]).SetBox(key[2], key[3], key[4], key[5]);
      take(key[2], key[3], key[4], key[5]);
    }
  }
  if (m_handles.empty()) return false;
  // Summing in long long keeps INT-sized corners from overflowing before halving; min 10 and max
  // 31, for example, give 20.
  m_centerX = static_cast<int>((static_cast<long long>(minX) + maxX) / 2);
  m_centerY = static_cast<int>((static_cast<long long>(minY) + maxY) / 2);
  // The union box grows by one pixel on each side, so it encloses every element box as well as
  // touching it.
  if (m_handles.size() > 1) AddHandle(m_centerX, m_centerY).SetBox(minX - 1, minY - 1, maxX + 1, maxY + 1);
  if (model->GetRotationPoints().show) {
    const CVector3 p = scaled * model->GetRotationCenter();
    const int x = ToPixel(p.x + ox), y = ToPixel(p.y + oy);
    CGfxCursor& h = AddHandle(x, y);
    h.SetBox(x - 2, y - 2, x + 2, y + 2);
    h.SetStyle(CGfxCursor::kFilled);
    m_rotationHandle = true;
  }
  m_shown = true;
  return true;
}

void CSelectionCursor::ShowAll(bool shown) {
  m_shown = shown;
  for (CGfxCursor& h : m_handles) h.Show(shown);
}

// handle is 1-based. Any other value, such as kWholeSelection, or kRotationPoint when there is no
// rotation handle, moves every ordinary handle, including the union handle, but never the rotation
// handle. The count moved is returned.
int CSelectionCursor::MoveHandles(int x, int y, int handle) {
  const int count = static_cast<int>(m_handles.size());
  const int ordinary = m_rotationHandle ? count - 1 : count;
  if (handle >= 1 && handle <= ordinary) {
    m_handles[static_cast<size_t>(handle - 1)].MoveTo(x, y);
    return 1;
  }
  if (handle == kRotationPoint && m_rotationHandle) {
    m_handles.back().MoveTo(x, y);
    return 1;
  }
  for (int i = 0; i < ordinary; ++i) m_handles[static_cast<size_t>(i)].MoveTo(x, y);
  return ordinary;
}

int CSelectionCursor::HitTest(int x, int y) const {
  if (m_handles.empty()) return kNone;
  // The rotation handle is tested first, so it wins over overlapping boxes. After that the first
  // hit in build order counts, and the last ordinary handle reports kWholeSelection.
  if (m_rotationHandle && m_handles.back().Contains(x, y)) return kRotationPoint;
  const int ordinary = static_cast<int>(m_handles.size()) - (m_rotationHandle ? 1 : 0);
  for (int i = 0; i < ordinary; ++i)
    if (m_handles[static_cast<size_t>(i)].Contains(x, y)) return i == ordinary - 1 ? kWholeSelection : i + 1;
  return kNone;
}
