/*
 * Asks for a group name. An empty name is shown as a translated placeholder and selected. OK keeps
 * the dialog open until the name is non-empty and differs from every name in otherNames.
 */
#include "dialogs/DlgSelGrpData.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialogs/UiText.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kDialogId = 202;
constexpr int kNameId = 1254;
}  // namespace

bool AcceptGroupName(const std::string& name, const std::vector<std::string>& otherNames) {
  // The match is exact, letter case included: "Wheels" passes when otherNames holds only "wheels".
  return !name.empty() && std::find(otherNames.begin(), otherNames.end(), name) == otherNames.end();
}

CDlgSelGrpData::CDlgSelGrpData(wxWindow* parent, const GroupEdit& data)
    : wxDialog(parent, kDialogId, Tr("Group"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "DlgSelGrpData"),
      m_data(data) {
  m_name = new wxTextCtrl(this, kNameId, wxEmptyString, wxDefaultPosition, wxSize(260, -1), 0, wxDefaultValidator,
                          "Name");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, Tr("Group name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_name, 1);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxALL | wxEXPAND, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}

bool CDlgSelGrpData::TransferDataToWindow() {
  // The placeholder is accepted as a name if OK is pressed without typing.
  m_name->ChangeValue(wxString::FromUTF8(m_data.name.empty() ? TranslateText("Group name") : m_data.name));
  // GTK places the caret when the dialog is shown: select the name after that.
  CallAfter([this] {
    m_name->SetFocus();
    m_name->SelectAll();
  });
  return true;
}

bool CDlgSelGrpData::TransferDataFromWindow() {
  const std::string name = m_name->GetValue().utf8_string();
  // A refused name shows the message and returns the focus to the field with the dialog still
  // open.
  if (!AcceptGroupName(name, m_data.otherNames)) {
    ShowMessage(LoadResString(kStringGroupNameTaken), PromptButtons::Ok, PromptIcon::Exclamation);
    m_name->SetFocus();
    return false;
  }
  // m_data.name changes only after the name has passed.
  m_data.name = name;
  return true;
}
