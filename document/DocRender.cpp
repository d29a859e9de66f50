// The render road: bringing one renderer up to date with the active model. In edit mode the part
// of the model that is not selected is kept as the renderer's saved frame and only the selection
// is drawn over it; in view mode only the steps after the previously drawn one are drawn over the
// image, the earlier ones toned down by the renderer's highlight.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "config/ColorTable.h"
#include "config/Settings.h"
#include "config/Tracer.h"
#include "document/QuorvelDoc.h"
#include "model/FileCache.h"
#include "model/MpdFile.h"
#include "model/QvElement.h"
#include "model/QvFile.h"
#include "platform/Prompt.h"
#include "render/FitBox.h"

namespace {

// Frame widths must be multiples of 4 (rows without padding); heights follow for a uniform rule.
int RoundDown4(int size) { return size > 0 ? size & ~3 : 0; }

CMatrix3 ToMatrix(const double m[9]) {
  CMatrix3 out;
  std::copy(m, m + 9, out.m.begin());
  return out;
}

CMatrix3 Scaled(const CMatrix3& view, double scale) {
  CMatrix3 out = view;
  for (double& v : out.m) v *= scale;
  return out;
}

bool SameBytes(const CMatrix3& a, const CMatrix3& b) {
  return std::memcmp(a.m.data(), b.m.data(), sizeof a.m) == 0;
}

std::vector<int32_t> SortedSelection(const CQvFile& model) {
  std::vector<int32_t> out;
  out.reserve(model.GetSelectedCount());
  for (size_t i = 0; i < model.GetSelectedCount(); ++i)
    out.push_back(model.GetSelectedIndex(static_cast<int32_t>(i)));
  // Select All and range selections come in list order already.
  if (!std::is_sorted(out.begin(), out.end())) std::sort(out.begin(), out.end());
  return out;
}

std::vector<const CQvPart*> ElementList(const CQvFile& model) {
  std::vector<const CQvPart*> out(model.GetCount());
  for (size_t i = 0; i < out.size(); ++i) out[i] = model.GetAt(i);
  return out;
}

bool SameElements(const CQvFile& model, const std::vector<const CQvPart*>& elements) {
  if (elements.size() != model.GetCount()) return false;
  for (size_t i = 0; i < elements.size(); ++i)
    if (model.GetAt(i) != elements[i]) return false;
  return true;
}

bool NeverDrawn(const CQvPart& e) {
  return e.GetType() == ElementType::Clear || e.GetType() == ElementType::BufExchg;
}

int ResetRenderer(C3DStub& renderer, int width, int height) {
  if (renderer.Reset(static_cast<uint32_t>(width), static_cast<uint32_t>(height), theSettings.Shading))
    return 1;
  theTracer.Printf("ERROR: Stub.Reset(%lu, %lu, %lu) failed!\n", static_cast<unsigned long>(width),
                   static_cast<unsigned long>(height), static_cast<unsigned long>(theSettings.Shading));
  return 0;
}

// The elements at the given sorted list indices, drawn as the edit form draws the selection.
void DrawListed(CQvFile& model, C3DStub& renderer, const CMatrix3& matrix,
                const std::vector<int32_t>& indices) {
  renderer.SetColorTable(model.GetColorTable().GetEntries());
  CMatrix4DStack& stack = renderer.GetMatrixStack();
  if (!stack.PushMultiply(CMatrix4D::FromPlacement(matrix, CVector3()))) return;
  DrawContext ctx;
  ctx.parentColor = theSettings.PreviewColor;
  ctx.colorEntries = model.GetColorTable().GetEntries();
  ctx.studReplacement = theSettings.StudMode < 3;
  // Shared out among the worker threads by rows, as a whole drawing is: a selected model placing
  // most of the project costs no more over the frame than in a whole drawing.
  renderer.DrawInBands([&](C3DStub& band) {
    for (int32_t i : indices) {
      CQvPart* e = model.GetAt(static_cast<size_t>(i));
      if (e && !NeverDrawn(*e)) e->Draw(band, static_cast<PickId>(i), ctx);
    }
  });
  stack.Pop();
}

// Widens from..to-1 by the frame rows the listed elements reach when drawn under matrix; false
// when that is not known.
bool ExtendRowsByElements(const CQvFile& model, C3DStub& renderer, const CMatrix3& matrix,
                          const std::vector<int32_t>& indices, int32_t& from, int32_t& to) {
  const auto height = static_cast<int32_t>(renderer.GetHeight());
  for (int32_t i : indices) {
    // Every row reached already: the rest cannot reach more (a big selection stops early).
    if (from == 0 && to >= height && to > from) return true;
    CQvPart* e = model.GetAt(static_cast<size_t>(i));
    if (!e || NeverDrawn(*e)) continue;
    CVector3 min(1e200, 1e200, 1e200), max(-1e200, -1e200, -1e200);
    // Without the library files' cached boxes: panes are drawn on several threads at once.
    e->ExtendBoundingBox(CVector3(), matrix, min, max, 1);
    if (min.x > max.x || min.y > max.y || min.z > max.z) continue;  // nothing to draw
    const CVector3 corners[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {min.x, max.y, min.z},
                                 {max.x, max.y, min.z}, {min.x, min.y, max.z}, {max.x, min.y, max.z},
                                 {min.x, max.y, max.z}, {max.x, max.y, max.z}};
    if (!renderer.ExtendRowsByBox(corners, from, to)) return false;
  }
  return true;
}

// Whether the saved frame shows the model as wanted (model, list, size, view, zoom and pan).
bool FrameFits(const C3DStub& renderer, const std::optional<EditBaseRecord>& editBase, const CQvFile& model,
               const EditBaseRecord& wanted) {
  if (theSettings.DrawToSelection || !renderer.IsInitialised() || !renderer.HasSavedState()) return false;
  if (!editBase) return false;
  const EditBaseRecord& base = *editBase;
  return base.model == &model && base.width == wanted.width && base.height == wanted.height &&
         renderer.GetWidth() == base.width && renderer.GetHeight() == base.height &&
         SameBytes(base.view, wanted.view) && base.zoom == wanted.zoom && base.offset[0] == wanted.offset[0] &&
         base.offset[1] == wanted.offset[1] && SameElements(model, base.elements);
}

bool IsBaked(const EditBaseRecord& base, const std::vector<int32_t>& selection) {
  return !std::includes(base.excluded.begin(), base.excluded.end(), selection.begin(), selection.end());
}

// Rows from..to-1 start as those the selection drawn into the frame reached (none when it was
// all left out); false when the frame holds some of it but not where.
bool StartWithBakedRows(const EditBaseRecord& base, const std::vector<int32_t>& selection, int32_t& from,
                        int32_t& to) {
  from = to = 0;
  if (!IsBaked(base, selection)) return true;
  if (!base.bakedRowsKnown) return false;
  from = base.bakedRowFrom;
  to = base.bakedRowTo;
  return true;
}

// The frame now shows the model everywhere but in rows from..to-1, which the next drawing draws
// again; nothing is left out of it or selected in it.
void NoteRowsPending(EditBaseRecord& base, const CQvFile& model, int32_t from, int32_t to) {
  base.model = &model;
  base.elements = ElementList(model);
  base.excluded.clear();
  base.lastSelection.clear();
  base.bakedRowsKnown = false;
  base.undoneRowsPending = true;
  base.undoneRowFrom = from;
  base.undoneRowTo = to;
}

bool SameVector(const CVector3& a, const CVector3& b) {
  return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
         std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

// The box a view-mode refit fits the whole model into, under the view turned by the rotation
// steps in force.
void StepFitBox(CQvFile* model, const CMatrix3& matrix, CVector3& min, CVector3& max) {
  min = CVector3(1e200, 1e200, 1e200);
  max = CVector3(-1e200, -1e200, -1e200);
  // Without the library files' cached boxes (kept extent points have their own lock): panes
  // drawn at the same time refit at the same time.
  if (model) model->ExtendBoundingBoxAll(CVector3(), matrix, min, max);
  SaneBox(min, max);
}

// The record of a view-mode drawing, but for the step and the fit.
StepFrameRecord StepFrameOf(const C3DStub& renderer, const CQvFile& model, const CMatrix3& matrix) {
  StepFrameRecord r;
  r.model = &model;
  r.elements = ElementList(model);
  r.width = renderer.GetWidth();
  r.height = renderer.GetHeight();
  r.matrix = matrix;
  r.boxes = renderer.GetBoundingBoxMode();
  r.surfacesOff = renderer.GetSurfacesOff();
  r.pick = renderer.IsPickBufferOn() && renderer.HasPickBuffer();
  r.shading = renderer.GetShading();
  r.lineWidth = renderer.GetLineWidth();
  r.apvt = theSettings.APVT;
  r.studMode = theSettings.StudMode;
  r.fastRender = theSettings.FastRender;
  r.background = theSettings.BackgroundColor;
  r.color = static_cast<uint32_t>(theSettings.PreviewColor);
  return r;
}

// Whether the recorded frame is one the road would draw now for the same step: the same model,
// list, size, turned view and drawing flags, nothing drawn that reads or changes whole frames, and
// a renderer that can keep to a row window.
bool SameStepScene(const StepFrameRecord& frame, const C3DStub& renderer, const CQvFile& model,
                   const CMatrix3& matrix) {
  if (!renderer.CanDrawRowWindow() || model.HasFrameCommands()) return false;
  const StepFrameRecord now = StepFrameOf(renderer, model, matrix);
  return frame.model == now.model && frame.elements == now.elements && frame.width == now.width &&
         frame.height == now.height && SameBytes(frame.matrix, now.matrix) && frame.boxes == now.boxes &&
         frame.surfacesOff == now.surfacesOff && frame.pick == now.pick &&
         frame.pick == renderer.IsPickBufferOn() && frame.shading == (theSettings.Shading != 0) &&
         frame.shading == now.shading && frame.lineWidth == std::clamp(theSettings.LineWidth, 1, 3) &&
         frame.lineWidth == now.lineWidth && frame.apvt == now.apvt && frame.studMode == now.studMode &&
         frame.fastRender == now.fastRender && frame.background == now.background && frame.color == now.color;
}

struct RowRange {
  int32_t from, to;
};

// The frame rows the elements of steps first + 1 to last reach, as a few disjoint sorted ranges:
// elements far apart leave the rows between them alone, but each range costs a walk of the model.
// False when not known.
bool StepRowRanges(const CQvFile& model, C3DStub& renderer, const CMatrix3& matrix, int32_t last, int32_t first,
                   std::vector<RowRange>& out) {
  out.clear();
  if (last <= first) return true;
  for (int32_t i : model.StepElements(last, first)) {
    int32_t from = 0, to = 0;
    if (!ExtendRowsByElements(model, renderer, matrix, {i}, from, to)) return false;
    if (to > from) out.push_back({from, to});
  }
  std::sort(out.begin(), out.end(), [](const RowRange& a, const RowRange& b) { return a.from < b.from; });
  // Each range is walked for every element of the earlier steps: a gap of fewer rows than an
  // eighth of the frame saves less drawing than the walk costs.
  const int32_t minGap = std::max<int32_t>(16, static_cast<int32_t>(renderer.GetHeight() / 8));
  constexpr size_t kMaxRanges = 3;
  std::vector<RowRange> merged;
  for (const RowRange& r : out) {
    if (!merged.empty() && r.from < merged.back().to + minGap)
      merged.back().to = std::max(merged.back().to, r.to);
    else
      merged.push_back(r);
  }
  while (merged.size() > kMaxRanges) {
    size_t best = 0;
    for (size_t k = 1; k + 1 < merged.size(); ++k)
      if (merged[k + 1].from - merged[k].to < merged[best + 1].from - merged[best].to) best = k;
    merged[best].to = merged[best + 1].to;
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(best) + 1);
  }
  out = std::move(merged);
  return true;
}

// Most of the frame: a whole drawing, whose bands are shared out by their last costs, is quicker.
bool RowsWorthRedrawing(const C3DStub& renderer, int32_t from, int32_t to) {
  return int64_t{to - from} * 5 <= int64_t{renderer.GetHeight()} * 3;
}

// Brings back the kept frame and draws its rows from..to-1 again from the whole model. The
// whole drawing restores a saved frame when there is one, which would bring back the cleared
// rows: the saved frame is dropped first. false, with the record dropped, when the frame could
// not be brought back.
bool RedrawRowsOverFrame(CQvFile& model, C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                         const CMatrix3& matrix, int32_t from, int32_t to) {
  if (!renderer.RestoreState()) {
    editBase.reset();
    return false;
  }
  if (to > from) {
    renderer.ClearRows(from, to);
    renderer.DropSavedState();
    renderer.SetRowWindow(from, to);
    model.DrawTo3DStub(renderer, CVector3(), matrix, theSettings.PreviewColor, -1, 0, 1, 1);
    renderer.ClearRowWindow();
  }
  return true;
}

}  // namespace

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
  if (editBase && editBase->undoneRowsPending) {
    // The frame is right only outside the rows an undo changed: those, or everything.
    if (!reRender && model && FrameFits(renderer, editBase, *model, wanted) &&
        RedrawUndoneRows(renderer, editBase, *model))
      return 1;
  } else {
    if (!reRender && model && CanDrawOverBase(renderer, editBase, *model, wanted) &&
        DrawOverBase(renderer, editBase, *model))
      return 1;
    if (!reRender && model && FrameFits(renderer, editBase, *model, wanted) &&
        RedrawChangedRows(renderer, editBase, *model))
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
  // Where the selection baked into the frame lies: once it changes, only those rows and the ones
  // it then reaches are drawn again.
  base.bakedRowsKnown = false;
  if (IsBaked(base, base.lastSelection)) {
    base.bakedRowFrom = base.bakedRowTo = 0;
    base.bakedRowsKnown = ExtendRowsByElements(model, renderer, Scaled(base.view, renderer.GetScaleX()),
                                               base.lastSelection, base.bakedRowFrom, base.bakedRowTo);
  }
  return true;
}

// The selection, baked into the frame, changed (it was moved, turned or recoloured): the rows it
// reached before and reaches now are cleared and drawn again from the whole model, everything but
// the selection first. What lies outside those rows is the same in a full drawing, so the frame
// without the selection is saved, and the selection drawn over it as DrawOverBase would.
bool CQuorvelDoc::RedrawChangedRows(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                                    CQvFile& model) const {
  EditBaseRecord& base = *editBase;
  std::vector<int32_t> selection = SortedSelection(model);
  if (!renderer.CanDrawRowWindow() || !base.bakedRowsKnown || selection.empty() || selection != base.lastSelection || !IsBaked(base, selection))
    return false;
  const CMatrix3 matrix = Scaled(base.view, renderer.GetScaleX());
  int32_t from = base.bakedRowFrom, to = base.bakedRowTo;
  // Elements left out of the frame (an earlier selection) are drawn into it as well.
  if (!ExtendRowsByElements(model, renderer, matrix, selection, from, to) ||
      !ExtendRowsByElements(model, renderer, matrix, base.excluded, from, to))
    return false;
  if (!RowsWorthRedrawing(renderer, from, to)) return false;
  // With no row reached, before or now, the restored frame is already the one without the
  // selection, and still saved; the drawing saves the frame again before it draws the selection.
  if (!RedrawRowsOverFrame(model, renderer, editBase, matrix, from, to)) return false;
  if (!renderer.HasSavedState()) {
    editBase.reset();
    return true;
  }
  base.excluded = selection;
  base.lastSelection = std::move(selection);
  base.bakedRowsKnown = false;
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

// frame: the record of what the renderer's frame shows (null when the owner keeps none); keep:
// where the record of this drawing goes.
int CQuorvelDoc::DrawViewMode(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                              std::optional<StepFrameRecord>* frame, int width, int height, const CMatrix3& view,
                              int reRender, bool stepJumpOnly, int rotating, int perspective,
                              std::optional<StepFrameRecord>* keep) const {
  editBase.reset();
  CQvFile* model = m_activeModel;
  const int apvt = theSettings.APVT;
  int prev = std::max(m_prevDrawnStep, 0);
  int shown = m_shownStep;
  // -1 is the whole model (print mode); other values below 1 show the first step.
  if (shown < 1 && shown != -1) shown = 1;
  const int32_t count = model ? model->CountSteps() : 0;
  // A full drawing asked for by the owner for another reason than a jump to another step.
  const bool askedAfresh = reRender && !stepJumpOnly;

  // A renderer without a frame of this size has nothing to draw over.
  if (!renderer.IsInitialised() || renderer.GetWidth() != static_cast<uint32_t>(width) ||
      renderer.GetHeight() != static_cast<uint32_t>(height))
    reRender = 1;
  CMatrix3 before = view, after = view;
  if (model) {
    if (shown > 1) model->GetRotStepMatrix(before, prev);
    model->GetRotStepMatrix(after, shown);
  }
  if (!SameBytes(before, after)) reRender = 1;
  bool noRefit = false;
  if (apvt && shown > count) {
    if (!reRender) noRefit = true;
    reRender = 1;
  }
  renderer.SetBackgroundColor(theSettings.BackgroundColor);
  if ((prev == 0 && !reRender) || rotating) noRefit = true;
  const bool refit = (reRender || prev == 0) && !noRefit;
  CVector3 min, max;
  if (refit) StepFitBox(model, after, min, max);
  const bool perspectiveOn = refit && perspective && max.z > min.z;

  // The frame shows another step of the same scene, in the view a full drawing would leave: only
  // the rows where the two steps differ are drawn again.
  if (frame && *frame && keep && model && !askedAfresh && !rotating && shown >= 1 &&
      SameStepScene(**frame, renderer, *model, after) &&
      (!refit || (SameVector(min, (*frame)->fitMin) && SameVector(max, (*frame)->fitMax) &&
                  perspectiveOn == (*frame)->fitPerspective)) &&
      DrawStepOverFrame(renderer, *model, **frame, Scaled(after, renderer.GetScaleX()), shown, count)) {
    (*frame)->step = shown;
    *keep = std::move(*frame);
    return 1;
  }

  // The fit the frame is drawn in, for the record: a new one, or the recorded one kept.
  std::optional<StepFrameRecord> fitted;
  if (refit) {
    fitted.emplace();
    fitted->fitMin = min;
    fitted->fitMax = max;
    fitted->fitPerspective = perspectiveOn;
  } else if (frame && *frame) {
    fitted = std::move(*frame);
  }
  const bool resets = reRender || prev == 0;
  if (resets) {
    if (!ResetRenderer(renderer, width, height)) return 0;
    if (refit) {
      renderer.FitView(width, height, min.x, min.y, min.z, max.x, max.y, max.z);
      // Without depth there is nothing to put in perspective.
      renderer.SetPerspective(perspectiveOn, min.z, max.z);
    }
    renderer.SetLineWidth(std::clamp(theSettings.LineWidth, 1, 3));
    prev = 0;
  }
  if (!model) return 1;
  const CMatrix3 matrix = Scaled(after, renderer.GetScaleX());
  const ColorNumber color = theSettings.PreviewColor;
  if (apvt && shown > 1) {
    if (reRender || shown - prev > 1) {
      model->DrawTo3DStub(renderer, CVector3(), matrix, color, shown - 1, prev, 0, 0);
      prev = shown - 1;
    }
    if (shown <= count && !rotating) renderer.Highlight(std::clamp(apvt, 1, 3), 255);
  }
  model->DrawTo3DStub(renderer, CVector3(), matrix, color, shown, prev, 0, 0);
  // Forward steps drawn here went over whatever the frame held: only a frame drawn afresh is one
  // the record can vouch for.
  if (keep && fitted && resets && !rotating && shown >= 1 && renderer.CanDrawRowWindow() &&
      !model->HasFrameCommands()) {
    StepFrameRecord record = StepFrameOf(renderer, *model, after);
    record.step = shown;
    record.fitMin = fitted->fitMin;
    record.fitMax = fitted->fitMax;
    record.fitPerspective = fitted->fitPerspective;
    *keep = std::move(record);
  }
  return 1;
}

// Brings the frame, which shows step frame.step as a full drawing would, to step shown: the steps
// after the frame's are drawn over it; going back, or to the extra last step, the rows that show
// something else now are cleared and drawn again from the model, clipped to them. With APVT on,
// the step shown is drawn at full colour and the earlier ones toned down: a step whose look
// changes needs its rows drawn again as well. One step back after a step forward puts back the
// frame kept before it. False when the frame is left as it was and must be
// drawn whole.
bool CQuorvelDoc::DrawStepOverFrame(C3DStub& renderer, CQvFile& model, StepFrameRecord& frame,
                                    const CMatrix3& matrix, int shown, int32_t count) const {
  const int was = frame.step;
  const int apvt = theSettings.APVT;
  const ColorNumber color = theSettings.PreviewColor;
  const bool extraShown = apvt && shown > count, extraWas = apvt && was > count;
  if (shown == was) return true;
  // Back to the frame kept before the last step forward.
  if (shown < was && frame.savedStep == shown && renderer.HasSavedState() && renderer.RestoreState()) return true;
  // Forward: the frame is kept for a step back.
  if (shown > was) frame.savedStep = renderer.SaveState() ? was : 0;
  if (shown > was && !extraShown) {
    // Forward: the later steps over the frame, toned down as a full drawing tones them.
    int drawn = was;
    if (apvt && shown > 1) {
      if (shown - drawn > 1) {
        model.DrawTo3DStub(renderer, CVector3(), matrix, color, shown - 1, drawn, 0, 0);
        drawn = shown - 1;
      }
      renderer.Highlight(std::clamp(apvt, 1, 3), 255);
    }
    model.DrawTo3DStub(renderer, CVector3(), matrix, color, shown, drawn, 0, 0);
    return true;
  }
  // The rows to draw again: going back, those of the steps no longer shown, and with APVT on the
  // step now shown (toned down in the frame) or, from the extra last step (nothing toned down),
  // every step; forward to the extra last step, those of the steps toned down in the frame.
  const int firstChanged = shown > was ? 0 : extraWas ? 0 : apvt ? shown - 1 : shown;
  const int lastChanged = shown > was ? was - 1 : was;
  std::vector<RowRange> changed;
  if (!StepRowRanges(model, renderer, matrix, lastChanged, firstChanged, changed)) return false;
  int64_t rows = 0;
  for (const RowRange& r : changed) rows += r.to - r.from;
  // Most of the frame: a whole drawing costs little more.
  if (rows * 5 > int64_t{renderer.GetHeight()} * 3) return false;
  // Every window is a walk of the model; each pixel sees the writes of a full drawing in its order.
  const auto inWindows = [&](const std::vector<RowRange>& windows, int32_t last, int32_t first) {
    for (const RowRange& r : windows) {
      renderer.SetRowWindow(r.from, r.to);
      model.DrawTo3DStub(renderer, CVector3(), matrix, color, last, first, 0, 0);
    }
    renderer.ClearRowWindow();
  };
  for (const RowRange& r : changed) renderer.ClearRows(r.from, r.to);
  if (!changed.empty()) {
    if (apvt && shown > 1 && !extraShown) {
      inWindows(changed, shown - 1, 0);
      // Outside the windows no pixel keeps a pick id: those left there are of earlier steps,
      // toned down already.
      renderer.Highlight(std::clamp(apvt, 1, 3), 255);
      inWindows(changed, shown, shown - 1);
    } else {
      inWindows(changed, shown, 0);
    }
  }
  if (shown > was) {
    // The steps after the frame's, outside the rows just drawn.
    std::vector<RowRange> rest;
    int32_t at = 0;
    for (const RowRange& r : changed) {
      if (r.from > at) rest.push_back({at, r.from});
      at = r.to;
    }
    const int32_t height = static_cast<int32_t>(renderer.GetHeight());
    if (height > at) rest.push_back({at, height});
    inWindows(rest, shown, was);
  }
  return true;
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
  if (!m_editMode || !model || !editBase || editBase->undoneRowsPending || theSettings.DrawToSelection ||
      !renderer.CanDrawRowWindow() ||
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
  int32_t from = 0, to = 0;
  if (!ExtendRowsByElements(*model, renderer, Scaled(base.view, renderer.GetScaleX()),
                            base.excluded.empty() ? selection : baked, from, to))
    return false;
  base.lastSelection = std::move(selection);
  base.bakedRowsKnown = true;
  base.bakedRowFrom = from;
  base.bakedRowTo = to;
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
  if (editBase && editBase->undoneRowsPending) {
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

namespace {

// Whether an element of this kind changes only its own pixels: not a colour definition, a BFC
// statement or a frame command, which act on what follows or on the whole picture.
bool DrawsOnlyItself(const CQvPart& e) {
  return e.IsLineOrPart() || e.GetType() == ElementType::Step || e.GetType() == ElementType::Comment;
}

bool SameColors(const CQvFile& a, const CQvFile& b) {
  const CColorTable& x = a.GetColorTable();
  const CColorTable& y = b.GetColorTable();
  if (x.IsShared() && y.IsShared()) return true;
  return std::memcmp(x.GetEntries(), y.GetEntries(), sizeof(ColorEntry) * kColorCount) == 0;
}

// What an element places, as far as it decides what the element looks like: a model of the
// project by its position, anything else (a library file) by its address.
struct Target {
  int64_t model = -1;
  const void* file = nullptr;
  bool operator==(const Target&) const = default;
};

Target TargetOf(const CQvPart& e, const std::unordered_map<const CQvFile*, size_t>& models) {
  Target t;
  if (const auto* ref = dynamic_cast<const CQvElement*>(&e)) {
    const CQvFile* file = ref->GetFile();
    if (const auto it = models.find(file); it != models.end())
      t.model = static_cast<int64_t>(it->second);
    else
      t.file = file;
  }
  return t;
}

std::unordered_map<const CQvFile*, size_t> ModelPositions(const CMpdFile& project, size_t count) {
  std::unordered_map<const CQvFile*, size_t> out;
  for (size_t i = 0; i < count; ++i) out[project.GetModel(i)] = i;
  return out;
}

}  // namespace

bool CQuorvelDoc::FindUndoneElements(const CMpdFile& old, const CQvFile* oldActive, UndoneElements& out) const {
  const size_t count = m_project.GetModelCount();
  const CQvFile* active = m_activeModel;
  if (!active || !oldActive || old.GetModelCount() != count) return false;
  const auto oldModels = ModelPositions(old, count);
  const auto newModels = ModelPositions(m_project, count);
  if (oldModels.size() != count || newModels.size() != count) return false;
  const auto activeAt = newModels.find(active);
  const auto oldActiveAt = oldModels.find(oldActive);
  if (activeAt == newModels.end() || oldActiveAt == oldModels.end() || activeAt->second != oldActiveAt->second)
    return false;
  for (size_t m = 0; m < count; ++m)
    if (old.GetModel(m)->GetName() != m_project.GetModel(m)->GetName()) return false;
  if (!SameColors(*oldActive, *active)) return false;

  // Whether element i is the same in both: same text, placing the same.
  const auto same = [&](const CQvFile& a, const CQvFile& b, size_t i) {
    const CQvPart& x = *a.GetAt(i);
    const CQvPart& y = *b.GetAt(i);
    return x.GetType() == y.GetType() && x.ContentDigest() == y.ContentDigest() &&
           TargetOf(x, oldModels) == TargetOf(y, newModels);
  };
  // Only the models the active model places, directly or through others, before or now, are
  // drawn in it.
  std::vector<char> placed(count, 0);
  std::vector<size_t> todo{activeAt->second};
  placed[activeAt->second] = 1;
  while (!todo.empty()) {
    const size_t m = todo.back();
    todo.pop_back();
    for (const auto& [project, positions] : {std::pair{&old, &oldModels}, std::pair{&m_project, &newModels}}) {
      const CQvFile& model = *project->GetModel(m);
      for (size_t i = 0; i < model.GetCount(); ++i) {
        const Target t = TargetOf(*model.GetAt(i), *positions);
        if (t.model >= 0 && !placed[static_cast<size_t>(t.model)]) {
          placed[static_cast<size_t>(t.model)] = 1;
          todo.push_back(static_cast<size_t>(t.model));
        }
      }
    }
  }
  // Models that look different: changed themselves, or placing one that does.
  std::vector<char> differs(count, 0);
  for (size_t m = 0; m < count; ++m) {
    if (!placed[m]) continue;
    const CQvFile& a = *old.GetModel(m);
    const CQvFile& b = *m_project.GetModel(m);
    if (a.GetCount() != b.GetCount()) {
      differs[m] = 1;
      continue;
    }
    for (size_t i = 0; i < a.GetCount() && !differs[m]; ++i)
      if (!same(a, b, i)) differs[m] = 1;
  }
  const auto placesDiffering = [&](const CQvPart& e) {
    const Target t = TargetOf(e, newModels);
    return t.model >= 0 && differs[static_cast<size_t>(t.model)];
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t m = 0; m < count; ++m) {
      if (differs[m] || !placed[m]) continue;
      const CQvFile& b = *m_project.GetModel(m);
      for (size_t i = 0; i < b.GetCount(); ++i)
        if (placesDiffering(*b.GetAt(i))) {
          differs[m] = grew = true;
          break;
        }
    }
  }

  // The active model's elements, position by position. Pick ids are positions: once the lengths
  // differ, everything from the first difference on is drawn again.
  out = {};
  out.oldModel = oldActive;
  const size_t oldCount = oldActive->GetCount(), newCount = active->GetCount();
  const size_t shorter = std::min(oldCount, newCount);
  for (size_t i = 0; i < shorter; ++i) {
    if (same(*oldActive, *active, i) && !placesDiffering(*active->GetAt(i))) continue;
    if (oldCount != newCount) {
      out.oldChanged.clear();
      out.newChanged.clear();
      for (size_t k = i; k < oldCount; ++k) out.oldChanged.push_back(static_cast<int32_t>(k));
      for (size_t k = i; k < newCount; ++k) out.newChanged.push_back(static_cast<int32_t>(k));
      break;
    }
    out.oldChanged.push_back(static_cast<int32_t>(i));
    out.newChanged.push_back(static_cast<int32_t>(i));
  }
  // No difference before the shorter end: the rest of the longer list is what changed.
  if (oldCount != newCount && out.oldChanged.empty() && out.newChanged.empty()) {
    for (size_t k = shorter; k < oldCount; ++k) out.oldChanged.push_back(static_cast<int32_t>(k));
    for (size_t k = shorter; k < newCount; ++k) out.newChanged.push_back(static_cast<int32_t>(k));
  }
  for (int32_t i : out.oldChanged)
    if (!DrawsOnlyItself(*oldActive->GetAt(static_cast<size_t>(i)))) return false;
  for (int32_t i : out.newChanged)
    if (!DrawsOnlyItself(*active->GetAt(static_cast<size_t>(i)))) return false;
  return true;
}

void CQuorvelDoc::EraseSelection() {
  CQvFile& model = *m_activeModel;
  ErasedElements erased;
  erased.oldElements = ElementList(model);
  erased.removed = SortedSelection(model);
  // Lines that act on what follows them or on the whole picture: everything is drawn again.
  bool rowsSuffice = m_editMode == 1;
  for (int32_t i : erased.removed)
    rowsSuffice = rowsSuffice && DrawsOnlyItself(*model.GetAt(static_cast<size_t>(i)));
  model.DeleteSelected();
  SetModifiedFlag(1);
  if (!rowsSuffice) {
    UpdateAllViews(HINT_FULL);
    return;
  }
  m_erased = &erased;
  UpdateAllViews(HINT_ERASED | HINT_KEEP_IMAGE);
  m_erased = nullptr;
}

bool CQuorvelDoc::NoteErased(ScenePicture& picture) const { return NoteErased(picture.renderer, picture.editBase); }

// The frame holds every element but the excluded ones. The erased elements drawn into it lie in
// the rows noted when they were selected; excluded elements that stay are drawn into it too.
bool CQuorvelDoc::NoteErased(C3DStub& renderer, std::optional<EditBaseRecord>& editBase) const {
  const ErasedElements* erased = m_erased;
  CQvFile* model = m_activeModel;
  if (!erased || !m_editMode || !model || !editBase || editBase->undoneRowsPending || theSettings.DrawToSelection ||
      !renderer.CanDrawRowWindow() || !renderer.HasSavedState() || editBase->model != model ||
      renderer.GetWidth() != editBase->width || renderer.GetHeight() != editBase->height ||
      editBase->elements != erased->oldElements || editBase->lastSelection != erased->removed)
    return false;
  EditBaseRecord& base = *editBase;
  int32_t from = 0, to = 0;
  if (!StartWithBakedRows(base, erased->removed, from, to)) return false;
  // Left out of the frame and still there: at their new positions.
  std::vector<int32_t> stay;
  std::set_difference(base.excluded.begin(), base.excluded.end(), erased->removed.begin(), erased->removed.end(),
                      std::back_inserter(stay));
  for (int32_t& i : stay)
    i -= static_cast<int32_t>(std::lower_bound(erased->removed.begin(), erased->removed.end(), i) -
                              erased->removed.begin());
  if (!ExtendRowsByElements(*model, renderer, Scaled(base.view, renderer.GetScaleX()), stay, from, to)) return false;
  renderer.RenumberPickIds(erased->removed);
  NoteRowsPending(base, *model, from, to);
  return true;
}

bool CQuorvelDoc::NoteUndone(ScenePicture& picture) const { return NoteUndone(picture.renderer, picture.editBase); }

bool CQuorvelDoc::NoteUndone(C3DStub& renderer, std::optional<EditBaseRecord>& editBase) const {
  const UndoneElements* undone = m_undone;
  CQvFile* model = m_activeModel;
  if (!undone || !m_editMode || !model || !editBase || editBase->undoneRowsPending || theSettings.DrawToSelection ||
      !renderer.CanDrawRowWindow() || !renderer.HasSavedState() || editBase->model != undone->oldModel ||
      renderer.GetWidth() != editBase->width || renderer.GetHeight() != editBase->height ||
      !SameElements(*undone->oldModel, editBase->elements))
    return false;
  EditBaseRecord& base = *editBase;
  const CMatrix3 matrix = Scaled(base.view, renderer.GetScaleX());
  int32_t from = 0, to = 0;
  if (!StartWithBakedRows(base, base.lastSelection, from, to)) return false;
  // The frame holds the replaced elements where they were and lacks those left out of it (an
  // earlier selection): after the undo it holds every element of the restored model as it is.
  std::vector<int32_t> excluded;
  for (int32_t i : base.excluded)
    if (static_cast<size_t>(i) < model->GetCount()) excluded.push_back(i);
  if (!ExtendRowsByElements(*undone->oldModel, renderer, matrix, undone->oldChanged, from, to) ||
      !ExtendRowsByElements(*model, renderer, matrix, undone->newChanged, from, to) ||
      !ExtendRowsByElements(*model, renderer, matrix, excluded, from, to))
    return false;
  NoteRowsPending(base, *model, from, to);
  return true;
}

bool CQuorvelDoc::RedrawUndoneRows(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                                   CQvFile& model) const {
  EditBaseRecord& base = *editBase;
  base.undoneRowsPending = false;
  const int32_t from = base.undoneRowFrom, to = base.undoneRowTo;
  // A selection made since would have to be left out of the frame: drawn afresh.
  if (!renderer.CanDrawRowWindow() || model.GetSelectedCount() != 0) return false;
  if (!RowsWorthRedrawing(renderer, from, to)) return false;
  if (!RedrawRowsOverFrame(model, renderer, editBase, Scaled(base.view, renderer.GetScaleX()), from, to))
    return false;
  if (to > from) {
    // Without a selection the whole picture is the frame.
    if (!renderer.SaveState()) {
      editBase.reset();
      return true;
    }
  }
  return true;
}
