// Edits of a selection that was drawn into the kept frame: only the rows it reached before and
// reaches now are drawn again, from the whole model. The picture, depths and pick ids must be
// exactly those of drawing everything again, on small shapes and on the shared real models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "DocModel.h"
#include "RenderRoadSupport.h"
#include "config/ColorTable.h"
#include "model/QvElement.h"
#include "tests/support/TestData.h"

namespace {

// Overlapping shapes at different depths (no two share a depth where they overlap).
const char kShapes[] =
    "4 4 -40 -40 0 40 -40 0 40 40 0 -40 40 0\n"
    "4 1 -20 -50 -12 50 -50 -12 50 20 -12 -20 20 -12\n"
    "3 2 -60 0 7 0 -60 7 30 50 7\n"
    "2 0 -60 -60 -20 60 55 -20\n"
    "4 14 0 0 -5 45 0 -5 45 45 -5 0 45 -5\n"
    "3 5 -50 30 -15 -10 10 -15 -30 55 -15\n"
    "2 16 -55 45 3 50 -45 3\n";

CMatrix3 TurnAboutY(double degrees) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  CMatrix3 m;
  m.m = {c, 0, s, 0, 1, 0, -s, 0, c};
  return m;
}

struct EditCase {
  const char* what;
  std::function<void(CQvPart&)> apply;
};

// Moves, turns and recolourings, as the edit commands change the selected elements in place.
const EditCase kEdits[] = {
    {"moved", [](CQvPart& e) { e.Move(6, -4, 0, 3, 0, 0, 0); }},
    {"moved again", [](CQvPart& e) { e.Move(-20, 10, 5, 3, 0, 0, 0); }},
    {"turned", [](CQvPart& e) { e.Rotate(TurnAboutY(35), CVector3(), 0); }},
    {"recoloured", [](CQvPart& e) { e.SetColor(2); }},
    {"moved far", [](CQvPart& e) { e.Move(60, 0, 0, 3, 0, 0, 0); }},
};

class ChangedRowsTest : public CRoadSettingsTest {
 protected:
  // Draws the kept renderer over its frame and compares it with a fresh full drawing.
  void DrawAndCompare(C3DStub& kept, const double* view, int w, int h, double zoom) {
    ASSERT_EQ(Edit(kept, 0, view, w, h, zoom), 1);
    C3DStub full;
    full.EnablePickBuffer(1);
    std::optional<EditBaseRecord> none;
    ASSERT_EQ(doc.Create3DStub(full, none, MakeRequest(w, h, view, 1, zoom, 0, 0)), 1);
    EXPECT_TRUE(SameFrame(kept, full));
  }
};

TEST_F(ChangedRowsTest, EditsOfASelectionBakedIntoTheFrameEqualAFullDrawing) {
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    LoadModel(doc, kShapes);
    C3DStub kept;
    kept.SetThreads(threads);
    kept.EnablePickBuffer(1);
    ASSERT_EQ(Edit(kept, 1), 1);
    uint64_t wholeFrame = kept.Counts().primitives;
    for (int32_t selected : {4, 1, 6}) {
      SCOPED_TRACE(selected);
      // Selected over the frame that holds every element: the element stays baked into it.
      doc.GetActiveModel()->SelectOnly(selected);
      ASSERT_EQ(Edit(kept, 0), 1);
      for (const EditCase& edit : kEdits) {
        SCOPED_TRACE(edit.what);
        edit.apply(*doc.GetActiveModel()->GetAt(static_cast<size_t>(selected)));
        DrawAndCompare(kept, kSlantedView, 200, 148, 1.5);
      }
      // The selection left the frame with its first change; select another to bake one again.
      doc.GetActiveModel()->SelectOnly(-1);
      ASSERT_EQ(Edit(kept, 0), 1);
    }
    // The last change drew only rows of the frame, not everything again.
    doc.GetActiveModel()->SelectOnly(5);
    ASSERT_EQ(Edit(kept, 0), 1);
    doc.GetActiveModel()->GetAt(5)->Move(0, 2, 0, 3, 0, 0, 0);
    kept.Counts() = {};
    DrawAndCompare(kept, kSlantedView, 200, 148, 1.5);
    EXPECT_LT(kept.Counts().primitives, wholeFrame);
  }
}

// The panes do not draw a selection change; they only note where the frame keeps the newly
// selected elements. Moving them, also after another selection was moved, equals a full drawing.
TEST_F(ChangedRowsTest, SelectionsNotedWithoutDrawingThenMovedEqualAFullDrawing) {
  LoadModel(doc, kShapes);
  ScenePicture kept;
  kept.renderer.EnablePickBuffer(1);
  ASSERT_EQ(Edit(kept, 1), 1);
  const uint64_t wholeFrame = kept.renderer.Counts().primitives;
  bool first = true;
  for (int32_t selected : {4, 1, 5, 4}) {
    SCOPED_TRACE(selected);
    doc.GetActiveModel()->SelectOnly(selected);
    ASSERT_TRUE(doc.NoteSelection(kept));
    for (int move = 0; move < 2; ++move) {
      doc.GetActiveModel()->GetAt(static_cast<size_t>(selected))->Move(5, 3 - 4 * move, 2, 3, 0, 0, 0);
      kept.renderer.Counts() = {};
      ASSERT_EQ(Edit(kept, 0), 1);
      // The first selection leaves rows out; later windows also hold the large quadrilateral 1
      // (an earlier selection, left out of the frame) and may be drawn whole.
      if (first) EXPECT_LT(kept.renderer.Counts().primitives, wholeFrame);
      C3DStub full;
      full.EnablePickBuffer(1);
      std::optional<EditBaseRecord> none;
      ASSERT_EQ(doc.Create3DStub(full, none, MakeRequest(200, 148, kSlantedView, 1, 1.5, 0, 0)), 1);
      EXPECT_TRUE(SameFrame(kept.renderer, full));
    }
    first = false;
  }
}

// The rows drawn again are cleared to the background first: what the selection covered before
// shows what lies behind it, also where nothing does.
TEST_F(ChangedRowsTest, AnElementMovedOutOfThePictureLeavesTheBackground) {
  LoadModel(doc, "4 4 -10 -10 0 10 -10 0 10 10 0 -10 10 0\n4 1 -40 -40 5 -30 -40 5 -30 -30 5 -40 -30 5\n");
  C3DStub kept;
  kept.EnablePickBuffer(1);
  ASSERT_EQ(Edit(kept, 1, kFrontView), 1);
  doc.GetActiveModel()->SelectOnly(0);
  ASSERT_EQ(Edit(kept, 0, kFrontView), 1);
  doc.GetActiveModel()->GetAt(0)->Move(5000, 0, 0, 3, 0, 0, 0);
  DrawAndCompare(kept, kFrontView, 200, 148, 1.5);
  EXPECT_EQ(kept.GetPickId(100, 74), kNoPickId);
}

// Placed parts and placed models of the shared models, in their main model, edited in a small
// pane: the same as a full drawing after each edit.
TEST_F(ChangedRowsTest, EditsInTheSharedModelsEqualAFullDrawing) {
  REQUIRE_LDRAW_LIBRARY(lib);
  REQUIRE_LDRAW_MODELS(models);
  CLibraryScope library(lib, 0);
  InitColorTableUnused(theDefaultColors);
  LoadLDConfigFile(lib + "LDConfig.ldr", theDefaultColors);
  CScriptedPrompt prompt;
  CScriptedDocumentHost host;
  int opened = 0;
  for (const char* name : {"889-1-RadarTruck.mpd", "10143-1 - Death Star II.mpd"}) {
    SCOPED_TRACE(name);
    const std::string path = (std::filesystem::path(models) / name).string();
    if (!std::filesystem::exists(path)) continue;
    ++opened;
    CQuorvelDoc project;
    project.SetHost(&host);
    ASSERT_TRUE(project.OnOpenDocument(path));
    if (!project.GetEditMode()) project.SetEditMode(0);
    ASSERT_TRUE(project.GetEditMode());
    CQvFile& model = *project.GetActiveModel();
    ASSERT_GT(model.GetCount(), 3u);
    CVector3 min(1e200, 1e200, 1e200), max(-1e200, -1e200, -1e200);
    CMatrix3 view;
    std::copy(kSlantedView, kSlantedView + 9, view.m.begin());
    model.ExtendBoundingBoxAll(CVector3(), view, min, max);
    constexpr int w = 240, h = 180;
    const double zoom = 0.9 * std::min(w / (max.x - min.x), h / (max.y - min.y));
    const auto draw = [&](C3DStub& r, std::optional<EditBaseRecord>& base, int reRender) {
      return project.Create3DStub(r, base, MakeRequest(w, h, kSlantedView, reRender, zoom, 0, 0));
    };
    C3DStub kept;
    kept.EnablePickBuffer(1);
    std::optional<EditBaseRecord> keptBase;
    ASSERT_EQ(draw(kept, keptBase, 1), 1);
    const auto compare = [&] {
      ASSERT_EQ(draw(kept, keptBase, 0), 1);
      C3DStub full;
      full.EnablePickBuffer(1);
      std::optional<EditBaseRecord> none;
      ASSERT_EQ(draw(full, none, 1), 1);
      EXPECT_TRUE(SameFrame(kept, full));
    };
    // Placed parts or models, from a third and two thirds down the list.
    const size_t count = model.GetCount();
    std::vector<size_t> placed;
    for (size_t start : {count / 3, 2 * count / 3})
      for (size_t k = 0; k < count; ++k) {
        const size_t i = (start + k) % count;
        if (model.GetAt(i)->GetType() == ElementType::Reference &&
            std::find(placed.begin(), placed.end(), i) == placed.end()) {
          placed.push_back(i);
          break;
        }
      }
    ASSERT_FALSE(placed.empty());
    for (size_t i : placed) {
      SCOPED_TRACE(i);
      CQvPart* e = model.GetAt(i);
      model.SelectOnly(static_cast<int32_t>(i));
      ASSERT_EQ(draw(kept, keptBase, 0), 1);
      for (const EditCase& edit : kEdits) {
        SCOPED_TRACE(edit.what);
        edit.apply(*e);
        compare();
      }
      model.SelectOnly(-1);
      compare();
    }
  }
  EXPECT_GT(opened, 0);
}

}  // namespace
