#include "dialogs/ZoomFactDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/EditCheckCtrl.h"
#include "dialogs/UiText.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kEditId = 1108;
constexpr int kDefaultId = 1156;
}  // namespace

CZoomFactDlg::CZoomFactDlg(wxWindow* parent)
    : wxDialog(parent, 158, Tr("Zoom Factor"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "ZoomFactDlg") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The label names the range the field takes, from the same bounds as the check.
  const std::string label = FillTextArgs(LoadResString(kStringZoomFactorLabel),
                                         {FormatReal(kMinZoomFactor), FormatReal(kMaxZoomFactor)});
  top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_edit = new CEditCheckCtrl(this, kEditId, NumberFieldType::Real, wxSize(160, -1), "ZoomFactor");
  top->Add(m_edit, 0, wxALL | wxEXPAND, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, Tr("OK"));
  ok->SetDefault();  // Return in the field confirms the factor
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")), 0, wxRIGHT, 6);
  auto* def = new wxButton(this, kDefaultId, Tr("Default"));
  buttons->Add(def);
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
  SetSizerAndFit(top);
  def->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_zoomFactor = 1.0;
    TransferDataToWindow();
  });
  CentreOnParent();
}

bool CZoomFactDlg::TransferDataToWindow() {
  m_edit->SetReal(m_zoomFactor);
  m_shown = m_edit->GetValue();
  return true;
}

bool CZoomFactDlg::TransferDataFromWindow() {
  // The field shows 15 digits, which do not hold every zoom (Zoom Out gives thirds): a factor left
  // untouched is kept as it is, not as its text reads back.
  if (m_edit->GetValue() == m_shown) return true;
  double factor = 0;
  if (!m_edit->ReadReal(factor, kMinZoomFactor, kMaxZoomFactor)) return false;
  m_zoomFactor = factor;
  return true;
}
