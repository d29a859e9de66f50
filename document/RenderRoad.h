#pragma once
// What the parts of the render road share (DocRender.cpp draws edit mode, DocViewModeRender.cpp
// view mode, DocUndoneRows.cpp the pixels an undo or erase changed): views, selections, element
// lists and the rectangles of the frame that elements reach.
#include <cstdint>
#include <optional>
#include <vector>

#include "document/EditBaseRecord.h"
#include "render/C3DStub.h"

class CQvFile;
class CQvPart;

namespace renderroad {

// Frame widths must be multiples of 4 (rows without padding); heights follow for a uniform rule.
int RoundDown4(int size);

CMatrix3 ToMatrix(const double m[9]);

CMatrix3 Scaled(const CMatrix3& view, double scale);

bool SameBytes(const CMatrix3& a, const CMatrix3& b);

std::vector<int32_t> SortedSelection(const CQvFile& model);

std::vector<const CQvPart*> ElementList(const CQvFile& model);

bool SameElements(const CQvFile& model, const std::vector<const CQvPart*>& elements);

bool NeverDrawn(const CQvPart& e);

int ResetRenderer(C3DStub& renderer, int width, int height);

// The elements at the given sorted list indices, drawn as the edit form draws the selection.
void DrawListed(CQvFile& model, C3DStub& renderer, const CMatrix3& matrix,
                const std::vector<int32_t>& indices);

// Widens rect by the frame pixels the listed elements reach when drawn under matrix; false when
// that is not known.
bool ExtendRectByElements(const CQvFile& model, C3DStub& renderer, const CMatrix3& matrix,
                          const std::vector<int32_t>& indices, FrameRect& rect);

// Whether the saved frame shows the model as wanted (model, list, size, view, zoom and pan).
bool FrameFits(const C3DStub& renderer, const std::optional<EditBaseRecord>& editBase, const CQvFile& model,
               const EditBaseRecord& wanted);

bool IsBaked(const EditBaseRecord& base, const std::vector<int32_t>& selection);

// rect starts as the pixels the selection drawn into the frame reached (none when it was all
// left out); false when the frame holds some of it but not where.
bool StartWithBakedRect(const EditBaseRecord& base, const std::vector<int32_t>& selection, FrameRect& rect);

// The frame now shows the model everywhere but in rect, which the next drawing draws again;
// nothing is left out of it or selected in it.
void NotePendingRect(EditBaseRecord& base, const CQvFile& model, const FrameRect& rect);

// Most of the frame: a whole drawing, whose bands are shared out by their last costs, is quicker.
bool RectWorthRedrawing(const C3DStub& renderer, const FrameRect& rect);

// Merges the rectangles in place into a few disjoint ones holding all their pixels, each drawn
// again by a walk of the whole model that costs about as much as drawing walkCost pixels. The
// pair whose union adds the fewest pixels goes first; two are merged when they overlap (in
// disjoint windows each pixel gets just the writes of a full drawing, however the drawings
// between the windows' walks touch the whole frame), when their union adds no more than walkCost
// pixels, or while more than maxCount are left.
void MergeRects(std::vector<FrameRect>& rects, int64_t walkCost, size_t maxCount);

// Brings back the kept frame and draws its pixels in rect again from the whole model. The whole
// drawing restores a saved frame when there is one, which would bring back the cleared pixels:
// the saved frame is dropped first. false, with the record dropped, when the frame could not be
// brought back.
bool RedrawRectOverFrame(CQvFile& model, C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                         const CMatrix3& matrix, const FrameRect& rect);

}  // namespace renderroad
