#include "app/PointerRest.h"

#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

namespace {
// Long enough for a run of motions to come as one rest, short enough to go unnoticed.
constexpr int kRestMs = 60;
}  // namespace

CPointerRest::CPointerRest(wxWindow& window, std::function<void(const wxPoint&)> atRest)
    : m_window(window), m_atRest(std::move(atRest)) {
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRest(); });
}

CPointerRest::~CPointerRest() { m_timer.Stop(); }

void CPointerRest::Moved() { m_timer.StartOnce(kRestMs); }

wxWindow* CPointerRest::WindowUnderPointer(wxPoint& screen) {
  wxWindow* under = wxFindWindowAtPointer(screen);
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
