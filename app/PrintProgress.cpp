#include "app/PrintProgress.h"

#include <wx/event.h>

#include "app/GtkPrintCancel.h"
#include "dialogs/ProgressDlg.h"
#include "platform/Numbers.h"

CPrintProgress::CPrintProgress(int pages) : m_pages(pages), m_updateInterval(wxUpdateUIEvent::GetUpdateInterval()) {
  // The window lets waiting events run at every page, but not the commands' idle-time updates: the
  // frame is disabled meanwhile, and one of them asks the clipboard's owner, who may not answer.
  wxUpdateUIEvent::SetUpdateInterval(-1);
  m_watch = WatchPrintOperation();
  m_dialog = new CProgressDlg();
  if (!m_dialog->Create()) {
    m_dialog->Destroy();
    m_dialog = nullptr;
    return;
  }
  m_dialog->SetRange(0, pages);
}

CPrintProgress::~CPrintProgress() {
  // Destroyed, not deleted: events for the window may still be queued.
  if (m_dialog) m_dialog->Destroy();
  EndPrintOperationWatch(m_watch);
  wxUpdateUIEvent::SetUpdateInterval(m_updateInterval);
}

std::string CPrintProgress::PageText(int page, int pages) { return StrPrintf("Printing page %d of %d", page, pages); }

void CPrintProgress::Page(int page) {
  if (!m_dialog) return;
  m_dialog->SetMessage(PageText(page, m_pages));
  m_dialog->SetPos(page - 1);
}

bool CPrintProgress::IsCancelled() {
  if (m_cancelled || !m_dialog || !m_dialog->CheckCancel()) return m_cancelled;
  m_cancelled = true;
  CancelWatchedPrintOperation();
  return true;
}
