/*
 * Lets the user pick one of the caller's commands from a drop-down list. On OK the result is the
 * chosen entry's position in the caller's list, or -1 when the list was empty.
 */
#include "dialogs/DlgAddLSynth.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 235;
constexpr int kCommandsId = 1429;
}  // namespace

CDlgAddLSynth::CDlgAddLSynth(wxWindow* parent, const std::vector<std::string>& commands)
    : wxDialog(parent, kDialogId, Tr("Add LSynth Command"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgAddLSynth") {
  m_commands = new wxChoice(this, kCommandsId, wxDefaultPosition, wxSize(260, -1), 0, nullptr, 0,
                            wxDefaultValidator, "Commands");
  for (const std::string& c : commands) m_commands->Append(wxString::FromUTF8(c));
  // The first entry is preselected, so OK with a non-empty list always yields a position.
  if (!commands.empty()) m_commands->SetSelection(0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_commands, 0, wxALL | wxEXPAND, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}

bool CDlgAddLSynth::TransferDataFromWindow() {
  // The entries stand in the caller's order, so the selection is the position in its list.
  m_result = m_commands->GetSelection() == wxNOT_FOUND ? -1 : m_commands->GetSelection();
  return true;
}
