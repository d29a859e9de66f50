#pragma once
// The keyboard focus of the main window across the jobs it runs. A progress window (a picture
// series, a print, a generator), a print preview or anything else that disables the main window
// while it runs takes the focus from the pane that had it, and GTK hands it to nobody when the
// window is enabled again: the pane keys (Delete, the arrows, the Page keys) would do nothing
// until a pane is clicked. So whenever the main window is active and enabled while nothing in it
// has the focus, the window that had it last gets it back: one rule for every job and dialog.
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

class CFrameFocus {
 public:
  // Follows the focus inside `frame` from now on and gives it back at idle time.
  explicit CFrameFocus(wxTopLevelWindow& frame);

  // Gives the focus back to the last window that had it when the frame is active and enabled,
  // nothing in it has the focus and that window can take it; true when it did.
  bool Restore();

 private:
  wxTopLevelWindow& m_frame;
  wxWeakRef<wxWindow> m_last;  // the window inside the frame that had the focus last
};
