/*
 * Colour chooser: a radio box of sort orders, a page of swatches paged by a vertical slider, the
 * selected colour with its name and number, buttons that save or load colour tables, and Custom
 * and Define, which open the custom colour dialog. The widgets keep no choice of their own: each
 * handler changes state and then repaints from it through ShowPage or ShowSelection, looking up
 * the active colour table again each time. The number field previews while it is typed in and is
 * taken when it is left, on OK, or before Custom and Define.
 */
#include "dialogs/ColorDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/ColorSource.h"
#include "config/StringUtils.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/CustomColorDlg.h"
#include "dialogs/UiText.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kColumns = 8;
wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

// Takes at most three names, one per sort mode accepted by OnSortTabChanged, and stops at the
// first empty field.
wxArrayString SortTabNames() {
  wxArrayString names;
  std::string list = LoadResString(kStringNumberNameColumns);
  for (int i = 0; i < 3; ++i) {
    std::string part = GetSubString(list, i);
    if (part.empty()) break;
    names.Add(Wx(part));
  }
  return names;
}
}  // namespace

CColorDlg::CColorDlg(wxWindow* parent)
    : wxDialog(parent, 136, Wx(LoadResString(kStringSelectColorTitle)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "ColorDlg") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_sortTabs = new wxRadioBox(this, kSortTabs, wxEmptyString, wxDefaultPosition, wxDefaultSize, SortTabNames(), 0,
                              wxRA_SPECIFY_COLS);
  top->Add(m_sortTabs, 0, wxLEFT | wxRIGHT | wxTOP, 8);

  auto* page = new wxBoxSizer(wxHORIZONTAL);
  auto* grid = new wxGridSizer(kColumns, wxSize(4, 4));
  for (int i = 0; i < kColorPageSize; ++i) {
    // Ids run on from kFirstSwatch, and each binding carries its i, so a click reaches
    // SelectSwatch with its page position.
    m_swatches[i] = new CColorButton(this, kFirstSwatch + i, wxSize(30, 30), wxString::Format("Swatch_%d", i));
    grid->Add(m_swatches[i]);
    Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { SelectSwatch(i); }, kFirstSwatch + i);
  }
  page->Add(grid, 0, wxALL, 4);
  // One slider step is one page, from 0 to kColorPages - 1.
  m_slider = new wxSlider(this, kPageSlider, 0, 0, kColorPages - 1, wxDefaultPosition, wxSize(-1, 136),
                          wxSL_VERTICAL);
  m_slider->SetPageSize(1);
  page->Add(m_slider, 0, wxALL, 4);
  top->Add(page, 0, wxLEFT | wxRIGHT, 4);

  auto* selection = new wxFlexGridSizer(3, wxSize(6, 4));
  m_selected = new CColorButton(this, kSelected, wxSize(40, 40), "Selected");
  selection->Add(m_selected, 0, wxALIGN_CENTER_VERTICAL);
  m_name = new wxTextCtrl(this, kNameEdit, wxEmptyString, wxDefaultPosition, wxSize(180, -1), wxTE_READONLY);
  selection->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
  m_transparent = new wxCheckBox(this, kTransparent, Tr("Transparent"));
  // The box only shows transparency; it is never set from here.
  m_transparent->Disable();
  selection->Add(m_transparent, 0, wxALIGN_CENTER_VERTICAL);
  selection->Add(new wxStaticText(this, wxID_ANY, Tr("Color number")), 0, wxALIGN_CENTER_VERTICAL);
  m_number = new wxTextCtrl(this, kNumberEdit, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
  selection->Add(m_number, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(selection, 0, wxALL, 8);

  auto* tables = new wxGridSizer(2, wxSize(4, 4));
  tables->Add(new wxButton(this, kSaveDefault, Tr("Save as default colors")), 0, wxEXPAND);
  tables->Add(new wxButton(this, kLoadDefault, Tr("Load default colors")), 0, wxEXPAND);
  tables->Add(new wxButton(this, kLDConfigDefault, Tr("LDConfig as default")), 0, wxEXPAND);
  tables->Add(new wxButton(this, kLoadLDConfig, Tr("Load LDConfig colors")), 0, wxEXPAND);
  top->Add(tables, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, Tr("OK")), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kCustom, Tr("Custom...")), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kDefine, Tr("Define...")), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")));
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(top);
  // Return takes the typed number and closes, as OK does.
  wxStaticCast(FindWindow(wxID_OK), wxButton)->SetDefault();
  CentreOnParent();

  Bind(wxEVT_INIT_DIALOG, &CColorDlg::OnInit, this);
  m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { ShowPage(); });
  m_sortTabs->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent& e) { OnSortTabChanged(e.GetInt()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCustom(); }, kCustom);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefine(); }, kDefine);
  for (int id : {kSaveDefault, kLoadDefault, kLDConfigDefault, kLoadLDConfig})
    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnTableButton(id); }, id);
  m_number->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNumberTyped(); });
  m_number->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    // Skip lets the focus change go ahead, and the deferred call takes the number after it
    // completes, but not once the dialog has been hidden.
    if (IsShown()) CallAfter([this] {
      if (IsShown()) OnNumberEdit();
    });
  });
}

void CColorDlg::OnInit(wxInitDialogEvent&) {
  m_baseTitle = GetTitle().utf8_string();
  // Runs when the modal dialog starts, after the caller has set state.colour, so Init sees the
  // colour to show.
  state.Init(GetActiveTableEntries());
  // The stored sort mode is held within the tabs actually loaded: with two names, mode 2 shows tab
  // 1.
  m_sortTabs->SetSelection(std::min<int>(state.sortMode, static_cast<int>(m_sortTabs->GetCount()) - 1));
  // Restricted, the number sort's first page holds exactly the colours that may be chosen.
  m_sortTabs->Enable(!state.restricted);
  m_slider->Enable(!state.restricted);
  FindWindow(kCustom)->Enable(state.CustomEnabled());
  for (int id : {kSaveDefault, kLoadDefault, kLoadLDConfig}) FindWindow(id)->Enable(state.TableButtonsEnabled());
  // The sort shows page 0 of its order, wherever the colour lies.
  m_slider->SetValue(0);
  ShowPage();
  ShowSelection();
  // Restricted, the controls that would take the focus first are greyed out.
  CallAfter([this] { KeepFocusInDialog(*this, m_number); });
}

void CColorDlg::ShowPage() {
  // The page is read from the slider before the swatches ask state for their colours.
  state.page = m_slider->GetValue();
  const ColorEntry* entries = GetActiveTableEntries();
  for (int i = 0; i < kColorPageSize; ++i) {
    m_swatches[i]->SetColor(state.SwatchColor(i));
    m_swatches[i]->SetToolTip(Wx(state.SwatchTip(entries, i)));
  }
  // The title is rebuilt from m_baseTitle, taken at init, so page captions never pile up.
  SetTitle(Wx(state.PageCaption(m_baseTitle, entries)));
}

void CColorDlg::ShowSelection() {
  ShowColour(state.colour);
  // ChangeValue sends no wxEVT_TEXT, so showing the number does not run OnNumberTyped.
  m_number->ChangeValue(Wx(state.NumberText()));
  FindWindow(kDefine)->Enable(state.DefineEnabled());
}

void CColorDlg::ShowColour(uint32_t colour) {
  const ColorEntry* entries = GetActiveTableEntries();
  m_name->ChangeValue(Wx(ColorNumberName(entries, colour)));
  m_selected->SetColor(colour);
  m_transparent->SetValue(ColorIsTransparent(entries, colour));
}

void CColorDlg::SelectSwatch(int position) {
  // A refused position beeps and leaves the selection as it was.
  if (!state.SelectSwatch(position)) {
    ThePrompt().Beep();
    return;
  }
  ShowSelection();
}

void CColorDlg::OnNumberEdit() { TransferDataFromWindow(); }

// While typing, a number that reads shows its swatch and name at once, but the colour is taken
// only when the field is left: a number that ends out of range then leaves the colour as it was,
// not at the last prefix that read. The text itself is left alone until then.
void CColorDlg::OnNumberTyped() {
  uint32_t typed = 0;
  if (!ParseColorNumberText(m_number->GetValue().utf8_string(), state.restricted != 0, typed)) return;
  ShowColour(typed);
  FindWindow(kDefine)->Enable(state.DefineEnabled(typed));
}

// The typed number becomes the colour; one that reads as none, or out of range, beeps and shows
// the colour again as it was before the typing.
bool CColorDlg::TransferDataFromWindow() {
  std::string text = m_number->GetValue().utf8_string();
  // Unchanged text returns at once, so leaving the field without typing never beeps.
  if (text == state.NumberText()) return true;
  bool taken = state.TypeNumber(text);
  if (!taken) ThePrompt().Beep();
  ShowSelection();
  return taken;
}

void CColorDlg::OnSortTabChanged(int tab) {
  // An index outside 0 to 2 falls back to the first tab.
  if (tab < 0 || tab > 2) {
    tab = 0;
    m_sortTabs->SetSelection(0);
  }
  ColorDlgSortTab = tab;
  state.Sort(GetActiveTableEntries(), tab);
  // After a re-sort the view starts again at page 0.
  m_slider->SetValue(0);
  ShowPage();
}

void CColorDlg::OnCustom() {
  // A pending typed number is taken first; if it does not read, Custom does not open.
  if (!TransferDataFromWindow()) return;
  CCustomColorDlg dialog(this);
  // customMode is 1 for Custom and 0 for Define.
  dialog.state.customMode = 1;
  dialog.state.colour = state.colour;
  if (dialog.ShowModal() != wxID_OK) return;
  state.colour = dialog.state.colour;
  ShowSelection();
  ReturnMeansOk(*this);
}

void CColorDlg::OnDefine() {
  if (!TransferDataFromWindow()) return;
  if (!state.DefineEnabled()) return;
  CCustomColorDlg dialog(this);
  dialog.state.customMode = 0;
  dialog.state.colour = state.colour;
  if (dialog.ShowModal() != wxID_OK || !dialog.Defined()) return;
  // Marks the table as changed for the caller, and repaints the page because the defined entry may
  // be on it.
  state.paletteChanged = 1;
  ShowPage();
  ShowSelection();
  ReturnMeansOk(*this);
}

void CColorDlg::OnTableButton(int id) {
  struct Ask {
    int id;
    unsigned text;
    PromptIcon icon;
  };
  // Each id has its own question text and icon; saving uses no icon.
  const Ask asks[] = {{kSaveDefault, kStringSaveDefaultColorsAsk, PromptIcon::None},
                      {kLDConfigDefault, kStringLDConfigAsDefaultAsk, PromptIcon::Question},
                      {kLoadDefault, kStringLoadDefaultColorsAsk, PromptIcon::Question},
                      {kLoadLDConfig, kStringLoadLDConfigColorsAsk, PromptIcon::Question}};
  for (const Ask& a : asks) {
    if (a.id != id) continue;
    PromptAnswer answer = ShowMessage(LoadResString(a.text), PromptButtons::YesNo, a.icon);
    // Any answer other than Yes or Ok ends here with nothing done.
    if (answer != PromptAnswer::Yes && answer != PromptAnswer::Ok) return;
  }
  switch (id) {
    // These two return without repainting; only the two load cases go on to redraw the page and
    // the selection.
    case kSaveDefault: CColorDlgState::SaveAsDefault(GetActiveTableEntries()); return;
    case kLDConfigDefault: CColorDlgState::LDConfigAsDefault(); return;
    case kLoadDefault: state.LoadDefaultColors(GetActiveColorTable()); break;
    case kLoadLDConfig: state.LoadLDConfigColors(GetActiveColorTable()); break;
    default: return;
  }
  ShowPage();
  ShowSelection();
}

bool ChooseGeneratorColor(wxWindow* parent, uint32_t& colour, bool& paletteChanged) {
  CColorDlg dialog(parent);
  dialog.state.colour = colour;
  const bool chosen = dialog.ShowModal() == wxID_OK;
  // The change is reported even on Cancel, because Define changes the table before the dialog
  // closes.
  paletteChanged = dialog.state.paletteChanged != 0;
  if (paletteChanged) ReportColorTableChanged();
  if (chosen) {
    colour = dialog.state.colour;
    if (parent) ReturnMeansOk(*parent);  // a colour button of a dialog opened it
  }
  return chosen;
}
