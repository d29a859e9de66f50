/*
 * Builds the "Printing" panel of eleven check boxes bound to m_values. Four of them (steps, high
 * quality, multiple steps per page and parts per step) are enabled only when the rules of m_values
 * allow them. Those rules are applied again after every load and after every click on the model,
 * steps or parts list boxes.
 */
#include "dialogs/SettingsPagePrinting.h"

#include "dialogs/SettingsPageLayout.h"
#include "dialogs/UiText.h"

CMyPropertyPage3::CMyPropertyPage3(wxWindow* parent)
    : wxPanel(parent, 112, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, N_("Printing")) {
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  auto* top = new wxBoxSizer(wxVERTICAL);
  PrintingPageValues& v = m_values;
  wxCheckBox* model = AddCheck(this, top, 1135, N_("Print model"), &v.printModel);
  m_steps = AddCheck(this, top, 1080, N_("Print steps"), &v.printSteps);
  m_multi = AddCheck(this, top, 1078, N_("Multiple steps per page"), &v.multiSteps);
  m_hq = AddCheck(this, top, 1081, N_("High quality"), &v.printHQ);
  wxCheckBox* list = AddCheck(this, top, 1076, N_("Print parts list"), &v.printPL);
  m_perStep = AddCheck(this, top, 1077, N_("Print parts per step"), &v.printPLPP);
  AddCheck(this, top, 1147, N_("Print all models"), &v.printSubModel);
  AddCheck(this, top, 1148, N_("Separate parts list"), &v.printSubList);
  AddCheck(this, top, 1300, N_("Print header"), &v.printHeader);
  AddCheck(this, top, 1301, N_("Print footer"), &v.printFooter);
  AddCheck(this, top, 1335, N_("Print step numbers"), &v.printStepNum);
  SetSizer(top);
  // The clicked value must reach m_values before EnableDependents reads the rules, or the enabling
  // would lag one click behind.
  for (wxCheckBox* check : {model, m_steps, list})
    check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      TransferDataFromWindow();
      EnableDependents();
    });
}

bool CMyPropertyPage3::TransferDataToWindow() {
  // Redoing the enabling after a load makes the page open with states that match the stored
  // values.
  bool ok = wxPanel::TransferDataToWindow();
  EnableDependents();
  return ok;
}

void CMyPropertyPage3::EnableDependents() {
  m_steps->Enable(m_values.StepsEnabled());
  // High quality follows the same rule as the steps box.
  m_hq->Enable(m_values.StepsEnabled());
  m_multi->Enable(m_values.MultiStepsEnabled());
  m_perStep->Enable(m_values.PartsPerStepEnabled());
}
