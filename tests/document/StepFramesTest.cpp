// View-mode steps drawn over the frame a pane keeps: going back clears and draws again only the
// rows of the steps that are gone and of the step now shown (drawn differently once it is the
// current one), a jump to the last step draws the remaining steps over the frame. The picture,
// depths and pick ids must be exactly those of the road without kept frames and of a full
// drawing, on small shapes and on the shared real models.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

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
  const char* model = c.model == kBands ? "bands" : c.model == kSplit ? "split" : "turns";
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
        StepsCase{3, 0, kFrontView, kSplit, true, true}, StepsCase{0, 0, kFrontView, kSplit, true, true}));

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
