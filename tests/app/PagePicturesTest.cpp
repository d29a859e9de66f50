// Printed pictures drawn straight through cairo: the picture's pixels become a cairo surface in
// one pass (threads sharing the rows give the same surface), and the PDF page and the preview's
// memory DC receive exactly the picture's pixels where the page puts them.
#include <gtest/gtest.h>
#include <cairo-pdf.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/dcgraph.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstring>
#include <string>

#include "app/PagePictures.h"
#include "render/Dib.h"
#include "render/WorkerPool.h"

namespace {

// Pixel (x, y): red 30 x + 1, green 40 y + 2, blue 7; row padding 0xEE must never show.
void Fill24(CDib& dib, int w, int h) {
  // Each row is first filled with 0xEE over its whole stride, so a conversion that reads padding
  // bytes would show wrong colours; the pixel bytes go in blue, green, red order, so pixel (2, 1)
  // holds red 61, green 42, blue 7.
  ASSERT_TRUE(dib.Create(w, h, true));
  for (int y = 0; y < h; ++y) {
    uint8_t* row = dib.GetRow(y);
    std::memset(row, 0xEE, static_cast<size_t>(dib.GetStride()));
    for (int x = 0; x < w; ++x) {
      row[3 * x] = 7;
      row[3 * x + 1] = static_cast<uint8_t>(40 * y + 2);
      row[3 * x + 2] = static_cast<uint8_t>(30 * x + 1);
    }
  }
}

// Packs a colour as 0xRRGGBB, the value a cairo RGB24 pixel has when read as one native 32-bit
// word with its top byte masked off.
uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Reads the 32-bit word of pixel x in row y, using the surface's own stride rather than 4 * width.
uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  uint32_t value = 0;
  std::memcpy(&value, data + y * cairo_image_surface_get_stride(surface) + 4 * x, 4);
  return value & 0xffffff;  // the top byte of an opaque surface means nothing
}

// Serves as the cairo write callback: every chunk of the PDF is appended to the std::string passed
// as closure, so the whole file ends up in memory, and success is always reported.
cairo_status_t AppendTo(void* closure, const unsigned char* bytes, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
  return CAIRO_STATUS_SUCCESS;
}

class PagePicturesTest : public ::testing::Test {
 protected:
  // A function-local static initialises wxWidgets once for all tests of the process and keeps it
  // alive until exit; SetUp fails the test if that initialisation failed.
  static wxInitializer& Initializer() {
    static wxInitializer initializer;
    return initializer;
  }
  void SetUp() override { ASSERT_TRUE(Initializer().IsOk()); }
};

TEST_F(PagePicturesTest, SurfaceHoldsThePixelsWithOrWithoutThreads) {
  CDib wide;
  Fill24(wide, 5, 7);  // 15 bytes of pixels in a 16-byte row
  CDib indexed;
  // An 8-bit indexed picture: its colour table follows the header at kHeaderSize, so table entry 2
  // ({200, 100, 50} as blue, green, red) must come out as Rgb(50, 100, 200).
  ASSERT_TRUE(indexed.Create(3, 5, false));
  uint8_t* table = indexed.GetBitmapInfo() + CDib::kHeaderSize;
  const uint8_t entries[3][4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {200, 100, 50, 0}};  // B, G, R, 0
  std::memcpy(table, entries, sizeof entries);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x) indexed.GetRow(y)[x] = static_cast<uint8_t>((x + y) % 3);

  CWorkerPool pool(3);
  // The conversion runs once without a pool and once with three workers, and both runs must give
  // exactly the same pixels.
  for (CWorkerPool* threads : {static_cast<CWorkerPool*>(nullptr), &pool}) {
    SCOPED_TRACE(threads ? "three threads" : "one thread");
    CairoSurfacePtr surface = DibToCairoSurface(wide, threads);
    ASSERT_TRUE(surface);
    EXPECT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_RGB24);
    ASSERT_EQ(cairo_image_surface_get_width(surface.get()), 5);
    ASSERT_EQ(cairo_image_surface_get_height(surface.get()), 7);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(SurfacePixel(surface.get(), x, y), Rgb(30 * x + 1, 40 * y + 2, 7));

    surface = DibToCairoSurface(indexed, threads);
    ASSERT_TRUE(surface);
    const uint32_t colours[3] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(50, 100, 200)};
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(SurfacePixel(surface.get(), x, y), colours[(x + y) % 3]);
  }
  CDib empty;
  // A picture that was never created yields no surface.
  EXPECT_FALSE(DibToCairoSurface(empty));
}

TEST_F(PagePicturesTest, PdfPageEmbedsThePictureUnchangedAtItsRectangle) {
  CDib dib;
  Fill24(dib, 6, 4);
  std::string pdf;
  cairo_surface_t* target = cairo_pdf_surface_create_for_stream(AppendTo, &pdf, 200, 200);
  cairo_t* cairo = cairo_create(target);
  {
    // Wrapping the PDF's cairo context through the cairo renderer gives a DC for which
    // DrawsThroughCairo holds, as a print DC would.
    wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo));
    CPagePictures pictures;
    ASSERT_TRUE(DrawsThroughCairo(dc));
    ASSERT_TRUE(pictures.Add(dib, true));
    // Picture 0 is drawn at x 10, y 20, scaled to 60 by 40, so it is stretched tenfold from its 6
    // by 4 pixels.
    pictures.Draw(dc, 0, 10, 20, 60, 40);
    // The page goes out while the picture is kept, as the printout does.
    cairo_show_page(cairo);
    pictures.Release();
  }
  cairo_destroy(cairo);
  cairo_surface_finish(target);
  ASSERT_EQ(cairo_surface_status(target), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(target);

  const size_t image = pdf.find("/Subtype /Image");
  ASSERT_NE(image, std::string::npos);
  EXPECT_NE(pdf.find("/Width 6", image), std::string::npos);
  EXPECT_NE(pdf.find("/Height 4", image), std::string::npos);
  // The image's data lies between "stream\n" and "endstream" and is inflated as zlib.
  const size_t start = pdf.find("stream\n", image) + 7;
  const size_t end = pdf.find("endstream", start);
  wxMemoryInputStream packed(pdf.data() + start, end - start);
  wxZlibInputStream unpacked(packed, wxZLIB_ZLIB);
  // The buffer is one byte longer than 6 * 4 * 3, so a LastRead of exactly 72 also proves that the
  // stream holds no extra bytes.
  std::string rgb(6 * 4 * 3 + 1, '\0');
  unpacked.Read(rgb.data(), rgb.size());
  ASSERT_EQ(unpacked.LastRead(), 6u * 4 * 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      // PDF samples run red, green, blue from the top row down, unlike the picture's blue, green,
      // red rows.
      const unsigned char* p = reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (6 * y + x);
      EXPECT_EQ(Rgb(p[0], p[1], p[2]), Rgb(30 * x + 1, 40 * y + 2, 7)) << x << "," << y;
    }
  // Smoothed when stretched, as the toolkit's own bitmap drawing asks.
  EXPECT_NE(pdf.find("/Interpolate true", image), std::string::npos);
}

TEST_F(PagePicturesTest, MemoryDcGetsThePixelsAtTheirPlace) {
  CDib dib;
  Fill24(dib, 6, 4);
  // The 20 by 12 page is cleared to white, so every pixel outside the picture's rectangle must
  // stay white.
  wxBitmap page(20, 12, 24);
  {
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CPagePictures pictures;
    ASSERT_TRUE(DrawsThroughCairo(dc));
    ASSERT_TRUE(pictures.Add(dib, true));
    pictures.Draw(dc, 0, 5, 3, 6, 4);
  }
  const wxImage image = page.ConvertToImage();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) {
      // The 6 by 4 picture is drawn unscaled at (5, 3): page pixel (7, 4) shows picture pixel (2,
      // 1), which is Rgb(61, 42, 7).
      const bool inside = x >= 5 && x < 11 && y >= 3 && y < 7;
      const uint32_t want = inside ? Rgb(30 * (x - 5) + 1, 40 * (y - 3) + 2, 7) : Rgb(255, 255, 255);
      EXPECT_EQ(Rgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), want) << x << "," << y;
    }
}

}  // namespace
