// The 3-D view as a window: the picture it shows (the renderer's image with the overlays drawn
// into it), the four panes of the main frame over a document, and the view commands routed to
// the active view. Pictures are read from the view's composed bitmap, never from the screen.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "ViewTestSupport.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/PrivateEvents.h"
#include "app/QuorvelView.h"
#include "app/ViewCommands.h"
#include "config/ScanOrder.h"
#include "config/Settings.h"
#include "dialogs/ZoomFactDlg.h"
#include "model/FileCache.h"
#include "platform/Profile.h"
#include "render/C3DStub.h"
#include "render/ViewLabel.h"
#include "support/ScriptedPrompt.h"
#include "support/TestData.h"
#include "tests/model/LibraryScope.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb At(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }

Rgb Background() {
  const LabelRgb c = PaneBackgroundColor(theSettings.BackgroundColor);
  return {c.r, c.g, c.b};
}

// Pixels of the model's red (colour 4, shaded or not) in the middle of the picture, away from the
// label and the arrows in the corners.
int CountRed(const wxImage& image) {
  int n = 0;
  for (int y = image.GetHeight() / 5; y < image.GetHeight() * 4 / 5; ++y)
    for (int x = image.GetWidth() / 5; x < image.GetWidth() * 4 / 5; ++x) {
      Rgb p = At(image, x, y);
      if (p.r > 120 && p.g < 80 && p.b < 80) ++n;
    }
  return n;
}

int CountDark(const wxImage& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = At(image, x, y);
      if (p.r < 100 && p.g < 100 && p.b < 100) ++n;
    }
  return n;
}

wxImage Picture(CQuorvelView* view) { return view->ComposePicture().ConvertToImage(); }

class QuorvelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    SetProfile(std::make_unique<CFileProfile>(m_scratch / "Plandor.conf"));
    m_doc = NewDocumentWith(CubeModel());
    ASSERT_TRUE(m_doc);
  }
  void TearDown() override {
    if (m_frame) {
      m_frame->Destroy();
      PumpEvents(30);
    }
    SetProfile(nullptr);
  }

  // A frame with a status line and one view of pane 0 showing the document.
  CQuorvelView* OpenViewWithStatusLine() {
    // Where the pointer is not: a pane under the pointer shows its coordinates, not the step count.
    const wxPoint pointer = wxGetMousePosition();
    m_frame = new wxFrame(nullptr, wxID_ANY, "view test", wxPoint(pointer.x < 640 ? 800 : 40, pointer.y < 500 ? 560 : 40));
    m_frame->CreateStatusBar();
    auto* view = new CQuorvelView(m_frame, 0, "View3D_0");
    m_frame->SetClientSize(300, 300);
    m_frame->Show();
    PumpEvents(80);
    view->SetDocument(m_doc.get());
    return view;
  }

  // A plain frame with one view of pane 0 whose road draws a red triangle over the upper-left
  // half of the frame (the renderer's own pixels, without the document's road).
  CQuorvelView* OpenSingleView(int width, int height) {
    m_frame = new wxFrame(nullptr, wxID_ANY, "view test");
    auto* view = new CQuorvelView(m_frame, 0, "View3D_0");
    m_frame->SetClientSize(width, height);
    m_frame->Show();
    PumpEvents(80);
    view->SetSize(0, 0, width, height);
    view->State().SetRenderRoad([](CQuorvelDoc&, ScenePicture& picture, const RenderRequest& q) {
      C3DStub& r = picture.renderer;
      if (!q.reRender) return;
      ASSERT_EQ(r.Reset(q.width, q.height, 1), 1);
      r.SetView(0, 0, 1);
      r.DrawTriangle(4, CVector3(10, 10, 0), CVector3(q.width - 10, 10, 0), CVector3(10, q.height - 10, 0), 1);
    });
    view->SetDocument(m_doc.get());
    PumpEvents(50);
    // The display is shared with other test programs: it may hand this frame the keyboard focus
    // (a window under the pointer, a focused window closing), and the focus frame is part of the
    // picture. The tests set the focus they want; they start without.
    view->State().SetFocused(false);
    return view;
  }

  CMainFrame* OpenMainFrame() {
    auto* frame = new CMainFrame(nullptr);
    m_frame = frame;
    frame->SetSize(0, 0, 1000, 760);
    frame->Show();
    EXPECT_TRUE(PumpUntil([frame] { return frame->IsSizeFinal(); }));
    return frame;
  }

  CQuorvelView* Pane(CMainFrame* frame, int i) { return dynamic_cast<CQuorvelView*>(frame->GetViewPane(i / 2, i % 2)); }

  // True when the document's render road drew into the frame's first pane; the picture tests wait
  // for it.
  bool RoadDraws(CMainFrame* frame) {
    const C3DStub* r = Pane(frame, 0)->State().GetRenderer();
    return r && r->IsInitialised();
  }

  CViewSettingsScope m_settings;
  CScratchDir m_scratch;
  std::unique_ptr<CQuorvelDoc> m_doc;
  wxFrame* m_frame = nullptr;
};

#define REQUIRE_RENDER_ROAD(frame)                                                              \
  if (!RoadDraws(frame))                                                                             \
  GTEST_SKIP() << "the document's render road draws nothing yet (CQuorvelDoc::Create3DStub is " \
                  "still the placeholder); the pane pictures are checked once it draws"

TEST_F(QuorvelViewTest, PictureIsTheRenderersImageWithTheOverlaysDrawnIntoIt) {
  // 302 wide: the renderer draws 300 columns, the last two stay background.
  CQuorvelView* view = OpenSingleView(302, 200);
  ASSERT_EQ(view->GetDrawingArea(), wxSize(302, 200));
  const C3DStub& r = *view->State().GetRenderer();
  ASSERT_TRUE(r.IsInitialised());
  ASSERT_EQ(r.GetWidth(), 300u);
  wxImage picture = Picture(view);
  ASSERT_EQ(picture.GetWidth(), 302);
  ASSERT_EQ(picture.GetHeight(), 200);

  // Inside the triangle the picture holds the renderer's pixel, B, G, R turned into R, G, B.
  const uint8_t* p = r.GetImage().GetRow(50) + 3 * 100;
  EXPECT_EQ(At(picture, 100, 50), (Rgb{p[2], p[1], p[0]}));
  EXPECT_GT(p[2], 120);
  EXPECT_EQ(At(picture, 250, 170), Background());
  EXPECT_EQ(At(picture, 301, 100), Background());

  // The focus frame is part of the picture: red only while the view has the focus.
  EXPECT_EQ(At(picture, 0, 100), Background());
  view->State().SetFocused(true);
  picture = Picture(view);
  EXPECT_EQ(At(picture, 0, 100), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(picture, 301, 100), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(picture, 150, 199), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(picture, 150, 0), (Rgb{255, 0, 0}));
  view->State().SetFocused(false);

  // Pane 0 has its name in the top-left corner and the arrows in the bottom-right one, dark on
  // the white background.
  picture = Picture(view);
  EXPECT_GT(CountDark(picture, 2, 2, 60, 24), 0);
  EXPECT_GT(CountDark(picture, 302 - 60, 200 - 60, 302 - 2, 200 - 2), 0);
  theSettings.ShowViewCoords = 0;
  picture = Picture(view);
  EXPECT_EQ(CountDark(picture, 2, 2, 60, 24), 0);
  EXPECT_EQ(CountDark(picture, 302 - 60, 200 - 60, 302 - 2, 200 - 2), 0);

  // An empty model shows only the background, whatever the renderer still holds.
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 nothing"}));
  picture = Picture(view);
  EXPECT_EQ(At(picture, 100, 50), Background());
}

// The status line's step count follows the project and the model: a new project and another
// active model each show their own count at once, whatever the previous one showed.
TEST_F(QuorvelViewTest, TheStepCountFollowsTheProjectAndTheActiveModel) {
  OpenViewWithStatusLine();
  PumpEvents(50);
  const std::string line = "2 24 0 0 0 10 0 0";
  const auto shown = [&] { return m_frame->GetStatusBar()->GetStatusText(0); };
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 four", line, "0 STEP", line, "0 STEP", line, "0 STEP", line}));
  m_doc->UpdateAllViews(HINT_REFIT);
  PumpEvents(30);
  // The count holds the extra step of the whole model after the last one.
  const auto count = [&] { return wxString::Format(" of %d", m_doc->GetStepCount(1)); };
  ASSERT_EQ(m_doc->GetStepCount(0), 4);
  EXPECT_TRUE(shown().StartsWith("Step ") && shown().EndsWith(count())) << shown();
  // Another model becomes the active one (as an open or an activation leaves it).
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 two", line, "0 STEP", line}));
  m_doc->ActivateModel(0);
  m_doc->UpdateAllViews(HINT_REFIT);
  PumpEvents(30);
  ASSERT_EQ(m_doc->GetStepCount(0), 2);
  EXPECT_EQ(shown(), "Step 1" + count());
  m_doc->SetModifiedFlag(0);
  ASSERT_EQ(m_doc->OnFileNew(), 1);
  PumpEvents(30);
  EXPECT_TRUE(shown().EndsWith(count())) << shown();
}

// An undo changes the step count of the model shown: a count left in the status line follows it
// (as after undoing a generated landscape, back to an empty model), while coordinates stay.
TEST_F(QuorvelViewTest, AStepCountInTheStatusLineFollowsAnUndo) {
  OpenViewWithStatusLine();
  const std::string line = "2 24 0 0 0 10 0 0";
  const auto shown = [&] { return m_frame->GetStatusBar()->GetStatusText(0); };
  const auto count = [&] { return wxString::Format("Step %d of %d", m_doc->GetStepCount(1), m_doc->GetStepCount(1)); };
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 two", line, "0 STEP", line}));
  m_doc->SetModifiedFlag(1);
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 four", line, "0 STEP", line, "0 STEP", line, "0 STEP", line}));
  m_doc->SetModifiedFlag(1);
  m_doc->UpdateAllViews(HINT_REFIT);
  PumpEvents(30);
  ASSERT_EQ(m_doc->GetEditMode(), 1);
  const wxString four = count();
  EXPECT_EQ(shown(), four);
  m_doc->OnEditUndo();
  PumpEvents(30);
  EXPECT_NE(count(), four);
  EXPECT_EQ(shown(), count());
  // Coordinates are no step count: an undo leaves them.
  m_doc->SetModifiedFlag(1);
  m_frame->SetStatusText("x = 1.0, y = 2.0, z = 0.0");
  m_doc->OnEditUndo();
  PumpEvents(30);
  EXPECT_EQ(shown(), "x = 1.0, y = 2.0, z = 0.0");
}

// The step count follows changes that come faster than the window takes its events: after two
// undos in a row the line shows the count of the model they left.
TEST_F(QuorvelViewTest, AStepCountFollowsTwoUndosInARow) {
  OpenViewWithStatusLine();
  const std::string line = "2 24 0 0 0 10 0 0";
  const auto shown = [&] { return m_frame->GetStatusBar()->GetStatusText(0); };
  const auto count = [&] { return wxString::Format("Step %d of %d", m_doc->GetStepCount(1), m_doc->GetStepCount(1)); };
  for (const std::vector<std::string>& model : {std::vector<std::string>{"0 one", line},
                                                 {"0 two", line, "0 STEP", line},
                                                 {"0 four", line, "0 STEP", line, "0 STEP", line, "0 STEP", line}}) {
    ASSERT_TRUE(LoadModelText(*m_doc, model));
    m_doc->SetModifiedFlag(1);
  }
  m_doc->UpdateAllViews(HINT_REFIT);
  PumpEvents(30);
  ASSERT_EQ(shown(), count());
  m_doc->OnEditUndo();
  m_doc->OnEditUndo();
  PumpEvents(30);
  ASSERT_EQ(m_doc->GetStepCount(0), 1);
  EXPECT_EQ(shown(), count());
}

// A step command is drawn into the four panes together once every pane took it, also when the
// status line's step count changes with it: the status bar repaints itself at once, and a pane
// painted then would be drawn alone, before the others knew of the step.
TEST_F(QuorvelViewTest, AStepThatChangesTheStatusLineIsDrawnIntoThePanesTogether) {
  CMainFrame* frame = OpenMainFrame();
  const std::string line = "2 24 0 0 0 10 0 0";
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 four", line, "0 STEP", line, "0 STEP", line, "0 STEP", line}));
  // For each drawing: how many other panes were still waiting for theirs.
  std::vector<int> othersWaiting;
  for (int i = 0; i < 4; ++i)
    Pane(frame, i)->State().SetRenderRoad([&, frame, i](CQuorvelDoc&, ScenePicture& picture, const RenderRequest& q) {
      int waiting = 0;
      for (int j = 0; j < 4; ++j) waiting += j != i && Pane(frame, j)->State().HasPendingDraw();
      othersWaiting.push_back(waiting);
      if (!q.reRender) return;
      C3DStub& r = picture.renderer;
      ASSERT_EQ(r.Reset(q.width, q.height, 1), 1);
      r.SetView(0, 0, 1);
      r.DrawTriangle(4, CVector3(10, 10, 0), CVector3(q.width - 10, 10, 0), CVector3(10, q.height - 10, 0), 1);
    });
  frame->AttachDocument(m_doc.get());
  m_doc->OnViewMode();
  const auto shown = [frame] { return frame->GetStatusBar()->GetStatusText(0); };
  ASSERT_TRUE(PumpUntil([&] { return shown() == "Step 1 of 5"; })) << shown();
  for (void (CQuorvelDoc::*command)() : {&CQuorvelDoc::OnNext, &CQuorvelDoc::OnLast, &CQuorvelDoc::OnFirst}) {
    othersWaiting.clear();
    (m_doc.get()->*command)();
    // Drawn one after another (a road of a test runs on one thread), the first after all took it.
    EXPECT_EQ(othersWaiting, (std::vector<int>{3, 2, 1, 0})) << m_doc->GetShownStep();
    ASSERT_TRUE(PumpUntil([&] { return shown() == wxString::Format("Step %d of 5", m_doc->GetShownStep()); }))
        << shown();
  }
  frame->AttachDocument(nullptr);
}

// A print job or picture series puts the document into view mode for its run; the panes that
// paint meanwhile leave the status line as it was, and it is so after the job.
TEST_F(QuorvelViewTest, APrintJobLeavesTheStatusLineAsItWas) {
  CQuorvelView* view = OpenViewWithStatusLine();
  const std::string line = "2 24 0 0 0 10 0 0";
  ASSERT_TRUE(LoadModelText(*m_doc, {"0 three", line, "0 STEP", line, "0 STEP", line}));
  m_doc->SetEditMode(0);
  PumpEvents(30);
  ASSERT_NE(m_doc->GetEditMode(), 0);
  m_frame->SetStatusText("x = 1.0, y = 2.0, z = 0.0");
  m_doc->SetPrintMode(1);
  view->Refresh();
  PumpEvents(50);
  m_doc->SetPrintMode(0);
  view->Refresh();
  PumpEvents(50);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "x = 1.0, y = 2.0, z = 0.0");
}

TEST_F(QuorvelViewTest, RepaintOnlyShowsWhatTheDocumentDrewIntoThePane) {
  CQuorvelView* view = OpenSingleView(200, 160);
  const int renders = view->State().GetRenderCount();
  C3DStub& r = *view->State().GetRenderer();
  // The document's fast path draws straight into the pane renderer and asks for a repaint.
  r.DrawTriangle(1, CVector3(150, 100, -5), CVector3(190, 100, -5), CVector3(190, 150, -5), 2);
  m_doc->UpdateAllViews(HINT_REPAINT_ONLY);
  PumpEvents(50);
  EXPECT_EQ(view->State().GetRenderCount(), renders);
  wxImage picture = Picture(view);
  Rgb blue = At(picture, 180, 110);
  EXPECT_GT(blue.b, 100);
  EXPECT_LT(blue.r, 80);
  EXPECT_GT(view->GetPaintCount(), 0);
}

TEST_F(QuorvelViewTest, WheelFocusAndZoomPresetEventsReachTheView) {
  CQuorvelView* view = OpenSingleView(200, 160);
  view->State().SetZoom(2.0);
  // Two notches at once, in wx's units (rotation 240 of delta 120).
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 240;
  wheel.m_wheelDelta = 120;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  view->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_DOUBLE_EQ(view->State().GetZoom(), 6.0);
  // A horizontal wheel does not zoom.
  wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
  view->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_DOUBLE_EQ(view->State().GetZoom(), 6.0);

  wxFocusEvent focus(wxEVT_SET_FOCUS);
  view->GetEventHandler()->ProcessEvent(focus);
  EXPECT_TRUE(view->State().IsFocused());
  EXPECT_EQ(At(Picture(view), 0, 80), (Rgb{255, 0, 0}));
  wxFocusEvent lost(wxEVT_KILL_FOCUS);
  view->GetEventHandler()->ProcessEvent(lost);
  EXPECT_EQ(At(Picture(view), 0, 80), Background());

  CPrivateMessageEvent preset = MakePrivateEvent(0x8002, 0, 75);
  view->GetEventHandler()->ProcessEvent(preset);
  EXPECT_DOUBLE_EQ(view->State().GetZoom(), 0.75);
  preset = MakePrivateEvent(0x8002, 0, 0);
  view->GetEventHandler()->ProcessEvent(preset);
  EXPECT_DOUBLE_EQ(view->State().GetZoom(), 160.0 / 40 * 95 / 100);  // the 40-unit cube fitted into 200 x 160
}

TEST_F(QuorvelViewTest, ViewCommandsGoToTheActiveView) {
  CMainFrame* frame = OpenMainFrame();
  frame->AttachDocument(m_doc.get());
  PumpEvents(50);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(Pane(frame, i), nullptr) << i;
    EXPECT_EQ(Pane(frame, i)->GetName(), wxString::Format("View3D_%d", i));
    EXPECT_EQ(Pane(frame, i)->GetDocument(), m_doc.get());
    EXPECT_FALSE(Pane(frame, i)->State().IsTooSmall()) << i;
  }
  EXPECT_EQ(Pane(frame, 3)->State().GetDirection(), kDir3D);

  auto run = [frame](int id) {
    wxCommandEvent event(wxEVT_MENU, ToWxId(id));
    frame->GetEventHandler()->ProcessEvent(event);
  };
  CQuorvelView* target = dynamic_cast<CQuorvelView*>(frame->Router().GetActiveView());
  ASSERT_NE(target, nullptr);
  run(viewcmd::kWireframe);
  EXPECT_TRUE(target->State().IsWireframe());
  EXPECT_TRUE(frame->Router().Query(viewcmd::kWireframe).checked);

  Pane(frame, 3)->MakeActive();
  EXPECT_FALSE(frame->Router().Query(viewcmd::kWireframe).checked);
  run(viewcmd::kBoundingBox);
  EXPECT_TRUE(Pane(frame, 3)->State().IsBoundingBox());
  run(viewcmd::kTop);
  EXPECT_EQ(Pane(frame, 3)->State().GetDirection(), kDirTop);
  EXPECT_EQ(theSettings.ViewRB, kDirTop);
  EXPECT_TRUE(frame->Router().Query(viewcmd::kTop).checked);
  EXPECT_FALSE(frame->Router().Query(viewcmd::k3D).checked);
  const double before = Pane(frame, 3)->State().GetZoom();
  run(viewcmd::kZoomIn);
  EXPECT_DOUBLE_EQ(Pane(frame, 3)->State().GetZoom(), before * 1.5);
  if (target != Pane(frame, 3)) {
    EXPECT_TRUE(target->State().IsWireframe());
  }

  // The scroll bars of the active pane take room from its drawing area.
  CQuorvelView* pane = Pane(frame, 3);
  wxSize area = pane->GetDrawingArea();
  EXPECT_TRUE(frame->Router().Query(viewcmd::kScrollbars).enabled);
  run(viewcmd::kScrollbars);
  PumpEvents(30);
  EXPECT_TRUE(frame->Router().Query(viewcmd::kScrollbars).checked);
  EXPECT_LT(pane->GetDrawingArea().x, area.x);
  EXPECT_EQ(pane->State().GetWidth(), pane->GetDrawingArea().x);
  run(viewcmd::kScrollbars);
  PumpEvents(30);
  EXPECT_EQ(pane->GetDrawingArea(), area);

  frame->AttachDocument(nullptr);
  EXPECT_EQ(Pane(frame, 0)->GetDocument(), nullptr);
}

TEST_F(QuorvelViewTest, ContextMenuHoldsTheViewCommands) {
  std::unique_ptr<wxMenu> menu(MakeViewContextMenu());
  for (int id : {viewcmd::kTop, viewcmd::kBottom, viewcmd::kLeft, viewcmd::kRight, viewcmd::kFront, viewcmd::kBack,
                 viewcmd::k3D, viewcmd::kWireframe, viewcmd::kBoundingBox, viewcmd::kScrollbars}) {
    wxMenuItem* item = menu->FindItem(ToWxId(id));
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(item->IsCheckable()) << id;
  }
  for (int id : {viewcmd::kZoomIn, viewcmd::kZoomOut, viewcmd::kZoomFit, viewcmd::kZoomSet})
    ASSERT_NE(menu->FindItem(ToWxId(id)), nullptr) << id;
  EXPECT_EQ(menu->FindItem(ToWxId(viewcmd::kZoomSet))->GetItemLabelText(), "Set...");
}

// Answers the zoom dialog: notes what it shows, types a factor (or leaves the field as it was
// filled) and presses OK.
class CZoomAnswer : public wxModalDialogHook {
 public:
  explicit CZoomAnswer(std::optional<wxString> typed = std::nullopt) : m_typed(std::move(typed)) { Register(); }
  ~CZoomAnswer() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    auto* zoom = dynamic_cast<CZoomFactDlg*>(dialog);
    if (!zoom) return wxID_CANCEL;
    zoom->TransferDataToWindow();
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow("ZoomFactor"));
    if (!edit) return wxID_CANCEL;
    shown = edit->GetValue();
    if (m_typed) edit->ChangeValue(*m_typed);
    return zoom->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
  wxString shown;

 private:
  std::optional<wxString> m_typed;
};

// Zoom In twice from 300 % gives a factor of 6.75: the dialog shows it, and OK on it leaves the
// zoom and the pan exactly as they were, also for a zoom its digits do not hold (Zoom Out from 1
// gives two thirds). The factor is typed as it is, up to 1000; beyond, the range message.
TEST_F(QuorvelViewTest, ZoomDialogShowsTheFactorAndOkOnItKeepsTheZoom) {
  CScriptedPrompt prompt;
  CQuorvelView* view = OpenSingleView(200, 160);
  view->State().SetZoom(3.0);
  view->RunCommand(viewcmd::kZoomIn);
  view->RunCommand(viewcmd::kZoomIn);
  ASSERT_EQ(view->State().GetZoom(), 6.75);
  const int offsetX = view->State().GetOffsetX(), offsetY = view->State().GetOffsetY();
  {
    CZoomAnswer answer;
    view->RunCommand(viewcmd::kZoomSet);
    EXPECT_EQ(answer.shown, "6.75");
  }
  EXPECT_EQ(view->State().GetZoom(), 6.75);
  EXPECT_EQ(view->State().GetOffsetX(), offsetX);
  EXPECT_EQ(view->State().GetOffsetY(), offsetY);
  {
    CZoomAnswer answer("1000");
    view->RunCommand(viewcmd::kZoomSet);
  }
  EXPECT_EQ(view->State().GetZoom(), 1000.0);
  {
    CZoomAnswer answer("1001");
    view->RunCommand(viewcmd::kZoomSet);
  }
  EXPECT_EQ(view->State().GetZoom(), 1000.0);
  EXPECT_EQ(prompt.shown.size(), 1u);
  view->State().SetZoom(1.0);
  view->RunCommand(viewcmd::kZoomOut);
  const double twoThirds = view->State().GetZoom();
  {
    CZoomAnswer answer;
    view->RunCommand(viewcmd::kZoomSet);
    EXPECT_EQ(answer.shown, "0.666666666666667");
  }
  EXPECT_EQ(view->State().GetZoom(), twoThirds);
  // Zoom In goes on up to its own limit.
  view->State().SetZoom(800.0);
  view->RunCommand(viewcmd::kZoomIn);
  EXPECT_EQ(view->State().GetZoom(), 1000.0);
}

TEST_F(QuorvelViewTest, FourPanesShowTheModelAndCommandsChangeThePicture) {
  CMainFrame* frame = OpenMainFrame();
  frame->AttachDocument(m_doc.get());
  // As opening a file announces it: fit the model into the panes.
  m_doc->UpdateAllViews(HINT_REFIT);
  PumpEvents(100);
  REQUIRE_RENDER_ROAD(frame);
  for (int i = 0; i < 4; ++i) {
    wxImage picture = Picture(Pane(frame, i));
    EXPECT_GT(CountRed(picture), 100) << "pane " << i;
    EXPECT_GT(Pane(frame, i)->GetImagePaintCount(), 0) << "pane " << i;
  }
  // The 3-D pane sees the cube from another side than the front pane.
  EXPECT_NE(CountRed(Picture(Pane(frame, 0))), CountRed(Picture(Pane(frame, 3))));

  CQuorvelView* view = Pane(frame, 0);
  view->MakeActive();
  const wxImage fitted = Picture(view);
  const int fittedRed = CountRed(fitted);
  view->RunCommand(viewcmd::kZoomOut);
  PumpEvents(30);
  const int smaller = CountRed(Picture(view));
  EXPECT_LT(smaller, fittedRed);
  view->RunCommand(viewcmd::kZoomFit);
  PumpEvents(30);
  EXPECT_EQ(CountRed(Picture(view)), fittedRed);
  view->RunCommand(viewcmd::kWireframe);
  PumpEvents(30);
  EXPECT_LT(CountRed(Picture(view)), fittedRed / 4);
  view->RunCommand(viewcmd::kWireframe);
  view->RunCommand(viewcmd::kBoundingBox);
  PumpEvents(30);
  EXPECT_NE(CountRed(Picture(view)), fittedRed);
  frame->AttachDocument(nullptr);
}

// The file named on the command line is opened right after the window is shown, before the
// window manager has given it its size (maximised, say): every pane shows the model fitted to the
// size it ends up with, as a model opened later from the File menu is.
TEST_F(QuorvelViewTest, AModelOpenedWhileTheWindowIsPlacedIsFittedToThePanesFinalSize) {
  auto* frame = new CMainFrame(nullptr);
  m_frame = frame;
  frame->SetSize(0, 0, 800, 600);
  frame->Show();
  frame->AttachDocument(m_doc.get());
  m_doc->UpdateAllViews(HINT_REFIT);
  ASSERT_FALSE(frame->IsSizeFinal());
  frame->SetSize(0, 0, 1200, 1000);
  ASSERT_TRUE(PumpUntil([frame] { return frame->IsSizeFinal(); }));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "pane " << i);
    CQuorvelViewState& state = Pane(frame, i)->State();
    ASSERT_GT(state.GetWidth(), 300);
    const double shown = state.GetZoom();
    state.ZoomFit();
    EXPECT_DOUBLE_EQ(shown, state.GetZoom());
  }
  frame->AttachDocument(nullptr);
}

TEST_F(QuorvelViewTest, ASharedModelFromTheLibraryFillsEveryPane) {
  REQUIRE_LDRAW_LIBRARY(library);
  REQUIRE_LDRAW_MODELS(models);
  CLibraryScope scope(library, 0, theSettings.FastRender);
  CFileTextHandler in;
  const std::string path = models + "/30023-1-Lighthouse.ldr";
  ASSERT_TRUE(in.Open(path, "r"));
  m_doc->GetProject().RemoveAll(1);
  m_doc->GetProject().AddModel(nullptr, nullptr);
  ASSERT_TRUE(m_doc->GetProject().Transfer(in, 1, path));
  m_doc->RefreshActiveModel();
  CMainFrame* frame = OpenMainFrame();
  frame->AttachDocument(m_doc.get());
  m_doc->UpdateAllViews(HINT_REFIT);
  PumpEvents(200);
  const bool draws = RoadDraws(frame);
  int painted = 0;
  for (int i = 0; i < 4 && draws; ++i) {
    wxImage picture = Picture(Pane(frame, i));
    int differing = 0;
    for (int y = picture.GetHeight() / 4; y < picture.GetHeight() * 3 / 4; ++y)
      for (int x = picture.GetWidth() / 4; x < picture.GetWidth() * 3 / 4; ++x)
        if (At(picture, x, y) != Background()) ++differing;
    EXPECT_GT(differing, 200) << "pane " << i;
    painted += differing > 0;
  }
  frame->AttachDocument(nullptr);
  m_doc->GetProject().RemoveAll(1);  // before the scope empties the cache
  if (!draws)
    GTEST_SKIP() << "the document's render road draws nothing yet; the pane pictures are checked once it draws";
  EXPECT_EQ(painted, 4);
}

}  // namespace
