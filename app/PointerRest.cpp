#include "app/PointerRest.h"

#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

#include "app/GtkPointer.h"

namespace {
// Long enough for a run of motions to come as one rest, short enough to go unnoticed.
constexpr int kRestMs = 60;

// The window of the tree that draws into `drawing` (a GdkWindow).
wxWindow* WindowDrawingInto(wxWindow& window, const void* drawing) {
  if (window.GTKGetDrawingWindow() == drawing) return &window;
  for (wxWindow* child : window.GetChildren())
    if (wxWindow* found = WindowDrawingInto(*child, drawing)) return found;
  return nullptr;
}
}  // namespace

CPointerRest::CPointerRest(wxWindow& window, std::function<void(const wxPoint&)> atRest)
    : m_window(window), m_atRest(std::move(atRest)) {
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRest(); });
  // A window that moves under a resting pointer (the frame put where it was last) is entered
  // without a word from GTK.
  m_top = wxGetTopLevelParent(&window);
  if (m_top) m_top->Bind(wxEVT_MOVE, &CPointerRest::OnTopMoved, this);
}

CPointerRest::~CPointerRest() {
  m_timer.Stop();
  if (wxWindow* top = m_top.get()) top->Unbind(wxEVT_MOVE, &CPointerRest::OnTopMoved, this);
}

void CPointerRest::OnTopMoved(wxMoveEvent& event) {
  event.Skip();
  Moved();
}

void CPointerRest::Moved() { m_timer.StartOnce(kRestMs); }

wxWindow* CPointerRest::WindowUnderPointer(wxPoint& screen) {
  // Asked of GDK, which asks the X server: a window's own rectangle may reach beyond what its
  // parents show of it, and the frame may have moved since it was laid out.
  screen = wxGetMousePosition();
  const void* drawing = GdkWindowUnderPointer();
  if (!drawing) return nullptr;
  wxWindow* under = nullptr;
  for (wxWindow* top : wxTopLevelWindows)
    if ((under = WindowDrawingInto(*top, drawing))) break;
  if (!under || !under->IsShownOnScreen()) return nullptr;
  // A modal window holds the pointer: the windows behind it hear nothing of it.
  const bool held = std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [under](wxWindow* w) {
    auto* dialog = dynamic_cast<wxDialog*>(w);
    return dialog && dialog->IsModal() && wxGetTopLevelParent(under) != dialog;
  });
  return held ? nullptr : under;
}

void CPointerRest::OnRest() {
  wxPoint screen;
  if (WindowUnderPointer(screen) == &m_window && m_window.IsEnabled()) m_atRest(m_window.ScreenToClient(screen));
}
