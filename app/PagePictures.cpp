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
    picture.surface = DibToCairoSurface(dib, m_pool.get());
  }
  if (!picture.surface) picture.bitmap = DibToBitmap(dib);
  return picture.surface || picture.bitmap.IsOk();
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
    const double w = cairo_image_surface_get_width(picture.surface.get());
    const double h = cairo_image_surface_get_height(picture.surface.get());
    // The DC's logical-to-device mapping is the context's matrix already.
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, width / w, height / h);
    cairo_set_source_surface(cairo, picture.surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), FilterOf(dc));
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
