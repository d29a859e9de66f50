/*
 * Shows the comments that a collector passed in by the caller returns, in a resizable list, with
 * two check boxes that choose which kinds of comment are asked for. Opening the dialog and each
 * click on either box go through Refill. Refill clears the list and calls the collector again with
 * flags built from the boxes, so the list always matches the boxes as they now stand. Without a
 * collector the list stays empty.
 */
#include "dialogs/CommentDlg.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 138;
constexpr int kListId = 1007;
constexpr int kPartsCommentsId = 1087;
constexpr int kOldStyleId = 1088;
}  // namespace

CCommentDlg::CCommentDlg(wxWindow* parent, CommentCollector collect)
    : wxDialog(parent, kDialogId, Tr("Comments"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
               "CommentDlg"),
      m_collect(std::move(collect)) {
  m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(460, 260), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL,
                         wxDefaultValidator, "Comments");
  m_partsComments = new wxCheckBox(this, kPartsCommentsId, Tr("Show parts comments"), wxDefaultPosition, wxDefaultSize,
                                   0, wxDefaultValidator, "PartsComments");
  m_oldStyle = new wxCheckBox(this, kOldStyleId, Tr("Show old style comments"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "OldStyle");
  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  checks->Add(m_partsComments, 0, wxRIGHT, 16);
  checks->Add(m_oldStyle);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_list, 1, wxALL | wxEXPAND, 10);
  top->Add(checks, 0, wxLEFT | wxRIGHT, 10);
  top->Add(CreateStdButtons(this, wxOK), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  m_partsComments->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Refill(); });
  m_oldStyle->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Refill(); });
  CentreOnParent();
}

bool CCommentDlg::TransferDataToWindow() {
  Refill();
  return true;
}

void CCommentDlg::Refill() {
  m_list->Clear();
  if (!m_collect) return;
  // The parts box adds 2 and the old-style box adds 1: both checked give 3, only old style gives
  // 1, neither gives 0.
  const uint32_t flags = (m_partsComments->GetValue() ? 2u : 0u) + (m_oldStyle->GetValue() ? 1u : 0u);
  std::vector<std::string> comments;
  m_collect(comments, flags);
  wxArrayString items;
  for (const std::string& c : comments) items.Add(wxString::FromUTF8(c));
  // When the collector returns nothing, the list is left cleared and nothing is appended.
  if (!items.empty()) m_list->Append(items);
}
