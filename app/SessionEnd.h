#pragma once
// Carries out a request to end the program (platform/EndRequest.h) on the GUI thread, by one rule
// whatever the program is doing when it comes:
// - every modal dialog is answered as its close button would: one that is open is closed, one
//   that would open does not show and returns Cancel; the command or the start-up step that asked
//   goes on to its end. The progress windows of long operations read the request as Cancel.
// - the start-up ends at its next step while there is no main window (it asks IsEndRequested);
// - once the start-up is done and no dialog or operation runs, the main window is closed the
//   normal way; the questions and messages of that close and of the exit are shown as usual. When
//   the user keeps the program running there (Cancel in the save question), the request is over.
#include <wx/event.h>
#include <wx/modalhook.h>

#include <functional>
#include <memory>
#include <vector>

class wxEventLoopSource;

class CSessionEnd : public wxEvtHandler, public wxModalDialogHook {
 public:
  // closeMainWindow: closes the main window the normal way; false when it stays open.
  explicit CSessionEnd(std::function<bool()> closeMainWindow);
  ~CSessionEnd() override;
  CSessionEnd(const CSessionEnd&) = delete;
  CSessionEnd& operator=(const CSessionEnd&) = delete;

  // The start-up is done: from now on a request closes the main window.
  void SetStarted();

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  class CPipeHandler;

  // Takes the request from the pipe: closes the innermost dialog and wakes the event loop.
  void OnRequest();
  void CancelInnermostDialog();
  void OnIdle(wxIdleEvent& event);
  bool Cancelling() const;

  std::function<bool()> m_closeMainWindow;
  std::unique_ptr<CPipeHandler> m_pipeHandler;
  wxEventLoopSource* m_pipeSource = nullptr;
  std::vector<wxDialog*> m_openDialogs;  // the modal ones, innermost last
  bool m_started = false;
  bool m_closing = false;  // the main window's close has begun
};
