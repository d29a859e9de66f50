#pragma once
// The printf conversions of a text in order ("lu", "s", "*", ...): a translation is used only when
// its conversions are those of its English text, or it would not fit the arguments the program
// passes. One rule for the language scan, which reports such translations, and for the program,
// which leaves them unused (config/LanguagePack.h); header-only, as the library links nothing of
// the program. "%%" is no conversion; flags, width and precision do not change which argument is
// read, a width or precision taken from an argument ("*") does.
#include <cstring>
#include <string>
#include <vector>

namespace tolvo {

inline std::vector<std::string> PrintfConversions(const std::string& text) {
  std::vector<std::string> conversions;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      i = j;
      continue;
    }
    for (; j < text.size() && text[j] && std::strchr("-+ #0123456789.*", text[j]); ++j)
      if (text[j] == '*') conversions.push_back("*");
    const size_t start = j;
    while (j < text.size() && text[j] && std::strchr("hlLqjzt", text[j])) ++j;
    if (j < text.size()) ++j;
    conversions.push_back(text.substr(start, j - start));
    i = j - 1;
  }
  return conversions;
}

}  // namespace tolvo
