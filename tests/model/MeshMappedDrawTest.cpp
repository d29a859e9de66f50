// A mesh maps each of its points once and draws through the renderer's calls on mapped points;
// a renderer of a derived class is given the calls on transformed points instead, which map the
// points of every primitive themselves. Both must leave the same pixels, depths and pick ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementTestUtil.h"
#include "model/QvGfxPart.h"
#include "render/C3DStub.h"
#include "render/Matrix4DStack.h"

namespace {

// Nothing overridden: only its class differs, which sends the mesh down the calls on points.
class CDerivedRenderer : public C3DStub {};

// Opaque, every other pixel (alpha 120) and invisible (alpha 50) colours; 24 is the edge colour.
const ColorEntry* TestColors() {
  static ColorEntry table[kColorCount] = {};
  for (int i = 0; i < kColorCount; ++i) {
    table[i].red = static_cast<uint8_t>(i * 37);
    table[i].green = static_cast<uint8_t>(i * 11);
    table[i].blue = static_cast<uint8_t>(255 - i);
    table[i].alpha = 255;
    table[i].edgeColor = 0;
  }
  table[2].alpha = 120;
  table[3].alpha = 50;
  return table;
}

// Overlapping surfaces and lines, some at the same depth, in every kind of colour, a conditional
// line drawn and one left out, and a line far outside the frame (clamped coordinates).
const char* const kPrimitives[] = {
    "4 1 -20 -20 0 20 -20 0 20 20 0 -20 20 0",
    "3 2 -15 -15 -5 15 -10 -5 0 18 -5",
    "3 3 -10 -10 -8 10 -10 -8 0 10 -8",
    "4 16 0 0 0 10 0 5 10 10 5 0 10 0",
    "2 24 -20 -20 0 20 -20 0",
    "2 0 -20 20 0 20 -20 0",
    "5 24 -20 -20 0 -20 20 0 -25 0 0 -25 5 0",
    "5 24 20 -20 0 20 20 0 25 0 0 15 0 0",
    "3 0x2FF8800 -18 5 -2 -5 5 -2 -12 15 -2",
    "4 0x3FF8800 5 -18 -3 18 -18 -3 18 -5 -3 5 -5 -3",
    "2 1 -1e12 3 0 1e12 3 0",
    "2 16 -20 0 -6 20 0 -6",
};

struct Frame {
  std::vector<uint8_t> pixels;
  std::vector<int32_t> depth;
  std::vector<PickId> pick;
};

struct Setting {
  const char* name;
  int lineWidth;
  bool perspective;
  bool shading;
  int threads;  // of the renderer drawing through mapped points
};

constexpr int kWidth = 160, kHeight = 120;

Frame Draw(C3DStub& r, CQvPart& mesh, const Setting& s, int threads) {
  r.SetThreads(threads);
  r.EnablePickBuffer(1);
  EXPECT_EQ(r.Reset(kWidth, kHeight, s.shading ? 1 : 0), 1);
  r.SetColorTable(TestColors());
  r.SetLineWidth(s.lineWidth);
  r.SetView(kWidth / 2, kHeight / 2, 2.5);
  if (s.perspective) r.SetPerspective(1, -60, 60);
  CMatrix3 turn;
  turn.SetEuler(30, 45, 10);
  turn.Scale(2.5);
  r.GetMatrixStack().PushMultiply(CMatrix4D::FromPlacement(turn, CVector3()));
  DrawContext ctx;
  ctx.parentColor = 4;
  ctx.colorEntries = TestColors();
  r.DrawInBands([&](C3DStub& band) { mesh.Draw(band, 9, ctx); });
  Frame f;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row = r.GetImage().GetRow(y);
    f.pixels.insert(f.pixels.end(), row, row + kWidth * 3);
    for (int x = 0; x < kWidth; ++x) {
      f.depth.push_back(r.GetDepth(x, y));
      f.pick.push_back(r.GetPickId(x, y));
    }
  }
  return f;
}

TEST(MeshMappedDraw, MappedPointsDrawAsTheCallsOnPointsDo) {
  std::vector<std::unique_ptr<CQvPart>> list;
  for (const char* line : kPrimitives) list.push_back(ParsedPrimitive(line));
  ASSERT_TRUE(CQvGfxPart::FoldPrimitives(list));
  ASSERT_EQ(list.size(), 1u);
  CQvPart& mesh = *list[0];
  const Setting kSettings[] = {
      {"plain", 1, false, true, 1},      {"unshaded", 1, false, false, 1},
      {"wide lines", 3, false, true, 1}, {"perspective", 2, true, true, 1},
      {"bands", 1, false, true, 4},      {"bands, wide lines", 2, false, true, 3},
  };
  for (const Setting& s : kSettings) {
    C3DStub mapped;
    CDerivedRenderer calls;
    const Frame a = Draw(mapped, mesh, s, s.threads);
    const Frame b = Draw(calls, mesh, s, 1);
    EXPECT_EQ(a.pixels, b.pixels) << s.name;
    EXPECT_EQ(a.depth, b.depth) << s.name;
    EXPECT_EQ(a.pick, b.pick) << s.name;
    size_t drawn = 0;
    for (const int32_t d : a.depth) drawn += d != C3DStub::kEmptyDepth;
    EXPECT_GT(drawn, 1000u) << s.name;
  }
}

}  // namespace
