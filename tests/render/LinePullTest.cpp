// A fitted picture spreads the model over millions of depth units, a pane over a few per unit of
// z: the lines must beat the surfaces they lie on in both, so that a picture shows the edges its
// pane shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ColorTable.h"
#include "config/Settings.h"
#include "model/QvFile.h"
#include "render/C3DStub.h"
#include "support/SettingsSnapshot.h"
#include "tests/model/ModelText.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 240;

// A box's six red faces and its twelve black edges.
std::string Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  const double c[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
                          {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
  auto point = [&](int i) {
    return " " + std::to_string(c[i][0]) + " " + std::to_string(c[i][1]) + " " + std::to_string(c[i][2]);
  };
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  std::string text;
  for (const auto& f : faces) text += "4 4" + point(f[0]) + point(f[1]) + point(f[2]) + point(f[3]) + "\n";
  for (const auto& e : edges) text += "2 0" + point(e[0]) + point(e[1]) + "\n";
  return text;
}

struct Fixture {
  Fixture() {
    InitColorTableUnused(theDefaultColors);
    BuildColorTable(BuiltinColors.data(), theDefaultColors, kColorCount);
  }
  ~Fixture() { std::copy(colors.begin(), colors.end(), theDefaultColors); }
  std::vector<ColorEntry> colors{theDefaultColors, theDefaultColors + kColorCount};
  SettingsSnapshot settings;
};

// Dark pixels: the black edges; the red faces are light in red whatever their shade.
size_t CountEdgePixels(const C3DStub& r) {
  size_t n = 0;
  const CDib& image = r.GetImage();
  for (uint32_t y = 0; y < kHeight; ++y) {
    const uint8_t* row = image.GetRow(static_cast<int32_t>(y));
    for (uint32_t x = 0; x < kWidth; ++x)
      n += row[3 * x] < 90 && row[3 * x + 1] < 90 && row[3 * x + 2] < 90;
  }
  return n;
}

// The model drawn in a fitted picture (fitted) or in a pane with the picture's scale and offsets,
// so that both put every point on the same pixel and only the depth scales differ.
size_t DrawEdges(CQvFile& model, const CMatrix3& view, bool fitted) {
  C3DStub r;
  CVector3 lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
  model.ExtendBoundingBox(CVector3(), view, lo, hi, 0);
  EXPECT_EQ(r.Reset(kWidth, kHeight, 1), 1);
  r.FitView(kWidth, kHeight, lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
  const double scale = r.GetScaleX();
  if (!fitted) r.SetView(r.GetOffsetX(), r.GetOffsetY(), scale);
  EXPECT_EQ(r.GetDepthScale() > 1000, fitted);
  CMatrix3 scaled = view;
  scaled.Scale(scale);
  r.GetMatrixStack().Clear();
  r.GetMatrixStack().PushMultiply(CMatrix4D::FromPlacement(scaled, CVector3()));
  model.DrawTo3DStub(r, CVector3(), CMatrix3::Identity(), 7, -1, 0, 0, 1);
  return CountEdgePixels(r);
}

TEST(LinePull, AFittedPictureShowsTheEdgesOfItsPane) {
  Fixture fixture;
  const struct {
    const char* name;
    std::string text;
  } models[] = {
      {"box primitive", "0 Box\n" + Box(-20, -12, -10, 20, 12, 10)},
      {"tile on a brick", "0 Tile on brick\n" + Box(-20, 0, -10, 20, 24, 10) + Box(-20, -8, -10, 20, 0, 10)},
  };
  CMatrix3 turned = theDefaultViewMatrix;
  for (const auto& m : models) {
    CQvFile model;
    ASSERT_EQ(ReadText(model, m.text), 1) << m.name;
    for (const CMatrix3& view : {theDefaultViewMatrix, CMatrix3::Identity()}) {
      const size_t pane = DrawEdges(model, view, false);
      const size_t picture = DrawEdges(model, view, true);
      EXPECT_GT(pane, 200u) << m.name;
      // The same pixels but for the depth rounding where two lines or a line and a face meet.
      EXPECT_GE(picture * 100, pane * 98) << m.name << ": pane " << pane << ", picture " << picture;
    }
  }
}

TEST(LinePull, IsTwoUnitsInAPaneAndHalfAUnitOfZInAFittedPicture) {
  C3DStub r;
  for (double scale : {0.25, 1.0, 3.0}) {
    r.SetView(0, 0, scale);
    EXPECT_DOUBLE_EQ(r.LinePull(), 2.0) << scale;
  }
  r.FitView(400, 400, -50, -50, -40, 50, 50, 40);  // scale 3.8, z up to 40
  EXPECT_NEAR(r.LinePull(), 0.5 * r.GetScaleX() * r.GetDepthScale(), 1e-6);
  EXPECT_NEAR(r.LinePull(), 2000000.0 / 40, 1e-6);
  r.FitView(400, 400, -50, -50, -0.001, 50, 50, 0.001);  // almost flat: kept inside the depth range
  EXPECT_LE(r.LinePull(), 1000000.0);
}

}  // namespace
