// The render road: bringing one renderer up to date with the active model. In edit mode the part
// of the model that is not selected is kept as the renderer's saved frame and only the selection
// is drawn over it; view mode is drawn in DocViewModeRender.cpp, the pixels an undo or erase
// changed in DocUndoneRows.cpp.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "config/Settings.h"
#include "document/QuorvelDoc.h"
#include "document/RenderRoad.h"
#include "model/FileCache.h"
#include "model/QvFile.h"
#include "platform/Prompt.h"

using namespace renderroad;

int CQuorvelDoc::Create3DStub(ScenePicture& picture, const RenderRequest& request) {
  CBusyCursor busy;
  PrepareSceneDrawing(request.reRender != 0);
  return DrawScene(picture, request);
}

int CQuorvelDoc::Create3DStub(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                              const RenderRequest& request) {
  CBusyCursor busy;
  PrepareSceneDrawing(request.reRender != 0);
  return DrawScene(renderer, editBase, request);
}

void CQuorvelDoc::PrepareSceneDrawing(bool fullDrawing) {
  // View mode starts afresh also when no step was drawn yet.
  if (fullDrawing || (!m_editMode && m_prevDrawnStep <= 0)) theFileCache.Flush(2);
}

int CQuorvelDoc::DrawScene(ScenePicture& picture, const RenderRequest& request) const {
  return DrawPicture(picture.renderer, picture.editBase, picture.keepsStepFrames ? &picture.stepFrame : nullptr,
                     request);
}

int CQuorvelDoc::DrawScene(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                           const RenderRequest& request) const {
  return DrawPicture(renderer, editBase, nullptr, request);
}

int CQuorvelDoc::DrawPicture(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                             std::optional<StepFrameRecord>* stepFrame, const RenderRequest& request) const {
  // Whatever is drawn now, the frame no longer shows the recorded step until a view-mode drawing
  // says so again.
  std::optional<StepFrameRecord> frame;
  if (stepFrame) {
    frame = std::move(*stepFrame);
    stepFrame->reset();
  }
  const int width = RoundDown4(request.width);
  const int height = RoundDown4(request.height);
  // A pane squeezed below 4 pixels has nothing to show; its renderer is left as it is.
  if (width == 0 || height == 0) return 0;
  const CMatrix3 view = ToMatrix(request.viewMatrix);
  if (m_editMode || request.rotating) renderer.SetPerspective(0, 0, 0);
  if (m_editMode)
    return DrawEditMode(renderer, editBase, width, height, request.offset, view, request.reRender, request.zoom);
  return DrawViewMode(renderer, editBase, stepFrame ? &frame : nullptr, width, height, view, request.reRender,
                      request.stepJumpOnly, request.rotating, request.perspective, stepFrame);
}

int CQuorvelDoc::DrawEditMode(C3DStub& renderer, std::optional<EditBaseRecord>& editBase, int width, int height,
                              const int offset[2], const CMatrix3& view, int reRender, double zoom) const {
  CQvFile* model = m_activeModel;
  EditBaseRecord wanted;
  wanted.model = model;
  wanted.width = static_cast<uint32_t>(width);
  wanted.height = static_cast<uint32_t>(height);
  wanted.view = view;
  wanted.zoom = zoom > 0 && std::isfinite(zoom) ? zoom : 1;
  wanted.offset[0] = offset ? offset[0] : 0;
  wanted.offset[1] = offset ? offset[1] : 0;
  if (editBase && editBase->pendingRectSet) {
    // The frame is right only outside what an undo or erase changed: that, or everything.
    if (!reRender && model && FrameFits(renderer, editBase, *model, wanted) &&
        RedrawPendingRect(renderer, editBase, *model))
      return 1;
  } else {
    if (!reRender && model && CanDrawOverBase(renderer, editBase, *model, wanted) &&
        DrawOverBase(renderer, editBase, *model))
      return 1;
    if (!reRender && model && FrameFits(renderer, editBase, *model, wanted) &&
        RedrawChangedRect(renderer, editBase, *model))
      return 1;
  }
  renderer.CenterView(width, height, wanted.zoom, wanted.offset[0], wanted.offset[1]);
  renderer.SetBackgroundColor(theSettings.BackgroundColor);
  renderer.SetLineWidth(std::clamp(theSettings.LineWidth, 1, 3));
  editBase.reset();
  if (!ResetRenderer(renderer, width, height)) return 0;
  if (!model) return 1;
  const CMatrix3 matrix = Scaled(view, renderer.GetScaleX());
  std::vector<int32_t> selection = SortedSelection(*model);
  model->DrawTo3DStub(renderer, CVector3(), matrix, theSettings.PreviewColor, -1, 0, 1, 1);
  // With DrawToSelection the picture depends on the selection: never drawn over.
  if (theSettings.DrawToSelection) return 1;
  // Without a selection nothing was saved; the whole picture is the frame a selection is drawn over.
  if (selection.empty() && !renderer.SaveState()) return 1;
  if (!renderer.HasSavedState()) return 1;
  EditBaseRecord& base = editBase.emplace(wanted);
  base.elements = ElementList(*model);
  base.excluded = selection;
  base.lastSelection = std::move(selection);
  return 1;
}

// The saved frame holds every element but the excluded ones: those are drawn over it, which gives
// the whole picture whatever is selected now (the picture does not depend on the selection). When
// the selection is not among them, the frame with everything is kept instead, so that later
// selection changes draw nothing at all. Only where two elements meet at exactly the same depth
// can this differ from a full drawing, where drawing the selection last decides such ties.
// false when the frame could not be brought back.
bool CQuorvelDoc::DrawOverBase(C3DStub& renderer, std::optional<EditBaseRecord>& editBase, CQvFile& model) const {
  EditBaseRecord& base = *editBase;
  if (!renderer.RestoreState()) {
    editBase.reset();
    return false;
  }
  std::vector<int32_t> selection = SortedSelection(model);
  DrawListed(model, renderer, Scaled(base.view, renderer.GetScaleX()), base.excluded);
  if (!base.excluded.empty() &&
      !std::includes(base.excluded.begin(), base.excluded.end(), selection.begin(), selection.end())) {
    if (renderer.SaveState()) {
      base.excluded.clear();
    } else {
      // The old frame is gone with the failed save: the next drawing starts afresh.
      editBase.reset();
      return true;
    }
  }
  base.lastSelection = std::move(selection);
  // Where the selection baked into the frame lies: once it changes, only those pixels and the
  // ones it then reaches are drawn again.
  base.bakedRectKnown = false;
  if (IsBaked(base, base.lastSelection)) {
    base.bakedRect = FrameRect();
    base.bakedRectKnown = ExtendRectByElements(model, renderer, Scaled(base.view, renderer.GetScaleX()),
                                               base.lastSelection, base.bakedRect);
  }
  return true;
}

// The selection, baked into the frame, changed (it was moved, turned or recoloured): the pixels
// it reached before and reaches now are cleared and drawn again from the whole model, everything
// but the selection first. What lies outside that rectangle is the same in a full drawing, so the
// frame without the selection is saved, and the selection drawn over it as DrawOverBase would.
bool CQuorvelDoc::RedrawChangedRect(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                                    CQvFile& model) const {
  EditBaseRecord& base = *editBase;
  std::vector<int32_t> selection = SortedSelection(model);
  if (!renderer.CanDrawWindow() || !base.bakedRectKnown || selection.empty() || selection != base.lastSelection ||
      !IsBaked(base, selection))
    return false;
  const CMatrix3 matrix = Scaled(base.view, renderer.GetScaleX());
  FrameRect rect = base.bakedRect;
  // Elements left out of the frame (an earlier selection) are drawn into it as well.
  if (!ExtendRectByElements(model, renderer, matrix, selection, rect) ||
      !ExtendRectByElements(model, renderer, matrix, base.excluded, rect))
    return false;
  if (!RectWorthRedrawing(renderer, rect)) return false;
  // With no pixel reached, before or now, the restored frame is already the one without the
  // selection, and still saved; the drawing saves the frame again before it draws the selection.
  if (!RedrawRectOverFrame(model, renderer, editBase, matrix, rect)) return false;
  if (!renderer.HasSavedState()) {
    editBase.reset();
    return true;
  }
  base.excluded = selection;
  base.lastSelection = std::move(selection);
  base.bakedRectKnown = false;
  return true;
}

// Drawing over the saved frame gives the picture of a full drawing when the frame shows the same
// model, list, size, view, zoom and pan, and every element drawn into it is still as it was
// drawn. Elements left out of the frame are drawn from the model each time, so they may change
// freely. A selected element drawn into the frame is fine for the first drawing after the
// selection changed (a selection change alone changes no element); a later drawing with the same
// selection may follow a move of that element and must draw everything again.
bool CQuorvelDoc::CanDrawOverBase(const C3DStub& renderer, const std::optional<EditBaseRecord>& editBase,
                                  const CQvFile& model, const EditBaseRecord& wanted) const {
  if (!FrameFits(renderer, editBase, model, wanted)) return false;
  const EditBaseRecord& base = *editBase;
  const std::vector<int32_t> selection = SortedSelection(model);
  return !(IsBaked(base, selection) && selection == base.lastSelection);
}

bool CQuorvelDoc::CanDrawAppended() const {
  CQvFile* model = m_activeModel;
  if (!model || !m_editMode || theSettings.DrawToSelection) return false;
  const std::vector<int32_t> selection = SortedSelection(*model);
  // The new elements are the selection. Only when they follow every other element do the pick ids
  // in the pane images still name the right elements.
  return !selection.empty() &&
         selection.front() + static_cast<int32_t>(selection.size()) == static_cast<int32_t>(model->GetCount());
}

void CQuorvelDoc::DrawChangedIntoPanes() {
  // Otherwise, and in view mode or with DrawToSelection, the panes draw everything again.
  UpdateAllViews(CanDrawAppended() ? HINT_APPENDED : HINT_FULL);
}

bool CQuorvelDoc::NoteSelection(ScenePicture& picture) const {
  C3DStub& renderer = picture.renderer;
  std::optional<EditBaseRecord>& editBase = picture.editBase;
  CQvFile* model = m_activeModel;
  if (!m_editMode || !model || !editBase || editBase->pendingRectSet || theSettings.DrawToSelection ||
      !renderer.CanDrawWindow() ||
      !renderer.HasSavedState() || editBase->model != model || renderer.GetWidth() != editBase->width ||
      renderer.GetHeight() != editBase->height || !SameElements(*model, editBase->elements))
    return false;
  EditBaseRecord& base = *editBase;
  std::vector<int32_t> selection = SortedSelection(*model);
  // The selected elements drawn into the frame (all of them when none was left out).
  std::vector<int32_t> baked;
  if (!base.excluded.empty()) {
    baked.reserve(selection.size());
    std::set_difference(selection.begin(), selection.end(), base.excluded.begin(), base.excluded.end(),
                        std::back_inserter(baked));
  }
  FrameRect rect;
  if (!ExtendRectByElements(*model, renderer, Scaled(base.view, renderer.GetScaleX()),
                            base.excluded.empty() ? selection : baked, rect))
    return false;
  base.lastSelection = std::move(selection);
  base.bakedRectKnown = true;
  base.bakedRect = rect;
  return true;
}

bool CQuorvelDoc::DrawAppended(ScenePicture& picture, const double viewMatrix[9]) const {
  return DrawAppended(picture.renderer, picture.editBase, viewMatrix);
}

bool CQuorvelDoc::DrawAppended(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                               const double viewMatrix[9]) const {
  CQvFile* model = m_activeModel;
  if (!CanDrawAppended() || !renderer.IsInitialised()) return false;
  // The picture is not yet right where an undo changed it.
  if (editBase && editBase->pendingRectSet) {
    editBase.reset();
    return false;
  }
  // A pane whose frame cannot be kept keeps its old image until its next full drawing.
  if (!renderer.SaveState()) {
    editBase.reset();
    return false;
  }
  const std::vector<int32_t> selection = SortedSelection(*model);
  const CMatrix3 view = ToMatrix(viewMatrix);
  model->DrawTo3DStub(renderer, CVector3(), Scaled(view, renderer.GetScaleX()), theSettings.PreviewColor, -1, 0, 1,
                      1);
  EditBaseRecord& base = editBase.emplace();
  base.model = model;
  base.width = renderer.GetWidth();
  base.height = renderer.GetHeight();
  base.view = view;
  base.elements = ElementList(*model);
  base.excluded = selection;
  base.lastSelection = selection;
  return true;
}
