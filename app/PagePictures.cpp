#include "app/PagePictures.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cstring>

#include "dialogs/DibBitmap.h"
#include "render/C3DStub.h"
#include "render/Dib.h"
#include "render/WorkerPool.h"

namespace {

// The cairo context of a DC that draws through a cairo graphics context; null otherwise.
cairo_t* CairoContextOf(wxDC& dc) {
  auto* impl = dynamic_cast<wxGCDCImpl*>(dc.GetImpl());
  if (!impl) return nullptr;
  wxGraphicsContext* context = impl->GetGraphicsContext();
  if (!context || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
  return static_cast<cairo_t*>(context->GetNativeContext());
}

cairo_filter_t FilterOf(wxDC& dc) {
  auto* impl = dynamic_cast<wxGCDCImpl*>(dc.GetImpl());
  switch (impl ? impl->GetGraphicsContext()->GetInterpolationQuality() : wxINTERPOLATION_DEFAULT) {
    case wxINTERPOLATION_NONE: return CAIRO_FILTER_NEAREST;
    case wxINTERPOLATION_FAST: return CAIRO_FILTER_FAST;
    case wxINTERPOLATION_BEST: return CAIRO_FILTER_BEST;
    default: return CAIRO_FILTER_GOOD;
  }
}

// A picture drawn on a surface that records (a PDF page) is handed over as a raster source: cairo
// asks for the surface while the page goes out. A surface set as the source itself would get a
// copy-on-write snapshot attached, which destroying the picture later has to copy: when memory for
// that runs out, cairo 1.16 leaves the snapshot pointing at its static error surface and crashes
// when the snapshot goes. The picture outlives the page (the PDF writer lets go of it after).
cairo_surface_t* AcquirePicture(cairo_pattern_t*, void* picture, cairo_surface_t*, const cairo_rectangle_int_t*) {
  return cairo_surface_reference(static_cast<cairo_surface_t*>(picture));
}
void ReleasePicture(cairo_pattern_t*, void*, cairo_surface_t* surface) { cairo_surface_destroy(surface); }

// The picture as the context's source; the context goes into an error state when the pattern
// cannot be made (nothing is drawn then).
void SetPictureSource(cairo_t* cairo, cairo_surface_t* picture, int width, int height, cairo_filter_t filter) {
  if (cairo_surface_get_type(cairo_get_target(cairo)) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_set_source_surface(cairo, picture, 0, 0);
  } else {
    cairo_pattern_t* pattern = cairo_pattern_create_raster_source(picture, CAIRO_CONTENT_COLOR, width, height);
    cairo_raster_source_pattern_set_acquire(pattern, AcquirePicture, ReleasePicture);
    cairo_set_source(cairo, pattern);
    cairo_pattern_destroy(pattern);
  }
  cairo_pattern_set_filter(cairo_get_source(cairo), filter);
}

}  // namespace

CairoSurfacePtr DibToCairoSurface(const CDib& dib, CWorkerPool* pool) {
  const int w = dib.GetWidth(), h = dib.GetHeight();
  if (!dib.HasBlock() || w <= 0 || h <= 0) return nullptr;
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const bool is24 = dib.Is24Bit();
  // The colour table (B, G, R, 0 per entry) follows the 40-byte header.
  const uint8_t* table = dib.GetBitmapInfo() + CDib::kHeaderSize;
  auto convert = [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const uint8_t* row = dib.GetRow(y);
      auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      if (is24) {
        for (int x = 0; x < w; ++x, row += 3)
          out[x] = 0xff000000u | (uint32_t(row[2]) << 16) | (uint32_t(row[1]) << 8) | row[0];
      } else {
        for (int x = 0; x < w; ++x) {
          const uint8_t* bgr = table + 4 * row[x];
          out[x] = 0xff000000u | (uint32_t(bgr[2]) << 16) | (uint32_t(bgr[1]) << 8) | bgr[0];
        }
      }
    }
  };
  if (pool && pool->GetThreads() > 1) {
    const int n = pool->GetThreads();
    pool->Run([&](int worker) { convert(h * worker / n, h * (worker + 1) / n); });
  } else {
    convert(0, h);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

bool DrawsThroughCairo(wxDC& dc) { return CairoContextOf(dc) != nullptr; }

CPagePictures::CPagePictures() = default;
CPagePictures::~CPagePictures() = default;

bool CPagePictures::Add(const CDib& dib, bool throughCairo) {
  Picture& picture = m_pictures.emplace_back();
  if (throughCairo) {
    if (!m_pool) m_pool = std::make_unique<CWorkerPool>(C3DStub::GetDefaultThreads());
    // No toolkit bitmap in its place: it needs more memory than the surface that could not be had.
    picture.surface = DibToCairoSurface(dib, m_pool.get());
    return picture.surface != nullptr;
  }
  picture.bitmap = DibToBitmap(dib);
  return picture.bitmap.IsOk();
}

std::vector<CairoSurfacePtr> CPagePictures::TakeSurfaces() {
  std::vector<CairoSurfacePtr> surfaces;
  for (Picture& picture : m_pictures)
    if (picture.surface) surfaces.push_back(std::move(picture.surface));
  return surfaces;
}

void CPagePictures::Draw(wxDC& dc, size_t i, double x, double y, double width, double height) const {
  if (i >= m_pictures.size()) return;
  const Picture& picture = m_pictures[i];
  cairo_t* cairo = CairoContextOf(dc);
  if (picture.surface && cairo) {
    const int w = cairo_image_surface_get_width(picture.surface.get());
    const int h = cairo_image_surface_get_height(picture.surface.get());
    // The DC's logical-to-device mapping is the context's matrix already.
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, width / w, height / h);
    SetPictureSource(cairo, picture.surface.get(), w, h, FilterOf(dc));
    cairo_rectangle(cairo, 0, 0, w, h);
    cairo_fill(cairo);
    cairo_restore(cairo);
    return;
  }
  if (!picture.bitmap.IsOk()) return;
  // Stretched to the rectangle through the DC's scale, so the printer gets the whole picture.
  double userX = 1, userY = 1;
  dc.GetUserScale(&userX, &userY);
  const double sx = width / picture.bitmap.GetWidth();
  const double sy = height / picture.bitmap.GetHeight();
  dc.SetUserScale(userX * sx, userY * sy);
  dc.DrawBitmap(picture.bitmap, static_cast<wxCoord>(x / sx), static_cast<wxCoord>(y / sy));
  dc.SetUserScale(userX, userY);
}
