/*
 * Builds the "General" settings panel: the base path with a browse button, the author name, two
 * choice lists and four check boxes, all tied to m_values by validators. The language list starts
 * empty and is refilled from m_values.languages on every transfer to the window, just before the
 * validators set the selections. Browsing goes through the m_browseBasePath callback, and it
 * writes back the folder only when the callback reports a choice.
 */
#include "dialogs/SettingsPageGeneral.h"

#include <wx/button.h>

#include "dialogs/DialogFocus.h"
#include "dialogs/SettingsPageLayout.h"
#include "dialogs/SettingsValidators.h"
#include "dialogs/UiText.h"

CMyPropertyPage1::CMyPropertyPage1(wxWindow* parent) : wxPanel(parent, 110, wxDefaultPosition, wxDefaultSize,
                                                               wxTAB_TRAVERSAL, N_("General")) {
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, Tr("Plandor base path:")), 0, wxLEFT | wxTOP, 8);
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  pathRow->Add(new wxTextCtrl(this, 1006, wxEmptyString, wxDefaultPosition, wxSize(320, -1), 0,
                              CTextValidator(&m_values.basePath)),
               1, wxALL, 4);
  auto* browse = new wxButton(this, 1234, Tr("Browse..."));
  pathRow->Add(browse, 0, wxALL, 4);
  top->Add(pathRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);

  auto* grid = new wxFlexGridSizer(2, wxSize(4, 0));
  grid->AddGrowableCol(1);
  AddRow(this, grid, N_("Author name:"),
         new wxTextCtrl(this, 1191, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                        CTextValidator(&m_values.author)));
  AddRow(this, grid, N_("Automatic part upgrade:"), MakeChoice(this, 1268, {N_("Off"), N_("Ask"), N_("On")}, &m_values.autoPartUpgrade));
  // Created with no items; TransferDataToWindow supplies them.
  m_language = MakeChoice(this, 1337, {}, &m_values.language);
  AddRow(this, grid, N_("Language:"), m_language);
  top->Add(grid, 0, wxEXPAND | wxALL, 4);

  AddCheck(this, top, 1153, N_("Show warnings"), &m_values.showWarnings);
  AddCheck(this, top, 1107, N_("Enable screen selection"), &m_values.screenSelection);
  AddCheck(this, top, 1155, N_("Activate edit mode on load"), &m_values.editOnLoad);
  AddCheck(this, top, 1317, N_("Register file types"), &m_values.regFileTypes);
  SetSizer(top);
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

bool CMyPropertyPage1::TransferDataToWindow() {
  // The refill must come before the base transfer. CChoiceValidator shows no selection for an
  // index beyond the item count, so with an empty list any stored language would show as none.
  // With three names and a language of 2, the third name is selected.
  m_language->Clear();
  for (const std::string& name : m_values.languages) m_language->Append(wxString::FromUTF8(name));
  return wxPanel::TransferDataToWindow();
}

void CMyPropertyPage1::OnBrowse() {
  // The search starts at the folder as typed, not as last taken.
  TransferDataFromWindow();
  std::string folder = m_values.basePath;
  // An unset callback counts as a cancel. The callback receives the folder as typed and may
  // replace it.
  bool chosen = m_browseBasePath && m_browseBasePath(folder);
  // The folder question has no parent of its own: bring the sheet back in front.
  if (wxWindow* sheet = wxGetTopLevelParent(this)) sheet->Raise();
  if (!chosen) return;
  m_values.basePath = folder;
  // Refills every control from m_values, so the new path shows and the other fields keep what was
  // pulled at the start.
  TransferDataToWindow();
  ReturnMeansOk(*this);
}
