/*
 * Keeps a dialog's keyboard focus inside it. KeepFocusInDialog leaves an enabled focus within the
 * dialog alone; otherwise it focuses the preferred control or the first focusable field.
 * CDialogFocus, an application-wide event filter, records the dialog's control that last got the
 * focus or was used, and Keep passes that control as the preferred one.
 */
#include "dialogs/DialogFocus.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace {
bool CanTakeFocus(const wxWindow* window) {
  return window && window->IsShownOnScreen() && window->CanAcceptFocus();
}

// The first control in tab order that takes the focus; the fields of a box or panel count as its.
wxWindow* FirstField(wxWindow& parent) {
  // Children are searched depth-first in their order. Top-level children are skipped, and hidden
  // or disabled containers are not entered.
  for (wxWindow* child : parent.GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (CanTakeFocus(child) && child->CanAcceptFocusFromKeyboard()) return child;
    if (!child->IsShown() || !child->IsEnabled()) continue;
    if (wxWindow* inner = FirstField(*child)) return inner;
  }
  return nullptr;
}

// What the user does to a control: move to it, or use it.
bool IsUse(wxEventType type) {
  return type == wxEVT_SET_FOCUS || type == wxEVT_BUTTON || type == wxEVT_CHECKBOX || type == wxEVT_CHOICE ||
         type == wxEVT_RADIOBUTTON || type == wxEVT_SLIDER;
}
}  // namespace

void KeepFocusInDialog(wxWindow& dialog, wxWindow* preferred) {
  if (!dialog.IsShown()) return;
  wxWindow* focus = wxWindow::FindFocus();
  // A focus resting on the dialog window itself counts as no focus.
  if (focus && focus != &dialog && wxGetTopLevelParent(focus) == &dialog && focus->IsEnabled()) return;
  wxWindow* target =
      CanTakeFocus(preferred) && wxGetTopLevelParent(preferred) == &dialog ? preferred : FirstField(dialog);
  if (target) target->SetFocus();
}

void ReturnMeansOk(wxWindow& inside) {
  auto* dialog = wxDynamicCast(wxGetTopLevelParent(&inside), wxDialog);
  if (!dialog) return;
  auto* ok = wxDynamicCast(dialog->FindWindow(dialog->GetAffirmativeId()), wxButton);
  if (!ok || !CanTakeFocus(ok)) return;
  ok->SetDefault();
  ok->SetFocus();
}

// The filter sees every event in the application while this object lives, so FilterEvent only
// records and always lets the event go on.
CDialogFocus::CDialogFocus(wxWindow& dialog) : m_dialog(dialog) { wxEvtHandler::AddFilter(this); }

CDialogFocus::~CDialogFocus() { wxEvtHandler::RemoveFilter(this); }

int CDialogFocus::FilterEvent(wxEvent& event) {
  if (IsUse(event.GetEventType()))
    if (auto* control = wxDynamicCast(event.GetEventObject(), wxWindow))
      if (control != &m_dialog && wxGetTopLevelParent(control) == &m_dialog) m_last = control;
  return Event_Skip;
}

void CDialogFocus::Keep() { KeepFocusInDialog(m_dialog, m_last.get()); }
