/*
 * Looks up user texts by id, passes them through one process-wide translator, and fills their
 * conversions with arguments formatted by the caller.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

struct StringTableEntry {
  unsigned id;
  const char* text;
};
extern const StringTableEntry kStringTable[];
extern const std::size_t kStringTableSize;

namespace {
// A function-local static, so the translator is built on first use.
StringTranslator& Translator() {
  static StringTranslator translator;
  return translator;
}
}  // namespace

std::string LoadResString(unsigned id) {
  const StringTableEntry* end = kStringTable + kStringTableSize;
  // The binary search needs kStringTable sorted by ascending id.
  const StringTableEntry* it = std::lower_bound(
      kStringTable, end, id, [](const StringTableEntry& e, unsigned key) { return e.id < key; });
  if (it == end || it->id != id) return {};
  // An empty std::function means no translator is set, and the English text is returned.
  return Translator() ? Translator()(it->text) : std::string(it->text);
}

std::string TranslateText(const char* english) {
  if (!english) return {};
  return Translator() ? Translator()(english) : std::string(english);
}

void SetStringTranslator(StringTranslator translator) { Translator() = std::move(translator); }

std::vector<std::pair<unsigned, std::string>> GetResStringTable() {
  std::vector<std::pair<unsigned, std::string>> table;
  table.reserve(kStringTableSize);
  for (std::size_t i = 0; i < kStringTableSize; ++i) table.emplace_back(kStringTable[i].id, kStringTable[i].text);
  return table;
}

std::string FillTextArgs(const std::string& text, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' at the very end is copied as it is.
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t length = 0;
    for (const char* conversion : {"lu", "s", "u", "d"}) {
      if (text.compare(i + 1, std::strlen(conversion), conversion) == 0) {
        length = std::strlen(conversion);
        break;
      }
    }
    // An unknown conversion such as "%x" copies the '%' alone; the 'x' follows on the next pass.
    if (length == 0) {
      out += text[i];
      continue;
    }
    // Conversions past the last argument are removed, and unused arguments are ignored: "%d of %s"
    // with {"3", "x"} gives "3 of x".
    if (arg != args.end()) out += *arg++;
    i += length;
  }
  return out;
}
