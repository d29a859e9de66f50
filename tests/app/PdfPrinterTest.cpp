// Printing into a PDF file with the pages written out on threads of their own: a printout that
// prepares its pages gets each page prepared before it is drawn, and the file holds the same pages
// (contents and pictures, in order) as when every page is drawn at once into one file; what the
// writer reports when a page or the file fails stays as it was, and a page whose cairo context is
// in an error state fails the job without touching the file. The building instructions come
// out the same both ways.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/stattext.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "PdfPages.h"
#include "app/PagePictures.h"
#include "app/PdfPageWriter.h"
#include "app/PdfPrinter.h"
#include "app/QuorvelPrintout.h"
#include "dialogs/ProgressDlg.h"
#include "document/DocModel.h"
#include "render/Dib.h"
#include "support/BuiltinColorsScope.h"
#include "support/Sanitized.h"
#include "support/TestData.h"

namespace {

// Page p shows a 5 x 3 picture whose pixels all have blue p; OnPrintPage fails on page failAt. Every
// call is noted in the log.
class CRecordingPrintout : public wxPrintout {
 public:
  CRecordingPrintout(int pages, int failAt) : m_pages(pages), m_failAt(failAt) {}
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *from = 1;
    *maxPage = *to = m_pages;
  }
  bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
  bool OnPrintPage(int page) override {
    log += "draw " + std::to_string(page) + ";";
    if (page == m_failAt) return false;
    if (m_preparedPage != page) Make(page);
    m_preparedPage = 0;
    m_drawn.Take(m_prepared);
    m_drawn.Draw(*GetDC(), 0, 100, 100, 500, 300);
    return true;
  }
  std::string log;

 protected:
  void Make(int page) {
    CDib dib;
    dib.Create(5, 3, true);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        uint8_t* bgr = dib.GetRow(y) + 3 * x;
        bgr[0] = static_cast<uint8_t>(page);
        bgr[1] = bgr[2] = 200;
      }
    m_prepared.Add(dib, true);
    m_preparedPage = page;
  }
  CPagePictures m_prepared, m_drawn;

 private:
  int m_pages, m_failAt;
  int m_preparedPage = 0;
};

class CPreparingPrintout : public CRecordingPrintout, public IPreparedPrintout {
 public:
  using CRecordingPrintout::CRecordingPrintout;
  void PreparePage(int page) override {
    log += "prepare " + std::to_string(page) + ";";
    Make(page);
  }
  std::function<void(bool)> KeptUntilOut() override {
    log += "kept;";
    auto surfaces = std::make_shared<std::vector<CairoSurfacePtr>>(m_drawn.TakeSurfaces());
    const int page = lastDrawn;
    return [this, surfaces, page](bool pageOut) {
      {
        std::lock_guard<std::mutex> lock(m_releasedLock);
        released[page] = pageOut;
      }
      // As the building instructions do: what a failed page kept is abandoned.
      if (!pageOut)
        for (CairoSurfacePtr& surface : *surfaces) static_cast<void>(surface.release());
      surfaces->clear();
    };
  }
  bool RanOutOfMemory() const override { return false; }
  bool OnPrintPage(int page) override {
    lastDrawn = page;
    return CRecordingPrintout::OnPrintPage(page);
  }
  int lastDrawn = 0;
  std::map<int, bool> released;  // per page handed over (on the writers' threads): out or failed

 private:
  std::mutex m_releasedLock;
};

// Leaves the cairo context in an error state on page breakAt, after drawing its picture, as
// cairo does when memory runs out while it records.
class CBreakingPrintout : public CPreparingPrintout {
 public:
  CBreakingPrintout(int pages, int breakAt) : CPreparingPrintout(pages, 0), m_breakAt(breakAt) {}
  bool OnPrintPage(int page) override {
    const bool drawn = CPreparingPrintout::OnPrintPage(page);
    if (page == m_breakAt) {
      auto* impl = dynamic_cast<wxGCDCImpl*>(GetDC()->GetImpl());
      auto* cairo = static_cast<cairo_t*>(impl->GetGraphicsContext()->GetNativeContext());
      // A pattern in an error state puts the context into that state.
      cairo_set_source(cairo, cairo_pattern_create_for_surface(nullptr));
    }
    return drawn;
  }

 private:
  int m_breakAt;
};

TEST(PdfPrinterTest, PreparedPagesComeOutAsPagesDrawnAtOnceAndFailuresAreReportedAlike) {
  REQUIRE_GUI();
  CScratchDir folder;
  struct Case {
    int pages, failAt;
    bool ok;
    const char* drawn;     // the log without the preparing
    const char* error;
    const char* pictures;  // each page's picture, "-" for none
  } cases[] = {
      {3, 0, true, "draw 1;draw 2;draw 3;", "", "123"},
      {6, 0, true, "draw 1;draw 2;draw 3;draw 4;draw 5;draw 6;", "", "123456"},
      {1, 0, true, "draw 1;", "", "1"},
      // A page that cannot be drawn ends the printing; the pages before it are written, and it
      // is left empty.
      {3, 2, true, "draw 1;draw 2;", "", "1-"},
      {3, 1, false, "draw 1;", "there is no page to print", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pages << " pages, failing at " << c.failAt);
    std::string files[2];
    for (int prepared = 0; prepared < 2; ++prepared) {
      CRecordingPrintout plain(c.pages, c.failAt);
      CPreparingPrintout preparing(c.pages, c.failAt);
      CRecordingPrintout& printout = prepared ? preparing : plain;
      const std::string path = folder / ("pages" + std::to_string(prepared) + ".pdf");
      std::string error;
      EXPECT_EQ(PrintToPdf(printout, wxPrintData(), path, error), c.ok);
      EXPECT_EQ(error, c.error);
      std::string expected = c.drawn;
      if (prepared) {
        // Each page is prepared just before it is drawn, and hands its pictures over after.
        expected.clear();
        for (int page = 1; page <= c.pages && (c.failAt == 0 || page <= c.failAt); ++page)
          expected += "prepare " + std::to_string(page) + ";draw " + std::to_string(page) + ";kept;";
      }
      EXPECT_EQ(printout.log, expected);
      if (c.ok) files[prepared] = ReadFileBytes(path);
    }
    if (!c.ok) continue;
    EXPECT_TRUE(PdfCrossReferencesHold(files[1]));
    const std::vector<PdfPage> pages = PdfPages(files[1]);
    EXPECT_TRUE(pages == PdfPages(files[0]));
    // Each page's own picture, in page order.
    std::string pictures;
    for (const PdfPage& page : pages)
      pictures += page.images.size() == 1 && page.images[0].size() == 5 * 3 * 3
                      ? std::to_string(static_cast<unsigned char>(page.images[0][2]))
                      : "-";
    EXPECT_EQ(pictures, c.pictures);
  }
  // A file that cannot be made: nothing is prepared or drawn.
  CPreparingPrintout printout(2, 0);
  std::string error;
  EXPECT_FALSE(PrintToPdf(printout, wxPrintData(), folder / "no such folder/pages.pdf", error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  EXPECT_EQ(printout.log, "");
}

// A page that leaves its context in an error state ends the job as a failed one, whichever of the
// parts written at the same time it falls on: the file already there stays as it was, no
// temporary file is left, no later page is drawn, and what the failed page kept is let go of as a
// failed page's (abandoned: cairo may still point at it), the pages before it as pages that are out.
TEST(PdfPrinterTest, APageInAnErrorStateFailsTheJobAndLeavesTheFileAsItWas) {
  REQUIRE_GUI();
  CScratchDir folder;
  const std::string path = folder / "pages.pdf";
  const std::string before = "%PDF-1.4 the file that was there\n";
  for (int breakAt : {1, 2, 3, 5}) {
    SCOPED_TRACE(::testing::Message() << "breaking on page " << breakAt);
    WriteFileBytes(path, before);
    CBreakingPrintout printout(6, breakAt);
    std::string error;
    EXPECT_FALSE(PrintToPdf(printout, wxPrintData(), path, error));
    EXPECT_EQ(error, cairo_status_to_string(CAIRO_STATUS_NULL_POINTER));
    EXPECT_EQ(ReadFileBytes(path), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      EXPECT_NE(entry.path().filename().string().back(), '~') << "left behind: " << entry.path();
    // After the failed page only the pages already dealt to the other parts (at most three) are
    // drawn: its part is waited for again before the next page of its own.
    int drawnAfter = 0;
    for (int page = breakAt + 1; page <= 6; ++page)
      if (printout.log.find("draw " + std::to_string(page) + ";") != std::string::npos) ++drawnAfter;
    EXPECT_LE(drawnAfter, 3) << printout.log;
    for (int page = 1; page <= breakAt; ++page) {
      ASSERT_EQ(printout.released.count(page), 1u) << "page " << page << ": " << printout.log;
      EXPECT_EQ(printout.released[page], page < breakAt) << "page " << page;
    }
  }
}

// The writer on its own: a page is out when the context is whole; a context in an error state shows
// no page, fails the writer and tells the release so; so does every page after it.
TEST(PdfPrinterTest, TheWriterTellsTheReleaseWhetherThePageWentOut) {
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes, 100, 100);
  cairo_t* cairo = cairo_create(surface);
  std::string told;
  {
    CPdfPageWriter writer(cairo);
    auto release = [&told](bool pageOut) { told += pageOut ? "+" : "-"; };
    cairo_paint(cairo);
    writer.Show(release);
    writer.Wait();
    EXPECT_FALSE(writer.Failed());
    cairo_set_source(cairo, cairo_pattern_create_for_surface(nullptr));
    writer.Show(release);
    writer.Wait();
    EXPECT_TRUE(writer.Failed());
    writer.Show(release);
    writer.Wait();
  }
  EXPECT_EQ(told, "+--");
  // Only what the writer showed while whole: one page. The context and surface were in no error
  // state cairo made on its own failure roads, so they may be destroyed.
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  size_t pages = 0;
  for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
}

// Page writers whose threads cannot start (an address-space limit leaves no room for their stacks,
// set in a child process) show each page on the printing thread: the file holds the same pages.
TEST(PdfPrinterTest, PagesComeOutTheSameWhenTheWritersThreadsCannotStart) {
  REQUIRE_GUI();
#ifdef PLANDOR_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve the address space this test limits";
#else
  CScratchDir folder;
  std::string error;
  CPreparingPrintout threaded(5, 0);
  ASSERT_TRUE(PrintToPdf(threaded, wxPrintData(), folder / "threaded.pdf", error)) << error;
  const std::vector<PdfPage> expected = PdfPages(ReadFileBytes(folder / "threaded.pdf"));
  ASSERT_EQ(expected.size(), 5u);
  auto child = [&] {
    if (!LimitAddressSpace(size_t{64} << 20)) std::_Exit(2);
    CPreparingPrintout printout(5, 0);
    std::string why;
    if (!PrintToPdf(printout, wxPrintData(), folder / "limited.pdf", why)) std::_Exit(3);
    const std::string file = ReadFileBytes(folder / "limited.pdf");
    std::_Exit(PdfCrossReferencesHold(file) && PdfPages(file) == expected ? 0 : 4);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
#endif
}

// The building instructions through a printout that is not prepared ahead: every wxPrintout call
// goes on to the building-instructions printout, which then draws each page at once.
class CDrawnAtOnce : public wxPrintout {
 public:
  explicit CDrawnAtOnce(CQuorvelDoc& doc) : m_inner(doc) {}
  void OnPreparePrinting() override {
    int w = 0, h = 0;
    m_inner.SetDC(GetDC());
    GetPPIPrinter(&w, &h);
    m_inner.SetPPIPrinter(w, h);
    GetPPIScreen(&w, &h);
    m_inner.SetPPIScreen(w, h);
    GetPageSizePixels(&w, &h);
    m_inner.SetPageSizePixels(w, h);
    GetPageSizeMM(&w, &h);
    m_inner.SetPageSizeMM(w, h);
    m_inner.SetPaperRectPixels(GetPaperRectPixels());
    m_inner.OnPreparePrinting();
  }
  void OnBeginPrinting() override { m_inner.OnBeginPrinting(); }
  void OnEndPrinting() override { m_inner.OnEndPrinting(); }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    m_inner.GetPageInfo(minPage, maxPage, from, to);
  }
  bool HasPage(int page) override { return m_inner.HasPage(page); }
  bool OnPrintPage(int page) override { return m_inner.OnPrintPage(page); }

 private:
  CQuorvelPrintout m_inner;
};

// Drawable without a library: three steps of overlapping quads and triangles.
const char kModel[] =
    "0 Model\n"
    "4 4 -40 -40 0 40 -40 0 40 40 0 -40 40 0\n0 STEP\n"
    "3 1 -60 -10 -20 30 -50 20 10 60 -20\n0 STEP\n"
    "4 2 -10 -70 10 70 -10 -10 10 70 10 -70 10 -10\n0 STEP\n";

// Seen from the usual corner, so that every step shows in colour.
class PrintoutPdfTest : public DocumentTest {
 protected:
  void SetUp() override { theDefaultViewMatrix.SetEuler(23, 45, 0); }
  void TearDown() override { theDefaultViewMatrix = m_view; }

 private:
  CMatrix3 m_view = theDefaultViewMatrix;
};

TEST_F(PrintoutPdfTest, BuildingInstructionsPreparedAheadAreThoseDrawnAtOnce) {
  REQUIRE_GUI();
  CBuiltinColorsScope colors;
  LoadDocument(doc, kModel);
  CScratchDir folder;
  struct Case {
    int multi, apvt, stamps, partsList;
    size_t pictures;  // with APVT, the three steps and the extra last one
  } cases[] = {{0, 0, 0, 0, 3}, {0, 1, 1, 1, 4}, {1, 2, 1, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "multi " << c.multi << " APVT " << c.apvt << " stamps " << c.stamps);
    SettingsSnapshot kept;
    theSettings.PrintModel = theSettings.PrintSteps = 1;
    theSettings.MultiSteps = c.multi;
    theSettings.APVT = c.apvt;
    theSettings.PrintStepNum = c.stamps;
    theSettings.PrintPL = c.partsList;
    theSettings.PrintHQ = 0;
    theSettings.PrintHeader = theSettings.PrintFooter = 1;
    std::string error;
    CQuorvelPrintout prepared(doc);
    ASSERT_TRUE(PrintToPdf(prepared, wxPrintData(), folder / "prepared.pdf", error)) << error;
    CDrawnAtOnce atOnce(doc);
    ASSERT_TRUE(PrintToPdf(atOnce, wxPrintData(), folder / "at once.pdf", error)) << error;
    const std::string a = ReadFileBytes(folder / "prepared.pdf"), b = ReadFileBytes(folder / "at once.pdf");
    EXPECT_TRUE(PdfCrossReferencesHold(a));
    const std::vector<PdfPage> pages = PdfPages(a);
    EXPECT_EQ(pages.size(), prepared.GetPageCount());
    EXPECT_GT(pages.size(), 1u);
    EXPECT_TRUE(pages == PdfPages(b));
    size_t pictures = 0;
    for (const PdfPage& page : pages)
      for (const std::string& image : page.images) pictures += image.size() == 1024 * 768 * 3;
    EXPECT_EQ(pictures, c.pictures);
  }
}

// Cancel pressed in the progress window while page cancelAt is printed: the page is finished and
// none follows. What the window said for that page is kept.
class CCancellingPrintout : public CQuorvelPrintout {
 public:
  CCancellingPrintout(CQuorvelDoc& doc, int cancelAt) : CQuorvelPrintout(doc), m_cancelAt(cancelAt) {}
  bool OnPrintPage(int page) override {
    if (auto* dialog = dynamic_cast<CProgressDlg*>(wxWindow::FindWindowById(103))) {
      title = dialog->GetTitle().utf8_string();
      if (auto* message = dynamic_cast<wxStaticText*>(dialog->FindWindow(1005)))
        messages.push_back(message->GetLabel().utf8_string());
      wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
      if (page == m_cancelAt) dialog->OnCancel(press);
    }
    return CQuorvelPrintout::OnPrintPage(page);
  }
  std::string title;
  std::vector<std::string> messages;

 private:
  int m_cancelAt;
};

TEST_F(PrintoutPdfTest, APrintShowsThePageInHandAndCancelKeepsThePagesPrinted) {
  REQUIRE_GUI();
  CBuiltinColorsScope colors;
  LoadDocument(doc, kModel);
  CScratchDir folder;
  SettingsSnapshot kept;
  theSettings.PrintModel = theSettings.PrintSteps = 1;
  theSettings.MultiSteps = theSettings.PrintPL = theSettings.APVT = 0;
  std::string error;
  {
    CCancellingPrintout printout(doc, 0);
    printout.ShowProgress();
    ASSERT_TRUE(PrintToPdf(printout, wxPrintData(), folder / "all.pdf", error)) << error;
    EXPECT_EQ(printout.title, "Progress");
    EXPECT_EQ(printout.messages,
              (std::vector<std::string>{"Printing page 1 of 3", "Printing page 2 of 3", "Printing page 3 of 3"}));
    EXPECT_FALSE(printout.WasCancelled());
  }
  // The window of the first print is gone before the second shows one.
  wxTheApp->ProcessIdle();
  const std::vector<PdfPage> all = PdfPages(ReadFileBytes(folder / "all.pdf"));
  ASSERT_EQ(all.size(), 3u);
  CCancellingPrintout printout(doc, 2);
  printout.ShowProgress();
  ASSERT_TRUE(PrintToPdf(printout, wxPrintData(), folder / "cancelled.pdf", error)) << error;
  EXPECT_TRUE(printout.WasCancelled());
  EXPECT_EQ(printout.messages.size(), 2u);
  const std::string pdf = ReadFileBytes(folder / "cancelled.pdf");
  EXPECT_TRUE(PdfCrossReferencesHold(pdf));
  const std::vector<PdfPage> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages == std::vector<PdfPage>(all.begin(), all.begin() + 2));
}

}  // namespace
