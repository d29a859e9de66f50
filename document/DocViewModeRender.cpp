// The render road in view mode: only the steps after the previously drawn one are drawn over the
// image, the earlier ones toned down by the renderer's highlight; a step back draws again only the
// rectangles of pixels where the two steps differ.
#include <algorithm>
#include <cstring>

#include "config/Settings.h"
#include "document/QuorvelDoc.h"
#include "document/RenderRoad.h"
#include "model/QvFile.h"
#include "render/FitBox.h"

using namespace renderroad;

namespace {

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
  if (!renderer.CanDrawWindow() || model.HasFrameCommands()) return false;
  const StepFrameRecord now = StepFrameOf(renderer, model, matrix);
  return frame.model == now.model && frame.elements == now.elements && frame.width == now.width &&
         frame.height == now.height && SameBytes(frame.matrix, now.matrix) && frame.boxes == now.boxes &&
         frame.surfacesOff == now.surfacesOff && frame.pick == now.pick &&
         frame.pick == renderer.IsPickBufferOn() && frame.shading == (theSettings.Shading != 0) &&
         frame.shading == now.shading && frame.lineWidth == std::clamp(theSettings.LineWidth, 1, 3) &&
         frame.lineWidth == now.lineWidth && frame.apvt == now.apvt && frame.studMode == now.studMode &&
         frame.fastRender == now.fastRender && frame.background == now.background && frame.color == now.color;
}

// Most of the frame: a whole drawing costs little more than the windows.
bool MostOfFrame(const C3DStub& renderer, const std::vector<FrameRect>& windows) {
  int64_t area = 0;
  for (const FrameRect& r : windows) area += r.Area();
  return area * 5 > int64_t{renderer.GetWidth()} * renderer.GetHeight() * 3;
}

// The frame pixels the elements of steps first + 1 to last reach, as a few disjoint rectangles
// (of whole rows with wholeRows set): elements far apart leave the pixels between them alone, but
// each rectangle costs a walk of the model. Once they cover most of the frame the remaining
// elements are left out. False when not known.
bool StepRects(const CQvFile& model, C3DStub& renderer, const CMatrix3& matrix, int32_t last, int32_t first,
               bool wholeRows, std::vector<FrameRect>& out) {
  out.clear();
  if (last <= first) return true;
  const auto width = static_cast<int32_t>(renderer.GetWidth());
  // Each rectangle is walked for every element of the earlier steps: the pixels of a sixteenth of
  // the frame drawn more cost less than another walk.
  const int64_t walkCost = int64_t{width} * renderer.GetHeight() / 16;
  constexpr size_t kMaxRects = 3;
  // Merged as they come, so that thousands of elements never make a long list.
  constexpr size_t kGathered = 16;
  for (int32_t i : model.StepElements(last, first)) {
    FrameRect rect;
    if (!ExtendRectByElements(model, renderer, matrix, {i}, rect)) return false;
    if (rect.IsEmpty()) continue;
    if (wholeRows) rect = {rect.top, rect.bottom, 0, width};
    out.push_back(rect);
    if (out.size() > kGathered) {
      MergeRects(out, walkCost, kMaxRects);
      // Merging only adds pixels: the rest of the elements cannot make the windows worth it.
      if (MostOfFrame(renderer, out)) return true;
    }
  }
  MergeRects(out, walkCost, kMaxRects);
  std::sort(out.begin(), out.end(), [](const FrameRect& a, const FrameRect& b) { return a.top < b.top; });
  return true;
}

}  // namespace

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
  // the pixels where the two steps differ are drawn again.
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
  if (keep && fitted && resets && !rotating && shown >= 1 && renderer.CanDrawWindow() &&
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
// after the frame's are drawn over it; going back, or to the extra last step, the pixels that
// show something else now are cleared and drawn again from the model, clipped to them. With APVT
// on, the step shown is drawn at full colour and the earlier ones toned down: a step whose look
// changes needs its pixels drawn again as well. One step back after a step forward puts back the
// frame kept before it. False when the frame is left as it was and must be drawn whole.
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
  // The pixels to draw again: going back, those of the steps no longer shown, and with APVT on
  // the step now shown (toned down in the frame) or, from the extra last step (nothing toned down),
  // every step; forward to the extra last step, those of the steps toned down in the frame, in
  // whole rows, since the later steps are drawn in the rows left over.
  const int firstChanged = shown > was ? 0 : extraWas ? 0 : apvt ? shown - 1 : shown;
  const int lastChanged = shown > was ? was - 1 : was;
  std::vector<FrameRect> changed;
  if (!StepRects(model, renderer, matrix, lastChanged, firstChanged, shown > was, changed)) return false;
  if (MostOfFrame(renderer, changed)) return false;
  // Every window is a walk of the model; each pixel, in one window only, sees the writes of a full
  // drawing in its order.
  const auto inWindows = [&](const std::vector<FrameRect>& windows, int32_t last, int32_t first) {
    for (const FrameRect& r : windows) {
      renderer.SetWindow(r);
      model.DrawTo3DStub(renderer, CVector3(), matrix, color, last, first, 0, 0);
    }
    renderer.ClearWindow();
  };
  for (const FrameRect& r : changed) renderer.ClearRect(r);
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
    // The steps after the frame's, in the rows between those just drawn.
    std::vector<FrameRect> rest;
    const auto width = static_cast<int32_t>(renderer.GetWidth());
    int32_t at = 0;
    for (const FrameRect& r : changed) {
      if (r.top > at) rest.push_back({at, r.top, 0, width});
      at = r.bottom;
    }
    const auto height = static_cast<int32_t>(renderer.GetHeight());
    if (height > at) rest.push_back({at, height, 0, width});
    inWindows(rest, shown, was);
  }
  return true;
}
