/*
 * Implements the element list, selection, counts, naming and extent measuring of CQvFile. Elements
 * are owned by m_elements; the selection is the parallel arrays m_selected and m_selectedIndex,
 * whose list indices InsertAt and RemoveAt shift so they keep matching list positions. Element and
 * selection counts are cached against the change counters of both vectors and rebuilt under a
 * mutex. The extent walk can take one of three shortcuts: kept extent points for cached sub-files,
 * the identity box of the running CExtentPass on this thread, or a library part's box under its
 * last placement matrix.
 */
#include "model/QvFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "config/StringUtils.h"
#include "config/Tracer.h"
#include "model/CopyBuffer.h"
#include "model/FileCache.h"
#include "model/QvCommentPart.h"
#include "model/SelectionGroup.h"

namespace {
// Shared by every thread; being atomic, files built on different threads still get distinct
// serials.
std::atomic<uint64_t> theLastFileSerial{0};
}  // namespace

// The pre-increment makes the first file's serial 1, so no file has serial 0.
CQvFile::CQvFile() : m_serial(++theLastFileSerial) { m_rotationPoints.ResetPoints(); }

// ClearSelection writes the selected flag through raw pointers into the elements, so it has to run
// before m_elements frees them.
CQvFile::~CQvFile() {
  // Clones in the copy buffer may refer to this file as a document model.
  CCopyBuffer::ReleaseModelRefs(this);
  // Each stud helper holds one use in the file cache, which is given back here.
  if (studLineFile) ReleaseCachedFile(studLineFile->partKey);
  if (studVariantFile) ReleaseCachedFile(studVariantFile->partKey);
  ClearSelection();
  m_elements.clear();
}

// The selection arrays are emptied without resetting flags, since their elements are deleted right
// after; definition lines go too, as their before pointers would dangle.
void CQvFile::RemoveAll() {
  m_selected.clear();
  m_selectedIndex.clear();
  m_elements.clear();
  m_definitionLines.clear();
  InvalidateExtent();
  if (!m_rotationPoints.ResetPoints()) theTracer.Printf("ERROR: Couldn't initialize rotation points!\n");
}

int32_t CQvFile::IndexOf(const CQvPart* element) const {
  for (size_t i = 0; i < m_elements.size(); ++i)
    if (m_elements[i].get() == element) return static_cast<int32_t>(i);
  return -1;
}

// The new element is last, so its index is size - 1.
size_t CQvFile::Append(std::unique_ptr<CQvPart> element) {
  m_elements.push_back(std::move(element));
  InvalidateExtent();
  return m_elements.size() - 1;
}

size_t CQvFile::InsertAt(size_t index, std::unique_ptr<CQvPart> element) {
  // An index past the end is clamped, so the element is appended.
  if (index > m_elements.size()) index = m_elements.size();
  m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
  InvalidateExtent();
  // Uses >= because the element that was at index moves up too. With 3 elements and selected
  // indices {0,1,2}, inserting at 1 gives {0,2,3}.
  for (int32_t& i : m_selectedIndex)
    if (i >= static_cast<int32_t>(index)) ++i;
  return index;
}

std::unique_ptr<CQvPart> CQvFile::RemoveAt(size_t index) {
  // Returns null before anything changes, so an out-of-range index leaves the extent and selection
  // untouched.
  if (index >= m_elements.size()) return nullptr;
  InvalidateExtent();
  CQvPart* element = m_elements[index].get();
  // Only the selection entry is removed here; its list index is still valid at this point, and the
  // indices behind it are shifted below.
  for (size_t p = 0; p < m_selected.size(); ++p)
    if (m_selected[p] == element) {
      RemoveFromSelection(p);
      break;
    }
  // Selected {1,2,4} with 2 removed: the entry for 2 is gone above, and 4 becomes 3 here.
  for (int32_t& i : m_selectedIndex)
    if (i > static_cast<int32_t>(index)) --i;
  if (element->GetType() == ElementType::Group)
    static_cast<CSelectionGroup*>(element)->RemoveAllMembers();
  else if (CSelectionGroup* group = element->GetGroup())
    group->RemoveMember(element);
  // The following element is looked up before the erase, while index + 1 still names it; for the
  // last element it is null, meaning the end of the file.
  const CQvPart* next = index + 1 < m_elements.size() ? m_elements[index + 1].get() : nullptr;
  for (DefinitionLine& d : m_definitionLines)
    if (d.placed && d.before == element) d.before = next;
  // Moved out before the erase, so the element outlives the list slot and goes to the caller.
  std::unique_ptr<CQvPart> taken = std::move(m_elements[index]);
  m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
  return taken;
}

// --- selection ---

bool CQvFile::AddToSelection(CQvPart* element, int32_t index) {
  // Both lists are grown before either takes the element, so a failed allocation leaves them in
  // step; they grow by doubling, as a reserve of one more each time would copy the whole selection
  // on every element.
  try {
    // Grows 16, 32, 64, ...; reserve throws bad_alloc, which is turned into false with neither
    // array changed.
    if (m_selected.size() == m_selected.capacity()) m_selected.reserve(std::max<size_t>(16, 2 * m_selected.capacity()));
    if (m_selectedIndex.size() == m_selectedIndex.capacity())
      m_selectedIndex.reserve(std::max<size_t>(16, 2 * m_selectedIndex.capacity()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_selected.push_back(element);
  m_selectedIndex.push_back(index);
  element->selected = true;
  return true;
}

void CQvFile::RemoveFromSelection(size_t position) {
  m_selected[position]->selected = false;
  m_selected.erase(m_selected.begin() + static_cast<std::ptrdiff_t>(position));
  m_selectedIndex.erase(m_selectedIndex.begin() + static_cast<std::ptrdiff_t>(position));
}

int CQvFile::Select(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) return 0;
  CQvPart* element = m_elements[static_cast<size_t>(index)].get();
  // A failure to add the element itself returns 0; failures for the group or its members below are
  // ignored.
  if (element->selected || !AddToSelection(element, index)) return 0;
  // The group element and every unselected member are added, each at the list index IndexOf finds
  // by a linear scan.
  if (CSelectionGroup* group = element->GetGroup()) {
    if (!group->selected) {
      int32_t groupIndex = IndexOf(group);
      if (groupIndex >= 0) AddToSelection(group, groupIndex);
    }
    for (CQvPart* member : group->GetMembers())
      if (!member->selected) {
        int32_t memberIndex = IndexOf(member);
        if (memberIndex >= 0) AddToSelection(member, memberIndex);
      }
  }
  return 1;
}

int CQvFile::SelectOnly(int32_t index) {
  // The element already being the sole selection returns 0 without clearing, so no change is
  // reported.
  if (index >= 0 && static_cast<size_t>(index) < m_elements.size() && m_selected.size() == 1 &&
      m_selectedIndex[0] == index)
    return 0;
  ClearSelection();
  // Any other out-of-range index clears the selection, and Select then returns 0.
  return index == -1 ? 0 : Select(index);
}

void CQvFile::SelectAll() {
  // Select skips elements already selected, so members pulled in earlier through their group are
  // not added twice.
  for (size_t i = 0; i < m_elements.size(); ++i) Select(static_cast<int32_t>(i));
}

void CQvFile::ClearSelection() {
  for (CQvPart* e : m_selected) e->selected = false;
  m_selected.clear();
  m_selectedIndex.clear();
}

int CQvFile::Deselect(int32_t index) {
  // Looks up the entry by list index, not by selection position.
  auto it = std::find(m_selectedIndex.begin(), m_selectedIndex.end(), index);
  if (it == m_selectedIndex.end()) return 0;
  size_t position = static_cast<size_t>(it - m_selectedIndex.begin());
  // The group is read before the entry goes, as RemoveFromSelection does not touch it.
  CSelectionGroup* group = m_selected[position]->GetGroup();
  RemoveFromSelection(position);
  if (group)
    for (size_t p = m_selected.size(); p-- > 0;)
      if (m_selected[p]->GetGroup() == group) RemoveFromSelection(p);
  return 1;
}

CQvPart* CQvFile::GetSingleSelected() const { return m_selected.size() == 1 ? m_selected[0] : nullptr; }

uint16_t CQvFile::GetSingleSelectedType() const {
  const CQvPart* e = GetSingleSelected();
  return e ? e->GetTypeCode() : 0;
}

int32_t CQvFile::GetSelectedIndex(int32_t i) const {
  if (i >= 0)
    return static_cast<size_t>(i) < m_selected.size() ? m_selectedIndex[static_cast<size_t>(i)] : -1;
  if (i != -1 || m_selected.empty()) return -1;
  // A single selected element answers directly, grouped or not.
  if (m_selected.size() == 1) return m_selectedIndex[0];
  CSelectionGroup* group = m_selected[0]->GetGroup();
  if (!group) return -1;
  int32_t groupIndex = -1;
  // Every entry must share the first entry's group; the answer is the entry that is the group
  // element itself, or -1 when that element is not selected.
  for (size_t p = 0; p < m_selected.size(); ++p) {
    if (m_selected[p]->GetGroup() != group) return -1;
    if (m_selected[p] == group) groupIndex = m_selectedIndex[p];
  }
  return groupIndex;
}

CQvPart* CQvFile::GetSelectedMovable(int32_t n) const {
  for (CQvPart* e : m_selected)
    if (e->movable && n-- == 0) return e;
  return nullptr;
}

CQvPart* CQvFile::GetLastSelected(int32_t& position, int32_t& index) const {
  position = index = -1;
  for (size_t p = 0; p < m_selected.size(); ++p)
    if (m_selectedIndex[p] > index) {
      index = m_selectedIndex[p];
      position = static_cast<int32_t>(p);
    }
  return position >= 0 ? m_selected[static_cast<size_t>(position)] : nullptr;
}

std::vector<int32_t> CQvFile::GetSelectionOrder() const {
  std::vector<int32_t> order(m_selected.size());
  for (size_t p = 0; p < order.size(); ++p) order[p] = static_cast<int32_t>(p);
  // List indices are unique, so a plain sort gives the one possible order.
  std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
    return m_selectedIndex[static_cast<size_t>(a)] < m_selectedIndex[static_cast<size_t>(b)];
  });
  return order;
}

int CQvFile::IsSelectionGrouped(int same) const {
  if (m_selected.empty()) return 0;
  for (const CQvPart* e : m_selected) {
    if (!e->GetGroup()) return 0;
    // With same set, all entries must share the first entry's group.
    if (same && e->GetGroup() != m_selected[0]->GetGroup()) return 0;
  }
  return 1;
}

int32_t CQvFile::CountMatching(int kind, const CQvPart* e) {
  switch (kind) {
    case 0:
      // Kind 0 counts every element; the callers answer it from the sizes instead.
      return 1;
    case 1:
      return e->IsLinePrimitive() ? 1 : 0;
    case 2:
      return e->IsPartLike() ? 1 : 0;
    case 3:
      return e->stepContent ? 1 : 0;
    case 4:
      return e->movable ? 1 : 0;
    case 5:
      return e->GetType() == ElementType::Group ? 1 : 0;
    case 6:
      return e->ghost ? 1 : 0;
    case 7:
      return e->CanEdit() ? 1 : 0;
    case 8:
      return e->hidden ? 1 : 0;
    default:
      return 0;
  }
}

CQvFile::Counts CQvFile::CurrentCounts() const {
  // Panes drawn at the same time may ask together, so the cache is read and rebuilt under the
  // lock; a copy is returned so no caller reads it after the lock is released.
  std::lock_guard<std::mutex> lock(m_countsMutex);
  // The initial change values of ~0 differ from any real counter, so the first call always builds
  // the counts.
  if (m_counts.elementChanges != m_elements.Changes() || m_counts.selectionChanges != m_selected.Changes()) {
    // A change of either list may have changed flags seen through the other (hiding the selection).
    Counts counts;
    for (const auto& e : m_elements)
      for (int kind = 0; kind < kCountKinds; ++kind) counts.elements[kind] += CountMatching(kind, e.get());
    for (const CQvPart* e : m_selected)
      for (int kind = 0; kind < kCountKinds; ++kind) counts.selected[kind] += CountMatching(kind, e);
    counts.steps = WalkSteps();
    counts.elementChanges = m_elements.Changes();
    counts.selectionChanges = m_selected.Changes();
    m_counts = counts;
  }
  return m_counts;
}

int32_t CQvFile::CountSelected(int kind) const {
  if (kind < 0 || kind >= kCountKinds) return 0;
  // Kind 0 is the array size, with no lock and no walk.
  if (kind == 0) return static_cast<int32_t>(m_selected.size());
  return CurrentCounts().selected[kind];
}

int32_t CQvFile::CountElements(int kind) const {
  if (kind < 0 || kind >= kCountKinds) return 0;
  if (kind == 0) return static_cast<int32_t>(m_elements.size());
  return CurrentCounts().elements[kind];
}

void CQvFile::ReleaseModelRefs(const CQvFile* model) {
  // Only part-like elements are asked to let go of a model.
  for (auto& e : m_elements)
    if (e->IsPartLike()) e->ReleaseModelRef(model);
}

std::vector<std::string> CQvFile::GetGroupNames(const CSelectionGroup* except) const {
  std::vector<std::string> names;
  for (const auto& e : m_elements)
    if (e->GetType() == ElementType::Group && e.get() != except)
      names.push_back(static_cast<const CSelectionGroup*>(e.get())->GetName());
  return names;
}

// --- name and description ---

std::string CQvFile::FinalName(const std::string& name) {
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  // "car.LDR" stays as it is, "car" becomes "car.ldr", and "car.mpd" becomes "car.mpd.ldr".
  return (EqualsNoCase(ext, ".dat") || EqualsNoCase(ext, ".ldr")) ? name : name + ".ldr";
}

void CQvFile::SetName(const std::string& name) {
  m_name = FinalName(name);
  SetNameComment(m_name);
}

void CQvFile::SetNameComment(const std::string& path) {
  for (auto& e : m_elements) {
    if (e->GetType() != ElementType::Comment) continue;
    auto* comment = static_cast<CQvCommentPart*>(e.get());
    // Verbatim comments are skipped; only the first matching comment is rewritten, and then the
    // method returns.
    if (comment->GetKind() == kCommentVerbatim || !StartsWithNoCase(comment->GetText(), "NAME:")) continue;
    size_t slash = path.find_last_of("\\/");
    // Either separator ends the folder part: "models\car.ldr" gives "Name: car.ldr".
    comment->SetText("Name: " + (slash == std::string::npos ? path : path.substr(slash + 1)));
    return;
  }
}

std::string CQvFile::GetDescription() const {
  // Only the first element is looked at; a plain comment later in the file is not the description.
  if (!m_elements.empty() && m_elements[0]->GetType() == ElementType::Comment) {
    const auto* comment = static_cast<const CQvCommentPart*>(m_elements[0].get());
    if (comment->GetKind() == kCommentPlain) return comment->GetText();
  }
  return m_name;
}

int CQvFile::SetDescription(const std::string& text) {
  if (!m_elements.empty() && m_elements[0]->GetType() == ElementType::Comment) {
    auto* comment = static_cast<CQvCommentPart*>(m_elements[0].get());
    if (comment->GetKind() == kCommentPlain) {
      comment->SetText(text);
      return 1;
    }
  }
  // Inserting at 0 moves every selected index up by one through InsertAt.
  InsertAt(0, std::make_unique<CQvCommentPart>(text, kCommentPlain));
  return 1;
}

// --- extent ---

void CQvFile::InvalidateExtent() {
  if (!m_keepExtent) return;  // nothing kept: reading a model appends without taking the lock
  std::lock_guard<std::mutex> lock(m_extentMutex);
  m_extentPoints.reset();
}

const CExtentPoints* CQvFile::GetExtentPoints() {
  if (!m_keepExtent) return nullptr;
  std::lock_guard<std::mutex> lock(m_extentMutex);
  if (!m_extentPoints) {
    std::vector<CVector3> points;
    const CMatrix3 identity = CMatrix3::Identity();
    // Ghost elements add no points; points are gathered under the identity with zero offset, so
    // callers can place them by any matrix and offset later.
    for (auto& e : m_elements)
      if (!e->ghost) e->CollectExtentPoints(identity, CVector3(), points);
    m_extentPoints = std::make_unique<CExtentPoints>(std::move(points));
  }
  return m_extentPoints.get();
}

void CQvFile::CollectExtentPoints(const CMatrix3& matrix, const CVector3& offset, std::vector<CVector3>& out) {
  if (const CExtentPoints* kept = GetExtentPoints()) {
    // Each kept point is placed as matrix * point + offset, without asking the elements again.
    for (size_t i = 0; i < kept->Count(); ++i) out.push_back(matrix * kept->Point(i) + offset);
    return;
  }
  for (auto& e : m_elements)
    if (!e->ghost) e->CollectExtentPoints(matrix, offset, out);
}

namespace {
// Pass ids come from one counter for all threads, so a file's m_passId from one pass never matches
// a later pass on any thread.
std::atomic<uint64_t> theLastExtentPass{0};
// The extent pass running on this thread, 0 for none.
thread_local uint64_t theExtentPass = 0;
}  // namespace

// Only the outermost pass on a thread draws a new id; nested passes share it, and only the outer
// destructor ends it.
CQvFile::CExtentPass::CExtentPass() : m_outer(theExtentPass == 0) {
  if (m_outer) theExtentPass = ++theLastExtentPass;
}

CQvFile::CExtentPass::~CExtentPass() {
  if (m_outer) theExtentPass = 0;
}

bool CQvFile::PassIdentityBox(CVector3& lo, CVector3& hi) {
  // Refused with no pass on this thread, for files that keep extent points (those answer from
  // their points), or while the file is already being measured by a file placed inside itself.
  if (theExtentPass == 0 || m_keepExtent || m_passBusy) return false;
  if (m_passId != theExtentPass) {
    m_passBusy = true;
    // An empty file leaves lo above hi at the sentinels; these are finite, so the caller sees true
    // and checks lo.x > hi.x.
    lo.Set(1e200, 1e200, 1e200);
    hi.Set(-1e200, -1e200, -1e200);
    const CMatrix3 identity = CMatrix3::Identity();
    for (auto& e : m_elements)
      if (!e->ghost) e->ExtendBoundingBox(CVector3(), identity, lo, hi, 1);
    m_passBusy = false;
    m_passLo = lo;
    m_passHi = hi;
    m_passId = theExtentPass;
  }
  lo = m_passLo;
  hi = m_passHi;
  // A box beyond any finite number is measured by the walk itself.
  return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
         std::isfinite(hi.y) && std::isfinite(hi.z);
}

void CQvFile::ExtendBoundingBox(const CVector3& offset, const CMatrix3& matrix, CVector3& min, CVector3& max,
                                int noCache) {
  if (noCache) {
    if (const CExtentPoints* kept = GetExtentPoints()) {
      CVector3 lo, hi;
      if (kept->Box(matrix, lo, hi)) ExtendByBox(lo, hi, offset, min, max);
      return;
    }
    CVector3 lo, hi, turnedLo, turnedHi;
    if (PassIdentityBox(lo, hi)) {
      // An empty measured box adds nothing.
      if (lo.x > hi.x) return;  // nothing measured
      // When the matrix is not a swap-and-negate of axes, this falls through to the full walk
      // below.
      if (SwappedAxesBox(matrix, lo, hi, turnedLo, turnedHi)) {
        ExtendByBox(turnedLo, turnedHi, offset, min, max);
        return;
      }
    }
  }
  // Only the walk without noCache uses this cache; the first call always rebuilds it, since the
  // sentinels have max below min.
  if (libraryFile && !noCache) {
    // A library part is mostly placed with a few matrices: its box under the last one is kept.
    if (matrix.Differs(m_cachedPlacement) || m_cachedMax.x < m_cachedMin.x) {
      m_cachedMin.Set(1e200, 1e200, 1e200);
      m_cachedMax.Set(-1e200, -1e200, -1e200);
      // This rebuild walks ghost elements too, unlike the walk below.
      for (auto& e : m_elements) e->ExtendBoundingBox(CVector3(), matrix, m_cachedMin, m_cachedMax, 0);
      m_cachedPlacement = matrix;
    }
    ExtendByBox(m_cachedMin, m_cachedMax, offset, min, max);
    return;
  }
  for (auto& e : m_elements)
    if (!e->ghost) e->ExtendBoundingBox(offset, matrix, min, max, noCache);
}

void CQvFile::ExtendBoundingBoxAll(const CVector3& offset, const CMatrix3& matrix, CVector3& min,
                                   CVector3& max) {
  // Unlike ExtendBoundingBox, ghosts are included, and every element gets noCache set.
  for (auto& e : m_elements) e->ExtendBoundingBox(offset, matrix, min, max, 1);
}

void CQvFile::UpdateExtent() {
  CVector3 lo(1e200, 1e200, 1e200), hi(-1e200, -1e200, -1e200);
  // An empty file keeps the sentinels, so the size is -2e200 on each axis.
  ExtendBoundingBox(CVector3(), CMatrix3::Identity(), lo, hi, 1);
  m_size = hi - lo;
  m_center = lo + m_size * 0.5;
  // Corners 0 to 3 go round the lo.y face, and 4 to 7 repeat them on the hi.y face.
  m_corners[0].Set(lo.x, lo.y, lo.z);
  m_corners[1].Set(hi.x, lo.y, lo.z);
  m_corners[2].Set(hi.x, lo.y, hi.z);
  m_corners[3].Set(lo.x, lo.y, hi.z);
  m_corners[4].Set(lo.x, hi.y, lo.z);
  m_corners[5].Set(hi.x, hi.y, lo.z);
  m_corners[6].Set(hi.x, hi.y, hi.z);
  m_corners[7].Set(lo.x, hi.y, hi.z);
}
