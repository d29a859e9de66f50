/*
 * Edits the ordered list of parts tree groups, each a name with a search string, held in a
 * CGroupListModel copy. The list control shows the model's rows, and two text fields edit the
 * selected one; with no selection the typed text is still handed to the model's ApplyEdit. Text is
 * committed to the model when a field loses focus, before a selection change, before each button
 * action and on OK. FillList rebuilds the control from the model while m_updating holds back the
 * events the rebuild raises. On OK, FindInvalidRow gives the first bad row, which is selected and
 * its faulty field focused.
 */
#include "dialogs/DlgGroupCfg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/StringUtils.h"
#include "dialogs/UiText.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

CDlgGroupCfg::CDlgGroupCfg(wxWindow* parent, CGroupListModel model)
    : wxDialog(parent, 215, Tr("Parts Tree Configuration"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "DlgGroupCfg"),
      m_model(std::move(model)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, Tr("Tree and search strings (Display order)")), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_list = new wxListCtrl(this, 1325, wxDefaultPosition, wxSize(380, 220), wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN,
                          wxDefaultValidator, "GroupList");
  // Both column titles come from one resource string, split by GetSubString into parts 0 and 1.
  const std::string titles = LoadResString(kStringRuleColumns);
  for (int c = 0; c < 2; ++c)
    m_list->AppendColumn(wxString::FromUTF8(GetSubString(titles, c)), wxLIST_FORMAT_LEFT,
                         ColumnWidthFor(*m_list, wxString::FromUTF8(GetSubString(titles, c)), 180));
  top->Add(m_list, 1, wxALL | wxEXPAND, 10);
  auto* fields = new wxFlexGridSizer(2, 6, 6);
  fields->AddGrowableCol(1);
  m_name = new wxTextCtrl(this, 1136, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "GroupName");
  m_rule = new wxTextCtrl(this, 1328, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "GroupRule");
  // Both fields are limited to the model's kMaxText.
  m_name->SetMaxLength(CGroupListModel::kMaxText);
  m_rule->SetMaxLength(CGroupListModel::kMaxText);
  fields->Add(new wxStaticText(this, wxID_ANY, Tr("Name:")), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(m_name, 1, wxEXPAND);
  fields->Add(new wxStaticText(this, wxID_ANY, Tr("Search string:")), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(m_rule, 1, wxEXPAND);
  top->Add(fields, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_up = new wxButton(this, 1329, Tr("Move up"));
  m_down = new wxButton(this, 1331, Tr("Move down"));
  m_delete = new wxButton(this, 1333, Tr("Delete"));
  for (wxButton* b : {m_up, m_down, m_delete}) buttons->Add(b, 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, Tr("OK"));
  ok->SetDefault();  // Return means OK, also in the name and rule fields
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")));
  top->Add(buttons, 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);

  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CDlgGroupCfg::OnListSelection, this);
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CDlgGroupCfg::OnListSelection, this);
  for (wxTextCtrl* edit : {m_name, m_rule})
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      ApplyEdit();
      e.Skip();
    });
  // Each button first commits pending text, so a move or delete acts on the row as edited. The
  // list is rebuilt only when the model operation returns true.
  auto button = [this](wxButton* b, bool (CGroupListModel::*op)()) {
    b->Bind(wxEVT_BUTTON, [this, op](wxCommandEvent&) {
      ApplyEdit();
      if ((m_model.*op)()) {
        FillList();
        ShowSelected();
      }
    });
  };
  button(m_up, &CGroupListModel::MoveUp);
  button(m_down, &CGroupListModel::MoveDown);
  button(m_delete, &CGroupListModel::Delete);
  FillList();
  ShowSelected();
  CentreOnParent();
}

void CDlgGroupCfg::FillList() {
  // The flag stays set while items are deleted and reselected, so the selection events raised here
  // reach neither OnListSelection nor ApplyEdit.
  m_updating = true;
  m_list->DeleteAllItems();
  const auto& rows = m_model.Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    long item = m_list->InsertItem(static_cast<long>(i), wxString::FromUTF8(rows[i].name));
    m_list->SetItem(item, 1, wxString::FromUTF8(rows[i].rule));
  }
  if (m_model.GetSelected() >= 0) {
    m_list->SetItemState(m_model.GetSelected(), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(m_model.GetSelected());
  }
  m_updating = false;
  // Runs after the flag is cleared, so the buttons match the model's current selection.
  UpdateButtons();
}

void CDlgGroupCfg::ShowSelected() {
  const int row = m_model.GetSelected();
  // ChangeValue raises no text event; a negative row empties both fields.
  m_name->ChangeValue(row >= 0 ? wxString::FromUTF8(m_model.Rows()[static_cast<size_t>(row)].name) : wxString());
  m_rule->ChangeValue(row >= 0 ? wxString::FromUTF8(m_model.Rows()[static_cast<size_t>(row)].rule) : wxString());
  UpdateButtons();
}

void CDlgGroupCfg::UpdateButtons() {
  m_up->Enable(m_model.CanMoveUp());
  m_down->Enable(m_model.CanMoveDown());
  m_delete->Enable(m_model.CanDelete());
}

void CDlgGroupCfg::ApplyEdit() {
  if (m_updating) return;
  // Read before the model call, which may change the selection.
  const bool added = m_model.GetSelected() < 0;
  // The control is rebuilt only when the model reports a change.
  if (m_model.ApplyEdit(m_name->GetValue().utf8_string(), m_rule->GetValue().utf8_string())) FillList();
  if (added) UpdateButtons();
}

void CDlgGroupCfg::SelectRow(int row) {
  // Text typed into the edits belongs to the row that was selected while it was typed; GTK may
  // report the new selection before the edit loses the focus.
  ApplyEdit();
  m_model.Select(row);
  ShowSelected();
}

void CDlgGroupCfg::OnListSelection(wxListEvent&) {
  if (m_updating) return;
  // GetNextItem gives -1 when nothing is selected, and SelectRow passes it on as no selection. An
  // event that names the row already selected is ignored.
  long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (static_cast<int>(row) == m_model.GetSelected()) return;
  SelectRow(static_cast<int>(row));
}

bool CDlgGroupCfg::TransferDataFromWindow() {
  ApplyEdit();
  // Negative means every row passed.
  const int bad = m_model.FindInvalidRow();
  if (bad < 0) return true;
  m_model.Select(bad);
  FillList();
  ShowSelected();
  // An empty name picks the missing-name message and focuses the name field; otherwise the search
  // string is at fault.
  const bool noName = m_model.Rows()[static_cast<size_t>(bad)].name.empty();
  ShowMessageId(noName ? kStringGroupNameMissing : kStringSearchInvalid, PromptButtons::Ok, PromptIcon::Stop);
  (noName ? m_name : m_rule)->SetFocus();
  // Returning false keeps the dialog open on the selected bad row.
  return false;
}
