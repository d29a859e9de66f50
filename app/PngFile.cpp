/*
 * Encodes a 24-bit CDib into an open FILE as an 8-bit RGB PNG without interlacing. libpng reports
 * errors through OnPngError, which stores the message in the caller's string and jumps back to the
 * setjmp in WritePngFile; that function then returns false. PngWriter frees libpng's structs on
 * every return, and warnings are dropped.
 */
#include "app/PngFile.h"

#include <png.h>

#include <csetjmp>

#include "render/Dib.h"

namespace {

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message ? message : "PNG encoder failure";
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

bool WritePngFile(std::FILE* out, const CDib& dib, std::string& error) {
  if (!out || !dib.HasBlock() || !dib.Is24Bit() || dib.GetWidth() <= 0 || dib.GetHeight() <= 0) {
    error = "no 24-bit picture";
    return false;
  }
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!writer.png) {
    error = "no memory for the PNG encoder";
    return false;
  }
  writer.info = png_create_info_struct(writer.png);
  if (!writer.info) {
    error = "no memory for the PNG encoder";
    return false;
  }
  // Any libpng error after this point returns here with error already set, and the function
  // returns false while writer still frees the structs.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_init_io(writer.png, out);
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(dib.GetWidth()),
               static_cast<png_uint_32>(dib.GetHeight()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Trying every filter on every row costs more than it saves on pictures whose rows mostly
  // repeat the row above.
  png_set_compression_level(writer.png, 6);
  png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(writer.png, writer.info);
  png_set_bgr(writer.png);  // the picture's rows are (B, G, R)
  // The rows go out one call each, from row 0 to the last row, in GetRow's order.
  for (int32_t y = 0; y < dib.GetHeight(); ++y) png_write_row(writer.png, dib.GetRow(y));
  png_write_end(writer.png, writer.info);
  // Bytes still buffered by stdio are pushed out here, so a write that fails late is reported
  // rather than missed.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    error = "the file cannot be written";
    return false;
  }
  return true;
}
