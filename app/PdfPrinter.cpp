#include "app/PdfPrinter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/paper.h>
#include <wx/print.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/PdfInterleave.h"
#include "app/PdfPageWriter.h"
#include "platform/AtomicFile.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// The paper's size in millimetres; A4 when the paper is unknown.
wxSize PaperSizeMM(const wxPrintData& data) {
  wxSize size(210, 297);
  if (wxThePrintPaperDatabase) {
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())) {
      const wxSize mm = paper->GetSize();  // tenths of a millimetre
      if (mm.x > 0 && mm.y > 0) size = wxSize(mm.x / 10, mm.y / 10);
    }
  }
  if (data.GetOrientation() == wxLANDSCAPE) size = wxSize(size.y, size.x);
  return size;
}

cairo_status_t AppendTo(void* closure, const unsigned char* bytes, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// One of the files the document is written as, in memory: its PDF surface and context, the DC
// the printout draws on and the thread that writes its pages out. A part never moves once open:
// cairo appends to its bytes by their address. A part whose context or surface went into an error
// state is abandoned, not destroyed: on some of its failure roads (memory running out while a page
// goes out) cairo lets go of a picture it still lists, and destroying the surface, the context or
// the pictures would reach freed memory. What is abandoned stays until the process ends.
struct PdfPart {
  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
  std::unique_ptr<cairo_t, ContextDeleter> cairo;
  std::unique_ptr<wxGCDC> dc;
  std::unique_ptr<CPdfPageWriter> writer;  // last: stops first

  // False when memory ran out for the surface, the context or the DC.
  bool Open(double widthPt, double heightPt) {
    surface.reset(cairo_pdf_surface_create_for_stream(AppendTo, &bytes, widthPt, heightPt));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo.reset(cairo_create(surface.get()));
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return false;
    // One logical unit is one dot at the chosen resolution, as on a printer.
    cairo_scale(cairo.get(), kPointsPerInch / kPdfDotsPerInch, kPointsPerInch / kPdfDotsPerInch);
    wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo.get());
    if (!context) return false;
    dc = std::make_unique<wxGCDC>(context);  // owns the context
    writer = std::make_unique<CPdfPageWriter>(cairo.get());
    return true;
  }
  // Whether every page went out and nothing of the part is in an error state.
  bool Whole() const {
    return (!cairo || CairoContextIsWhole(cairo.get())) && (!writer || !writer->Failed()) &&
           (!surface || cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS);
  }
  // Waits for the last page and completes the file; cairo's status.
  cairo_status_t Finish() {
    if (writer) writer->Wait();
    if (!Whole()) {
      cairo_status_t status = cairo ? cairo_status(cairo.get()) : CAIRO_STATUS_SUCCESS;
      if (status == CAIRO_STATUS_SUCCESS && surface) status = cairo_surface_status(surface.get());
      Abandon();
      return status == CAIRO_STATUS_SUCCESS ? CAIRO_STATUS_NO_MEMORY : status;
    }
    writer.reset();
    dc.reset();
    cairo.reset();
    if (!surface) return CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      Abandon();
      return status;
    }
    surface.reset();
    return status;
  }
  void Abandon() {
    writer.reset();
    static_cast<void>(dc.release());
    static_cast<void>(cairo.release());
    static_cast<void>(surface.release());
  }
};

// Pages written out at the same time for a printout that prepares its pages: each page's pictures
// are compressed on a thread of its own, beside the rendering of the next page.
int PagesInFlight() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2, 4); }

}  // namespace

bool PrintToPdf(wxPrintout& printout, const wxPrintData& data, const std::string& path, std::string& error) {
  CAtomicFile file;
  FILE* stream = file.Open(path);
  if (!stream) {
    error = file.Reason() == CAtomicFile::Failure::NotRegular ? "it is not a regular file"
            : file.Errno()                                    ? std::strerror(file.Errno())
                                                              : "the file cannot be created";
    return false;
  }
  const wxSize mm = PaperSizeMM(data);
  const double widthPt = mm.x * kPointsPerInch / kMillimetresPerInch;
  const double heightPt = mm.y * kPointsPerInch / kMillimetresPerInch;
  auto* prepared = dynamic_cast<IPreparedPrintout*>(&printout);
  std::vector<PdfPart> parts;
  std::vector<std::string> files;
  try {
    parts.resize(static_cast<size_t>(prepared ? PagesInFlight() : 1));
    files.reserve(parts.size());
  } catch (const std::bad_alloc&) {
    error = kPdfNoMemory;
    return false;
  }
  for (PdfPart& part : parts)
    if (!part.Open(widthPt, heightPt)) {
      // Nothing was drawn: what was made is destroyed as usual (cairo's objects in an error
      // state are its own, which it never frees).
      error = kPdfNoMemory;
      return false;
    }

  const int widthDots = static_cast<int>(mm.x * kPdfDotsPerInch / kMillimetresPerInch);
  const int heightDots = static_cast<int>(mm.y * kPdfDotsPerInch / kMillimetresPerInch);
  printout.SetPPIScreen(kPdfDotsPerInch, kPdfDotsPerInch);
  printout.SetPPIPrinter(kPdfDotsPerInch, kPdfDotsPerInch);
  printout.SetPageSizePixels(widthDots, heightDots);
  printout.SetPageSizeMM(mm.x, mm.y);
  printout.SetPaperRectPixels(wxRect(0, 0, widthDots, heightDots));
  printout.SetDC(parts.front().dc.get());

  int pages = 0, shown = 0;
  bool outOfMemory = false;
  try {
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    printout.OnBeginPrinting();
    if (fromPage >= 1 && printout.OnBeginDocument(fromPage, toPage)) {
      // The pages are dealt out among the parts in turn; a part's page must be out before the
      // part takes the next. A part that failed ends the job: the file is not written.
      for (int page = fromPage; page <= toPage && printout.HasPage(page); ++page) {
        PdfPart& part = parts[static_cast<size_t>(page - fromPage) % parts.size()];
        if (prepared) prepared->PreparePage(page);
        part.writer->Wait();
        if (!part.Whole() || (prepared && prepared->RanOutOfMemory())) break;
        printout.SetDC(part.dc.get());
        cairo_save(part.cairo.get());
        const bool drawn = printout.OnPrintPage(page);
        cairo_restore(part.cairo.get());
        part.writer->Show(prepared ? prepared->KeptUntilOut() : nullptr);
        ++shown;
        if (!drawn) break;
        ++pages;
      }
      for (PdfPart& part : parts) part.writer->Wait();
      printout.SetDC(parts.front().dc.get());
      printout.OnEndDocument();
    }
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  }
  for (PdfPart& part : parts) part.writer->Wait();
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  if (prepared && prepared->RanOutOfMemory()) outOfMemory = true;
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  for (PdfPart& part : parts) {
    const cairo_status_t partStatus = part.Finish();
    if (status == CAIRO_STATUS_SUCCESS) status = partStatus;
    files.push_back(std::move(part.bytes));
  }
  parts.clear();
  if (outOfMemory || status == CAIRO_STATUS_NO_MEMORY) {
    error = kPdfNoMemory;
    return false;
  }
  if (pages == 0) {
    error = "there is no page to print";
    return false;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  std::string joined;
  try {
    if (!InterleavePdfPages(files, static_cast<size_t>(shown), joined)) {
      error = "the pages cannot be joined";
      return false;
    }
  } catch (const std::bad_alloc&) {
    error = kPdfNoMemory;
    return false;
  }
  files.clear();
  if (std::fwrite(joined.data(), 1, joined.size(), stream) != joined.size()) {
    error = cairo_status_to_string(CAIRO_STATUS_WRITE_ERROR);
    return false;
  }
  if (!file.Commit()) {
    error = file.Errno() ? std::strerror(file.Errno()) : "the file cannot be written";
    return false;
  }
  return true;
}
