#pragma once
// Where the pointer comes to rest over a window. GTK holds back a motion that comes together with
// the pointer's crossing into a window until the next event of the display or the next frame, and
// drops the motions that come while it holds one: after a jump into a window and a small move on,
// the window may hear only the point it was entered at, and nothing more for as long as nothing
// else happens. A window that names what lies under the pointer (a pane's coordinates, a part's
// name) calls Moved() at each enter and motion; once the pointer has rested a moment the real
// pointer is asked where it is, and when it is over the window, `atRest` gets the point in the
// window's client area.
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>

class wxWindow;

class CPointerRest : public wxEvtHandler {
 public:
  CPointerRest(wxWindow& window, std::function<void(const wxPoint&)> atRest);
  ~CPointerRest();
  CPointerRest(const CPointerRest&) = delete;
  CPointerRest& operator=(const CPointerRest&) = delete;

  // The window heard the pointer, or moved: asked again once the pointer rests.
  void Moved();

  // The window of the program under the real pointer (the deepest one, none when the pointer is
  // on no window of the program), with the pointer's point on the screen.
  static wxWindow* WindowUnderPointer(wxPoint& screen);

 private:
  void OnRest();
  void OnTopMoved(wxMoveEvent& event);

  wxWindow& m_window;
  wxWeakRef<wxWindow> m_top;  // the top-level window around it
  wxTimer m_timer;
  std::function<void(const wxPoint&)> m_atRest;
};
