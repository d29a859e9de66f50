#pragma once
// A picture of the document's scene and what the render road needs to know about it: the
// renderer that holds the frame, and, after an edit-mode drawing, what its saved frame holds.
// Each owner (a 3-D pane, the picture series, the print job) keeps its own; the document draws
// into it (CQuorvelDoc::Create3DStub) and keeps nothing of it.
#include <optional>

#include "document/EditBaseRecord.h"
#include "document/StepFrameRecord.h"
#include "render/C3DStub.h"

struct ScenePicture {
  C3DStub renderer;
  // Set while the renderer's saved frame is one the edit-mode road may draw over.
  std::optional<EditBaseRecord> editBase;
  // Set by an owner that changes the frame only through the render road: view-mode steps may then
  // be drawn over the frame a drawing left, as its record tells.
  bool keepsStepFrames = false;
  // Set while the frame shows a view-mode step as the record tells.
  std::optional<StepFrameRecord> stepFrame;
};

// What an owner asks the render road for, one frame.
struct RenderRequest {
  int width = 0, height = 0;  // the drawing area; the road rounds both down to multiples of 4
  int offset[2] = {0, 0};     // the pan offset in pixels (edit mode)
  double viewMatrix[9] = {};  // row order
  bool reRender = false;      // draw everything again, no drawing over the kept frame
  // With reRender: asked for only because the shown step jumped (view mode). A frame whose record
  // shows it equals a full drawing of the step once the rows that differ are drawn again may be
  // kept.
  bool stepJumpOnly = false;
  double zoom = 1.0;
  bool rotating = false;      // a turning drag: no perspective, no refit, no toning
  bool perspective = false;
};
