#pragma once
// A dialog left without a focus does not hear its keys (Escape, Return, F1). GTK drops the focus
// of a control that is greyed out, and the focus of every control of a dialog that a job's
// progress window disables while it runs; a dialog may also open with its first controls greyed
// out. Every dialog follows one rule: after a rebuild, a job or a change of what is greyed out, the
// focus goes back to the control that last had it, or to the dialog's first field when that one is
// greyed out or gone.
#include <type_traits>

#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

// Gives the shown dialog its focus back when it holds none, or only a greyed-out one: to `preferred`
// while that control can take it, else to the dialog's first field.
void KeepFocusInDialog(wxWindow& dialog, wxWindow* preferred = nullptr);

// After a choice made in a window that one of the dialog's buttons opened (a file, folder, colour
// or size chooser), Return means OK: GTK gives the focus back to the button that opened the
// window, and a focused button takes Return itself, so Return would open the chooser again. The
// dialog's affirmative button (OK, Save...) takes the focus and is its default button. `inside` is
// the dialog or a control in it (a settings page's button); a greyed-out OK keeps nothing from it.
void ReturnMeansOk(wxWindow& inside);

// The rule for a dialog that runs jobs or rebuilds itself: remembers which of its controls last
// had the focus. GTK forgets it when the dialog is disabled, and the toolkit does not report the
// focus of every control (a choice's list never says it has it), so the control last used counts
// as well.
class CDialogFocus : public wxEventFilter {
 public:
  explicit CDialogFocus(wxWindow& dialog);
  ~CDialogFocus() override;
  // After a rebuild or a job: KeepFocusInDialog with the control remembered.
  void Keep();

  int FilterEvent(wxEvent& event) override;

 private:
  wxWindow& m_dialog;
  wxWeakRef<wxWindow> m_last;
};
