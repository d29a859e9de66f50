#include "app/SessionEnd.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <algorithm>

#include "app/GtkDialogCancel.h"
#include "config/Tracer.h"
#include "platform/EndRequest.h"

class CSessionEnd::CPipeHandler : public wxEventLoopSourceHandler {
 public:
  explicit CPipeHandler(CSessionEnd& owner) : m_owner(owner) {}
  void OnReadWaiting() override { m_owner.OnRequest(); }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  CSessionEnd& m_owner;
};

CSessionEnd::CSessionEnd(std::function<bool()> closeMainWindow)
    : m_closeMainWindow(std::move(closeMainWindow)) {
  Register();
  if (wxTheApp) wxTheApp->Bind(wxEVT_IDLE, &CSessionEnd::OnIdle, this);
  if (EndRequestPipe() >= 0) {
    m_pipeHandler = std::make_unique<CPipeHandler>(*this);
    m_pipeSource =
        wxEventLoopBase::AddSourceForFD(EndRequestPipe(), m_pipeHandler.get(), wxEVENT_SOURCE_INPUT);
  }
}

CSessionEnd::~CSessionEnd() {
  delete m_pipeSource;
  if (wxTheApp) wxTheApp->Unbind(wxEVT_IDLE, &CSessionEnd::OnIdle, this);
  Unregister();
}

void CSessionEnd::SetStarted() {
  m_started = true;
  if (IsEndRequested()) wxWakeUpIdle();
}

bool CSessionEnd::Cancelling() const { return IsEndRequested() && !m_closing; }

int CSessionEnd::Enter(wxDialog* dialog) {
  if (Cancelling()) return wxID_CANCEL;
  m_openDialogs.push_back(dialog);
  return wxID_NONE;
}

void CSessionEnd::Exit(wxDialog* dialog) {
  m_openDialogs.erase(std::remove(m_openDialogs.begin(), m_openDialogs.end(), dialog), m_openDialogs.end());
  // A dialog opened from a dialog: the outer one is closed next, once its own loop runs again.
  if (Cancelling() && !m_openDialogs.empty()) CallAfter([this] { CancelInnermostDialog(); });
}

void CSessionEnd::OnRequest() {
  DrainEndRequestPipe();
  if (!Cancelling()) return;
  CancelInnermostDialog();
  wxWakeUpIdle();
}

void CSessionEnd::CancelInnermostDialog() {
  if (!Cancelling() || m_openDialogs.empty()) return;
  wxDialog* dialog = m_openDialogs.back();
  theTracer.Printf("\nINFO: Plandor is asked to end: the dialog \"%s\" is closed.\n",
                   dialog->GetTitle().utf8_str().data());
  // A message box runs the platform's own dialog loop; the other dialogs run the toolkit's.
  if (!dialog->IsModal()) {
    CancelNativeDialog(dialog->GetHandle());
    return;
  }
  dialog->Close();
  if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
}

void CSessionEnd::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // Only from the event loop itself: not while a dialog or an operation's progress window runs
  // one inside a command.
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!Cancelling() || !m_started || !m_openDialogs.empty() || (loop && loop->IsYielding())) return;
  theTracer.Printf("\nINFO: Plandor is asked to end: the main window closes.\n");
  m_closing = true;
  if (m_closeMainWindow && m_closeMainWindow()) return;
  // Kept open (the user cancelled the save question): the request is over.
  m_closing = false;
  ClearEndRequest();
}
