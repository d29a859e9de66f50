#pragma once
// The window a print job shows while its pages are made: the page being printed, a bar and
// Cancel. A cancelled job prints no page after the one in hand; a job the system's print service
// runs is stopped there as well (the service then writes nothing).
#include <string>

class CProgressDlg;

class CPrintProgress {
 public:
  explicit CPrintProgress(int pages);
  ~CPrintProgress();
  CPrintProgress(const CPrintProgress&) = delete;
  CPrintProgress& operator=(const CPrintProgress&) = delete;

  // Shows the page about to be printed.
  void Page(int page);
  // Lets pending events run; true once Cancel was pressed, and the print service's job is told.
  bool IsCancelled();

  // "Printing page 3 of 12"
  static std::string PageText(int page, int pages);

 private:
  CProgressDlg* m_dialog = nullptr;
  int m_pages;
  bool m_cancelled = false;
  long m_updateInterval;      // of the commands' idle-time updates, put back at the end
  unsigned long m_watch = 0;  // see GtkPrintCancel.h
};
