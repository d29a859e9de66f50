/*
 * Lets the user choose between inserting a step at each change in height and inserting one after a
 * fixed number of parts. The count field's validator ties it to m_partCount within kMinCount to
 * kMaxCount. The field is enabled only while the by-count button is chosen, and it is validated
 * only when OK is pressed in that mode.
 */
#include "dialogs/DlgAutosteps.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogs/EditCheckCtrl.h"
#include "dialogs/SettingsValidators.h"
#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 222;
constexpr int kFirstRadioId = 1374;
constexpr int kCountId = 1375;
}  // namespace

CDlgAutosteps::CDlgAutosteps(wxWindow* parent)
    : wxDialog(parent, kDialogId, Tr("Autosteps"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgAutosteps") {
  m_byHeight = new wxRadioButton(this, kFirstRadioId, Tr("Insert step after every change in height"),
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "ByHeight");
  m_byCount = new wxRadioButton(this, kFirstRadioId + 1, Tr("Insert step after a fixed number of parts:"),
                                wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ByCount");
  // The validator keeps the count to whole numbers in range and says so when it is not.
  m_count = (new CEditCheckCtrl(this, kCountId, NumberFieldType::Int, wxSize(90, -1), "PartCount"))
                ->WithValidator(CRangeValidator<int>(&m_partCount, kMinCount, kMaxCount));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_byHeight, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_byCount, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_count, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxALL, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  // Both buttons share one handler, which reads only the by-count button's state.
  auto onRadio = [this](wxCommandEvent&) { EnableCount(); };
  m_byHeight->Bind(wxEVT_RADIOBUTTON, onRadio);
  m_byCount->Bind(wxEVT_RADIOBUTTON, onRadio);
  CentreOnParent();
}

void CDlgAutosteps::EnableCount() { m_count->Enable(m_byCount->GetValue()); }

bool CDlgAutosteps::TransferDataToWindow() {
  m_byHeight->SetValue(m_mode == kByHeight);
  // Any mode other than kByHeight is shown as by count.
  m_byCount->SetValue(m_mode != kByHeight);
  EnableCount();
  // The base transfer runs the validator, which puts m_partCount into the count field.
  return wxDialog::TransferDataToWindow();
}

bool CDlgAutosteps::TransferDataFromWindow() {
  int mode = m_byHeight->GetValue() ? kByHeight : kByCount;
  // By height the count is not used; a disabled field is not validated.
  if (mode == kByCount && !wxDialog::TransferDataFromWindow()) return false;
  // m_mode changes only after validation succeeds, so a refused OK leaves the previous mode.
  m_mode = mode;
  return true;
}
