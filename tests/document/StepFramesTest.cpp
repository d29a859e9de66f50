// View-mode steps drawn over the frame a pane keeps: going back clears and draws again only a few
// rectangles around the steps that are gone and the step now shown (drawn differently once it is
// the current one), a jump to the last step draws the remaining steps over the frame. The picture,
// depths and pick ids must be exactly those of the road without kept frames and of a full
// drawing, on small shapes and on the shared real models.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DocModel.h"
#include "RenderRoadSupport.h"
#include "config/ColorTable.h"
#include "tests/support/TestData.h"

namespace {

// Six steps in bands from top to bottom, each overlapping its neighbours in depth and rows; step 5
// reaches across most of the others in front of them. Colour 16 takes PreviewColor.
const char kBands[] =
    "4 4 -80 -70 0 80 -70 0 80 -50 0 -80 -50 0\n"
    "2 0 -80 -60 -5 80 -55 -5\n"
    "0 STEP\n"
    "4 1 -60 -40 -10 60 -40 -10 60 -10 -10 -60 -10 -10\n"
    "3 16 -30 -60 8 30 -60 8 0 -30 8\n"
    "0 STEP\n"
    "4 2 -50 0 5 50 0 5 50 20 5 -50 20 5\n"
    "0 STEP\n"
    "4 14 -70 30 -3 70 30 -3 70 50 -3 -70 50 -3\n"
    "2 5 -70 25 2 70 55 2\n"
    "0 STEP\n"
    "3 6 -20 -20 12 20 -20 12 0 40 12\n"
    "0 STEP\n"
    "4 3 -40 55 0 40 55 0 40 70 0 -40 70 0\n";

// Steps whose elements lie at the top and the bottom at once, over a backdrop: the rows between
// them are left alone.
const char kSplit[] =
    "4 4 -90 -90 -20 90 -90 -20 90 90 -20 -90 90 -20\n"
    "0 STEP\n"
    "4 1 -60 -15 -5 60 -15 -5 60 15 -5 -60 15 -5\n"
    "0 STEP\n"
    "4 2 -70 -85 3 70 -85 3 70 -65 3 -70 -65 3\n"
    "4 2 -70 65 3 70 65 3 70 85 3 -70 85 3\n"
    "0 STEP\n"
    "2 0 -80 0 6 80 5 6\n"
    "0 STEP\n"
    "3 14 -20 -80 8 20 -80 8 0 -60 8\n"
    "3 14 -20 80 8 20 80 8 0 60 8\n"
    "3 5 40 -75 -8 60 -75 -8 50 -55 -8\n"
    "0 STEP\n"
    "4 16 -30 -10 9 30 -10 9 30 10 9 -30 10 9\n";

// Steps whose elements lie in far-apart corners in the same rows, over a backdrop and beside a piece
// in the middle of those rows: the pixels between them are left alone. Step 4 puts its elements in
// opposite corners, one in front of a corner of step 3; step 5 draws a line across all the rest;
// step 6 is a cross whose bars reach each other's pixels.
const char kCorners[] =
    "4 4 -90 -60 20 90 -60 20 90 60 20 -90 60 20\n"
    "4 1 -20 -58 5 20 -58 5 20 -25 5 -20 -25 5\n"
    "0 STEP\n"
    "4 2 -25 30 3 25 30 3 25 58 3 -25 58 3\n"
    "0 STEP\n"
    "4 14 -88 -58 4 -60 -58 4 -60 -25 4 -88 -25 4\n"
    "3 5 60 -58 4 88 -58 4 74 -25 4\n"
    "0 STEP\n"
    "4 6 -88 25 2 -55 25 2 -55 58 2 -88 58 2\n"
    "4 16 55 -50 -8 85 -50 -8 85 -20 -8 55 -20 -8\n"
    "0 STEP\n"
    "2 0 -90 -40 -9 90 -45 -9\n"
    "3 3 40 20 -2 88 20 -2 64 50 -2\n"
    "0 STEP\n"
    "4 14 -4 -58 6 4 -58 6 4 58 6 -4 58 6\n"
    "4 5 -88 -4 7 88 -4 7 88 4 7 -88 4 7\n";

// A rotation step after step 2 and its end after step 4: the view turns and turns back.
const char kTurns[] =
    "4 4 -80 -10 0 80 -10 0 80 10 0 -80 10 0\n"
    "0 STEP\n"
    "2 1 0 -30 -20 0 30 20\n"
    "0 ROTSTEP 0 90 0 ABS\n"
    "3 2 -10 0 -30 10 0 -30 0 20 30\n"
    "0 STEP\n"
    "4 14 -20 30 -3 20 30 -3 20 50 -3 -20 50 -3\n"
    "0 ROTSTEP END\n"
    "3 5 -40 -50 4 40 -50 4 0 -20 4\n"
    "0 STEP\n"
    "2 0 -60 60 0 60 60 0\n";

// The step commands of view mode and whether the hint each sends asks the panes for a full drawing
// (Last refits).
struct Move {
  const char* what;
  void (CQuorvelDoc::*command)();
  bool full;
};

const Move kWalk[] = {
    {"next", &CQuorvelDoc::OnNext, false},
    {"next", &CQuorvelDoc::OnNext, false},
    {"next", &CQuorvelDoc::OnNext, false},
    {"previous", &CQuorvelDoc::OnPrevious, false},
    {"previous", &CQuorvelDoc::OnPrevious, false},
    {"next", &CQuorvelDoc::OnNext, false},
    {"last", &CQuorvelDoc::OnLast, true},
    {"previous", &CQuorvelDoc::OnPrevious, false},
    {"previous", &CQuorvelDoc::OnPrevious, false},
    {"fast backward", &CQuorvelDoc::OnFastBackward, false},
    {"last", &CQuorvelDoc::OnLast, true},
    {"first", &CQuorvelDoc::OnFirst, false},
    {"fast forward", &CQuorvelDoc::OnFastForward, false},
    {"previous", &CQuorvelDoc::OnPrevious, false},
    {"next", &CQuorvelDoc::OnNext, false},
    {"last", &CQuorvelDoc::OnLast, true},
    {"previous", &CQuorvelDoc::OnPrevious, false},
};

// A pane's picture that keeps step frames, beside one drawn by the road without them.
struct StepPanes {
  ScenePicture kept, plain;
  uint64_t keptPrimitives = 0, plainPrimitives = 0;
  StepPanes() {
    kept.keepsStepFrames = true;
    kept.renderer.EnablePickBuffer(1);
    plain.renderer.EnablePickBuffer(1);
  }
};

// Draws both pictures as a pane would after the command and compares them; with fresh set also
// with a full drawing into a new renderer.
void DrawAndCompare(CQuorvelDoc& doc, StepPanes& panes, const RenderRequest& request, bool fresh) {
  panes.kept.renderer.Counts() = {};
  panes.plain.renderer.Counts() = {};
  ASSERT_EQ(doc.Create3DStub(panes.kept, request), 1);
  ASSERT_EQ(doc.Create3DStub(panes.plain, request), 1);
  panes.keptPrimitives += panes.kept.renderer.Counts().primitives;
  panes.plainPrimitives += panes.plain.renderer.Counts().primitives;
  EXPECT_TRUE(SameFrame(panes.kept.renderer, panes.plain.renderer));
  if (!fresh) return;
  // On one thread: the step walks in bands of rows must leave the picture of a single walk.
  ScenePicture full;
  full.renderer.SetThreads(1);
  full.renderer.EnablePickBuffer(1);
  RenderRequest q = request;
  q.reRender = true;
  q.stepJumpOnly = false;
  ASSERT_EQ(doc.Create3DStub(full, q), 1);
  EXPECT_TRUE(SameFrame(panes.kept.renderer, full.renderer));
}

// Switches to view mode and walks the steps; with cheaper set the kept picture must draw fewer
// primitives overall.
void WalkSteps(CQuorvelDoc& doc, const RenderRequest& base, bool fresh, bool cheaper = true) {
  StepPanes panes;
  doc.OnViewMode();
  RenderRequest q = base;
  q.reRender = true;
  DrawAndCompare(doc, panes, q, fresh);
  for (const Move& move : kWalk) {
    SCOPED_TRACE(std::string(move.what) + " to step " + std::to_string(doc.GetShownStep()));
    (doc.*move.command)();
    q = base;
    q.reRender = move.full;
    q.stepJumpOnly = move.full;
    DrawAndCompare(doc, panes, q, fresh);
    if (::testing::Test::HasFailure()) return;
  }
  if (cheaper)
    EXPECT_LT(panes.keptPrimitives, panes.plainPrimitives);
  else
    EXPECT_LE(panes.keptPrimitives, panes.plainPrimitives);
}

struct StepsCase {
  int apvt;
  int perspective;
  const double* view;
  const char* model;
  bool fresh;  // without rotation steps a refit gives the fit the panes keep
  bool cheaper;
};

// Names the case in test lists (the default would print the pointers' bytes, which differ by run).
void PrintTo(const StepsCase& c, std::ostream* os) {
  const char* model = c.model == kBands    ? "bands"
                      : c.model == kSplit   ? "split"
                      : c.model == kCorners ? "corners"
                                            : "turns";
  *os << "apvt " << c.apvt << ", perspective " << c.perspective << ", "
      << (c.view == kFrontView ? "front" : "slanted") << ", " << model;
}

class StepFramesTest : public CRoadSettingsTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(StepFramesTest, StepsBackAndJumpsEqualAFullDrawing) {
  theSettings.APVT = GetParam().apvt;
  theSettings.FastStep = 2;
  LoadModel(doc, GetParam().model);
  WalkSteps(doc, MakeRequest(320, 240, GetParam().view, 0, 1, 0, GetParam().perspective), GetParam().fresh,
            GetParam().cheaper);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StepFramesTest,
    ::testing::Values(
        StepsCase{0, 0, kFrontView, kBands, true, true}, StepsCase{1, 0, kFrontView, kBands, true, true},
        StepsCase{2, 0, kFrontView, kBands, true, true}, StepsCase{3, 0, kFrontView, kBands, true, true},
        StepsCase{1, 0, kSlantedView, kBands, true, true}, StepsCase{2, 1, kSlantedView, kBands, true, true},
        StepsCase{0, 1, kSlantedView, kBands, true, true}, StepsCase{1, 0, kFrontView, kTurns, false, false},
        StepsCase{0, 0, kSlantedView, kTurns, false, false}, StepsCase{1, 0, kFrontView, kSplit, true, true},
        StepsCase{3, 0, kFrontView, kSplit, true, true}, StepsCase{0, 0, kFrontView, kSplit, true, true},
        StepsCase{0, 0, kFrontView, kCorners, true, true}, StepsCase{1, 0, kFrontView, kCorners, true, true},
        StepsCase{2, 0, kSlantedView, kCorners, true, true}, StepsCase{3, 1, kSlantedView, kCorners, true, true}));

// Step 3 of the corners, stepped back to from step 4 drawn afresh (no kept frame to put back), in
// each APVT mode: its corners and those of step 4 are drawn again in windows around them, so a
// pixel of the same rows halfway between the middle piece and the right corner keeps what it held,
// and every other pixel is that of a full drawing.
class StepFramesWindowTest : public CRoadSettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(StepFramesWindowTest, AStepBackLeavesThePixelsBetweenFarApartElementsAlone) {
  theSettings.APVT = GetParam();
  LoadModel(doc, kCorners);
  doc.OnViewMode();
  const RenderRequest back = MakeRequest(320, 240, kFrontView, 0, 1, 0, 0);
  RenderRequest fresh = back;
  fresh.reRender = true;
  ScenePicture full;
  full.renderer.EnablePickBuffer(1);
  doc.SetStep(3);
  ASSERT_EQ(doc.Create3DStub(full, fresh), 1);
  // Step 3's right corner, its only triangle, carries its pick id while its step is shown; the
  // frame's middle column is the model's middle.
  PickId corner = kNoPickId;
  for (int32_t i : doc.GetActiveModel()->StepElements(3, 2))
    if (doc.GetActiveModel()->GetAt(static_cast<size_t>(i))->GetType() == ElementType::Triangle)
      corner = static_cast<PickId>(i);
  ASSERT_NE(corner, kNoPickId);
  const C3DStub& f = full.renderer;
  int cornerLeft = INT32_MAX, cornerTop = INT32_MAX, cornerBottom = -1;
  for (int y = 0; y < static_cast<int>(f.GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(f.GetWidth()); ++x)
      if (f.GetPickId(x, y) == corner) {
        cornerLeft = std::min(cornerLeft, x);
        cornerTop = std::min(cornerTop, y);
        cornerBottom = std::max(cornerBottom, y);
      }
  ASSERT_GE(cornerBottom, 0);
  const int middle = static_cast<int>(f.GetWidth()) / 2;
  ASSERT_GT(cornerLeft, middle);
  // Model x 36: 16 units right of the middle piece, 19 left of step 4's right element.
  const ScreenVertex mark{middle + (cornerLeft - middle) * 6 / 10, (cornerTop + cornerBottom) / 2, -100000};

  ScenePicture kept;
  kept.keepsStepFrames = true;
  kept.renderer.EnablePickBuffer(1);
  doc.SetStep(4);
  ASSERT_EQ(doc.Create3DStub(kept, fresh), 1);
  kept.renderer.DrawDot(0, mark, kNoPickId);
  ASSERT_EQ(kept.renderer.GetDepth(mark.x, mark.y), mark.z * 256);
  doc.OnPrevious();
  ASSERT_EQ(doc.GetShownStep(), 3);
  ASSERT_EQ(doc.Create3DStub(kept, back), 1);
  EXPECT_EQ(kept.renderer.GetDepth(mark.x, mark.y), mark.z * 256);
  const C3DStub& k = kept.renderer;
  int differ = 0;
  for (int y = 0; y < static_cast<int>(f.GetHeight()); ++y) {
    const uint8_t* rk = k.GetImage().GetRow(y);
    const uint8_t* rf = f.GetImage().GetRow(y);
    for (int x = 0; x < static_cast<int>(f.GetWidth()); ++x)
      if ((x != mark.x || y != mark.y) && (std::memcmp(rk + 3 * x, rf + 3 * x, 3) != 0 ||
                                           k.GetDepth(x, y) != f.GetDepth(x, y) ||
                                           k.GetPickId(x, y) != f.GetPickId(x, y)))
        ++differ;
  }
  EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Apvt, StepFramesWindowTest, ::testing::Values(0, 1, 3));

// A frame whose scene changed under it (another colour for colour 16) is drawn whole, even when
// only a step jump asked for it.
class StepFramesSceneTest : public CRoadSettingsTest {};

TEST_F(StepFramesSceneTest, AChangedSettingIsDrawnWhole) {
  theSettings.APVT = 1;
  LoadModel(doc, kBands);
  StepPanes panes;
  doc.OnViewMode();
  RenderRequest q = MakeRequest(320, 240, kFrontView, 1, 1, 0, 0);
  DrawAndCompare(doc, panes, q, true);
  theSettings.PreviewColor = theSettings.PreviewColor == 4 ? 1 : 4;
  doc.OnLast();
  q.stepJumpOnly = true;
  DrawAndCompare(doc, panes, q, true);
}

// The shared models' model with the most steps, in view mode in a small pane, stepped and jumped
// as above.
TEST(StepFramesModelsTest, StepsInTheSharedModelsEqualAFullDrawing) {
  REQUIRE_LDRAW_LIBRARY(lib);
  REQUIRE_LDRAW_MODELS(models);
  SettingsSnapshot settings;
  theSettings.APVT = 1;
  theSettings.FastStep = 5;
  CLibraryScope library(lib, 0);
  ColorEntry colors[kColorCount];
  std::memcpy(colors, theDefaultColors, sizeof colors);
  InitColorTableUnused(theDefaultColors);
  LoadLDConfigFile(lib + "LDConfig.ldr", theDefaultColors);
  CScriptedPrompt prompt;
  CScriptedDocumentHost host;
  int opened = 0;
  for (const char* name :
       {"889-1-RadarTruck.mpd", "4838-1-MiniVehicles.mpd", "4494-1-Imperial Shuttle-Mini.mpd"}) {
    SCOPED_TRACE(name);
    const std::string path = (std::filesystem::path(models) / name).string();
    if (!std::filesystem::exists(path)) continue;
    ++opened;
    CQuorvelDoc project;
    project.SetHost(&host);
    ASSERT_TRUE(project.OnOpenDocument(path));
    if (!project.GetEditMode()) project.SetEditMode(0);
    int best = 0, bestSteps = 0;
    for (size_t m = 0; m < project.GetProject().GetModelCount(); ++m) {
      project.ActivateModel(static_cast<int>(m));
      if (project.GetStepCount(1) > bestSteps)
        best = static_cast<int>(m), bestSteps = project.GetStepCount(1);
    }
    project.ActivateModel(best);
    ASSERT_GT(bestSteps, 4);
    // Without rotation steps a full drawing fits the model as the kept pictures are fitted.
    const CQvFile& model = *project.GetActiveModel();
    bool turns = false;
    for (size_t i = 0; i < model.GetCount(); ++i)
      turns = turns || model.GetAt(i)->GetType() == ElementType::RotStep;
    WalkSteps(project, MakeRequest(240, 180, kSlantedView, 0, 1, 0, 0), !turns);
  }
  std::memcpy(theDefaultColors, colors, sizeof colors);
  EXPECT_GT(opened, 0);
}

}  // namespace
