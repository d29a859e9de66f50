/*
 * Builds the window around a CCustomColorState: a main and an edge group, each with an HSV field,
 * a value slider and six number edits, plus a mode list, a preview and a name edit. Every change
 * takes one path. ApplyTyped reads the enabled edits into the state and converts the colour of the
 * edit typed into. The state recomputes, then WriteFields shows the state again and stores each
 * edit's text in `written`; the next ApplyTyped compares against that text to find the edit typed
 * into. On OK in define mode the slot is written through the state, and the slot number becomes
 * the colour.
 */
#include "dialogs/CustomColorDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/ColorSource.h"
#include "config/StringUtils.h"
#include "dialogs/ColorButton.h"
#include "dialogs/HSVBox.h"
#include "dialogs/HSVSlider.h"
#include "dialogs/UiText.h"
#include "platform/Numbers.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
// Both id tables run H S V R G B, the same order as Group::edits and the value arrays in
// ReadFields and WriteFields.
constexpr int kMainIds[6] = {CCustomColorDlg::kMainH, CCustomColorDlg::kMainS, CCustomColorDlg::kMainV,
                             CCustomColorDlg::kMainR, CCustomColorDlg::kMainG, CCustomColorDlg::kMainB};
constexpr int kEdgeIds[6] = {CCustomColorDlg::kEdgeH, CCustomColorDlg::kEdgeS, CCustomColorDlg::kEdgeV,
                             CCustomColorDlg::kEdgeR, CCustomColorDlg::kEdgeG, CCustomColorDlg::kEdgeB};
const char* const kLabels[6] = {N_("H"), N_("S"), N_("V"), N_("R"), N_("G"), N_("B")};
constexpr int kFieldSize = 130;

// A component edit: a whole number 0-255.
bool ReadComponent(wxTextCtrl* edit, int& value) {
  // Text that does not parse, or lies outside 0-255 ("300", "-1", "abc"), gives false and leaves
  // value untouched.
  int32_t v = 0;
  if (!ParseInt32(edit->GetValue().utf8_string(), v) || v < 0 || v > 255) return false;
  value = v;
  return true;
}
}  // namespace

CCustomColorDlg::CCustomColorDlg(wxWindow* parent)
    : wxDialog(parent, 180, wxString::FromUTF8(LoadResString(kStringCustomColorTitle)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "CustomColorDlg") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  MakeGroup(this, groups, false);
  MakeGroup(this, groups, true);
  top->Add(groups, 0, wxALL, 6);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxArrayString modes;
  std::string list = LoadResString(kStringCustomColorModes);
  // The resource holds four sub-strings, and their positions are the list's indices. ReadFields
  // casts a selection straight to CustomColorMode, so this order must match that enum.
  for (int i = 0; i < 4; ++i) modes.Add(wxString::FromUTF8(GetSubString(list, i)));
  m_mode = new wxChoice(this, kModeList, wxDefaultPosition, wxDefaultSize, modes);
  row->Add(m_mode, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(new wxStaticText(this, wxID_ANY, Tr("Preview")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_preview = new CColorButton(this, kPreview, wxSize(32, 32), "Preview");
  row->Add(m_preview, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(new wxStaticText(this, wxID_ANY, Tr("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_name = new wxTextCtrl(this, kNameEdit, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
  m_name->SetMaxLength(CCustomColorState::kMaxName);
  row->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

  auto* buttons = new wxStdDialogButtonSizer;
  buttons->AddButton(new wxButton(this, wxID_OK, Tr("OK")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, Tr("Cancel")));
  buttons->Realize();
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(top);
  // Return applies the edit typed into and closes, as OK does.
  wxStaticCast(FindWindow(wxID_OK), wxButton)->SetDefault();
  CentreOnParent();

  Bind(wxEVT_INIT_DIALOG, &CCustomColorDlg::OnInit, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFieldReleased(false); }, kMainField);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFieldReleased(true); }, kEdgeField);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSliderReleased(false); }, kMainSlider);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSliderReleased(true); }, kEdgeSlider);
  // The edit typed into is applied first; otherwise WriteFields would overwrite it. BuildColor
  // then recomputes the colour for the new mode.
  m_mode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (!ApplyTyped()) return;
    state.BuildColor();
    WriteFields();
  });
  for (Group* g : {&m_main, &m_edge})
    for (wxTextCtrl* edit : g->edits)
      edit->Bind(wxEVT_KILL_FOCUS, [this, edit](wxFocusEvent& event) {
        // Skip keeps the toolkit's own focus handling. CallAfter applies the edit only once the
        // focus change is complete.
        event.Skip();
        // After the dialog's end the edits lose the focus too: nothing to apply then.
        if (IsShown()) CallAfter([this, id = edit->GetId()] {
          if (IsShown()) OnEditLeft(id);
        });
      });
}

void CCustomColorDlg::MakeGroup(wxWindow* parent, wxSizer* sizer, bool edge) {
  // The controls are children of the group's static box, as a wxStaticBoxSizer expects.
  Group& g = edge ? m_edge : m_main;
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, edge ? Tr("Edge color") : Tr("Main color"));
  wxWindow* owner = box->GetStaticBox();
  g.field = new CHSVBox(owner, edge ? kEdgeField : kMainField, wxSize(kFieldSize, kFieldSize));
  g.slider = new CHSVSlider(owner, edge ? kEdgeSlider : kMainSlider, wxSize(20, kFieldSize));
  box->Add(g.field, 0, wxALL, 4);
  box->Add(g.slider, 0, wxALL, 4);
  auto* grid = new wxFlexGridSizer(2, wxSize(4, 2));
  for (int i = 0; i < 6; ++i) {
    grid->Add(new wxStaticText(owner, wxID_ANY, Tr(kLabels[i])), 0, wxALIGN_CENTER_VERTICAL);
    g.edits[i] = new wxTextCtrl(owner, (edge ? kEdgeIds : kMainIds)[i], wxEmptyString, wxDefaultPosition,
                                wxSize(56, -1));
    grid->Add(g.edits[i]);
  }
  box->Add(grid, 0, wxALL, 4);
  sizer->Add(box, 0, wxALL, 4);
}

bool CCustomColorDlg::ReadFields() {
  for (bool edge : {false, true}) {
    Group& g = edge ? m_edge : m_main;
    CCustomColorState::Component& c = edge ? state.edge : state.main;
    int* values[6] = {&c.hsv.hue, &c.hsv.saturation, &c.hsv.value, &c.rgb.red, &c.rgb.green, &c.rgb.blue};
    for (int i = 0; i < 6; ++i) {
      // Greyed-out edits (the edge group when the edge is not enabled) are not read, so their
      // channels keep the state's values.
      if (!g.edits[i]->IsEnabled()) continue;
      if (!ReadComponent(g.edits[i], *values[i])) {
        // The message box takes the focus from the next edit, and the focus going back to the
        // bad one takes it again: those reads come while this message is still being reported.
        if (m_reporting) return false;
        m_reporting = true;
        ShowMessage(FillTextArgs(LoadResString(kStringNumberRange), {"0", "255"}), PromptButtons::Ok,
                    PromptIcon::Exclamation);
        g.edits[i]->SetFocus();
        CallAfter([this] { m_reporting = false; });
        return false;
      }
    }
  }
  int mode = m_mode->GetSelection();
  // No selection (-1) leaves the state's mode as it was.
  if (mode >= 0 && mode <= 3) state.mode = static_cast<CustomColorMode>(mode);
  state.name = CutEntryName(m_name->GetValue().utf8_string());
  return true;
}

void CCustomColorDlg::WriteFields() {
  for (bool edge : {false, true}) {
    Group& g = edge ? m_edge : m_main;
    const CCustomColorState::Component& c = edge ? state.edge : state.main;
    int values[6] = {c.hsv.hue, c.hsv.saturation, c.hsv.value, c.rgb.red, c.rgb.green, c.rgb.blue};
    for (int i = 0; i < 6; ++i) {
      // `written` holds exactly the text set here, so a later difference means the user typed into
      // that edit.
      g.written[i] = wxString::Format("%d", values[i]);
      // ChangeValue sends no text event, so writing the fields triggers no handler.
      g.edits[i]->ChangeValue(g.written[i]);
      g.edits[i]->Enable(!edge || state.EdgeEnabled());
    }
    g.field->SetHueSaturation(c.hsv.hue, c.hsv.saturation);
    g.slider->SetHsv(c.hsv.hue, c.hsv.saturation, c.hsv.value);
    g.field->Enable(!edge || state.EdgeEnabled());
    g.slider->Enable(!edge || state.EdgeEnabled());
  }
  m_mode->SetSelection(static_cast<int>(state.mode));
  m_name->ChangeValue(wxString::FromUTF8(state.name));
  m_preview->SetColor(state.colour);
}

void CCustomColorDlg::OnInit(wxInitDialogEvent& event) {
  m_name->Enable(!state.customMode);
  state.Open(GetActiveTableEntries());
  // Custom mode has no slot: the name stays empty.
  if (state.customMode) state.name.clear();
  m_defined = false;
  WriteFields();
  // The event is marked handled, so the base handler does not run TransferDataToWindow again after
  // the fields were just written.
  event.Skip(false);
}

bool CCustomColorDlg::TransferDataToWindow() {
  WriteFields();
  return true;
}

void CCustomColorDlg::OnFieldReleased(bool edge) {
  if (!ApplyTyped()) return;
  CHSVBox* field = (edge ? m_edge : m_main).field;
  const CCustomColorState::Component& c = edge ? state.edge : state.main;
  // The field supplies hue and saturation, while the value is kept from the state; the slider
  // below supplies only the value.
  state.SetFromHsv(edge, field->GetHue(), field->GetSaturation(), c.hsv.value);
  WriteFields();
}

void CCustomColorDlg::OnSliderReleased(bool edge) {
  if (!ApplyTyped()) return;
  CHSVSlider* slider = (edge ? m_edge : m_main).slider;
  const CCustomColorState::Component& c = edge ? state.edge : state.main;
  state.SetFromHsv(edge, c.hsv.hue, c.hsv.saturation, slider->GetValue());
  WriteFields();
}

void CCustomColorDlg::OnEditLeft(wxWindowID) {
  if (ApplyTyped()) WriteFields();
}

// Each edit holds one channel of one colour; a typed R, G or B sets that colour from its R, G and
// B, a typed H, S or V from its H, S and V. Only an edit typed into since the fields were written
// converts: the HSV round trip is lossy (R 255, G 10, B 0 comes back with G 5), so an edit merely
// passed through must not rewrite the other channels. Enter, a field, a slider or the mode list
// may come before the typed edit lost the focus: they apply it first, here.
bool CCustomColorDlg::ApplyTyped() {
  wxWindow* focus = FindFocus();
  wxTextCtrl* typed = nullptr;
  for (Group* g : {&m_main, &m_edge})
    for (size_t i = 0; i < g->edits.size(); ++i)
      if (g->edits[i]->GetValue() != g->written[i] && (g->edits[i] == focus || !typed)) typed = g->edits[i];
  // Every enabled edit is read before any conversion. A bad number stops here, so nothing converts
  // and the fields keep the user's text.
  if (!ReadFields()) return false;
  if (!typed) return true;
  // All edge edit ids start at kEdgeH, which is above every main edit id.
  const bool edge = typed->GetId() >= kEdgeH;
  const int id = typed->GetId();
  const CCustomColorState::Component& c = edge ? state.edge : state.main;
  if ((id >= kMainR && id <= kMainB) || (id >= kEdgeR && id <= kEdgeB))
    state.SetFromRgb(edge, c.rgb.red, c.rgb.green, c.rgb.blue);
  else
    state.SetFromHsv(edge, c.hsv.hue, c.hsv.saturation, c.hsv.value);
  return true;
}

bool CCustomColorDlg::TransferDataFromWindow() {
  if (!ApplyTyped()) return false;
  state.BuildColor();
  // In define mode ApplyDefinition reports whether the slot was written, and the caller receives
  // the slot number in place of a built colour.
  if (!state.customMode) {
    m_defined = state.ApplyDefinition(GetActiveColorTable());
    state.colour = static_cast<uint32_t>(state.slot);
  }
  return true;
}
