/*
 * Loads a gettext .mo catalogue into a map from English text to translation and installs it as the
 * string table's translator. Parse checks the header and every table entry against the file size
 * before copying a string. Translate falls back to English when there is no translation or its
 * printf conversions differ, and it cuts long translations.
 */
#include "config/LanguagePack.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "config/StringUtils.h"
#include "imagelib/PrintfConversions.h"
#include "platform/RegularFile.h"
#include "platform/StringTable.h"

// The build's list of every text of the language template (resources/GenLangTemplate.cpp).
extern const char* const kLanguageIds[];
extern const std::size_t kLanguageIdsSize;

namespace {

constexpr size_t kMaxBytes = 64u << 20;
constexpr size_t kMaxShownCharacters = 400;

// Reads four bytes as a little-endian word, or as big-endian when swap is set; the bytes 01 00 00
// 00 give 1 unswapped.
uint32_t Word(const std::string& b, size_t at, bool swap) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return swap ? u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3) : u(3) << 24 | u(2) << 16 | u(1) << 8 | u(0);
}

std::string UpToNul(std::string s) {
  size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

}  // namespace

bool CLanguagePack::Parse(const std::string& bytes) {
  m_messages.clear();
  if (bytes.size() < 20 || bytes.size() > kMaxBytes) return false;
  uint32_t magic = Word(bytes, 0, false);
  // 0x950412de is the catalogue magic, and a file written in the other byte order reads as
  // 0xde120495, so every word must be swapped.
  bool swap = magic == 0xde120495;
  if (!swap && magic != 0x950412de) return false;
  uint64_t count = Word(bytes, 8, swap), ids = Word(bytes, 12, swap), texts = Word(bytes, 16, swap);
  // The values are 64-bit, so count * 8 plus an offset cannot wrap around.
  if (ids + count * 8 > bytes.size() || texts + count * 8 > bytes.size()) return false;
  auto str = [&](uint64_t entry, std::string& out) {
    uint64_t len = Word(bytes, entry, swap), off = Word(bytes, entry + 4, swap);
    // Requires at least one byte after the string, where the catalogue keeps its terminating NUL.
    if (off + len >= bytes.size()) return false;
    out = UpToNul(bytes.substr(off, len));
    return true;
  };
  std::string id, text;
  for (uint64_t i = 0; i < count; ++i) {
    if (!str(ids + i * 8, id) || !str(texts + i * 8, text)) {
      m_messages.clear();
      return false;
    }
    // The entry with an empty id, the catalogue's header, is not a translation.
    if (!id.empty()) m_messages.emplace(id, text);
  }
  return true;
}

bool CLanguagePack::Load(const std::string& path) {
  std::string bytes;
  return ReadRegularFile(path, bytes, kMaxBytes) && Parse(bytes);
}

std::string CLanguagePack::Translate(const std::string& english) const {
  auto it = m_messages.find(english);
  if (it == m_messages.end() || it->second.empty()) return english;
  const std::vector<std::string> conversions = PrintfConversions(english);
  if (PrintfConversions(it->second) != conversions) return english;
  // A translation far longer than its English text would not fit where the text is shown (a menu
  // bar drops a menu whose name is a megabyte long): it is shown cut, never inside a conversion.
  size_t englishCharacters = 0;
  // Counts UTF-8 characters by skipping continuation bytes; for 150 characters the limit below is
  // max(400, 600) = 600.
  for (unsigned char c : english) englishCharacters += (c & 0xC0) != 0x80;
  std::string shown = CutText(it->second, std::max(kMaxShownCharacters, 4 * englishCharacters));
  for (;;) {
    const std::vector<std::string> kept = PrintfConversions(shown);
    if (kept.size() <= conversions.size() && std::equal(kept.begin(), kept.end(), conversions.begin())) break;
    // Cuts before the last '%' so no partial conversion remains, and repeats until the kept
    // conversions are a prefix of the English ones.
    shown = shown.substr(0, shown.rfind('%')) + "\u2026";
  }
  return shown;
}

std::vector<std::string> PrintfConversions(const std::string& text) { return tolvo::PrintfConversions(text); }

std::vector<std::string> RequiredLanguageIds() { return {kLanguageIds, kLanguageIds + kLanguageIdsSize}; }

bool UseLanguagePack(const std::string& path) {
  auto pack = std::make_shared<CLanguagePack>();
  if (!pack->Load(path)) return false;
  // The lambda holds the shared pointer, so the pack lives as long as the translator.
  SetStringTranslator([pack](const char* english) { return pack->Translate(english); });
  return true;
}
