/*
 * Enters a position and an orientation. The dialog has three position fields, a rotation axis with
 * an angle, and a nine-number matrix text, each group switched on by its own check box.
 * TransferDataToWindow saves the starting position, matrix and no-element flag, so Reset can bring
 * them back. ApplyEnableRules keeps the fields in step with the boxes: the vector and matrix
 * options exclude each other, and Absolute shuts off the vector. TransferDataFromWindow reads only
 * the active groups. A checked vector takes precedence and yields a matrix rounded to six
 * decimals. Results go back into the members with the flags and m_relative.
 */
#include "dialogs/DlgEnterPosMat.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "dialogs/EditCheckCtrl.h"
#include "dialogs/UiText.h"
#include "platform/Numbers.h"

namespace {
constexpr int kDialogId = 206;
// Three consecutive ids for X, Y and Z, assigned as kPositionId + i in the constructor.
constexpr int kPositionId = 1089;  // 1089-1091
constexpr int kVectorId = 1092;    // 1092-1094
constexpr int kMatrixTextId = 1296;
constexpr int kAngleId = 1304;
constexpr int kAbsoluteId = 1305;
constexpr int kUsePositionId = 1309;
constexpr int kUseVectorId = 1310;
constexpr int kUseMatrixId = 1311;
constexpr int kResetId = 1306;
constexpr int kClearId = 1307;
// The angle field accepts -180 to 180 degrees.
constexpr double kMaxAngle = 180;
}  // namespace

std::string FormatMatrixText(const CMatrix3& matrix) {
  std::string text;
  // Negative zero compares equal to 0.0 and is replaced by positive zero before formatting;
  // entries are separated by single spaces.
  for (int i = 0; i < 9; ++i) text += (i ? " " : "") + FormatG(matrix.m[i] == 0.0 ? 0.0 : matrix.m[i]);
  return text;
}

// Succeeds only on exactly nine finite numbers and nothing after them; on failure the caller's
// matrix is left untouched. Eight numbers fail at the ninth read, and ten fail the AtEnd test.
bool ParseMatrixText(const std::string& text, CMatrix3& matrix) {
  CTokenReader reader(text);
  CMatrix3 read;
  for (double& v : read.m)
    if (!reader.NextDouble(v) || !std::isfinite(v)) return false;
  if (!reader.AtEnd()) return false;
  matrix = read;
  return true;
}

CMatrix3 RoundedAxisAngle(const CVector3& axis, double degrees) {
  CMatrix3 m;
  m.SetAxisAngle(axis, degrees);
  // Rounds each entry to six decimals, so a rounding residue such as 6.1e-17 becomes 0. Adding 0.0
  // turns a resulting -0.0 into +0.0.
  for (double& v : m.m) v = static_cast<double>(std::llround(v * 1000000.0)) / 1000000.0 + 0.0;
  return m;
}

CDlgEnterPosMat::CDlgEnterPosMat(wxWindow* parent)
    : wxDialog(parent, kDialogId, Tr("Position & Orientation"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgEnterPosMat") {
  auto field = [this](int id, const char* name) {
    return new CEditCheckCtrl(this, id, NumberFieldType::Real, wxSize(90, -1), name);
  };
  auto check = [this](int id, const char* label, const char* name) {
    return new wxCheckBox(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
  };
  const char* posNames[] = {"PosX", "PosY", "PosZ"};
  const char* vecNames[] = {"VecX", "VecY", "VecZ"};
  // Field ids follow the axis index, so m_pos[i] has id kPositionId + i.
  for (int i = 0; i < 3; ++i) {
    m_pos[i] = field(kPositionId + i, posNames[i]);
    m_vec[i] = field(kVectorId + i, vecNames[i]);
  }
  m_angleField = field(kAngleId, "Angle");
  m_matrixText = new wxTextCtrl(this, kMatrixTextId, wxEmptyString, wxDefaultPosition, wxSize(380, -1), 0,
                                wxDefaultValidator, "MatrixText");
  m_absolute = check(kAbsoluteId, Tr("Absolute values"), "Absolute");
  m_usePositionBox = check(kUsePositionId, Tr("Use position values"), "UsePosition");
  m_useVectorBox = check(kUseVectorId, Tr("Use rotation vector values"), "UseVector");
  m_useMatrixBox = check(kUseMatrixId, Tr("Use rotation matrix values"), "UseMatrix");

  auto* grid = new wxFlexGridSizer(4, 4, 6);
  grid->AddSpacer(0);
  for (const char* axis : {"X", "Y", "Z"}) grid->Add(new wxStaticText(this, wxID_ANY, axis), 0, wxALIGN_CENTER);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Position:")), 0, wxALIGN_CENTER_VERTICAL);
  for (auto* f : m_pos) grid->Add(f);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Rotation vector:")), 0, wxALIGN_CENTER_VERTICAL);
  for (auto* f : m_vec) grid->Add(f);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Angle:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_angleField);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  auto* matrixRow = new wxBoxSizer(wxHORIZONTAL);
  matrixRow->Add(new wxStaticText(this, wxID_ANY, Tr("Rotation matrix:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  matrixRow->Add(m_matrixText, 1);
  top->Add(matrixRow, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  auto* checks = new wxFlexGridSizer(2, 4, 16);
  checks->Add(m_absolute);
  checks->Add(m_usePositionBox);
  checks->Add(m_useVectorBox);
  checks->Add(m_useMatrixBox);
  top->Add(checks, 0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* reset = new wxButton(this, kResetId, Tr("&Reset"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Reset");
  auto* clear = new wxButton(this, kClearId, Tr("&Clear"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Clear");
  buttons->Add(reset, 0, wxRIGHT, 6);
  buttons->Add(clear, 0, wxRIGHT, 20);
  buttons->AddStretchSpacer();
  buttons->Add(CreateStdButtons(this, wxOK | wxCANCEL));
  top->Add(buttons, 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);

  reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); });
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClear(); });
  m_absolute->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyEnableRules(); });
  m_usePositionBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyEnableRules(); });
  // The two rotation options exclude each other.
  m_useVectorBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // Setting a check box from code sends no event, so clearing the matrix box here does not run
    // its handler in turn.
    if (m_useVectorBox->GetValue()) m_useMatrixBox->SetValue(false);
    ApplyEnableRules();
  });
  m_useMatrixBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    if (m_useMatrixBox->GetValue()) m_useVectorBox->SetValue(false);
    ApplyEnableRules();
  });
  CentreOnParent();
}

void CDlgEnterPosMat::StartValues() {
  // With no element the start is the identity matrix at the origin, and Absolute is unchecked and
  // locked. Otherwise Absolute starts checked.
  if (m_noElement) {
    m_matrix = CMatrix3::Identity();
    m_position = CVector3();
  }
  m_absolute->SetValue(!m_noElement);
  m_absolute->Enable(!m_noElement);
  // Vector and angle fields are not touched here, so Reset leaves them as typed.
  for (int i = 0; i < 3; ++i) m_pos[i]->SetReal(i == 0 ? m_position.x : i == 1 ? m_position.y : m_position.z);
  m_matrixText->ChangeValue(FormatMatrixText(m_matrix));
}

bool CDlgEnterPosMat::TransferDataToWindow() {
  // Copies are taken before StartValues, which may overwrite m_position and m_matrix when
  // m_noElement is set; OnReset restores from these copies.
  m_startPosition = m_position;
  m_startMatrix = m_matrix;
  m_startNoElement = m_noElement;
  StartValues();
  m_vec[0]->SetReal(m_vector.x);
  m_vec[1]->SetReal(m_vector.y);
  m_vec[2]->SetReal(m_vector.z);
  m_angleField->SetReal(m_angle);
  m_usePositionBox->SetValue(m_usePosition);
  m_useMatrixBox->SetValue(m_useMatrix);
  // If both flags arrive set, the matrix wins and the vector box starts unchecked.
  m_useVectorBox->SetValue(m_useVector && !m_useMatrix);
  ApplyEnableRules();
  return true;
}

void CDlgEnterPosMat::ApplyEnableRules() {
  // A rotation vector only turns relative to the current orientation.
  const bool absolute = m_absolute->GetValue();
  // Checking Absolute clears and disables the vector box; unchecking it re-enables the box but
  // leaves it off.
  if (absolute) m_useVectorBox->SetValue(false);
  m_useVectorBox->Enable(!absolute);
  const bool usePosition = m_usePositionBox->GetValue();
  const bool useVector = m_useVectorBox->GetValue();
  for (auto* f : m_pos) f->Enable(usePosition);
  for (auto* f : m_vec) f->Enable(useVector);
  m_angleField->Enable(useVector);
  m_matrixText->Enable(m_useMatrixBox->GetValue());
}

void CDlgEnterPosMat::OnReset() {
  m_position = m_startPosition;
  m_matrix = m_startMatrix;
  m_noElement = m_startNoElement;
  StartValues();
  ApplyEnableRules();
}

void CDlgEnterPosMat::OnClear() {
  // Only active groups are cleared; the vector and angle fields keep their values.
  if (m_usePositionBox->GetValue())
    for (auto* f : m_pos) f->SetReal(0);
  if (m_useMatrixBox->GetValue()) m_matrixText->ChangeValue("1 0 0 0 1 0 0 0 1");
}

bool CDlgEnterPosMat::TransferDataFromWindow() {
  const bool usePosition = m_usePositionBox->GetValue();
  const bool useVector = m_useVectorBox->GetValue();
  const bool useMatrix = m_useMatrixBox->GetValue();
  // Starting from the stored values lets inactive groups pass their previous values through
  // unchanged.
  double p[3] = {m_position.x, m_position.y, m_position.z};
  double v[3] = {m_vector.x, m_vector.y, m_vector.z};
  double angle = m_angle;
  // A field that does not read returns false, which keeps the dialog open. The members stay
  // unchanged because all assignments happen at the end.
  if (usePosition)
    for (int i = 0; i < 3; ++i)
      if (!m_pos[i]->ReadReal(p[i])) return false;
  if (useVector) {
    for (int i = 0; i < 3; ++i)
      if (!m_vec[i]->ReadReal(v[i])) return false;
    // The angle is read with the plus or minus kMaxAngle bounds.
    if (!m_angleField->ReadReal(angle, -kMaxAngle, kMaxAngle)) return false;
  }
  CMatrix3 matrix = m_matrix;
  // The vector takes precedence over the matrix text. The computed matrix is written into the text
  // so the field shows what was stored.
  if (useVector) {
    matrix = RoundedAxisAngle(CVector3(v[0], v[1], v[2]), angle);
    m_matrixText->ChangeValue(FormatMatrixText(matrix));
  } else if (useMatrix && !ParseMatrixText(m_matrixText->GetValue().utf8_string(), matrix)) {
    // Anything but nine numbers gives the starting matrix back.
    matrix = m_startMatrix;
    m_matrixText->ChangeValue(FormatMatrixText(m_startMatrix));
  }
  m_position = CVector3(p[0], p[1], p[2]);
  m_vector = CVector3(v[0], v[1], v[2]);
  m_angle = angle;
  m_matrix = matrix;
  m_usePosition = usePosition;
  m_useVector = useVector;
  m_useMatrix = useMatrix;
  // Relative is the inverse of Absolute; with no element Absolute is locked off, so m_relative is
  // true.
  m_relative = !m_absolute->GetValue();
  return true;
}
