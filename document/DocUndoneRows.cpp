// The pixels of the panes an undo or an erase changed: found by comparing the elements before and
// after, and drawn again over the kept frame.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "config/ColorTable.h"
#include "config/Settings.h"
#include "document/QuorvelDoc.h"
#include "document/RenderRoad.h"
#include "model/MpdFile.h"
#include "model/QvElement.h"
#include "model/QvFile.h"

using namespace renderroad;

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
    if (&a == &b) continue;  // kept as it was by the undo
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
  if (!erased || !m_editMode || !model || !editBase || editBase->pendingRectSet || theSettings.DrawToSelection ||
      !renderer.CanDrawWindow() || !renderer.HasSavedState() || editBase->model != model ||
      renderer.GetWidth() != editBase->width || renderer.GetHeight() != editBase->height ||
      editBase->elements != erased->oldElements || editBase->lastSelection != erased->removed)
    return false;
  EditBaseRecord& base = *editBase;
  FrameRect rect;
  if (!StartWithBakedRect(base, erased->removed, rect)) return false;
  // Left out of the frame and still there: at their new positions.
  std::vector<int32_t> stay;
  std::set_difference(base.excluded.begin(), base.excluded.end(), erased->removed.begin(), erased->removed.end(),
                      std::back_inserter(stay));
  for (int32_t& i : stay)
    i -= static_cast<int32_t>(std::lower_bound(erased->removed.begin(), erased->removed.end(), i) -
                              erased->removed.begin());
  if (!ExtendRectByElements(*model, renderer, Scaled(base.view, renderer.GetScaleX()), stay, rect)) return false;
  renderer.RenumberPickIds(erased->removed);
  NotePendingRect(base, *model, rect);
  return true;
}

bool CQuorvelDoc::NoteUndone(ScenePicture& picture) const { return NoteUndone(picture.renderer, picture.editBase); }

bool CQuorvelDoc::NoteUndone(C3DStub& renderer, std::optional<EditBaseRecord>& editBase) const {
  const UndoneElements* undone = m_undone;
  CQvFile* model = m_activeModel;
  if (!undone || !m_editMode || !model || !editBase || editBase->pendingRectSet || theSettings.DrawToSelection ||
      !renderer.CanDrawWindow() || !renderer.HasSavedState() || editBase->model != undone->oldModel ||
      renderer.GetWidth() != editBase->width || renderer.GetHeight() != editBase->height ||
      !SameElements(*undone->oldModel, editBase->elements))
    return false;
  EditBaseRecord& base = *editBase;
  const CMatrix3 matrix = Scaled(base.view, renderer.GetScaleX());
  FrameRect rect;
  if (!StartWithBakedRect(base, base.lastSelection, rect)) return false;
  // The frame holds the replaced elements where they were and lacks those left out of it (an
  // earlier selection): after the undo it holds every element of the restored model as it is.
  std::vector<int32_t> excluded;
  for (int32_t i : base.excluded)
    if (static_cast<size_t>(i) < model->GetCount()) excluded.push_back(i);
  if (!ExtendRectByElements(*undone->oldModel, renderer, matrix, undone->oldChanged, rect) ||
      !ExtendRectByElements(*model, renderer, matrix, undone->newChanged, rect) ||
      !ExtendRectByElements(*model, renderer, matrix, excluded, rect))
    return false;
  NotePendingRect(base, *model, rect);
  return true;
}

bool CQuorvelDoc::RedrawPendingRect(C3DStub& renderer, std::optional<EditBaseRecord>& editBase,
                                    CQvFile& model) const {
  EditBaseRecord& base = *editBase;
  base.pendingRectSet = false;
  const FrameRect rect = base.pendingRect;
  // A selection made since would have to be left out of the frame: drawn afresh.
  if (!renderer.CanDrawWindow() || model.GetSelectedCount() != 0) return false;
  if (!RectWorthRedrawing(renderer, rect)) return false;
  if (!RedrawRectOverFrame(model, renderer, editBase, Scaled(base.view, renderer.GetScaleX()), rect))
    return false;
  if (!rect.IsEmpty()) {
    // Without a selection the whole picture is the frame.
    if (!renderer.SaveState()) {
      editBase.reset();
      return true;
    }
  }
  return true;
}
