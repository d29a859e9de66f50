#pragma once
// Small helpers of the line parsers: white space as isspace sees it (on the byte, so text in any
// 8-bit encoding is safe), trimming in place, and the text that follows a meta command's keyword.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Strips leading and trailing white space in place.
void TrimWhitespace(std::string& text);
std::string_view TrimWhitespace(std::string_view text);
std::string_view SkipWhite(std::string_view text);

// The text after "0", the keyword and the white space that follows it; the whole line when it does
// not begin that way (an element parsed from a line it was not made for keeps its defaults).
std::string_view TextAfterKeyword(std::string_view line, std::string_view keyword);

// ASCII upper case (bytes above 127 unchanged).
std::string UpperCaseAscii(std::string_view text);

// A 64-bit digest of texts and values: tells whether an element is what it was when read without
// keeping a copy of it. Every undo snapshot takes the digest of every element, so the data goes in
// eight bytes at a step (FNV-1a's byte steps for the rest); each step is a bijection of the value,
// so values that differ in one place never give the same digest.
class CDigest {
 public:
  CDigest& Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      m_value = (m_value ^ word) * 0x9E3779B97F4A7C15ULL;
      // The high bits of a product reach the low ones only this way.
      m_value ^= m_value >> 32;
    }
    for (; i < size; ++i) m_value = (m_value ^ p[i]) * 1099511628211ULL;
    return *this;
  }
  CDigest& Add(std::string_view text) {
    const size_t size = text.size();
    Add(&size, sizeof size);
    return Add(text.data(), size);
  }
  uint64_t Value() const { return m_value; }

 private:
  uint64_t m_value = 14695981039346656037ULL;
};

inline uint64_t TextDigest(std::string_view text) { return CDigest().Add(text).Value(); }
