/*
 * Scans the text once, refusing control bytes and DEL, and decodes each multi-byte UTF-8 sequence
 * to check its form and code point.
 */
#include "platform/CleanText.h"

bool IsCleanText(std::string_view text, bool tabAllowed) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && !(c == '\t' && tabAllowed)) || c == 0x7f) return false;
      ++i;
      continue;
    }
    size_t more = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : 0;
    if (more == 0 || i + more >= text.size()) return false;
    // The lead byte keeps 5, 4 or 3 payload bits before 1, 2 or 3 continuation bytes: 0x3f >> more
    // gives 0x1f, 0x0f, 0x07.
    unsigned code = c & (0x3f >> more);
    for (size_t k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      code = code << 6 | (d & 0x3f);
    }
    if ((more == 2 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) ||
        (more == 3 && (code < 0x10000 || code > 0x10ffff)))
      return false;
    i += more + 1;
  }
  return true;
}
