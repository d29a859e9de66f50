/*
 * Asks for sort settings: a key among color, position and part number, ascending order, and
 * whether to sort only the selection. The caller sets m_sortKey, m_ascending, m_selectedOnly and
 * m_hasSelection before showing it and reads the first three after OK.
 */
#include "dialogs/DlgSortParameters.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 223;
constexpr int kFirstKeyId = 1376;
constexpr int kAscendingId = 1379;
constexpr int kSelectedOnlyId = 1380;
}  // namespace

CDlgSortParameters::CDlgSortParameters(wxWindow* parent)
    : wxDialog(parent, kDialogId, Tr("Sorting Parameters"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgSortParameters") {
  auto* keys = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Sort by"));
  const char* labels[] = {N_("Color"), N_("Position"), N_("Part number")};
  for (int i = 0; i < 3; ++i) {
    // The buttons are children of the static box, and the first starts their group.
    m_keys[i] = new wxRadioButton(keys->GetStaticBox(), kFirstKeyId + i, Tr(labels[i]), wxDefaultPosition,
                                  wxDefaultSize, i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, labels[i]);
    keys->Add(m_keys[i], 0, wxALL, 4);
  }
  m_ascendingBox = new wxCheckBox(this, kAscendingId, Tr("Ascending"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "Ascending");
  m_selectedOnlyBox = new wxCheckBox(this, kSelectedOnlyId, Tr("Selected only"), wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "SelectedOnly");
  auto* options = new wxBoxSizer(wxVERTICAL);
  options->Add(m_ascendingBox, 0, wxBOTTOM, 8);
  options->Add(m_selectedOnlyBox);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(keys, 0, wxRIGHT, 16);
  row->Add(options, 0, wxTOP, 8);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxALL, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}

bool CDlgSortParameters::TransferDataToWindow() {
  // m_sortKey is the index of Color, Position, Part number; a value outside 0 to 2 checks no
  // button.
  for (int i = 0; i < 3; ++i) m_keys[i]->SetValue(i == m_sortKey);
  m_ascendingBox->SetValue(m_ascending);
  // Without a selection the box shows unchecked and disabled, whatever m_selectedOnly held.
  m_selectedOnlyBox->SetValue(m_selectedOnly && m_hasSelection);
  m_selectedOnlyBox->Enable(m_hasSelection);
  return true;
}

bool CDlgSortParameters::TransferDataFromWindow() {
  for (int i = 0; i < 3; ++i)
    if (m_keys[i]->GetValue()) m_sortKey = i;
  m_ascending = m_ascendingBox->GetValue();
  // Anded with m_hasSelection again, so no selection always gives false.
  m_selectedOnly = m_selectedOnlyBox->GetValue() && m_hasSelection;
  return true;
}
