#pragma once
// The pictures of the page being printed, drawn straight through cairo when the DC draws with it
// (the PDF writer, the preview's memory DC). Each picture becomes a cairo image surface in one
// pass over its rows. A PDF page only records what is drawn and writes it out when the page is
// shown, so the surfaces are kept until the next page begins: releasing one earlier makes cairo
// copy the whole picture to keep its recording intact.
#include <cairo.h>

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

class CPagePictures {
 public:
  CPagePictures();
  ~CPagePictures();

  // Draws the picture stretched to the rectangle (logical units of the DC) as the DC's own
  // bitmap drawing would, and keeps its surface. False when the DC does not draw through cairo
  // or the surface cannot be made: the caller draws the picture another way.
  bool Draw(wxDC& dc, const CDib& dib, double x, double y, double width, double height);
  // Lets go of the pictures of the page that is out.
  void Release() { m_surfaces.clear(); }

 private:
  std::vector<CairoSurfacePtr> m_surfaces;
  std::unique_ptr<CWorkerPool> m_pool;  // made with the first picture
};
