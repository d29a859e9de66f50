/*
 * Implements the settings validators. Each transfer casts its window to the control it expects and
 * does nothing when the cast fails. The range validator parses the field's text as an int32 or a
 * double, then checks the inclusive bounds. Validate reports a failure with a message that names
 * both bounds, and it refocuses the field. AskColorNumber opens the colour dialog on the current
 * number and writes back only a number within the maximum.
 */
#include "dialogs/SettingsValidators.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "config/ColorDlgState.h"
#include "config/ColorTable.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/EditCheckCtrl.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ColorDlg.h"
#include "dialogs/UiText.h"
#include "platform/Numbers.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
// Numbers beyond this are direct or dithered colours, chosen elsewhere.
constexpr unsigned kMaxColorNumber = 511;

// Returns an empty string when the window is not a text control.
std::string Text(const wxValidator& v) {
  auto* text = dynamic_cast<wxTextCtrl*>(v.GetWindow());
  return text ? text->GetValue().utf8_string() : std::string();
}
std::string Format(double v) { return FormatG(v); }
std::string Format(int v) { return std::to_string(v); }
}  // namespace

bool CTextValidator::TransferToWindow() {
  if (auto* text = dynamic_cast<wxTextCtrl*>(GetWindow())) text->ChangeValue(wxString::FromUTF8(*m_value));
  return true;
}

bool CTextValidator::TransferFromWindow() {
  if (dynamic_cast<wxTextCtrl*>(GetWindow())) *m_value = Text(*this);
  return true;
}

template <typename T>
bool CRangeValidator<T>::Parse(T& out) const {
  std::string text = Text(*this);
  if constexpr (std::is_same_v<T, int>) {
    // Whole numbers go through a 32-bit parse before being stored in the int.
    int32_t v = 0;
    if (!ParseInt32(text, v)) return false;
    out = v;
  } else {
    if (!ParseDouble(text, out)) return false;
  }
  // Both bounds are inclusive: with min 1 and max 10, "10" passes and a double 0 fails.
  return out >= m_min && out <= m_max;
}

template <typename T>
bool CRangeValidator<T>::Validate(wxWindow*) {
  T v{};
  if (Parse(v)) return true;
  // The bounds are formatted the way the field shows them: doubles through FormatG, ints through
  // to_string.
  ShowMessage(FillTextArgs(LoadResString(kStringNumberRange), {Format(m_min), Format(m_max)}), PromptButtons::Ok,
              PromptIcon::Exclamation);
  // Gives the focus back to the offending field so it can be corrected at once.
  if (GetWindow()) GetWindow()->SetFocus();
  return false;
}

template <typename T>
bool CRangeValidator<T>::TransferToWindow() {
  // ChangeValue sets the text without a text-changed event. For a CEditCheckCtrl, UpdateValid is
  // then called on the new text.
  if (auto* text = dynamic_cast<wxTextCtrl*>(GetWindow())) text->ChangeValue(wxString::FromUTF8(Format(*m_value)));
  if (auto* field = dynamic_cast<CEditCheckCtrl*>(GetWindow())) field->UpdateValid();
  return true;
}

template <typename T>
bool CRangeValidator<T>::TransferFromWindow() {
  T v{};
  // A failed parse leaves *m_value unchanged and returns false, which makes the window's
  // TransferDataFromWindow report failure.
  if (!Parse(v)) return false;
  *m_value = v;
  return true;
}

// The members are defined in this file, so only these two instantiations exist for other files to
// use.
template class CRangeValidator<double>;
template class CRangeValidator<int>;

bool CChoiceValidator::TransferToWindow() {
  if (auto* choice = dynamic_cast<wxChoice*>(GetWindow())) {
    // The test for negatives comes before the unsigned cast, so -1 is not turned into a huge
    // index. With three items, a value of 3 or -1 shows no selection.
    bool inList = *m_value >= 0 && static_cast<unsigned>(*m_value) < choice->GetCount();
    choice->SetSelection(inList ? *m_value : wxNOT_FOUND);
  }
  return true;
}

bool CChoiceValidator::TransferFromWindow() {
  if (auto* choice = dynamic_cast<wxChoice*>(GetWindow())) *m_value = choice->GetSelection();
  return true;
}

bool CRadioIndexValidator::TransferToWindow() {
  // Each radio compares the value with its own index: with a value of 1, only the radio for index
  // 1 is set.
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetWindow())) radio->SetValue(*m_value == m_index);
  return true;
}

bool CRadioIndexValidator::TransferFromWindow() {
  // Only the checked radio writes, so the unchecked ones leave the value alone. When none is
  // checked, the value stays as it was.
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetWindow()); radio && radio->GetValue()) *m_value = m_index;
  return true;
}

bool CColorButtonValidator::TransferToWindow() {
  auto* button = dynamic_cast<CColorButton*>(GetWindow());
  if (!button) return true;
  button->SetColor(*m_value);
  // Numbers up to 511 show in decimal, larger ones in eight-digit hex: 15 shows "Color 15", and
  // 600 shows "Color 0x00000258".
  button->SetCaption(*m_value <= kMaxColorNumber ? wxString::Format(Tr("Color %u"), *m_value)
                                                 : wxString::Format(Tr("Color 0x%08X"), *m_value));
  return true;
}

bool AskColorNumber(wxWindow* parent, unsigned& color, unsigned max) {
  CColorDlg dialog(parent);
  dialog.state.colour = color;
  // The dialog's restricted mode is switched on when the maximum is at most
  // kMaxRestrictedColorNumber.
  dialog.state.restricted = max <= kMaxRestrictedColorNumber ? 1 : 0;
  // A cancel, or a colour above max, returns false and leaves color unchanged.
  if (dialog.ShowModal() != wxID_OK || dialog.state.colour > max) return false;
  color = dialog.state.colour;
  if (parent) ReturnMeansOk(*parent);  // a colour button of the settings opened it
  return true;
}
