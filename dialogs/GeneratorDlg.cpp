/*
 * Base for the part generator dialogs: a subclass registers fields bound to its own parameter
 * variables, then calls Finish to lay the dialog out. TransferDataToWindow writes the variables
 * into the controls, reads them back and builds the preview. From then on, every edit, check box
 * or spin step runs ReadFields(false) and Rebuild. Rebuild asks the subclass's CheckRules, marks
 * the fields that fail, and calls Build only when no rule is broken. m_initialised keeps change
 * handlers idle while the controls are being filled. OK reads strictly, stays open on the first
 * fault, and otherwise rebuilds m_file without the grid before closing.
 */
#include "dialogs/GeneratorDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "dialogs/EditCheckCtrl.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/UiText.h"
#include "model/GeneratorParams.h"
#include "platform/Numbers.h"
#include "platform/Prompt.h"

namespace {
// The radio button at index i stands for m_output value i.
constexpr int kOutputIds[4] = {1407, 1408, 1409, 1410};
constexpr int kPreviewId = 1121;

const wxColour kTextInvalid(255, 0, 0);
}  // namespace

CGeneratorDlg::CGeneratorDlg(wxWindow* parent, int dialogId, const wxString& title)
    : wxDialog(parent, dialogId, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_grid(new wxFlexGridSizer(3, 6, 8)) {
  // Each row has three cells: the label, the input control (the column that grows) and the up-down
  // button or a spacer.
  m_grid->AddGrowableCol(1);
  // Created here so subclasses can reach it, but placed by Finish.
  m_preview = new CModelPreview(this, kPreviewId, wxSize(240, 240));
}

void CGeneratorDlg::AddField(const wxString& label, Field field) {
  // Stored without trailing colons and spaces for messages, e.g. "Radius: " becomes "Radius",
  // giving "Radius must lie between ...".
  field.label = label.utf8_string();
  while (!field.label.empty() && (field.label.back() == ':' || field.label.back() == ' ')) field.label.pop_back();
  m_grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  if (field.kind == Kind::Check) {
    auto* box = new wxCheckBox(this, field.id, wxEmptyString);
    m_grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnParamChanged(); });
  } else if (field.kind == Kind::Text) {
    auto* text = new wxTextCtrl(this, field.id, wxEmptyString, wxDefaultPosition, wxSize(110, -1));
    m_grid->Add(text, 1, wxEXPAND);
    text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnParamChanged(); });
  } else {
    auto* edit = new CEditCheckCtrl(this, field.id,
                                    field.kind == Kind::Real ? NumberFieldType::Real : NumberFieldType::Int,
                                    wxSize(110, -1));
    m_controller.AttachEdit(edit);
    m_grid->Add(edit, 1, wxEXPAND);
    // The field's own handler colours it first; the rules then judge the new value.
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      e.Skip();
      OnParamChanged();
    });
  }
  if (field.spinId) {
    auto* spin = new wxSpinButton(this, field.spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The wide range keeps the button's own position from stopping the steps; each step is taken
    // from the field's value, not from that position.
    spin->SetRange(-1000000, 1000000);
    m_grid->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    // An index is captured instead of a reference because later push_back calls may reallocate
    // m_fields; the field is looked up at spin time.
    const size_t index = m_fields.size();
    spin->Bind(wxEVT_SPIN_UP, [this, index](wxSpinEvent&) { OnSpin(m_fields[index], 1); });
    spin->Bind(wxEVT_SPIN_DOWN, [this, index](wxSpinEvent&) { OnSpin(m_fields[index], -1); });
  } else {
    // Keeps every row at three cells so the grid's columns stay aligned.
    m_grid->AddSpacer(0);
  }
  m_fields.push_back(std::move(field));
}

void CGeneratorDlg::AddReal(const wxString& label, int id, double& value, int spinId, double step, SpinRule rule) {
  // The initializer follows Field's member order; check fields reuse the integer pointer and store
  // 0 or 1.
  AddField(label, Field{Kind::Real, id, {}, &value, nullptr, nullptr, spinId, step, std::move(rule)});
}

void CGeneratorDlg::AddInt(const wxString& label, int id, int32_t& value, int spinId, double step, SpinRule rule) {
  AddField(label, Field{Kind::Int, id, {}, nullptr, &value, nullptr, spinId, step, std::move(rule)});
}

void CGeneratorDlg::AddText(const wxString& label, int id, std::string& value) {
  AddField(label, Field{Kind::Text, id, {}, nullptr, nullptr, &value, 0, 0, {}});
}

void CGeneratorDlg::AddCheck(const wxString& label, int id, int32_t& value) {
  AddField(label, Field{Kind::Check, id, {}, nullptr, &value, nullptr, 0, 0, {}});
}

void CGeneratorDlg::Finish(const wxString& partLabel) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  upper->Add(m_grid, 1, wxEXPAND);
  upper->Add(m_preview, 1, wxLEFT | wxEXPAND, 10);
  top->Add(upper, 1, wxALL | wxEXPAND, 10);
  auto* output = new wxStaticBoxSizer(wxVERTICAL, this, Tr("Output"));
  const wxString labels[4] = {Tr("Insert into current file"), Tr("New submodel"), Tr("New file"), partLabel};
  for (int i = 0; i < 4; ++i) {
    // wxRB_GROUP on the first button makes the four buttons one exclusive group.
    auto* radio = new wxRadioButton(output->GetStaticBox(), kOutputIds[i], labels[i], wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? long{wxRB_GROUP} : 0L);
    output->Add(radio, 0, wxALL, 2);
  }
  top->Add(output, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  // OK is handled here, so a refusal keeps the dialog open instead of closing it.
  Bind(wxEVT_BUTTON, &CGeneratorDlg::OnOk, this, wxID_OK);
  CentreOnParent();
}

void CGeneratorDlg::WriteField(const Field& f) {
  wxWindow* window = FindWindow(f.id);
  if (f.kind == Kind::Check) {
    if (auto* box = dynamic_cast<wxCheckBox*>(window)) box->SetValue(*f.integer != 0);
    return;
  }
  if (f.kind == Kind::Text) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window)) text->ChangeValue(wxString::FromUTF8(*f.text));
    return;
  }
  auto* edit = dynamic_cast<CEditCheckCtrl*>(window);
  if (!edit) return;
  // false writes the variable into the control; ReadFields passes true to read it back.
  if (f.kind == Kind::Real)
    m_controller.ExchangeReal(edit, false, *f.real);
  else
    m_controller.ExchangeInt(edit, false, *f.integer);
}

bool CGeneratorDlg::TransferDataToWindow() {
  // Cleared so handlers fired while the controls are filled return at once.
  m_initialised = false;
  for (const Field& f : m_fields) WriteField(f);
  for (int i = 0; i < 4; ++i)
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kOutputIds[i]))) {
      // m_output is clamped to 0..3, so 7 selects the last button and -1 the first.
      radio->SetValue(i == std::min(std::max(m_output, 0), 3));
      radio->Enable(m_outputEnabled != 0);
    }
  // Reading back makes the variables match what the controls show before the first build.
  ReadFields(false);
  Rebuild();
  m_preview->SetModel(&m_file);
  m_preview->SetMouseRotation(true);
  m_preview->SetAngles(0, 0, 0);
  m_preview->SetView(m_previewView, m_previewView);
  m_initialised = true;
  return true;
}

bool CGeneratorDlg::ReadFields(bool strict) {
  bool allWhole = true;
  m_controller.SetStrict(false);
  for (const Field& f : m_fields) {
    wxWindow* window = FindWindow(f.id);
    if (f.kind == Kind::Check) {
      if (auto* box = dynamic_cast<wxCheckBox*>(window)) *f.integer = box->GetValue() ? 1 : 0;
      continue;
    }
    if (f.kind == Kind::Text) {
      if (auto* text = dynamic_cast<wxTextCtrl*>(window)) *f.text = text->GetValue().utf8_string();
      continue;
    }
    auto* edit = dynamic_cast<CEditCheckCtrl*>(window);
    if (!edit) continue;
    // Leniently, a malformed field still feeds its value; strictly, its variable keeps the last
    // whole value.
    const bool whole = edit->CheckText();
    // OK keeps the last whole value of a malformed field; typing takes its numeric prefix.
    if (whole || !strict) {
      if (f.kind == Kind::Real)
        m_controller.ExchangeReal(edit, true, *f.real);
      else
        m_controller.ExchangeInt(edit, true, *f.integer);
    }
    allWhole = allWhole && whole;
  }
  // If no button is checked, m_output keeps its value.
  for (int i = 0; i < 4; ++i)
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kOutputIds[i])); radio && radio->GetValue())
      m_output = i;
  return allWhole;
}

void CGeneratorDlg::Check(Rules& broken, int id, bool holds, const std::string& rule) {
  if (!holds) broken.push_back({id, rule});
}

std::string CGeneratorDlg::Between(double lo, double hi) {
  return FillTextArgs(TranslateText("must lie between %s and %s"), {FormatReal(lo), FormatReal(hi)});
}

void CGeneratorDlg::CheckLength(Rules& broken, int id, double value) {
  // Fails for NaN, infinities and magnitudes beyond kMaxGeneratorLength, and names the range with
  // both signs.
  Check(broken, id, std::isfinite(value) && std::fabs(value) <= kMaxGeneratorLength,
        Between(-kMaxGeneratorLength, kMaxGeneratorLength));
}

std::string CGeneratorDlg::LabelOf(int id) const {
  for (const Field& f : m_fields)
    if (f.id == id) return f.label;
  // Empty when no field has the id, so a message then starts with a space.
  return {};
}

CGeneratorDlg::Rules CGeneratorDlg::ApplyRules() {
  Rules broken;
  CheckRules(broken);
  for (const Field& f : m_fields) {
    // A field counts as valid only when no broken rule names its id; check fields are never
    // marked.
    const bool holds = std::none_of(broken.begin(), broken.end(), [&](const BrokenRule& r) { return r.id == f.id; });
    if (f.kind == Kind::Real || f.kind == Kind::Int) {
      m_controller.SetValid(f.id, holds);
    } else if (f.kind == Kind::Text) {
      // Names are no numbers: the field is marked the same way by hand.
      if (wxWindow* text = FindWindow(f.id)) {
        // wxNullColour restores the control's default background.
        text->SetBackgroundColour(holds ? wxNullColour : kTextInvalid);
        text->Refresh();
      }
    }
  }
  return broken;
}

std::string CGeneratorDlg::FirstFault() const {
  for (const Field& f : m_fields) {
    if (f.kind != Kind::Real && f.kind != Kind::Int) continue;
    const auto* edit = dynamic_cast<const CEditCheckCtrl*>(FindWindow(f.id));
    // Enabled number fields with malformed text come first, in field order, before any rule
    // between values is checked.
    if (edit && edit->IsThisEnabled() && !edit->CheckText())
      return FillTextArgs(TranslateText(f.kind == Kind::Real ? N_("%s must be a number.") : N_("%s must be a whole number.")),
                          {f.label});
  }
  Rules broken;
  CheckRules(broken);
  if (broken.empty()) return {};
  // The first broken rule in CheckRules order, e.g. "Radius must lie between -L and L.".
  return LabelOf(broken.front().id) + " " + broken.front().rule + ".";
}

bool CGeneratorDlg::TransferDataFromWindow() {
  // Its result is not used; FirstFault decides, because it skips disabled fields.
  ReadFields(true);
  ApplyRules();
  // A field switched off by the dialog's other choices does not count.
  return FirstFault().empty();
}

void CGeneratorDlg::Rebuild() {
  // Cleared first, so a broken rule leaves the preview empty rather than showing the previous
  // part.
  m_file.RemoveAll();
  const Rules broken = ApplyRules();
  // A part that breaks a rule is not built; the preview says why instead of keeping an old picture.
  m_preview->SetHint(broken.empty() ? wxString()
                                    : wxString::FromUTF8(LabelOf(broken.front().id) + " " + broken.front().rule));
  if (broken.empty()) {
    Build(m_file);
    // The measuring grid is only for the preview; OnOk rebuilds m_file without it.
    m_file.AddBoundingGrid();
  }
  // Before the first view is set this only clears the picture.
  if (m_initialised) m_preview->RefreshPreview();
}

void CGeneratorDlg::OnParamChanged() {
  if (!m_initialised) return;
  ReadFields(false);
  Rebuild();
}

void CGeneratorDlg::OnSpin(const Field& f, int direction) {
  if (!m_initialised || (f.kind != Kind::Real && f.kind != Kind::Int)) return;
  ReadFields(false);
  // The old value is the one just read leniently, so a step starts from what the field shows.
  const double old = f.kind == Kind::Real ? *f.real : *f.integer;
  double value = old + direction * f.step;
  // E.g. step 0.5 on 2 proposes 2.5 going up; a rule that returns 2 refuses the step.
  if (f.rule) value = f.rule(value, old);
  if (f.kind == Kind::Real)
    *f.real = value;
  else
    *f.integer = static_cast<int32_t>(std::lround(std::clamp(value, -2147483647.0, 2147483647.0)));
  WriteField(f);
  Rebuild();
}

void CGeneratorDlg::OnOk(wxCommandEvent&) {
  if (!TransferDataFromWindow()) {
    ThePrompt().Beep();
    const std::string fault = FirstFault();
    if (!fault.empty()) ShowMessage(fault, PromptButtons::Ok, PromptIcon::Exclamation);
    // The first field shown as invalid gets the focus with its text selected, so typing replaces
    // it.
    for (const Field& f : m_fields)
      if (auto* edit = dynamic_cast<CEditCheckCtrl*>(FindWindow(f.id)); edit && edit->IsShownInvalid()) {
        edit->SetFocus();
        edit->SelectAll();
        break;
      }
    return;
  }
  // Rebuilt fresh, so the file handed to the caller has no measuring grid.
  m_file.RemoveAll();
  Build(m_file);
  // Runs while the dialog is still open, before EndModal.
  Accepted();
  EndModal(wxID_OK);
}
