#include "app/FrameFocus.h"

CFrameFocus::CFrameFocus(wxTopLevelWindow& frame) : m_frame(frame) {
  m_frame.Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
    // The event names the frame's child around the focus, which may be deeper (a list's rows);
    // a window of its own that the frame owns (the print preview) sends it up here too.
    for (wxWindow* w : {wxWindow::FindFocus(), event.GetWindow()})
      if (w && w != &m_frame && wxGetTopLevelParent(w) == &m_frame) {
        m_last = w;
        break;
      }
    event.Skip();
  });
  m_frame.Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    Restore();
    event.Skip();
  });
}

bool CFrameFocus::Restore() {
  wxWindow* focus = wxWindow::FindFocus();
  if (focus && focus != &m_frame) return false;
  if (!m_frame.IsShown() || !m_frame.IsActive() || !m_frame.IsEnabled()) return false;
  wxWindow* last = m_last.get();
  if (!last || !last->IsShownOnScreen() || !last->IsEnabled()) return false;
  last->SetFocus();
  return true;
}
