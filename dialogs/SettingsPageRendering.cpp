/*
 * Builds the "Rendering" panel: shading and perspective checks, three choice lists, BFC and
 * draw-to-selection checks, a background colour, and a framed preview group with a colour and a
 * small-images check. Choosing an optimization level goes through m_values.SetOptimization, and
 * then every control is reloaded, so whatever that call set shows at once. The BFC check's enabled
 * state comes from BfcEnabled() on each load. Both colour buttons use OnColor with a different
 * maximum.
 */
#include "dialogs/SettingsPageRendering.h"

#include <wx/button.h>
#include <wx/statbox.h>

#include "config/ColorDlgState.h"
#include "dialogs/SettingsPageLayout.h"
#include "dialogs/SettingsValidators.h"
#include "dialogs/UiText.h"


CMyPropertyPage2::CMyPropertyPage2(wxWindow* parent)
    : wxPanel(parent, 111, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, N_("Rendering")) {
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  auto* top = new wxBoxSizer(wxVERTICAL);
  AddCheck(this, top, 1074, N_("Shading"), &m_values.shading);
  AddCheck(this, top, 1372, N_("Perspective"), &m_values.perspective);
  auto* grid = new wxFlexGridSizer(2, wxSize(4, 0));
  m_optimization = MakeChoice(this, 1354, {N_("Off"), N_("Minimum"), N_("Medium"), N_("Maximum")}, &m_values.optimization);
  AddRow(this, grid, N_("Optimization"), m_optimization);
  // The validator stores the index, not the caption: picking "2" stores 1.
  AddRow(this, grid, N_("Line width"), MakeChoice(this, 1361, {"1", "2", "3"}, &m_values.lineWidth));
  AddRow(this, grid, N_("Stud mode"), MakeChoice(this, 1249, {N_("None"), N_("Lines"), N_("Coarse"), N_("Normal")}, &m_values.studMode));
  top->Add(grid, 0, wxALL, 4);
  m_bfc = AddCheck(this, top, 1357, N_("Use BFC statements"), &m_values.enableBFC);
  AddCheck(this, top, 1095, N_("Draw to selected object only"), &m_values.drawToSelection);

  auto* colors = new wxFlexGridSizer(2, wxSize(4, 0));
  auto* background = MakeColorButton(this, 1150, &m_values.backgroundColor);
  AddRow(this, colors, N_("Background color"), background);
  top->Add(colors, 0, wxALL, 4);

  auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Preview options"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The preview controls are parented to the static box so that they sit inside its frame.
  wxWindow* box = preview->GetStaticBox();
  row->Add(new wxStaticText(box, wxID_ANY, Tr("Color")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  auto* previewColor = MakeColorButton(box, 1149, &m_values.previewColor);
  row->Add(previewColor, 0, wxALL, 4);
  preview->Add(row);
  AddCheck(box, preview, 1298, N_("Small images"), &m_values.smallPreview);
  top->Add(preview, 0, wxEXPAND | wxALL, 4);
  SetSizer(top);

  m_optimization->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnOptimization(); });
  background->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(m_values.backgroundColor, kMaxRestrictedColor); });
  previewColor->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(m_values.previewColor, kMaxTypedColor); });
}

bool CMyPropertyPage2::TransferDataToWindow() {
  bool ok = wxPanel::TransferDataToWindow();
  // This also runs after an optimization change, through the reload in OnOptimization.
  m_bfc->Enable(m_values.BfcEnabled());
  return ok;
}

void CMyPropertyPage2::OnOptimization() {
  // Pulls other unsaved edits first, so that the reload below keeps them instead of restoring old
  // values.
  TransferDataFromWindow();
  m_values.SetOptimization(m_optimization->GetSelection());
  TransferDataToWindow();
}

void CMyPropertyPage2::OnColor(unsigned& color, unsigned max) {
  TransferDataFromWindow();
  // Loading the settings turns a background colour above 31 into 15: offer only what is kept.
  // The preview colour may be any colour.
  if (AskColorNumber(this, color, max)) TransferDataToWindow();
}
