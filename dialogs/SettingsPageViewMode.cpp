/*
 * Builds the "View Mode" panel: a framed radio pair for the left mouse button, a whole-number fast
 * step count limited to kMinFastStep..kMaxFastStep, and a four-item choice for how added parts are
 * shown. All of them are bound to m_values through validators. The radios stand for indices 0 and
 * 1 of m_values.leftButton.
 */
#include "dialogs/SettingsPageViewMode.h"

#include <wx/statbox.h>

#include "dialogs/SettingsPageLayout.h"
#include "dialogs/EditCheckCtrl.h"
#include "dialogs/SettingsValidators.h"
#include "dialogs/UiText.h"

CMyPropertyPage6::CMyPropertyPage6(wxWindow* parent)
    : wxPanel(parent, 207, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, N_("View Mode")) {
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* button = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Left mouse button in 3D view"));
  // The first radio starts the group, so the two radios exclude each other.
  AddRadio(button->GetStaticBox(), button, 1320, N_("Draw next step"), true, CRadioIndexValidator(&m_values.leftButton, 0));
  AddRadio(button->GetStaticBox(), button, 1321, N_("Rotate part / model"), false,
           CRadioIndexValidator(&m_values.leftButton, 1));
  top->Add(button, 0, wxEXPAND | wxALL, 4);
  auto* grid = new wxFlexGridSizer(2, wxSize(4, 0));
  // When the text does not parse or lies out of range, validation shows the range message and the
  // value is not taken.
  AddRow(this, grid, N_("Fast step count:"),
         (new CEditCheckCtrl(this, 1322, NumberFieldType::Int, wxSize(70, -1)))
             ->WithValidator(CRangeValidator<int>(&m_values.fastStep, kMinFastStep, kMaxFastStep)));
  AddRow(this, grid, N_("Added parts view type:"),
         MakeChoice(this, 1192, {N_("Don't differentiate"), N_("Highlight new"), N_("Grayed previous"), N_("Transparent previous")},
                    &m_values.addedParts));
  top->Add(grid, 0, wxALL, 4);
  SetSizer(top);
}
