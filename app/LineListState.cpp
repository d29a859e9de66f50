/*
 * Turns the active model of a document into list rows and turns the user's list actions back into
 * document calls. Rebuild maps rows to element indexes, skipping group members, and ReadSelection
 * and ReadModels read the selection and the model box from the document. OnUpdate picks among
 * these from the hint bits and returns a LineListUpdate for the window to apply. Row texts are
 * made lazily in GetRow through MakeRow, with a one-row cache that every update or size change
 * clears.
 */
#include "app/LineListState.h"

#include <algorithm>

#include "app/PartDragData.h"
#include "config/PartList.h"
#include "config/Settings.h"
#include "document/QuorvelDoc.h"
#include "model/QvFile.h"
#include "platform/StringTable.h"

namespace {

// One row of the kind table: the type code, its untranslated name, and the icon index a row of
// that kind shows.
struct KindInfo {
  uint32_t code;
  const char* name;
  int icon;
};

constexpr KindInfo kKinds[] = {
    {1, N_("STEP"), 4},          {2, N_("COMMENT"), 1},      {3, N_("PART"), 2},        {4, N_("Line"), 8},
    {5, N_("Triangle"), 9},      {6, N_("Quadrilateral"), 10}, {7, N_("Optional-Line"), 11}, {10, N_("ROT-STEP"), 3},
    {11, N_("ROT-END"), 5},      {12, N_("BACKGROUND"), 12}, {13, N_("BFC"), 13},       {14, N_("CLEAR"), 14},
    {15, N_("BUFEXCHG"), 15},    {100, N_("BELT"), 19},      {101, N_("SPRING"), 18},   {102, N_("FLEX"), 20},
    {103, N_("ARROW"), 21},      {256, N_("GROUP"), 16},
};
constexpr const char* kNone = "------";
constexpr int kIconNotFound = 0, kIconHidden = 7, kIconGhost = 17;

const KindInfo* FindKind(uint32_t code) {
  for (const KindInfo& k : kKinds)
    if (k.code == code) return &k;
  return nullptr;
}

// The text as one cell shows it.
std::string CellText(const std::string& text) {
  // The cut is in bytes. With a size of 4005 and byte 4000 a UTF-8 continuation byte, end steps
  // back to that character's lead byte, so no character is split.
  if (text.size() <= CLineListState::kMaxCellText) return text;
  size_t end = CLineListState::kMaxCellText;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // The result has at most kMaxCellText bytes of text plus the three dots.
  return text.substr(0, end) + "...";
}

}  // namespace

const char* CLineListState::KindName(uint32_t typeCode) {
  // Only the low 12 bits choose the kind, so flag bits set above them do not hide the name.
  const KindInfo* k = FindKind(typeCode & 0xFFF);
  return k ? k->name : "????";
}

std::vector<std::string> CLineListState::ShownKindNames() {
  // Unknown comes first, followed by each table name in table order, so the view can size the type
  // column for every name a row can show.
  std::vector<std::string> names{TranslateText(N_("Unknown"))};
  for (const KindInfo& k : kKinds) names.push_back(TranslateText(k.name));
  return names;
}

int CLineListState::KindIcon(uint32_t typeCode) {
  const KindInfo* k = FindKind(typeCode & 0xFFF);
  return k ? k->icon : 6;
}

LineRow CLineListState::MakeRow(const ElementDescription& d, const CPartList& partList) {
  LineRow row;
  // The unknown flag wins over the kind bits.
  row.columns[0] = TranslateText((d.typeFlags & kDescribeUnknown) ? N_("Unknown") : KindName(d.typeFlags));
  row.columns[1] = d.colorName.empty() ? "--" : d.colorName;
  row.columns[2] = d.position.empty() ? kNone : d.position;
  row.columns[3] = d.matrix.empty() ? kNone : d.matrix;
  // The part-list lookup is done only for a positive part key. The entry is used both for the file
  // column and for the description below.
  const PartListEntry* entry = d.partKey > 0 ? partList.GetEntry(static_cast<PartHandle>(d.partKey)) : nullptr;
  row.columns[4] = entry ? entry->fileName : kNone;
  // Text, such as a comment, comes before the part's description.
  if (!d.text.empty())
    row.columns[5] = CellText(d.text);
  else if (d.partKey > 0)
    row.columns[5] = entry && !entry->description.empty() ? entry->description : TranslateText("Part unknown!");
  // Hidden, then ghost, then a missing file: the later one wins.
  row.icon = (d.typeFlags & kDescribeUnknown) ? KindIcon(0) : KindIcon(d.typeFlags);
  // These checks run in order, so a hidden ghost with a missing file shows kIconNotFound.
  if (d.typeFlags & kDescribeHidden) row.icon = kIconHidden;
  if (d.typeFlags & kDescribeGhost) row.icon = kIconGhost;
  if (d.typeFlags & kDescribeNoFile) row.icon = kIconNotFound;
  // A PART-kind row whose key finds no entry, or an entry without a description, is also marked as
  // not found.
  if (d.partKey > 0 && (!entry || entry->description.empty()) && (d.typeFlags & 0xFFF) == 3) row.icon = kIconNotFound;
  return row;
}

// Every cached row, mapping and selection is dropped first, so rows from an earlier document can
// never be read.
LineListUpdate CLineListState::Attach(CQuorvelDoc* doc) {
  m_doc = doc;
  m_skipNext = false;
  m_rows.clear();
  m_rowOfElement.clear();
  m_selectedRows.clear();
  m_modelNames.clear();
  m_cachedRow = -1;
  // Detaching sets the rebuilt, models and selection flags so the window empties its rows, its
  // model box and its selection.
  if (!doc) {
    LineListUpdate u;
    u.rebuilt = u.models = u.selection = true;
    return u;
  }
  // HINT_REFIT makes OnUpdate start at the top and take the full rebuild path.
  return OnUpdate(HINT_REFIT, 0);
}

LineListUpdate CLineListState::OnUpdate(uint32_t hint, int firstVisible) {
  LineListUpdate u;
  // Texts may have changed with any hint, so the one-row cache is cleared even when nothing else
  // happens.
  m_cachedRow = -1;
  if (!m_doc || m_tooSmall) return u;
  // The list's own selection changes are sent with HINT_PANES_ONLY, so they return here without
  // rereading what the list already shows.
  if ((hint & (HINT_PANES_ONLY | HINT_SAVE_STATE)) || hint == HINT_SUBMODE) return u;
  // A project replaced or another model active starts again at the top.
  m_firstVisible = (hint & HINT_REFIT) ? 0 : std::max(0, firstVisible);
  // A hint carrying HINT_SKIP_NEXT is handled in full, and only the update after it is then
  // ignored. The top row is still recorded for that ignored update.
  if (m_skipNext) {
    m_skipNext = false;
    return u;
  }
  if (hint & HINT_SKIP_NEXT) m_skipNext = true;
  CQvFile* model = m_doc->GetActiveModel();
  if (!model) return u;
  // Selection and mode hints reread only the selection. List-state hints also repaint, and every
  // other hint rebuilds rows, models and selection.
  if (hint & (HINT_MODE_CHANGED | HINT_SELECTION)) {
    ReadSelection();
    u.selection = true;
  } else if (hint & HINT_LIST_STATES) {
    ReadSelection();
    u.selection = u.repaint = true;
  } else {
    ReadModels();
    Rebuild();
    ReadSelection();
    u.rebuilt = u.selection = u.models = true;
  }
  if (!m_selectedRows.empty())
    u.focusRow = static_cast<int>(m_selectedRows.back());
  else if (u.rebuilt || u.repaint)
    u.topRow = std::min<int>(m_firstVisible, static_cast<int>(m_rows.size()) - 1);
  // When rows exist but none is selected, topRow is the remembered row clamped to the last row.
  // For an empty list it is -1, which the window ignores.
  return u;
}

LineListUpdate CLineListState::OnSize(int width, int height) {
  const bool small = width < kMinWidth || height < kMinHeight;
  LineListUpdate u;
  // Only crossing the minimum size in either direction does anything.
  if (small == m_tooSmall) return u;
  m_tooSmall = small;
  if (small) {
    m_rows.clear();
    m_rowOfElement.clear();
    m_selectedRows.clear();
    m_cachedRow = -1;
    u.rebuilt = u.selection = true;
    return u;
  }
  return OnUpdate(HINT_FULL, m_firstVisible);
}

void CLineListState::Rebuild() {
  m_rows.clear();
  m_rowOfElement.clear();
  const CQvFile* model = m_doc ? m_doc->GetActiveModel() : nullptr;
  if (!model) return;
  const size_t n = model->GetCount();
  m_rows.reserve(n);
  // For elements 0 (a group), 1 (its member) and 2, m_rows becomes [0, 2] and m_rowOfElement
  // becomes [0, -1, 1].
  m_rowOfElement.assign(n, -1);
  for (size_t i = 0; i < n; ++i) {
    const CQvPart* e = model->GetAt(i);
    // Group members are listed through their group's row.
    if (e->GetGroup() && e->GetType() != ElementType::Group) continue;
    m_rowOfElement[i] = static_cast<int32_t>(m_rows.size());
    m_rows.push_back(static_cast<int32_t>(i));
  }
}

void CLineListState::ReadSelection() {
  m_selectedRows.clear();
  const CQvFile* model = m_doc ? m_doc->GetActiveModel() : nullptr;
  if (!model) return;
  m_selectedRows.reserve(model->GetSelectedCount());
  for (size_t i = 0; i < model->GetSelectedCount(); ++i) {
    // Selected group members have no row and are left out.
    long row = RowOfElement(model->GetSelectedIndex(static_cast<int32_t>(i)));
    if (row >= 0) m_selectedRows.push_back(row);
  }
}

void CLineListState::ReadModels() {
  m_modelNames.clear();
  m_modelChoice = 0;
  const CMpdFile& project = m_doc->GetProject();
  // With a single model, only the active model's name is listed and the choice stays 0, which
  // keeps the box disabled.
  if (project.GetModelCount() > 1) {
    m_modelNames = m_doc->GetModelNames();
    m_modelChoice = project.GetCurrentIndex();
  } else if (const CQvFile* model = m_doc->GetActiveModel()) {
    m_modelNames.push_back(model->GetName());
  }
}

int32_t CLineListState::ElementOfRow(long row) const {
  return row >= 0 && static_cast<size_t>(row) < m_rows.size() ? m_rows[static_cast<size_t>(row)] : -1;
}

long CLineListState::RowOfElement(int32_t element) const {
  return element >= 0 && static_cast<size_t>(element) < m_rowOfElement.size()
             ? m_rowOfElement[static_cast<size_t>(element)]
             : -1;
}

const LineRow& CLineListState::GetRow(long row) const {
  // The list asks for each column and the icon of one row in turn, so one description serves a
  // row's whole paint.
  if (row == m_cachedRow) return m_cache;
  m_cache = LineRow{};
  ElementDescription d;
  const CQvFile* model = m_doc ? m_doc->GetActiveModel() : nullptr;
  const int32_t element = ElementOfRow(row);
  // A row with no element, or one whose description fails, stays an empty default row.
  if (model && element >= 0 && model->DescribeElementAt(static_cast<size_t>(element), d)) m_cache = MakeRow(d, m_doc->Library().partList);
  m_cachedRow = row;
  return m_cache;
}

ListSelectionResult CLineListState::OnListSelection(const std::vector<long>& rows, bool tabHeld) {
  ListSelectionResult r;
  CQvFile* model = m_doc ? m_doc->GetActiveModel() : nullptr;
  if (!model) return r;
  // In view mode the list cannot change the selection: it shows the model's again.
  if (m_doc->GetEditMode() != 1) {
    ReadSelection();
    r.revert = true;
    return r;
  }
  // Out-of-range rows from the list are ignored.
  std::vector<char> wanted(m_rows.size(), 0);
  for (long row : rows)
    if (row >= 0 && static_cast<size_t>(row) < m_rows.size()) wanted[static_cast<size_t>(row)] = 1;
  std::vector<int32_t> added, removed;
  // The list rows {2, 5} against selected elements shown at rows 5 and 7 give added = [element of
  // row 2] and removed = [element of row 7].
  for (size_t row = 0; row < m_rows.size(); ++row) {
    const bool now = model->GetAt(static_cast<size_t>(m_rows[row]))->selected;
    if (wanted[row] && !now) added.push_back(m_rows[row]);
    if (!wanted[row] && now) removed.push_back(m_rows[row]);
  }
  r.selected = static_cast<int>(added.size());
  r.deselected = static_cast<int>(removed.size());
  // The single path is taken only when one row is selected and that row is newly selected.
  // Clicking an already selected row among several takes the other path, which only deselects.
  const bool single = rows.size() == 1 && added.size() == 1;
  if (single) {
    // One row clicked: the document's own selection from the list (it clears the rest).
    m_doc->SelectFromList(added.front(), SelectKeys{false, tabHeld});
  } else if (!added.empty() || !removed.empty()) {
    // Ctrl or Shift made several rows: the model takes exactly the list's rows, then the panes
    // hear of it once (the list already shows it).
    for (int32_t e : removed) model->Deselect(e);
    for (int32_t e : added) model->Select(e);
    m_doc->UpdateAllViews(HINT_PANES_ONLY | HINT_SELECTION);
  }
  ReadSelection();
  return r;
}

void CLineListState::OnModelChosen(int choice) {
  if (m_doc && IsModelChoiceEnabled()) m_doc->SelectActiveModel(choice);
}

bool CLineListState::OnDoubleClick() {
  if (!m_doc || !m_doc->CanModify()) return false;
  m_doc->EditSelectedElement();
  return true;
}

bool CLineListState::CanDrop(uint32_t kind) const {
  if (!m_doc || m_doc->GetEditMode() != 1 || !m_doc->GetActiveModel()) return false;
  return kind == static_cast<uint32_t>(PartDragKind::Part) || kind == static_cast<uint32_t>(PartDragKind::ListRows);
}

bool CLineListState::OnDrop(uint32_t kind, uint32_t value, long row) {
  if (!CanDrop(kind)) return false;
  const int32_t element = ElementOfRow(row);
  if (kind == static_cast<uint32_t>(PartDragKind::Part)) {
    const CQvFile* model = m_doc->GetActiveModel();
    // With no row under the pointer, the part is inserted at the count, which is after the last
    // element.
    const int32_t at = element >= 0 ? element : static_cast<int32_t>(model->GetCount());
    return m_doc->AddPartFromList(value, at, 0, 0, 0, 1, 0, 0, 0) != 0;
  }
  // Rows dropped on the row they came from stay where they are.
  if (m_draggedRow >= 0 && element == m_draggedRow) return true;
  MoveSelectedLines(*m_doc, element);
  return true;
}

int CLineListState::MoveSelectedLines(CQuorvelDoc& doc, int32_t element) {
  // When the project refuses the move, the document is neither marked modified nor redrawn.
  if (!doc.GetProject().MoveSelectedBefore(element)) return 0;
  doc.SetModifiedFlag(1);
  // With DrawToSelection set the 3-D views redraw too; otherwise only the list updates.
  doc.UpdateAllViews(theSettings.DrawToSelection ? HINT_FULL : HINT_LIST_ONLY);
  return 1;
}
