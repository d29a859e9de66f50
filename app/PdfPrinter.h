#pragma once
// Printing into a PDF file without a printer or the system's print service: the printout draws
// each page through a graphics context on a cairo PDF surface. Used by -pt with a ".pdf" target and
// by the benchmark; the print dialog's own "Print to File" goes through the print service instead.
#include <functional>
#include <string>

class wxPrintData;
class wxPrintout;

// The reason PrintToPdf gives when memory ran out.
inline constexpr const char* kPdfNoMemory = "not enough memory";

// Dots per inch of the pages' logical units (pictures keep this resolution in the file).
inline constexpr int kPdfDotsPerInch = 300;

// Writes every page of the printout to path, on the paper and in the orientation of data. The
// file is replaced only once it is completely written. When the printout is an IPreparedPrintout,
// its pages are dealt out among several PDF files written on threads of their own while the next
// page is prepared, and the files are joined in the end. False, with the reason in error, when no
// page was written or the file could not be made; when memory ran out (in cairo, for a picture or
// for the file) the reason is kPdfNoMemory and the target stays as it was.
bool PrintToPdf(wxPrintout& printout, const wxPrintData& data, const std::string& path, std::string& error);

// A printout whose pages have a part that needs no DC: rendering the pictures. The PDF writer has
// that done for a page while the page before is still being written out; OnPrintPage then draws
// what was prepared for it.
class IPreparedPrintout {
 public:
  virtual ~IPreparedPrintout() = default;
  // Prepares the page for a DC that draws through cairo; nothing may be drawn on the DC meanwhile.
  virtual void PreparePage(int page) = 0;
  // Hands over what the page drawn last must keep until it is written out, as a call that lets
  // go of it: the PDF writer makes the call on a thread of its own once the page is out. Called
  // with false when the page failed: what was kept is then abandoned (cairo may still point at
  // it), never destroyed.
  virtual std::function<void(bool pageOut)> KeptUntilOut() = 0;
  // True when memory ran out for a page (a picture could not be rendered or kept): the job fails.
  virtual bool RanOutOfMemory() const = 0;
};
