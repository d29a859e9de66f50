/*
 * Edits BFC statement data. Three choice lists and a check box mirror the certification, clipping,
 * winding and invert flag held in the m_data copy. TransferDataToWindow shows the stored indexes
 * and then applies the enable rule. TransferDataFromWindow writes the selected indexes back. A
 * choice event on the certification list reruns the same rule, so clipping, winding and INVERTNEXT
 * grey out whenever the uncertified entry is picked.
 */
#include "dialogs/DlgBfc.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 186;
constexpr int kClippingId = 1240;
constexpr int kCertificationId = 1244;
constexpr int kWindingId = 1246;
constexpr int kInvertNextId = 1247;
// Position of "UNCERTIFIED" in the certification list built in the constructor; reordering those
// entries means changing this value.
constexpr int kUncertified = 1;

// No selection counts as entry 0 ("Not set"), so the stored value is never negative.
int Index(wxChoice* c) { return c->GetSelection() == wxNOT_FOUND ? 0 : c->GetSelection(); }
// A stored index past the list's end, e.g. 5 in the four-entry winding list, shows as entry 0
// rather than leaving the list with no selection.
void ShowIndex(wxChoice* c, uint32_t index) { c->SetSelection(index < c->GetCount() ? static_cast<int>(index) : 0); }
}  // namespace

// Only the uncertified entry turns the options off; "Not set" (0) and "CERTIFIED" (2) both leave
// them on.
bool BfcOptionsEnabled(int certification) { return certification != kUncertified; }

CDlgBfc::CDlgBfc(wxWindow* parent, const BfcEdit& data)
    : wxDialog(parent, kDialogId, Tr("BFC Statement Data"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DlgBfc"),
      m_data(data) {
  // Entries are appended in the given order, so an entry's position is exactly the number stored
  // in m_data.
  auto choice = [this](int id, std::initializer_list<const char*> texts, const char* name) {
    wxArrayString items;
    for (const char* t : texts) items.Add(Tr(t));
    auto* c = new wxChoice(this, id, wxDefaultPosition, wxSize(160, -1), items, 0, wxDefaultValidator, name);
    FitWidthToText(c);
    return c;
  };
  m_certification = choice(kCertificationId, {N_("Not set"), "UNCERTIFIED", "CERTIFIED"}, "Certification");
  m_clipping = choice(kClippingId, {N_("Not set"), "NO CLIP", "CLIP"}, "Clipping");
  m_winding = choice(kWindingId, {N_("Not set"), "CCW", "CW", "NOWIND"}, "Winding");
  m_invertNext = new wxCheckBox(this, kInvertNextId, "INVERTNEXT", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "InvertNext");
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Certification:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_certification);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Clipping:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_clipping);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Winding:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_winding);
  grid->AddSpacer(0);
  grid->Add(m_invertNext);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  // Only the certification list decides what is enabled, so it is the only list that gets a
  // handler.
  m_certification->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { EnableOptions(); });
  CentreOnParent();
}

void CDlgBfc::EnableOptions() {
  const bool on = BfcOptionsEnabled(Index(m_certification));
  m_clipping->Enable(on);
  m_winding->Enable(on);
  m_invertNext->Enable(on);
}

bool CDlgBfc::TransferDataToWindow() {
  ShowIndex(m_certification, m_data.certification);
  ShowIndex(m_clipping, m_data.clipping);
  ShowIndex(m_winding, m_data.winding);
  m_invertNext->SetValue(m_data.invertNext != 0);
  // Needed here because setting a selection from code sends no choice event, so the bound handler
  // does not run.
  EnableOptions();
  return true;
}

bool CDlgBfc::TransferDataFromWindow() {
  m_data.certification = Index(m_certification);
  m_data.clipping = Index(m_clipping);
  m_data.winding = Index(m_winding);
  m_data.invertNext = m_invertNext->GetValue() ? 1 : 0;
  return true;
}
