// A step's background picture is tiled behind what was drawn at the end of every step, whichever
// road drew it: the panes of view mode stepping forward and back (a step back draws the earlier
// steps and the step shown in two walks) show, pixel for pixel, the pictures of the same steps
// that the picture series draws one step after the other. A frame kept by BUFEXCHG STORE holds
// the picture, so a later RETRIEVE brings it back with the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DocModel.h"
#include "RenderRoadSupport.h"
#include "document/PictureSeries.h"
#include "render/Dib.h"
#include "tests/support/TestData.h"

namespace {

// Two colours (B, G, R) no model colour and no pane background has.
constexpr uint8_t kTileA[3] = {7, 201, 33};
constexpr uint8_t kTileB[3] = {199, 11, 240};

// A 6 x 4 picture in two colours, striped so that its tiling shows.
bool WriteTile(const std::string& path) {
  CDib tile;
  if (!tile.Create(6, 4, true)) return false;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) std::memcpy(tile.GetRow(y) + 3 * x, (x + y) % 3 ? kTileA : kTileB, 3);
  return tile.SaveBmp(path) != 0;
}

// Pixels of the picture's colours in the frame.
int TilePixels(const CDib& image) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint8_t* p = image.GetRow(y) + 3 * x;
      n += std::memcmp(p, kTileA, 3) == 0 || std::memcmp(p, kTileB, 3) == 0;
    }
  return n;
}

// Image bytes of two pictures of the same size that differ.
int DifferingPixels(const CDib& a, const CDib& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return -1;
  int n = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) n += std::memcmp(a.GetRow(y) + 3 * x, b.GetRow(y) + 3 * x, 3) != 0;
  return n;
}

// Keeps a copy of every picture of the series.
class CKeepingWriter : public IPictureWriter {
 public:
  bool Write(const std::string&, const CDib& picture, const std::string&) override {
    pictures.push_back(std::make_unique<CDib>());
    return pictures.back()->CopyFrom(picture) != 0;
  }
  std::vector<std::unique_ptr<CDib>> pictures;
};

// Four steps on the background picture: step 2 keeps the frame under A before its part, step 3
// begins with frameCommand (putting the frame back takes step 2's part away; CLEAR takes all) and
// ends with rotationEnd.
std::string Model(const std::string& picture, const std::string& frameCommand, const std::string& rotationEnd) {
  return "0 BACKGROUND \"" + picture +
         "\"\n"
         "4 4 -60 -40 0 60 -40 0 60 -20 0 -60 -20 0\n"
         "0 STEP\n"
         "0 BUFEXCHG A STORE\n"
         "4 1 -50 -10 0 50 -10 0 50 10 0 -50 10 0\n"
         "0 STEP\n" +
         frameCommand +
         "\n"
         "4 2 -40 20 0 40 20 0 40 35 0 -40 35 0\n" +
         rotationEnd +
         "\n"
         "3 14 -20 40 0 20 40 0 0 60 0\n"
         "0 STEP\n";
}

struct BackgroundCase {
  int apvt;
  const char* frameCommand;
  const char* rotationEnd;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
  *os << "apvt " << c.apvt << ", " << c.frameCommand << ", " << c.rotationEnd;
}

constexpr const char* kRetrieve = "0 BUFEXCHG A RETRIEVE";
constexpr const char* kTurn = "0 ROTSTEP 0 30 0 ABS";

class StepBackgroundTest : public CRoadSettingsTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(StepBackgroundTest, PanesShowThePictureAsThePictureSeriesDoes) {
  theSettings.APVT = GetParam().apvt;
  CScratchDir dir;
  ASSERT_TRUE(WriteTile(dir / "bg.bmp"));
  LoadModel(doc, Model(dir / "bg.bmp", GetParam().frameCommand, GetParam().rotationEnd));
  ASSERT_EQ(doc.GetActiveModel()->CountSteps(), 4);

  PictureSeriesOptions options;
  options.resolution = 0;  // 160 x 120
  options.stepNumbers = false;
  CKeepingWriter series;
  ASSERT_EQ(SavePictureSeries(doc, options, dir / "step.bmp", series), SeriesResult::Written);
  ASSERT_EQ(series.pictures.size(), GetParam().apvt ? 5u : 4u);
  for (const auto& picture : series.pictures) EXPECT_GT(TilePixels(*picture), 0);

  // Every pane of view mode, as the window draws it after each command.
  ScenePicture pane;
  pane.keepsStepFrames = true;
  pane.renderer.EnablePickBuffer(1);
  RenderRequest request = MakeRequest(160, 120, options.view, 1, 1, 0, 0);
  doc.OnViewMode();
  const struct {
    void (CQuorvelDoc::*command)();
    bool full;
  } walk[] = {{nullptr, true},
              {&CQuorvelDoc::OnNext, false},
              {&CQuorvelDoc::OnNext, false},
              {&CQuorvelDoc::OnNext, false},
              {&CQuorvelDoc::OnPrevious, false},
              {&CQuorvelDoc::OnPrevious, false},
              {&CQuorvelDoc::OnNext, false},
              {&CQuorvelDoc::OnLast, true},
              {&CQuorvelDoc::OnFirst, false},
              {&CQuorvelDoc::OnFastForward, false},
              {&CQuorvelDoc::OnPrevious, false}};
  for (const auto& move : walk) {
    if (move.command) (doc.*move.command)();
    const int shown = doc.GetShownStep();
    SCOPED_TRACE("move " + std::to_string(&move - walk) + " to step " + std::to_string(shown));
    request.reRender = move.full;
    request.stepJumpOnly = move.full && move.command;
    ASSERT_EQ(doc.Create3DStub(pane, request), 1);
    ASSERT_GE(shown, 1);
    ASSERT_LE(static_cast<size_t>(shown), series.pictures.size());
    EXPECT_GT(TilePixels(pane.renderer.GetImage()), 0);
    EXPECT_EQ(DifferingPixels(pane.renderer.GetImage(), *series.pictures[static_cast<size_t>(shown - 1)]), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, StepBackgroundTest,
                         ::testing::Values(BackgroundCase{1, kRetrieve, "0 STEP"}, BackgroundCase{1, kRetrieve, kTurn},
                                           BackgroundCase{0, kRetrieve, "0 STEP"}, BackgroundCase{0, kRetrieve, kTurn},
                                           BackgroundCase{3, kRetrieve, kTurn}, BackgroundCase{1, "0 CLEAR", "0 STEP"},
                                           BackgroundCase{0, "0 CLEAR", kTurn}));

}  // namespace
