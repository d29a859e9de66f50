/*
 * Builds the "Document" settings panel: three range-checked rotation angle fields, three framed
 * pairs of radio buttons and a default colour swatch, each bound to a field of m_values through a
 * validator. The panel's transfers copy between those controls and m_values. The colour button
 * first pulls every control into m_values, then asks for a colour number, and reloads the controls
 * only when a colour was taken.
 */
#include "dialogs/SettingsPageDocument.h"

#include <wx/button.h>
#include <wx/statbox.h>

#include "dialogs/SettingsPageLayout.h"
#include "dialogs/EditCheckCtrl.h"
#include "dialogs/SettingsValidators.h"
#include "dialogs/UiText.h"

namespace {
// A framed pair of radio buttons for one index.
void AddRadioPair(wxWindow* parent, wxSizer* sizer, const char* title, int firstId, int secondId,
                  const char* first, const char* second, int* value) {
  // The radios are children of the static box so that they sit inside its frame. The first one
  // starts the group, so the two exclude each other. They stand for indices 0 and 1: picking
  // "Centered" writes 1 to m_values.position.
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, Tr(title));
  AddRadio(box->GetStaticBox(), box, firstId, first, true, CRadioIndexValidator(value, 0));
  AddRadio(box->GetStaticBox(), box, secondId, second, false, CRadioIndexValidator(value, 1));
  sizer->Add(box, 0, wxEXPAND | wxALL, 4);
}
}  // namespace

CMyPropertyPage4::CMyPropertyPage4(wxWindow* parent)
    : wxPanel(parent, 106, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, N_("Document")) {
  // The fields are children of the static boxes, not of the panel, so validation and the transfers
  // must recurse to reach them.
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* angles = new wxStaticBoxSizer(wxHORIZONTAL, this, Tr("Default 3D rotation angles"));
  wxWindow* box = angles->GetStaticBox();
  // The pointers let the loop bind field i to X, Y or Z. The ids run from 1092 + i, so X is 1092
  // and Z is 1094.
  double* rot[] = {&m_values.rotX, &m_values.rotY, &m_values.rotZ};
  const char* axes[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    angles->Add(new wxStaticText(box, wxID_ANY, axes[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    angles->Add((new CEditCheckCtrl(box, 1092 + i, NumberFieldType::Real, wxSize(70, -1)))
                    ->WithValidator(CRangeValidator<double>(rot[i], kMinDefaultRotation, kMaxDefaultRotation)),
                0, wxALL, 4);
  }
  top->Add(angles, 0, wxEXPAND | wxALL, 4);
  AddRadioPair(this, top, N_("Position of new object"), 1152, 1151, N_("Same as previous"), N_("Centered"), &m_values.position);
  AddRadioPair(this, top, N_("Orientation of new object"), 1302, 1303, N_("Same as previous"), N_("Default"),
               &m_values.orientation);
  AddRadioPair(this, top, N_("Color for new object"), 1096, 1097, N_("Same as previous"), N_("Default"), &m_values.color);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, Tr("Default color")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  auto* color = MakeColorButton(this, 1098, &m_values.defaultColor);
  row->Add(color, 0, wxALL, 4);
  top->Add(row, 0, wxALL, 4);
  SetSizer(top);
  // New objects take only the first 32 colours.
  color->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Typing not yet pulled would be overwritten by the reload below, which rewrites every control
    // from m_values.
    TransferDataFromWindow();
    // On cancel, or on a number above kMaxRestrictedColor, AskColorNumber returns false and the
    // swatch keeps its old colour.
    if (AskColorNumber(this, m_values.defaultColor, kMaxRestrictedColor)) TransferDataToWindow();
  });
}
