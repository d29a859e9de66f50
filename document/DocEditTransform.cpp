// Moving and turning the selection: by the grid, by typed values, snapped to the grid, by the
// mouse; recolouring and sorting through their dialogs.
#include "config/Settings.h"
#include "document/QuorvelDoc.h"
#include "model/QvElement.h"
#include "model/QvFile.h"

namespace {

// Move commands are consecutive ids from here, so the command minus this gives the row of
// kMoveDirections. For example, kFirstMove + 2 is "Y ->" and passes (0, -1, 0) with kMoveGrid.
constexpr int kFirstMove = 32792;
// Rotate commands index kTurns the same way: kFirstRotate + 3 turns about y by +GridAngle().
constexpr int kFirstRotate = 32816;

// X ->, <- X, Y ->, <- Y, Z ->, <- Z. LDraw's y axis points down, so "Y ->" (up on the screen)
// moves towards -y.
constexpr double kMoveDirections[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};

// Axis and sign of the six turns, in command order.
struct Turn {
  CVector3 axis;
  double sign;
};
const Turn kTurns[6] = {{{1, 0, 0}, 1}, {{1, 0, 0}, -1}, {{0, 1, 0}, -1},
                        {{0, 1, 0}, 1}, {{0, 0, 1}, -1}, {{0, 0, 1}, 1}};

// The turn step follows the grid type setting: types 1 and 2 pick their own angles, and any other
// value gives the default angle.
double GridAngle() {
  switch (theSettings.GridType) {
    case 1:
      return theSettings.MidRotAngle;
    case 2:
      return theSettings.OffRotAngle;
    default:
      return theSettings.DefRotAngle;
  }
}

}  // namespace

bool CQuorvelDoc::CanSnapToGrid() const { return m_activeModel && m_activeModel->CountSelected(2) > 0; }

int CQuorvelDoc::OnSnapToGrid() {
  if (!CanSnapToGrid()) return 0;
  m_activeModel->SnapSelectedToGrid();
  SetModifiedFlag(1);
  UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  return 1;
}

// Grid moves and grid turns need edit mode 1 and at least one selected drawable element.
bool CQuorvelDoc::CanMoveByGrid() const { return m_editMode == 1 && CountSelectedDrawables() > 0; }

int CQuorvelDoc::MoveByGrid(int command) {
  const int i = command - kFirstMove;
  // Ids outside the six of each block are refused with 0, so a stray command never reads past the
  // tables.
  if (i < 0 || i >= 6 || !CanMoveByGrid()) return 0;
  m_activeModel->MoveSelected(kMoveDirections[i][0], kMoveDirections[i][1], kMoveDirections[i][2], kMoveGrid);
  SetModifiedFlag(1);
  UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  return 1;
}

int CQuorvelDoc::RotateByGrid(int command) {
  const int i = command - kFirstRotate;
  if (i < 0 || i >= 6 || !CanMoveByGrid()) return 0;
  CMatrix3 matrix;
  // The sign comes from the table: kFirstRotate + 2 turns about +y by minus the grid angle.
  matrix.SetAxisAngle(kTurns[i].axis, kTurns[i].sign * GridAngle());
  // This passes 0, as a relative keyboard turn does; OnKeyboardEntry passes 1 when the typed
  // matrix is absolute.
  m_activeModel->RotateSelected(matrix, 0);
  SetModifiedFlag(1);
  UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  return 1;
}

int CQuorvelDoc::OnKeyboardEntry() {
  if (!CanEnterByKeyboard()) return 0;
  KeyboardEntry entry;
  const CQvPart* single = m_activeModel->GetSingleSelected();
  // Only a single placed reference fills the dialog with its position and matrix and makes the
  // entry absolute. Any other selection starts from the entry's defaults.
  if (single && single->GetType() == ElementType::Reference) {
    // One placed part: the dialog shows where it is, and what is typed is where it goes.
    const auto* placed = static_cast<const CQvElement*>(single);
    entry.absolute = true;
    entry.position[0] = placed->GetPosition().x;
    entry.position[1] = placed->GetPosition().y;
    entry.position[2] = placed->GetPosition().z;
    for (int k = 0; k < 9; ++k) entry.matrix[k] = placed->GetMatrix().m[static_cast<size_t>(k)];
  }
  if (m_ports->EnterByKeyboard(entry) != PortResult::Ok) return 0;
  // A dialog confirmed with neither position nor rotation chosen changes nothing and leaves the
  // modified flag alone.
  if (!entry.usePosition && !entry.useRotation) return 0;
  if (entry.usePosition)
    m_activeModel->MoveSelected(entry.position[0], entry.position[1], entry.position[2],
                                entry.absolute ? kMoveSet : kMoveAdd);
  if (entry.useRotation) {
    const double* m = entry.matrix;
    m_activeModel->RotateSelected(CMatrix3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]),
                                  entry.absolute ? 1 : 0);
  }
  SetModifiedFlag(1);
  UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  return 1;
}

int CQuorvelDoc::OnSort() {
  if (!CanSort()) return 0;
  SortChoice choice;
  // The choice starts as "selected only" whenever something is selected. SortParts gets that flag
  // only when the dialog left it on and a selection exists.
  choice.hasSelection = m_activeModel->CountSelected(2) > 0;
  choice.selectedOnly = choice.hasSelection;
  if (m_ports->ChooseSort(choice) != PortResult::Ok) return 0;
  if (!m_activeModel->SortParts(choice.sortKey, choice.ascending ? 1 : 0,
                                choice.selectedOnly && choice.hasSelection ? 1 : 0))
    return 0;
  SetModifiedFlag(1);
  UpdateAllViews(HINT_FULL);
  return 1;
}

int CQuorvelDoc::MoveSelection(double x, double y, double z) {
  if (!m_activeModel || m_activeModel->CountSelected(4) == 0) return 0;
  m_activeModel->MoveSelected(x, y, z, kMoveAdd);
  SetModifiedFlag(1);
  UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  return 1;
}

int CQuorvelDoc::MoveSelectedLines(int32_t index) {
  if (!m_activeModel || !m_project.MoveSelectedBefore(index)) return 0;
  SetModifiedFlag(1);
  UpdateAllViews(theSettings.DrawToSelection ? HINT_FULL : HINT_LIST_ONLY);
  return 1;
}

int CQuorvelDoc::DragHandle(int vertex, double x, double y, double z, int copy) {
  if (!HasSelection()) return 0;
  // The count is taken before any paste. With copy set, the selection is copied and pasted first.
  // The vertex moves only when exactly one element was selected at the start; otherwise the method
  // returns 1 with nothing moved.
  const size_t count = m_activeModel->GetSelectedCount();
  if (copy) {
    m_activeModel->CopySelected();
    if (!theSettings.DrawToSelection) UpdateAllViews(HINT_SAVE_STATE);
    // Refused (and nothing pushed) when the copy would make a model place itself.
    if (!OnEditPaste()) return 0;
  }
  if (count != 1) return 1;
  m_activeModel->GetSelected(0)->MoveVertex(vertex, x, y, z);
  SetModifiedFlag(1);
  UpdateAllViews(HINT_LIST_STATES | HINT_KEEP_IMAGE);
  return 1;
}
