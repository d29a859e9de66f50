#pragma once
// A dialog whose focused control greys itself out, or that opens with its first controls greyed
// out, is left without a focus and so without its keys (Escape, F1).
#include <wx/toplevel.h>
#include <wx/window.h>

// Gives the focus to `fallback` when the shown dialog holds no focus, or only a greyed-out one.
inline void KeepFocusInDialog(wxWindow& dialog, wxWindow& fallback) {
  wxWindow* focus = wxWindow::FindFocus();
  if (dialog.IsShown() && (!focus || wxGetTopLevelParent(focus) != &dialog || !focus->IsEnabled()))
    fallback.SetFocus();
}
