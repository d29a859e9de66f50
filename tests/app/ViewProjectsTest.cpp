// A pane across the projects of the undo ring: the landscape, mosaic and rotation generators each
// build a new project, and Undo back into an earlier one shows it as the pane showed it then (or
// fitted, when the pane never showed it so), not with the zoom and offset of the project left.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "app/QuorvelViewState.h"
#include "document/QuorvelDoc.h"
#include "support/ScriptedPrompt.h"

namespace {

// What the pane shows of the model: zoom, centre and pan offset.
struct Shown {
  double zoom;
  int centreX, centreY, offsetX, offsetY;
  bool operator==(const Shown&) const = default;
};

Shown Of(const CQuorvelViewState& view) {
  return {view.GetZoom(), view.GetCentreX(), view.GetCentreY(), view.GetOffsetX(), view.GetOffsetY()};
}

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "zoom " << s.zoom << ", centre " << s.centreX << "," << s.centreY << ", offset " << s.offsetX
             << "," << s.offsetY;
}

// What a fit of the pane gives now.
Shown Fitted(CQuorvelViewState& view) {
  const Shown before = Of(view);
  view.ZoomFit();
  const Shown fitted = Of(view);
  EXPECT_EQ(before, fitted) << "the pane was not fitted";
  return fitted;
}

// A bar of quadrilaterals from x0 to x1, 20 high: each generated model is another size and place.
std::vector<std::string> Bar(int x0, int x1) {
  const std::string a = std::to_string(x0), b = std::to_string(x1);
  return {"0 Bar", "4 4 " + a + " 0 0 " + b + " 0 0 " + b + " 20 0 " + a + " 20 0"};
}

class ViewProjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_prompt.defaultAnswer = PromptAnswer::No;  // the save question before each generator
    OpenCube();
  }

  // The cube as a file opened: the undo ring starts again with its snapshot.
  void OpenCube() {
    m_doc.OnNewDocument();
    ASSERT_TRUE(LoadModelText(m_doc, CubeModel()));
    m_doc.TrimUndoRing(1);
    m_doc.PushUndoSnapshot();
    m_doc.MarkSaved();
  }

  void Open(CQuorvelViewState& view) {
    view.SetRenderRoad([](CQuorvelDoc&, ScenePicture&, const RenderRequest&) {});
    view.OnSize(400, 300);
    view.Attach(&m_doc);
    m_doc.AddObserver(&m_observer);
  }

  // A generator run accepted with OK: the model is built into a new project, as the commands do.
  void Generate(const std::vector<std::string>& lines) {
    ASSERT_EQ(m_doc.NewProjectForGenerator(), 1);
    auto built = NewDocumentWith(lines);
    ASSERT_TRUE(built);
    m_doc.GetActiveModel()->MoveElementsFrom(*built->GetActiveModel(), 1);
    m_doc.EndGeneratorProject(true);
  }

  // Tells the view every update, as the pane window does.
  class CViewObserver : public IDocObserver {
   public:
    void OnUpdate(uint32_t hint) override {
      if (view) view->OnUpdate(hint);
    }
    CQuorvelViewState* view = nullptr;
  };

  CViewSettingsScope m_settings;
  CScriptedPrompt m_prompt;
  CQuorvelDoc m_doc;
  CViewObserver m_observer;
};

TEST_F(ViewProjectsTest, UndoBackIntoAnEarlierProjectShowsItAsItWasShown) {
  CQuorvelViewState view(0);
  m_observer.view = &view;
  Open(view);
  // The user looks closer at the opened model and pans.
  view.SetZoom(2.5);
  view.Scroll(true, ScrollCode::LineDown, 0);
  const Shown file = Of(view);

  Generate(Bar(-1000, 200));
  const Shown landscapeFitted = Fitted(view);
  EXPECT_NE(landscapeFitted, file);
  view.ZoomIn();
  const Shown landscape = Of(view);

  Generate(Bar(3000, 3100));
  const Shown mosaic = Fitted(view);
  EXPECT_NE(mosaic, landscape);

  // Each generator's first Undo shows its empty project; the second the project before it.
  m_doc.OnEditUndo();
  EXPECT_TRUE(m_doc.IsModelEmpty());
  EXPECT_EQ(Of(view), (Shown{1.0, 0, 0, 0, 0})) << "the empty project, as an empty model is fitted";
  m_doc.OnEditUndo();
  EXPECT_EQ(Of(view), landscape);
  m_doc.OnEditUndo();
  EXPECT_TRUE(m_doc.IsModelEmpty());
  m_doc.OnEditUndo();
  EXPECT_EQ(m_doc.GetUndoCurrent(), 0);
  EXPECT_EQ(Of(view), file);
}

// A project the pane never showed, or shows from another direction now, comes back fitted.
TEST_F(ViewProjectsTest, UndoBackIntoAProjectNotShownSoIsFitted) {
  const struct {
    const char* name;
    bool attachAfter;    // the pane came after the earlier project was left
    bool turnedBetween;  // the pane's direction changed after the earlier project was left
  } cases[] = {{"never shown", true, false}, {"another direction", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenCube();
    CQuorvelViewState view(0);
    m_observer.view = &view;
    if (!c.attachAfter) {
      Open(view);
      view.SetZoom(2.5);
    }
    Generate(Bar(-1000, 200));
    Generate(Bar(3000, 3100));
    if (c.attachAfter) Open(view);
    if (c.turnedBetween) view.SetDirection(kDirTop);
    view.SetZoom(7.0);
    m_doc.OnEditUndo();
    m_doc.OnEditUndo();
    ASSERT_FALSE(m_doc.IsModelEmpty());
    EXPECT_NE(Fitted(view).zoom, 7.0);
    m_doc.RemoveObserver(&m_observer);
  }
}

}  // namespace
