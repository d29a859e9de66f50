// Joining PDF files that cairo writes, pages dealt out among them in turn: the joined file has
// every page in turn order with its own contents, pictures and text, and a cross-reference table
// that holds; files whose page counts do not fit such a deal, or that are not laid out as cairo
// writes them, are refused.
#include <gtest/gtest.h>
#include <cairo-pdf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PdfPages.h"
#include "app/PdfInterleave.h"

namespace {

cairo_status_t AppendTo(void* closure, const unsigned char* bytes, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
  return CAIRO_STATUS_SUCCESS;
}

// A cairo PDF file of the given pages: page p shows the text "Page p" and a 3 x 2 picture whose
// pixels have blue p.
std::string CairoPdf(const std::vector<int>& pages) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendTo, &pdf, 200, 300);
  cairo_t* cairo = cairo_create(surface);
  for (int p : pages) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    cairo_surface_flush(picture);
    unsigned char* data = cairo_image_surface_get_data(picture);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const uint32_t pixel = 0xff000000u | 0x00c86400u | static_cast<uint32_t>(p);
        std::memcpy(data + y * cairo_image_surface_get_stride(picture) + 4 * x, &pixel, 4);
      }
    cairo_surface_mark_dirty(picture);
    cairo_set_source_surface(cairo, picture, 10, 10);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_move_to(cairo, 20, 100);
    cairo_show_text(cairo, ("Page " + std::to_string(p)).c_str());
    cairo_show_page(cairo);
    cairo_surface_destroy(picture);
  }
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

TEST(PdfInterleaveTest, PagesComeInTurnFromTheFiles) {
  struct Case {
    int files, pages;
  } cases[] = {{1, 3}, {2, 1}, {2, 4}, {3, 5}, {3, 3}};
  const std::vector<PdfPage> alone = PdfPages(CairoPdf({1, 2, 3, 4, 5}));
  ASSERT_EQ(alone.size(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pages << " pages in " << c.files << " files");
    std::vector<std::vector<int>> dealt(static_cast<size_t>(c.files));
    for (int p = 1; p <= c.pages; ++p) dealt[static_cast<size_t>((p - 1) % c.files)].push_back(p);
    std::vector<std::string> files;
    for (const std::vector<int>& pages : dealt) files.push_back(CairoPdf(pages));
    std::string joined;
    ASSERT_TRUE(InterleavePdfPages(files, static_cast<size_t>(c.pages), joined));
    EXPECT_TRUE(PdfCrossReferencesHold(joined));
    EXPECT_EQ(joined.compare(0, 8, "%PDF-1.5"), 0);
    const std::vector<PdfPage> pages = PdfPages(joined);
    ASSERT_EQ(pages.size(), static_cast<size_t>(c.pages));
    for (int p = 1; p <= c.pages; ++p) {
      SCOPED_TRACE(p);
      // As on page p of one file with every page: the same drawing and picture.
      EXPECT_TRUE(pages[static_cast<size_t>(p - 1)] == alone[static_cast<size_t>(p - 1)]);
      ASSERT_EQ(pages[static_cast<size_t>(p - 1)].images.size(), 1u);
      EXPECT_EQ(static_cast<unsigned char>(pages[static_cast<size_t>(p - 1)].images[0][2]), p);
    }
    // Every file's font stays with its pages' text.
    size_t fonts = 0;
    for (size_t at = joined.find("/Type /Font\n"); at != std::string::npos; at = joined.find("/Type /Font\n", at + 1))
      ++fonts;
    EXPECT_EQ(fonts, static_cast<size_t>(std::min(c.files, c.pages)));
  }
}

TEST(PdfInterleaveTest, FilesThatDoNotFitATurnOrderAreRefused) {
  std::string joined;
  // Two pages first, then none (cairo's blank page): not dealt in turn.
  EXPECT_FALSE(InterleavePdfPages({CairoPdf({1, 3}), CairoPdf({})}, 2, joined));
  EXPECT_FALSE(InterleavePdfPages({CairoPdf({1}), CairoPdf({2, 3})}, 3, joined));
  EXPECT_FALSE(InterleavePdfPages({CairoPdf({1, 3}), CairoPdf({2})}, 4, joined));
  // Not a cairo file.
  EXPECT_FALSE(InterleavePdfPages({CairoPdf({1}), "%PDF-1.5\nnothing\n"}, 2, joined));
  std::string broken = CairoPdf({2});
  broken.replace(broken.rfind("startxref") + 10, 1, "9");
  EXPECT_FALSE(InterleavePdfPages({CairoPdf({1}), broken}, 2, joined));
}

}  // namespace
