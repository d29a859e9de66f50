#include "dialogs/DlgRotModEditor.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/EditCheckCtrl.h"
#include "dialogs/UiText.h"
#include "model/RotationModel.h"

namespace {
// The title bar's icon, its three buttons and the margins beside the caption.
constexpr int kTitleBarExtra = 120;
}  // namespace

CDlgRotModEditor::CDlgRotModEditor(wxWindow* parent, int32_t radius, int32_t height)
    : wxDialog(parent, 221, Tr("Size Rotation Model")), m_radius(radius), m_height(height) {
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  m_radiusField = new CEditCheckCtrl(this, 1366, NumberFieldType::Int);
  m_heightField = new CEditCheckCtrl(this, 1178, NumberFieldType::Int);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Radius:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_radiusField);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Height:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_heightField);
  m_radiusField->SetInt(radius);
  m_heightField->SetInt(height);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  // The fields alone make a dialog narrower than its caption, which the title bar would cut: room
  // for the caption in a bold face and the title bar's icon and buttons.
  wxFont bold = GetFont().Bold();
  int titleWidth = 0, titleHeight = 0;
  GetTextExtent(GetTitle(), &titleWidth, &titleHeight, nullptr, nullptr, &bold);
  if (GetSize().x < titleWidth + kTitleBarExtra) SetSize(titleWidth + kTitleBarExtra, GetSize().y);
  CentreOnParent();
}

bool CDlgRotModEditor::TransferDataFromWindow() {
  int32_t radius = 0, height = 0;
  // The ranges are the editor's own, so the generator always revolves the grid the user sees.
  if (!m_radiusField->ReadInt(radius, CRotationModel::kMinRadius, CRotationModel::kMaxRadius)) return false;
  if (!m_heightField->ReadInt(height, CRotationModel::kMinHeight, CRotationModel::kMaxHeight)) return false;
  m_radius = radius;
  m_height = height;
  return true;
}
