/*
 * Builds the first export page: a multi-select list of models, the format, the rotation-step
 * option, the export folder, the step range and an optional log file. SetValues fills the controls
 * from ExportOptions, and ReadFields copies them back, then checks the paths, the model selection
 * and the steps in that order, focusing the first control that fails. The range text is rewritten
 * to "1-N" whenever the model selection or the All/Range choice changes, where N counts the steps
 * of the selected models in m_modelSteps.
 */
#include "dialogs/PropPageExp1.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/DialogFocus.h"
#include "dialogs/UiText.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }
std::string Std(const wxString& text) { return std::string(text.utf8_str()); }
}  // namespace

// modelSteps is indexed like modelNames: StepCount and ReadFields walk m_modelSteps.size() entries
// and ask the list box about the item at the same index.
CPropPageExp1::CPropPageExp1(wxWindow* parent, const std::vector<std::string>& modelNames,
                             const std::vector<int>& modelSteps)
    : wxPanel(parent, 119, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              Wx(LoadResString(kStringExportPageConfig))),
      m_modelSteps(modelSteps) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, Tr("Models:")), 0, wxALL, 4);
  m_models = new wxListBox(this, 1260, wxDefaultPosition, wxSize(180, 220), 0, nullptr, wxLB_EXTENDED);
  for (const std::string& name : modelNames) m_models->Append(Wx(name));
  // In an extended list box, selecting item after item adds to the selection, so every model
  // starts selected.
  for (unsigned i = 0; i < m_models->GetCount(); ++i) m_models->SetSelection(static_cast<int>(i));
  left->Add(m_models, 1, wxEXPAND | wxALL, 4);
  top->Add(left, 0, wxEXPAND | wxALL, 4);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
  formatRow->Add(new wxStaticText(this, wxID_ANY, Tr("Export format:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  wxArrayString formats;
  formats.Add(Tr("LDraw primitives"));
  formats.Add(Tr("LDraw normal"));
  m_format = new wxChoice(this, 1259, wxDefaultPosition, wxDefaultSize, formats);
  formatRow->Add(m_format, 1, wxALL, 4);
  right->Add(formatRow, 0, wxEXPAND);
  m_ignorePrevious = new wxCheckBox(this, 1267, Tr("Ignore previous part indication"));
  m_ignorePrevious->SetValue(true);
  m_ignorePrevious->Disable();
  right->Add(m_ignorePrevious, 0, wxALL, 4);
  m_ignoreRotSteps = new wxCheckBox(this, 1266, Tr("Ignore rotation steps"));
  right->Add(m_ignoreRotSteps, 0, wxALL, 4);

  right->Add(new wxStaticText(this, wxID_ANY, Tr("Export path:")), 0, wxLEFT | wxTOP, 4);
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  m_exportPath = new wxTextCtrl(this, 1264, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  pathRow->Add(m_exportPath, 1, wxALL, 4);
  auto* browseFolder = new wxButton(this, 1265, Tr("Browse..."));
  pathRow->Add(browseFolder, 0, wxALL, 4);
  right->Add(pathRow, 0, wxEXPAND);

  auto* steps = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Steps"));
  // wxRB_GROUP opens the group that m_range joins, so exactly one of All and Range is on.
  m_all = new wxRadioButton(this, 1262, Tr("All"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  steps->Add(m_all, 0, wxALL, 4);
  auto* rangeRow = new wxBoxSizer(wxHORIZONTAL);
  m_range = new wxRadioButton(this, 1132, Tr("Range:"));
  rangeRow->Add(m_range, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_rangeText = new wxTextCtrl(this, 1263, wxEmptyString);
  rangeRow->Add(m_rangeText, 1, wxALL, 4);
  steps->Add(rangeRow, 0, wxEXPAND);
  right->Add(steps, 0, wxEXPAND | wxALL, 4);

  m_createLog = new wxCheckBox(this, 1283, Tr("Create log file:"));
  right->Add(m_createLog, 0, wxALL, 4);
  auto* logRow = new wxBoxSizer(wxHORIZONTAL);
  m_logName = new wxTextCtrl(this, 1284, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  logRow->Add(m_logName, 1, wxALL, 4);
  auto* browseLog = new wxButton(this, 1285, Tr("Browse..."));
  logRow->Add(browseLog, 0, wxALL, 4);
  right->Add(logRow, 0, wxEXPAND);
  top->Add(right, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);

  // A change of model selection overwrites any range the user typed with the full "1-N" of the new
  // selection.
  m_models->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateRange(); });
  for (wxRadioButton* radio : {m_all, m_range})
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      UpdateEnables();
      UpdateRange();
    });
  m_createLog->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnables(); });
  browseFolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(); });
  browseLog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseLog(); });
}

// Any format other than 0 shows the second entry, so a stored 2 reads back as 1. The stored
// stepRange is not shown; UpdateRange writes the full range instead.
void CPropPageExp1::SetValues(const ExportOptions& o) {
  m_format->SetSelection(o.format == 0 ? 0 : 1);
  m_ignoreRotSteps->SetValue(o.ignoreRotSteps != 0);
  m_exportPath->ChangeValue(Wx(o.exportPath));
  m_all->SetValue(o.rangeSelection == 0);
  m_range->SetValue(o.rangeSelection != 0);
  m_createLog->SetValue(o.enableLog != 0);
  m_logName->ChangeValue(Wx(o.logName));
  UpdateEnables();
  UpdateRange();
}

// Builds a 0/1 flag per model from the list box selection and hands it with the step counts to
// CountSelectedSteps.
unsigned long CPropPageExp1::StepCount() const {
  std::vector<uint8_t> selected(m_modelSteps.size(), 0);
  for (size_t i = 0; i < selected.size(); ++i) selected[i] = m_models->IsSelected(static_cast<int>(i)) ? 1 : 0;
  return CountSelectedSteps(m_modelSteps, selected);
}

// With StepCount() returning 12, the field reads "1-12".
void CPropPageExp1::UpdateRange() { m_rangeText->ChangeValue(wxString::Format("1-%lu", StepCount())); }

void CPropPageExp1::UpdateEnables() {
  m_rangeText->Enable(m_range->GetValue());
  m_logName->Enable(m_createLog->GetValue());
}

// All fields are copied into o before any check, so o holds the user's entries even when false is
// returned; the selection vectors are filled only once both paths pass.
bool CPropPageExp1::ReadFields(ExportOptions& o, std::vector<uint8_t>& modelSelection,
                               std::vector<uint8_t>& stepSelection) {
  o.format = m_format->GetSelection() == 0 ? 0 : 1;
  o.ignoreRotSteps = m_ignoreRotSteps->GetValue() ? 1 : 0;
  o.exportPath = Std(m_exportPath->GetValue());
  o.rangeSelection = m_range->GetValue() ? 1 : 0;
  o.stepRange = Std(m_rangeText->GetValue());
  o.enableLog = m_createLog->GetValue() ? 1 : 0;
  o.logName = Std(m_logName->GetValue());
  if (!CheckExportPath(o.exportPath, 1)) {
    m_exportPath->SetFocus();
    return false;
  }
  if (o.enableLog && !CheckExportPath(o.logName, 3)) {
    m_logName->SetFocus();
    return false;
  }
  modelSelection.assign(m_modelSteps.size(), 0);
  bool any = false;
  for (size_t i = 0; i < modelSelection.size(); ++i) {
    modelSelection[i] = m_models->IsSelected(static_cast<int>(i)) ? 1 : 0;
    any = any || modelSelection[i];
  }
  // With no model selected nothing can be exported; the list takes the focus.
  if (!any) {
    m_models->SetFocus();
    return false;
  }
  // An empty step selection is refused; the range text gets the focus when Range is chosen,
  // otherwise the model list.
  stepSelection = MakeStepSelection(o, StepCount());
  if (stepSelection.empty()) {
    (o.rangeSelection ? static_cast<wxWindow*>(m_rangeText) : m_models)->SetFocus();
    return false;
  }
  return true;
}

void CPropPageExp1::OnBrowseFolder() {
  wxDirDialog dialog(this, Wx(LoadResString(kStringSelectExportFolder)), m_exportPath->GetValue(),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  std::string folder = Std(dialog.GetPath());
  // A trailing slash is added so the field always names a folder: "/home/me/out" becomes
  // "/home/me/out/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  m_exportPath->ChangeValue(Wx(folder));
  ReturnMeansOk(*this);
}

void CPropPageExp1::OnBrowseLog() {
  const std::string current = Std(m_logName->GetValue());
  // The current text is split at its last slash into folder and file name; text with no slash is
  // taken as a bare file name in no folder.
  const size_t slash = current.rfind('/');
  wxFileDialog dialog(this, Wx(LoadResString(kStringExportLogFileTitle)),
                      Wx(slash == std::string::npos ? std::string() : current.substr(0, slash)),
                      Wx(slash == std::string::npos ? current : current.substr(slash + 1)),
                      Tr("log files (*.log)|*.log|All files|*"), wxFD_SAVE);
  if (dialog.ShowModal() != wxID_OK) return;
  std::string path = Std(dialog.GetPath());
  // ".log" is added only when the last path part has no dot. "/tmp/run" becomes "/tmp/run.log" and
  // "/tmp/run.txt" stays as it is. With no slash, rfind gives npos and npos + 1 wraps to 0, so the
  // whole name is searched.
  if (path.find('.', path.rfind('/') + 1) == std::string::npos) path += ".log";
  m_logName->ChangeValue(Wx(path));
  ReturnMeansOk(*this);
}
