/*
 * Edits a buffer exchange. A choice of letters A to Z stands for m_data.buffer, and a Retrieve box
 * stands for m_data.mode, with 1 meaning checked. The letter list is rebuilt on every transfer to
 * the window.
 */
#include "dialogs/DlgBufExchg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 200;
constexpr int kBufferId = 1251;
constexpr int kRetrieveId = 1252;
constexpr int kBuffers = 26;
}  // namespace

// Index 0 gives "A" and 25 gives "Z"; the only caller here passes 0 to 25.
std::string BufferLetter(int index) { return std::string(1, static_cast<char>('A' + index)); }

CDlgBufExchg::CDlgBufExchg(wxWindow* parent, const BufExchgEdit& data)
    : wxDialog(parent, kDialogId, Tr("Buffer Exchange"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgBufExchg"),
      m_data(data) {
  m_buffer = new wxChoice(this, kBufferId, wxDefaultPosition, wxSize(80, -1), 0, nullptr, 0, wxDefaultValidator,
                          "Buffer");
  m_retrieve = new wxCheckBox(this, kRetrieveId, Tr("Retrieve"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Retrieve");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, Tr("Buffer:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_buffer, 0, wxRIGHT, 16);
  row->Add(m_retrieve, 0, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxALL, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}

bool CDlgBufExchg::TransferDataToWindow() {
  // Clearing first keeps repeated transfers from doubling the entries.
  m_buffer->Clear();
  for (int i = 0; i < kBuffers; ++i) m_buffer->Append(BufferLetter(i));
  // A stored buffer of 26 or more shows as "A".
  m_buffer->SetSelection(m_data.buffer < kBuffers ? m_data.buffer : 0);
  // Any non-zero mode shows as checked; reading back stores exactly 0 or 1.
  m_retrieve->SetValue(m_data.mode != 0);
  return true;
}

bool CDlgBufExchg::TransferDataFromWindow() {
  const int selected = m_buffer->GetSelection();
  // No selection stores buffer 0 ("A").
  m_data.buffer = static_cast<uint8_t>(selected == wxNOT_FOUND ? 0 : selected);
  m_data.mode = m_retrieve->GetValue() ? 1 : 0;
  return true;
}
