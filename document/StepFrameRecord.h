#pragma once
// What a renderer's frame shows after the render road drew a step of the active model in view
// mode. Another step is drawn over that frame, only in the rows where the two differ, when the
// record shows the frame is still the one a full drawing of the recorded step would leave.
#include <cstdint>
#include <vector>

#include "config/Geometry.h"

class CQvFile;
class CQvPart;

struct StepFrameRecord {
  const CQvFile* model = nullptr;
  // Pick ids are list positions; the list also tells the steps apart.
  std::vector<const CQvPart*> elements;
  uint32_t width = 0, height = 0;
  // The view turned by the rotation steps in force at the step.
  CMatrix3 matrix;
  // The step shown (1 or more).
  int step = 0;
  // The step the renderer's saved frame shows as a full drawing would (the frame before the last
  // step forward); 0 when it holds none.
  int savedStep = 0;
  // The box and perspective choice of the renderer's last fit: a refit to the same gives the
  // same view.
  CVector3 fitMin, fitMax;
  bool fitPerspective = false;
  // What else decides the pixels: the renderer's drawing flags and the settings read.
  bool boxes = false, surfacesOff = false, pick = false, shading = false;
  int lineWidth = 0, apvt = 0, studMode = 0, fastRender = 0;
  uint32_t background = 0, color = 0;
};
