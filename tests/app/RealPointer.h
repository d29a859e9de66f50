#pragma once
// What the tests that move the real pointer (XTest) share: letting GTK's held-back motions
// through before the next move, acting in a modal dialog from inside its loop as a user does, and
// reading the tool tip GTK shows.
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <vector>

class wxDialog;
class wxWindow;

// Call before the test moves the pointer on: GTK holds a motion back until the next frame, and
// takes motions as hints, dropping one that comes while an earlier hint was not yet handled (and
// the pointer asked again). So the held motions are let through, and the pointer is asked once more.
void SettlePointer(wxWindow& top);

// The modal dialog running now, if any.
wxDialog* ModalDialog();

// Acts in the modal dialog that a click opens, from inside its modal loop: the pointer goes into
// the dialog and out of it again onto the first of `away` that the dialog does not cover, and once
// the dialog has seen it leave, the dialog is cancelled. The windows behind the dialog hear nothing
// of the pointer meanwhile.
class CModalVisit {
 public:
  explicit CModalVisit(std::vector<wxPoint> away);
  bool Done() const { return m_done; }
  // The dialog saw the pointer come and go (else it was cancelled at the deadline).
  bool Visited() const { return m_left; }
  // The index in `away` of the point the pointer was left at.
  size_t Away() const { return m_awayIndex; }

 private:
  void Step();

  std::vector<wxPoint> m_away;
  size_t m_awayIndex = 0;
  wxTimer m_timer;
  wxUIActionSimulator m_sim;
  wxDialog* m_dialog = nullptr;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_entered = false, m_moved = false, m_left = false, m_done = false;
};

// The text of the tool tip GTK shows now, empty when none shows (GTK draws its tips itself).
wxString ShownToolTip();

// How many times GTK has put a tool tip up since the first call.
int ToolTipsPutUp();

// Where a GTK widget (a menu's item) is on the screen; empty while it is not shown.
wxRect ScreenRectOfWidget(void* widget);
