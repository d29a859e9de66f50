#pragma once
// The building instructions on paper: a wx printout over the document's print job. It measures
// the page and the text, and draws the header, the pictures, the parts-list lines and the footer
// of each page the job describes. Used by Print, Print Preview and the -p command-line flag. A page's
// pictures are rendered before anything is drawn on the DC: by PreparePage, while the PDF writer
// still writes out the page before, or else at the start of OnPrintPage.
#include <wx/print.h>

#include <memory>

#include "app/PagePictures.h"
#include "app/PdfPrinter.h"
#include "app/PrintProgress.h"
#include "document/PrintJob.h"

class CQuorvelDoc;

class CQuorvelPrintout : public wxPrintout, public IPreparedPrintout {
 public:
  explicit CQuorvelPrintout(CQuorvelDoc& doc);

  void OnPreparePrinting() override;
  void OnBeginPrinting() override;
  void OnEndPrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void PreparePage(int page) override;
  std::function<void(bool pageOut)> KeptUntilOut() override;
  bool RanOutOfMemory() const override { return m_outOfMemory; }

  // A print (not a preview) shows its progress with Cancel while its pages are made.
  void ShowProgress() { m_showProgress = true; }
  // True when the last print was cancelled: the pages up to the one in hand were printed.
  bool WasCancelled() const { return m_cancelled; }
  unsigned GetPageCount() const { return m_pages; }
  // True when a picture could not be rendered in the last run (its place on the page says so).
  bool PictureFailed() const { return m_job.RenderFailed(); }
  // A print (not a preview) whose picture cannot be had for want of memory ends as a failed job:
  // the page in hand is not drawn and no later page is printed.
  void FailWithoutMemory() { m_failWithoutMemory = true; }

 private:
  bool DrawPage(int page);
  // Sets the DC up in printer pixels with the text font, and describes the page.
  PrintDevice SetUpPage();
  void DrawHeader(wxDC& dc, const PrintDevice& device);
  // Chooses the page in the job and renders its pictures for a DC of the device.
  void Prepare(int page, const PrintDevice& device, bool throughCairo);
  void DrawPictures(wxDC& dc, const PrintDevice& device, const CPrintJob::Page& page);
  void DrawPartsList(wxDC& dc, const PrintDevice& device, const CPrintJob::Page& page, unsigned p);
  void DrawFooter(wxDC& dc, const PrintDevice& device, unsigned p);

  CQuorvelDoc& m_doc;
  CPrintJob m_job;
  // What Prepare made for a page: what the page shows, its pictures, and whether a picture that
  // could not be rendered ends them (its place on the page says so).
  struct PreparedPage {
    int page = 0;  // none
    bool throughCairo = false;
    CPrintJob::Page info;
    CPagePictures pictures;
    bool failed = false;
  };
  PreparedPage m_prepared;
  CPagePictures m_drawnPictures;  // of the page drawn last, kept until it is out (or handed over)
  PrintDevice m_device;           // as the DC was set up last
  unsigned m_pages = 0;
  bool m_showProgress = false;
  bool m_cancelled = false;
  bool m_failWithoutMemory = false;
  bool m_outOfMemory = false;  // a picture of the last run could not be had
  std::unique_ptr<CPrintProgress> m_progress;
};
