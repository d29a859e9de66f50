/*
 * Asks for the library folder. Each change to the path field rechecks it, shows the check's status
 * text and beeps when the path fails. Only a path that passes is stored, normalised, in m_path. OK
 * is refused with a message while the typed path fails. Browse opens a folder chooser at the
 * nearest existing folder of what is typed, then checks the choice like a typed path.
 */
#include "dialogs/DlgBasePath.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "config/BasePathCheck.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/UiText.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {

constexpr int kDialogId = 184;
constexpr int kPathId = 1198;
constexpr int kBrowseId = 1182;
constexpr int kStatusId = 1200;

bool ChooseWithDirDialog(wxWindow* parent, const std::string& start, std::string& chosen) {
  wxDirDialog dialog(parent, Tr("Select LDraw base folder"), wxString::FromUTF8(start),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  chosen = dialog.GetPath().utf8_string();
  return true;
}

}  // namespace

std::string ExistingFolderOf(const std::string& path) {
  std::filesystem::path folder(path);
  // A relative path falls back to the root.
  if (!folder.is_absolute()) return "/";
  std::error_code ec;
  while (folder != folder.root_path() && !std::filesystem::is_directory(folder, ec)) folder = folder.parent_path();
  return folder.string();
}

CDlgBasePath::CDlgBasePath(wxWindow* parent)
    : wxDialog(parent, kDialogId, Tr("Plandor Base Path"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgBasePath") {
  // The chooser is held as a member, and OnBrowse calls it only when it is set.
  m_chooseFolder = [this](const std::string& start, std::string& chosen) {
    return ChooseWithDirDialog(this, start, chosen);
  };
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, Tr("Please enter or choose the folder of the LDraw part library.")), 0,
           wxLEFT | wxRIGHT | wxTOP, 12);
  auto* grid = new wxFlexGridSizer(2, 3, 8, 8);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Base path:")), 0, wxALIGN_CENTER_VERTICAL);
  m_edit = new wxTextCtrl(this, kPathId, wxEmptyString, wxDefaultPosition, wxSize(420, -1), 0, wxDefaultValidator,
                          "BasePath");
  grid->Add(m_edit, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxButton(this, kBrowseId, Tr("Browse...")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Status:")), 0, wxALIGN_CENTER_VERTICAL);
  m_statusCtrl = new wxTextCtrl(this, kStatusId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                wxDefaultValidator, "Status");
  grid->Add(m_statusCtrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(0);
  top->Add(grid, 0, wxALL | wxEXPAND, 12);
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(this, wxID_OK, Tr("OK"));
  ok->SetDefault();  // Return in the path field means OK
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, Tr("Cancel")));
  buttons->Realize();
  top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 12);
  SetSizerAndFit(top);
  m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTextChanged(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kBrowseId);
  CentreOnParent();
}

int CDlgBasePath::CheckBasePath(const std::string& path) {
  std::string normalised;
  const int code = ::CheckBasePath(path, &normalised);
  // A failing check leaves m_path at the last path that passed.
  if (code == kBasePathOk) m_path = normalised;
  return code;
}

void CDlgBasePath::SetStatusText(int code) {
  m_status = TranslateText(BasePathStatusText(code));
  m_statusCtrl->ChangeValue(wxString::FromUTF8(m_status));
}

// Opening: the folder the caller gave, its check, and whether the dialog is mandatory.
bool CDlgBasePath::TransferDataToWindow() {
  m_edit->ChangeValue(wxString::FromUTF8(m_path));
  // The opening folder's check code is kept in m_mandatory and shown as the status.
  m_mandatory = CheckBasePath(m_path);
  SetStatusText(m_mandatory);
  return true;
}

bool CDlgBasePath::TransferDataFromWindow() {
  const std::string typed = m_edit->GetValue().utf8_string();
  const int code = CheckBasePath(typed);
  SetStatusText(code);
  if (code == kBasePathOk) return true;
  // On failure the dialog stays open: a beep, a message naming the typed path and its status, and
  // the focus back in the path field.
  ThePrompt().Beep();
  ShowMessage(FillTextArgs(LoadResString(kStringBadLibraryFolder), {typed, m_status}), PromptButtons::Ok,
              PromptIcon::Exclamation);
  m_edit->SetFocus();
  return false;
}

void CDlgBasePath::OnTextChanged() {
  const int code = CheckBasePath(m_edit->GetValue().utf8_string());
  SetStatusText(code);
  // Every change that leaves the path failing beeps.
  if (code != kBasePathOk) ThePrompt().Beep();
}

void CDlgBasePath::OnBrowse() {
  std::string chosen;
  // A cancelled chooser, or none set, leaves the field unchanged.
  if (!m_chooseFolder || !m_chooseFolder(ExistingFolderOf(m_edit->GetValue().utf8_string()), chosen)) return;
  m_edit->ChangeValue(wxString::FromUTF8(chosen));
  OnTextChanged();
  // Return now confirms the dialog instead of opening the chooser again.
  ReturnMeansOk(*this);
}
