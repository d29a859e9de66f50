// The renderer's drawing calls: points mapped to pixels and depths, then the rasteriser. A mesh
// maps each of its points once (MapPoints) and hands the mapped points to the Draw*Mapped calls;
// the calls on transformed points map theirs and go the same way, so both give the same frame.
#include <algorithm>
#include <cmath>

#include "render/BandRaster.h"
#include "render/C3DStub.h"
#include "render/DrawBatch.h"
#include "render/RasterWalk.h"

using rasterwalk::TruncClamp;

bool C3DStub::MapPoint(const CVector3& p, bool lineDepth, ScreenVertex& out) const {
  // Lines move nearer before truncation while surfaces round, so a line wins against a surface
  // at the same z.
  const double z = p.z * m_depthScale + (lineDepth ? -LinePull() : 0.5);
  return TruncClamp(p.x + m_roundX, kMaxCoordinate, out.x) &&
         TruncClamp(p.y + m_roundY, kMaxCoordinate, out.y) && TruncClamp(z, kMaxDepthUnits, out.z);
}

const MappedPoint* C3DStub::MapPoints(const CVector3* in, size_t n) {
  if (m_mapped.size() < n) m_mapped.resize(n);
  MappedPoint* out = m_mapped.data();
  // The same sums as MapPoint, the line pull worked out once.
  const double pull = -LinePull();
  const double roundX = m_roundX, roundY = m_roundY, depthScale = m_depthScale;
  const CMatrix4D& t = m_stack.Top();
  for (size_t i = 0; i < n; ++i) {
    MappedPoint& m = out[i];
    if (m_perspectiveOn)
      PerspectivePoint(m.p, in[i]);
    else
      m.p = t.Apply(in[i]);
    int32_t x = 0, y = 0;
    const bool xy =
        TruncClamp(m.p.x + roundX, kMaxCoordinate, x) && TruncClamp(m.p.y + roundY, kMaxCoordinate, y);
    m.surface.x = m.line.x = x;
    m.surface.y = m.line.y = y;
    m.surfaceOk = TruncClamp(m.p.z * depthScale + 0.5, kMaxDepthUnits, m.surface.z) && xy;
    m.lineOk = TruncClamp(m.p.z * depthScale + pull, kMaxDepthUnits, m.line.z) && xy;
  }
  return out;
}

// Light comes along (1, 1, 1) in screen space; the factor lies between 0.75 and 1.0, and a
// triangle without area on screen is not shaded.
double C3DStub::ShadingFactor(const CVector3& p1, const CVector3& p2, const CVector3& p3) {
  const CVector3 n = (p2 - p1).Cross(p3 - p1);
  if (n.z == 0) return 1.0;
  const double length = std::sqrt(n.Dot(n));
  const double f = 0.75 + 0.25 * std::fabs(n.x + n.y + n.z) / (std::sqrt(3.0) * length);
  if (!(f >= 0.74 && f <= 1.0)) return 1.0;
  return f;
}

namespace {

// One point of a drawing call on transformed points, mapped as a surface or as a line point.
MappedPoint MapOne(const C3DStub& renderer, const CVector3& p, bool lineDepth) {
  MappedPoint m;
  m.p = p;
  if (lineDepth)
    m.lineOk = renderer.MapPoint(p, true, m.line);
  else
    m.surfaceOk = renderer.MapPoint(p, false, m.surface);
  return m;
}

}  // namespace

void C3DStub::DrawTriangle(uint32_t color, const CVector3& p1, const CVector3& p2, const CVector3& p3,
                           PickId pickId) {
  if (!m_initialised || m_surfacesOff || m_boundingBoxMode) return;
  DrawTriangleMapped(GetColorPair(color), MapOne(*this, p1, false), MapOne(*this, p2, false),
                     MapOne(*this, p3, false), pickId);
}

void C3DStub::DrawQuad(uint32_t color, const CVector3& p1, const CVector3& p2, const CVector3& p3,
                       const CVector3& p4, PickId pickId) {
  if (!m_initialised || m_surfacesOff || m_boundingBoxMode) return;
  DrawQuadMapped(GetColorPair(color), MapOne(*this, p1, false), MapOne(*this, p2, false),
                 MapOne(*this, p3, false), MapOne(*this, p4, false), pickId);
}

void C3DStub::DrawLine(uint32_t color, const CVector3& p1, const CVector3& p2, PickId pickId) {
  if (!m_initialised) return;
  DrawLineMapped(GetColorPair(color), MapOne(*this, p1, true), MapOne(*this, p2, true), pickId);
}

void C3DStub::DrawOptionalLine(uint32_t color, const CVector3& p1, const CVector3& p2, const CVector3& c1,
                               const CVector3& c2, PickId pickId) {
  if (!m_initialised || m_boundingBoxMode) return;
  DrawOptionalLineMapped(GetColorPair(color), MapOne(*this, p1, true), MapOne(*this, p2, true),
                         MapOne(*this, c1, true), MapOne(*this, c2, true), pickId);
}

// The mapped calls are flattened: they run for every primitive of every band.
[[gnu::flatten]] void C3DStub::DrawTriangleMapped(const ColorPair& pair, const MappedPoint& p1,
                                                  const MappedPoint& p2, const MappedPoint& p3,
                                                  PickId pickId) {
  if (!m_initialised || m_surfacesOff || m_boundingBoxMode) return;
  if (!p1.surfaceOk || !p2.surfaceOk || !p3.surfaceOk) return;
  const ScreenVertex &a = p1.surface, &b = p2.surface, &c = p3.surface;
  m_imageDirty = true;
  if (CountsHere(std::min({a.y, b.y, c.y}))) {
    ++m_counts.primitives;
    ++m_counts.triangles;
  }
  if (!ReachesTarget(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                     std::max({a.y, b.y, c.y})))
    return;
  const CVector3* shadePoints[3] = {&p1.p, &p2.p, &p3.p};
  FillTriangle(a, b, c, pair, shadePoints, pickId);
}

[[gnu::flatten]] void C3DStub::DrawQuadMapped(const ColorPair& pair, const MappedPoint& p1,
                                              const MappedPoint& p2, const MappedPoint& p3,
                                              const MappedPoint& p4, PickId pickId) {
  if (!m_initialised || m_surfacesOff || m_boundingBoxMode) return;
  if (!p1.surfaceOk || !p2.surfaceOk || !p3.surfaceOk || !p4.surfaceOk) return;
  const ScreenVertex &a = p1.surface, &b = p2.surface, &c = p3.surface, &d = p4.surface;
  m_imageDirty = true;
  const int32_t top = std::min({a.y, b.y, c.y, d.y});
  if (CountsHere(top)) {
    ++m_counts.primitives;
    m_counts.triangles += 3;
  }
  if (!ReachesTarget(std::min({a.x, b.x, c.x, d.x}), std::max({a.x, b.x, c.x, d.x}), top,
                     std::max({a.y, b.y, c.y, d.y})))
    return;
  // Three triangles cover the hull of a concave or twisted quadrilateral as well.
  const CVector3* shadePoints[3] = {&p1.p, &p2.p, &p3.p};
  FillQuad(a, b, c, d, pair, shadePoints, pickId);
}

[[gnu::flatten]] void C3DStub::DrawLineMapped(const ColorPair& pair, const MappedPoint& p1,
                                              const MappedPoint& p2, PickId pickId) {
  if (!m_initialised || !p1.lineOk || !p2.lineOk) return;
  const ScreenVertex &a = p1.line, &b = p2.line;
  m_imageDirty = true;
  if (CountsHere(bandraster::LineTopRow(a, b, m_lineWidth))) ++m_counts.primitives;
  RasterLine(a, b, pair, pickId);
}

[[gnu::flatten]] void C3DStub::DrawOptionalLineMapped(const ColorPair& pair, const MappedPoint& p1,
                                                      const MappedPoint& p2, const MappedPoint& c1,
                                                      const MappedPoint& c2, PickId pickId) {
  if (!m_initialised || m_boundingBoxMode) return;
  if (!p1.lineOk || !p2.lineOk || !c1.lineOk || !c2.lineOk) return;
  const ScreenVertex &a = p1.line, &b = p2.line;
  if (a.x == b.x && a.y == b.y) return;
  // Side of the line through a and b, on pixel columns and rows.
  auto side = [&a, &b](const ScreenVertex& c) {
    if (a.x == b.x) return c.x > a.x ? 1 : 0;
    const double ly = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x) *
                          (static_cast<double>(c.x) - a.x) +
                      a.y;
    return ly <= c.y ? 1 : 0;
  };
  if (side(c1.line) != side(c2.line)) return;
  m_imageDirty = true;
  if (CountsHere(bandraster::LineTopRow(a, b, m_lineWidth))) ++m_counts.primitives;
  RasterLine(a, b, pair, pickId);
}

void C3DStub::DrawDot(uint32_t color, const ScreenVertex& pixel, PickId pickId) {
  if (!m_initialised || m_surfacesOff || m_boundingBoxMode) return;
  m_imageDirty = true;
  if (!ReachesTarget(pixel.x, pixel.x, pixel.y, pixel.y)) return;
  const ColorPair pair = GetColorPair(color);
  const RgbaColor& c = ((pixel.x + pixel.y) & 1) ? pair.first : pair.second;
  if (!c.a) return;
  if (m_batch) {
    // A triangle of one pixel: its row has the same left and right end, and a depth that is
    // not constant over the three corners, so the pixel is filled.
    ScreenVertex top = pixel;
    top.z = pixel.z + 1;
    m_batch->AddTriangle(top, pixel, pixel, pair, pickId, pixel.y, pixel.y);
    return;
  }
  const bandraster::FrameBand t = Target();
  const size_t i = static_cast<size_t>(pixel.y) * m_width + static_cast<size_t>(pixel.x);
  const int32_t d = pixel.z * 256;
  if (d >= t.depth[i]) return;
  t.depth[i] = d;
  if (t.pick) t.pick[i] = pickId;
  uint8_t* px = t.bits + 3 * i;
  px[0] = c.b;
  px[1] = c.g;
  px[2] = c.r;
}
