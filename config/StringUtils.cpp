/*
 * Text helpers for names, labels and '|'-separated resource strings. They work on bytes, except
 * CutText, which counts UTF-8 characters. Case-insensitive matching goes through the ASCII-only
 * Lower, and ContainsNoCase and StartsWithNoCase come down to EqualsNoCase on slices.
 */
#include "config/StringUtils.h"

#include <cctype>

namespace {
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// ASCII only, whatever the process locale: file names fold the same everywhere.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

int TrimString(std::string& text) {
  size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsSpace(text[last - 1])) --last;
  // For text made only of white space, first reaches the size and last stops at first, so the
  // substring is empty.
  text = text.substr(first, last - first);
  return static_cast<int>(text.size());
}

// The result is inverted: 0 means found. For example, ("Brick", "RIC") matches at i = 1 and
// returns 0.
int ContainsNoCase(std::string_view text, std::string_view part) {
  if (text.empty() || part.empty() || part.size() > text.size()) return 1;
  for (size_t i = 0; i + part.size() <= text.size(); ++i)
    if (EqualsNoCase(text.substr(i, part.size()), part)) return 0;
  return 1;
}

std::string_view GetNthWord(std::string_view text, int n) {
  size_t i = 0;
  for (int word = 0;; ++word) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    // Running out of text before word n is reached gives an empty view; so does a negative n.
    if (i >= text.size()) return {};
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (word == n) return text.substr(start, i - start);
  }
}

std::string GetSubString(std::string_view text, int n) {
  size_t start = 0;
  // Skips n bars. For "a|b|c", n = 1 gives "b", n = 2 gives "c" (the last field runs to the end)
  // and n = 3 gives empty.
  for (int field = 0; field < n; ++field) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) return {};
    start = bar + 1;
  }
  size_t end = text.find('|', start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string CutText(const std::string& text, size_t characters) {
  size_t at = 0;
  // Each step passes one lead byte and then its continuation bytes (10xxxxxx), so at always lands
  // on a character boundary.
  for (size_t n = 0; at < text.size() && n < characters; ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  if (at >= text.size()) return text;
  std::string cut = text.substr(0, at);
  // Counts the '&' run at the end of the cut: "A&&" keeps both, while "A&" loses its lone '&'.
  size_t amps = 0;
  while (amps < cut.size() && cut[cut.size() - 1 - amps] == '&') ++amps;
  if (amps % 2) cut.pop_back();  // "&&" is a shown '&', a single one marks the next letter
  return cut + "\u2026";
}
