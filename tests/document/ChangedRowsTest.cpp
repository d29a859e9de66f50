// Edits of a selection that was drawn into the kept frame: only the rows it reached before and
// reaches now are drawn again, from the whole model. The picture, depths and pick ids must be
// exactly those of drawing everything again, on small shapes and on the shared real models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>

#include "DocModel.h"
#include "RenderRoadSupport.h"
#include "config/ColorTable.h"
#include "model/MpdFile.h"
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

// The zoom that fits the model, seen in the slanted view, into 90 % of a w x h pane.
double ZoomToFit(CQvFile& model, int w, int h) {
  CVector3 min(1e200, 1e200, 1e200), max(-1e200, -1e200, -1e200);
  CMatrix3 view;
  std::copy(kSlantedView, kSlantedView + 9, view.m.begin());
  model.ExtendBoundingBoxAll(CVector3(), view, min, max);
  return 0.9 * std::min(w / (max.x - min.x), h / (max.y - min.y));
}

// The first placed part or model from a third and from two thirds down the list (once each).
std::vector<int32_t> PlacedFromThirds(const CQvFile& model) {
  const size_t count = model.GetCount();
  std::vector<int32_t> placed;
  for (size_t start : {count / 3, 2 * count / 3})
    for (size_t k = 0; k < count; ++k) {
      const auto i = static_cast<int32_t>((start + k) % count);
      if (model.GetAt(static_cast<size_t>(i))->GetType() == ElementType::Reference &&
          std::find(placed.begin(), placed.end(), i) == placed.end()) {
        placed.push_back(i);
        break;
      }
    }
  return placed;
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
      if (first) {
        EXPECT_LT(kept.renderer.Counts().primitives, wholeFrame);
      }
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
// A model that gives the background's colour number colours of its own still gets the
// background a whole drawing paints, from the default colours.
TEST_F(ChangedRowsTest, AnElementMovedOutOfThePictureLeavesTheBackground) {
  const std::string shapes = "4 4 -10 -10 0 10 -10 0 10 10 0 -10 10 0\n4 1 -40 -40 5 -30 -40 5 -30 -30 5 -40 -30 5\n";
  for (const std::string& text : {shapes, "0 !COLOUR Pink CODE 15 VALUE #FF00FF EDGE #000000\n" + shapes}) {
    SCOPED_TRACE(text);
    LoadModel(doc, text.c_str());
    const int32_t square = static_cast<int32_t>(doc.GetActiveModel()->GetCount()) - 2;
    C3DStub kept;
    kept.EnablePickBuffer(1);
    ASSERT_EQ(Edit(kept, 1, kFrontView), 1);
    doc.GetActiveModel()->SelectOnly(square);
    ASSERT_EQ(Edit(kept, 0, kFrontView), 1);
    doc.GetActiveModel()->GetAt(static_cast<size_t>(square))->Move(5000, 0, 0, 3, 0, 0, 0);
    DrawAndCompare(kept, kFrontView, 200, 148, 1.5);
    EXPECT_EQ(kept.GetPickId(100, 74), kNoPickId);
  }
}

// Stands in for a pane: takes the document's hints as the panes do, so that the next drawing of
// the kept picture goes the road a pane goes; counts the undos it could note without a whole
// drawing.
class CPaneStandIn : public IDocObserver {
 public:
  CPaneStandIn(CQuorvelDoc& doc, const double* view, double zoom, int w = 200, int h = 148)
      : m_doc(doc), m_view(view), m_zoom(zoom), m_w(w), m_h(h) {
    picture.renderer.EnablePickBuffer(1);
    m_doc.AddObserver(this);
  }
  ~CPaneStandIn() override { m_doc.RemoveObserver(this); }
  void OnUpdate(uint32_t hint) override {
    if (hint == HINT_APPENDED) {
      if (!m_doc.DrawAppended(picture, m_view)) reRender = true;
    } else if (hint & HINT_SELECTION) {
      if (!m_doc.NoteSelection(picture)) reRender = true;
    } else if (hint & HINT_UNDONE) {
      if (m_doc.NoteUndone(picture))
        ++undosNoted;
      else
        reRender = true;
    } else if (hint & HINT_ERASED) {
      if (m_doc.NoteErased(picture))
        ++erasesNoted;
      else
        reRender = true;
    } else if (!(hint & HINT_KEEP_IMAGE)) {
      reRender = true;
    }
  }
  // Draws as the pane would after the last hint and compares with a fresh full drawing.
  ::testing::AssertionResult DrawAndCompare() {
    picture.renderer.Counts() = {};
    if (m_doc.Create3DStub(picture, MakeRequest(m_w, m_h, m_view, reRender ? 1 : 0, m_zoom, 0, 0)) != 1)
      return ::testing::AssertionFailure() << "not drawn";
    reRender = false;
    C3DStub full;
    full.EnablePickBuffer(1);
    std::optional<EditBaseRecord> none;
    if (m_doc.Create3DStub(full, none, MakeRequest(m_w, m_h, m_view, 1, m_zoom, 0, 0)) != 1)
      return ::testing::AssertionFailure() << "full drawing failed";
    wholeFrame = full.Counts().primitives;
    if (IsEmpty(full)) {
      // An erase may leave nothing to draw: then nothing may be left in the picture either.
      if (IsEmpty(picture.renderer)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "the picture keeps pixels of nothing";
    }
    return SameFrame(picture.renderer, full);
  }

  static bool IsEmpty(const C3DStub& r) {
    for (int y = 0; y < static_cast<int>(r.GetHeight()); ++y)
      for (int x = 0; x < static_cast<int>(r.GetWidth()); ++x)
        if (r.GetDepth(x, y) != C3DStub::kEmptyDepth || r.GetPickId(x, y) != kNoPickId) return false;
    return true;
  }

  ScenePicture picture;
  bool reRender = true;
  int undosNoted = 0;
  int erasesNoted = 0;
  uint64_t wholeFrame = 0;

 private:
  CQuorvelDoc& m_doc;
  const double* m_view;
  double m_zoom;
  int m_w, m_h;
};

constexpr int kMoveLeft = 32792, kMoveUp = 32795, kTurnY = 32819;

struct UndoCase {
  const char* what;
  std::function<void(CQuorvelDoc&)> edit;
  int edits;  // how many undo snapshots the edit pushes
};

// The document's own edit commands on the selection, each undone again.
const UndoCase kUndoCases[] = {
    {"moved", [](CQuorvelDoc& d) { d.MoveByGrid(kMoveLeft); }, 1},
    {"moved twice", [](CQuorvelDoc& d) { d.MoveByGrid(kMoveLeft); d.MoveByGrid(kMoveUp); }, 2},
    {"turned", [](CQuorvelDoc& d) { d.RotateByGrid(kTurnY); }, 1},
    {"recoloured", [](CQuorvelDoc& d) { d.SetSelectionColor(2, 0); }, 1},
    {"erased", [](CQuorvelDoc& d) { d.OnEditErase(); }, 1},
    {"duplicated", [](CQuorvelDoc& d) { d.OnEditDuplicate(); }, 1},
};

// Undo of moves, turns, colours, deletions and insertions of the shapes, selected at the start,
// in the middle and at the end of the list: the same as a full drawing, and without one when a
// single element of the model changed in place.
TEST_F(ChangedRowsTest, UndoneEditsEqualAFullDrawing) {
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    LoadDocument(doc, kShapes);
    CPaneStandIn pane(doc, kSlantedView, 1.5);
    pane.picture.renderer.SetThreads(threads);
    ASSERT_TRUE(pane.DrawAndCompare());
    for (int32_t selected : {0, 4, 6}) {
      SCOPED_TRACE(selected);
      for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(c.what);
        doc.SelectElement(selected, 0, SelectKeys{});
        ASSERT_TRUE(pane.DrawAndCompare());
        const int before = doc.GetUndoCurrent();
        c.edit(doc);
        ASSERT_TRUE(pane.DrawAndCompare());
        ASSERT_EQ(doc.GetUndoCurrent(), before + c.edits);
        for (int k = 0; k < c.edits; ++k) {
          const int noted = pane.undosNoted;
          doc.OnEditUndo();
          EXPECT_TRUE(pane.DrawAndCompare());
          EXPECT_EQ(pane.undosNoted, noted + 1);
        }
        ASSERT_EQ(doc.GetUndoCurrent(), before);
      }
    }
    // An undo of one small move draws only rows of the frame.
    doc.SelectElement(5, 0, SelectKeys{});
    ASSERT_TRUE(pane.DrawAndCompare());
    doc.MoveByGrid(kMoveLeft);
    ASSERT_TRUE(pane.DrawAndCompare());
    doc.OnEditUndo();
    ASSERT_TRUE(pane.DrawAndCompare());
    EXPECT_LT(pane.picture.renderer.Counts().primitives, pane.wholeFrame);
  }
}

// Erase and Cut draw again only the rows the erased elements covered; the pick ids of the
// elements after them move down in the kept frame as their list positions do. Erased while
// baked into the frame (just selected) or left out of it (moved first), one element or several,
// at the start, in the middle and at the end of the list.
TEST_F(ChangedRowsTest, ErasedElementsEqualAFullDrawing) {
  struct EraseCase {
    const char* what;
    std::vector<int32_t> selected;
    bool moveFirst;
    bool cut;
  } cases[] = {
      {"first", {0}, false, false},  {"middle", {3}, false, true},      {"last", {6}, false, false},
      {"two apart", {1, 5}, false, false}, {"moved, then erased", {4}, true, false},
      {"two moved, then cut", {0, 2}, true, true},
  };
  for (const int threads : {1, 3}) {
    for (const EraseCase& c : cases) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + c.what);
      LoadDocument(doc, kShapes);
      CPaneStandIn pane(doc, kSlantedView, 1.5);
      pane.picture.renderer.SetThreads(threads);
      ASSERT_TRUE(pane.DrawAndCompare());
      for (size_t k = 0; k < c.selected.size(); ++k)
        doc.SelectElement(c.selected[k], 0, SelectKeys{.ctrlOrShift = k > 0});
      ASSERT_EQ(doc.GetActiveModel()->GetSelectedCount(), c.selected.size());
      ASSERT_TRUE(pane.DrawAndCompare());
      if (c.moveFirst) {
        doc.MoveByGrid(kMoveLeft);
        ASSERT_TRUE(pane.DrawAndCompare());
      }
      ASSERT_EQ(c.cut ? doc.OnEditCut() : doc.OnEditErase(), 1);
      EXPECT_EQ(pane.erasesNoted, 1);
      ASSERT_TRUE(pane.DrawAndCompare());
      // Picking after the erase names the elements now at those positions.
      doc.SelectElement(0, 0, SelectKeys{});
      ASSERT_TRUE(pane.DrawAndCompare());
      doc.MoveByGrid(kMoveUp);
      ASSERT_TRUE(pane.DrawAndCompare());
    }
  }
  // A small element erased draws only rows of the frame.
  LoadDocument(doc, kShapes);
  CPaneStandIn pane(doc, kSlantedView, 1.5);
  ASSERT_TRUE(pane.DrawAndCompare());
  doc.SelectElement(5, 0, SelectKeys{});
  ASSERT_TRUE(pane.DrawAndCompare());
  doc.OnEditErase();
  ASSERT_TRUE(pane.DrawAndCompare());
  EXPECT_LT(pane.picture.renderer.Counts().primitives, pane.wholeFrame);
}

// Lines that act on other lines or on the whole picture (a BFC statement, a frame command) are
// not drawn by rows: undoing their removal redraws everything.
TEST_F(ChangedRowsTest, UndoneRemovalOfALineActingOnOthersRedrawsEverything) {
  for (const char* line : {"0 BFC INVERTNEXT\n", "0 CLEAR\n"}) {
    SCOPED_TRACE(line);
    LoadDocument(doc, std::string(kShapes) + line + "4 4 -40 -40 9 40 -40 9 40 40 9 -40 40 9\n");
    CPaneStandIn pane(doc, kSlantedView, 1.5);
    CRecordingObserver hints;
    doc.AddObserver(&hints);
    ASSERT_TRUE(pane.DrawAndCompare());
    doc.SelectElement(7, 0, SelectKeys{});
    ASSERT_TRUE(pane.DrawAndCompare());
    doc.OnEditErase();
    ASSERT_TRUE(pane.DrawAndCompare());
    hints.hints.clear();
    doc.OnEditUndo();
    EXPECT_TRUE(pane.DrawAndCompare());
    EXPECT_EQ(hints.hints, std::vector<uint32_t>{HINT_FULL});
    EXPECT_EQ(pane.undosNoted, 0);
    doc.RemoveObserver(&hints);
  }
}

// A main model placing a sub-model twice: an edit undone in the sub-model while the main model is
// shown changes the elements that place it; an edit of the main model itself, undone while the
// sub-model is shown, changes nothing drawn. Both equal a full drawing.
TEST_F(ChangedRowsTest, UndoneEditsOfPlacedModelsEqualAFullDrawing) {
  const std::string project =
      "0 FILE main.ldr\n"
      "4 4 -60 -60 0 60 -60 0 60 60 0 -60 60 0\n"
      "1 16 -30 0 -10 1 0 0 0 1 0 0 0 1 sub.ldr\n"
      "1 2 30 20 -20 1 0 0 0 1 0 0 0 1 sub.ldr\n"
      "3 5 -50 30 -15 -10 10 -15 -30 55 -15\n"
      "0\n"
      "0 FILE sub.ldr\n"
      "4 16 -10 -10 0 10 -10 0 10 10 0 -10 10 0\n"
      "2 24 -10 -10 0 10 10 0\n"
      "3 1 0 0 -3 15 0 -3 0 15 -3\n"
      "0\n"
      "0\n";
  LoadDocument(doc, project, 0);
  ASSERT_EQ(doc.GetProject().GetModelCount(), 2u);
  CPaneStandIn pane(doc, kSlantedView, 1.2);
  ASSERT_TRUE(pane.DrawAndCompare());
  for (const UndoCase& c : kUndoCases) {
    SCOPED_TRACE(c.what);
    // Edited in the sub-model, undone in the main model.
    doc.ActivateModel(1);
    doc.SelectElement(2, 0, SelectKeys{});
    c.edit(doc);
    doc.ActivateModel(0);
    pane.reRender = true;
    ASSERT_TRUE(pane.DrawAndCompare());
    for (int k = 0; k < c.edits; ++k) {
      doc.OnEditUndo();
      EXPECT_TRUE(pane.DrawAndCompare());
    }
    // Edited in the main model, undone there.
    doc.SelectElement(1, 0, SelectKeys{});
    ASSERT_TRUE(pane.DrawAndCompare());
    c.edit(doc);
    ASSERT_TRUE(pane.DrawAndCompare());
    for (int k = 0; k < c.edits; ++k) {
      const int noted = pane.undosNoted;
      doc.OnEditUndo();
      EXPECT_TRUE(pane.DrawAndCompare());
      EXPECT_EQ(pane.undosNoted, noted + 1);
    }
  }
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
  for (const char* name : {"889-1-RadarTruck.mpd", "10143-1 - Death Star II.mpd", "1621-1-LunarMPVVehicle.mpd"}) {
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
    constexpr int w = 240, h = 180;
    const double zoom = ZoomToFit(model, w, h);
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
    const std::vector<int32_t> placed = PlacedFromThirds(model);
    ASSERT_FALSE(placed.empty());
    for (int32_t i : placed) {
      SCOPED_TRACE(i);
      CQvPart* e = model.GetAt(static_cast<size_t>(i));
      model.SelectOnly(i);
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

// Edits of placed parts and placed models of the shared models, in their main model, undone: the
// same as a full drawing after each edit and each undo (which reads again only the main model). Sharded by model and by edit, so that
// the shards run side by side.
class UndoneSharedModelEdits : public ChangedRowsTest, public ::testing::WithParamInterface<int> {};

TEST_P(UndoneSharedModelEdits, EqualAFullDrawing) {
  REQUIRE_LDRAW_LIBRARY(lib);
  REQUIRE_LDRAW_MODELS(models);
  CLibraryScope library(lib, 0);
  InitColorTableUnused(theDefaultColors);
  LoadLDConfigFile(lib + "LDConfig.ldr", theDefaultColors);
  CScriptedPrompt prompt;
  CScriptedDocumentHost host;
  // The Lunar vehicle's main model places the vehicle and a droid beside it, so an undo there keeps
  // the one not edited as it is.
  const char* const names[] = {"889-1-RadarTruck.mpd", "10143-1 - Death Star II.mpd", "1621-1-LunarMPVVehicle.mpd"};
  constexpr int kCases = static_cast<int>(std::size(kUndoCases));
  const char* name = names[GetParam() / kCases];
  const UndoCase& c = kUndoCases[GetParam() % kCases];
  SCOPED_TRACE(c.what);
  {
    SCOPED_TRACE(name);
    const std::string path = (std::filesystem::path(models) / name).string();
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
    CQuorvelDoc project;
    project.SetHost(&host);
    ASSERT_TRUE(project.OnOpenDocument(path));
    if (!project.GetEditMode()) project.SetEditMode(0);
    ASSERT_TRUE(project.GetEditMode());
    CQvFile& model = *project.GetActiveModel();
    constexpr int w = 240, h = 180;
    const double zoom = ZoomToFit(model, w, h);
    CPaneStandIn pane(project, kSlantedView, zoom, w, h);
    ASSERT_TRUE(pane.DrawAndCompare());
    const std::vector<int32_t> placed = PlacedFromThirds(model);
    ASSERT_FALSE(placed.empty());
    for (int32_t i : placed) {
      SCOPED_TRACE(i);
      project.SelectElement(i, 0, SelectKeys{});
      ASSERT_TRUE(pane.DrawAndCompare());
      c.edit(project);
      ASSERT_TRUE(pane.DrawAndCompare());
      for (int k = 0; k < c.edits; ++k) {
        project.OnEditUndo();
        EXPECT_TRUE(pane.DrawAndCompare());
      }
    }
    // The undo of a move, a turn or a colour changes one element in place; an erase keeps the frame.
    const std::string what = c.what;
    if (what == "moved" || what == "turned" || what == "recoloured") {
      EXPECT_GT(pane.undosNoted, 0);
    }
    if (what == "erased") {
      EXPECT_GT(pane.erasesNoted, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, UndoneSharedModelEdits, ::testing::Range(0, 3 * static_cast<int>(std::size(kUndoCases))));

}  // namespace
