#pragma once
// The pictures of a printed page, drawn straight through cairo when the DC draws with it (the PDF
// writer, the preview's memory DC). Each picture becomes a cairo image surface in one pass over its
// rows, as soon as it is rendered: the renderer draws the next picture into the same bitmap. A PDF
// page only records what is drawn and writes it out when the page is shown, so the surfaces are
// kept until the page is out: releasing one earlier makes cairo copy the whole picture to keep its
// recording intact.
#include <cairo.h>
#include <wx/bitmap.h>

#include <memory>
#include <vector>

class CDib;
class CWorkerPool;
class wxDC;

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// An opaque cairo image surface with the picture's pixels (24-bit or 8-bit with its colour
// table); null for an empty picture or when memory runs out. The pool's threads share the rows.
CairoSurfacePtr DibToCairoSurface(const CDib& dib, CWorkerPool* pool = nullptr);

// Whether the DC draws through a cairo graphics context (the PDF writer, the preview's memory DC;
// the GTK printer's own DC maps its coordinates by hand and keeps the toolkit's bitmap road).
bool DrawsThroughCairo(wxDC& dc);

class CPagePictures {
 public:
  CPagePictures();
  ~CPagePictures();

  // Takes a copy of the rendered picture to draw on the page: a cairo surface for a DC that draws
  // through cairo, else a toolkit bitmap. A picture whose copy cannot be made (memory ran out) is
  // kept as one that draws nothing; false then.
  bool Add(const CDib& dib, bool throughCairo);
  size_t Count() const { return m_pictures.size(); }
  // Draws picture i stretched to the rectangle (logical units of the DC) as the DC's own bitmap
  // drawing would.
  void Draw(wxDC& dc, size_t i, double x, double y, double width, double height) const;
  // Lets go of the pictures (of a page that is out).
  void Release() { m_pictures.clear(); }
  // Hands the surfaces over; the pictures stay, drawing nothing any more.
  std::vector<CairoSurfacePtr> TakeSurfaces();
  // Takes the other's pictures over, in place of those held.
  void Take(CPagePictures& other) { m_pictures = std::move(other.m_pictures); other.m_pictures.clear(); }

 private:
  struct Picture {
    CairoSurfacePtr surface;
    wxBitmap bitmap;  // when there is no surface
  };
  std::vector<Picture> m_pictures;
  std::unique_ptr<CWorkerPool> m_pool;  // made with the first surface
};
