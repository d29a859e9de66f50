/*
 * Turns colour definition lines into ColorEntry values and colour numbers into drawn pixels.
 * CColorTable starts on the shared theDefaultColors and takes a private 512-entry copy only when a
 * definition line is applied to it; codes from 512 up go to a separate map instead. After applying
 * a line the caller records it with NoteDefinitionRead, so WriteColourDefinitions later writes
 * only codes 64-511 that differ from theLDConfigColors and no longer match their last line read.
 */
#include "config/ColorTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "config/StringUtils.h"
#include "config/Tracer.h"
#include "platform/Numbers.h"
#include "platform/RegularFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

struct Word {
  size_t start, end;
};

// Words of a line with their places, so that a name can be taken as written (blanks included).
// A carriage return is white space like any other.
std::vector<Word> SplitWords(std::string_view text, size_t from) {
  // Words are half-open offset ranges, so the same ranges slice both the line and its uppercased
  // copy of equal length.
  std::vector<Word> words;
  size_t i = from;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    words.push_back({start, i});
  }
  return words;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB", exactly.
bool ParseHexRGB(std::string_view text, uint8_t& r, uint8_t& g, uint8_t& b) {
  if (text.size() != 7 || text[0] != '#') return false;
  uint8_t out[3];
  for (int k = 0; k < 3; ++k) {
    // "#FF8000" gives 15*16+15=255, 8*16+0=128 and 0; a shorter text or a missing '#' fails before
    // any digit is read.
    int hi = HexDigit(text[1 + 2 * k]), lo = HexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    out[k] = static_cast<uint8_t>(hi * 16 + lo);
  }
  r = out[0], g = out[1], b = out[2];
  return true;
}

bool ParseBounded(std::string_view text, uint32_t max, uint32_t& out) {
  // An empty word, the value of a keyword never given, fails here, as does one not starting with a
  // digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  return ParseUInt32(text, out) && out <= max;
}

// A number of the legacy COLOR line: 1-3 decimal digits up to 255, or "0x" and 1-2 hex digits.
bool ParseMetaByte(std::string_view text, uint8_t& out) {
  // One or two hex digits after "0x": "0x1F" gives 31 and "0x1FF" fails; decimal allows "255" but
  // not "256", so both forms fit a byte.
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::string_view digits = text.substr(2);
    if (digits.size() > 2) return false;
    int value = 0;
    for (char c : digits) {
      if (HexDigit(c) < 0) return false;
      value = value * 16 + HexDigit(c);
    }
    out = static_cast<uint8_t>(value);
    return true;
  }
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return false;
  out = static_cast<uint8_t>(value);
  return true;
}

// At most 40 characters; blanks that the cut leaves at the end go too, as a reader would drop them.
void SetEntryName(ColorEntry& entry, std::string_view name) {
  // The field is zero-filled before the copy; a name "Red  " is stored as "Red".
  name = name.substr(0, std::min<size_t>(name.size(), 40));
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  std::memset(entry.name, 0, sizeof(entry.name));
  if (!name.empty()) std::memcpy(entry.name, name.data(), name.size());
}

}  // namespace

const ColorEntry* FindExtraColor(const ExtraColors* extra, uint32_t n) {
  // Numbers below 512 belong to the table and those above kMaxExtraColor are direct or dither
  // colours, so neither is looked up.
  if (!extra || n < static_cast<uint32_t>(kColorCount) || n > kMaxExtraColor) return nullptr;
  auto it = extra->find(n);
  return it == extra->end() ? nullptr : &it->second;
}

uint32_t ResolveColorCode(uint32_t color, uint32_t parent, const ColorEntry* table, const ExtraColors* extra) {
  // 16 and no colour take the parent's number, a parent of no colour becoming 0: colour 16 under
  // parent 4 gives 4.
  if (color == kMainColor || color == kNoColor) return parent == kNoColor ? 0 : parent;
  if (color != kEdgeColor) return color;
  const ColorEntry* defined = nullptr;
  // 24 reads the parent's table entry (entry 0 for no colour) or its extra definition; direct and
  // dither parents have none.
  if (parent == kNoColor || parent < kColorCount) {
    defined = &table[parent == kNoColor ? 0 : parent];
  } else {
    defined = FindExtraColor(extra, parent);
  }
  if (defined) {
    const ColorEntry& e = *defined;
    if (e.edgeColor >= 0) return static_cast<uint32_t>(e.edgeColor);
    // An RGB edge becomes a direct number, opaque from alpha 128 up: edge #123456 gives 0x2123456
    // on an opaque entry and 0x3123456 at alpha 100.
    uint32_t kind = e.alpha >= 128 ? kDirectOpaque : kDirectTransparent;
    return kind + e.edgeRed * 0x10000u + e.edgeGreen * 0x100u + e.edgeBlue;
  }
  // Undefined dither and direct parents get black edges of their own kind; every other parent gets
  // 0.
  if (IsDitherColor(parent)) return kDitherFirst;
  if (IsDirectColor(parent)) return kDirectOpaque;
  return 0;
}

void GetEntryRGBA(const ColorEntry& e, ColorRGBA& main, ColorRGBA& second) {
  ColorRGBA solid{e.red, e.green, e.blue, 255};
  ColorRGBA none{0, 0, 0, 0};
  // Up to a third of opacity is invisible, up to two thirds every second pixel, above that solid.
  main = e.alpha <= 85 ? none : solid;
  second = e.alpha <= 170 ? none : solid;
}

void GetColorRGBA(const ColorEntry* table, uint32_t n, ColorRGBA& main, ColorRGBA& second) {
  if (n < kColorCount) {
    GetEntryRGBA(table[n], main, second);
  } else if (IsDitherColor(n)) {
    // Each nibble is widened by 17, 0xF to 255: 0x4000F00 alternates an opaque red pixel with an
    // opaque black one.
    auto scale = [](uint32_t v) { return static_cast<uint8_t>((v & 0xF) * 17); };
    main = {scale(n >> 8), scale(n >> 4), scale(n), static_cast<uint8_t>(n & 0x1000000 ? 0 : 255)};
    second = {scale(n >> 20), scale(n >> 16), scale(n >> 12), static_cast<uint8_t>(n & 0x2000000 ? 0 : 255)};
  } else if (IsDirectColor(n)) {
    // In 0x3RRGGBB the second pixel is undrawn, so 0x3FF0000 shows red on every other pixel.
    ColorRGBA rgb{static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n), 255};
    main = rgb;
    second = rgb;
    if (n >= kDirectTransparent) second.alpha = 0;
  } else {
    main = second = {127, 127, 127, 255};
  }
}

void InitColorTableUnused(ColorEntry* entries) {
  for (int i = 0; i < kColorCount; ++i) {
    ColorEntry& e = entries[i];
    SetEntryName(e, "unused");
    e.edgeColor = -1;
    e.red = e.green = e.blue = 127;
    e.alpha = 255;
    e.edgeRed = e.edgeGreen = e.edgeBlue = 0;
    e.reserved = 255;
  }
}

void ConvertDitherEntry(const BuiltinColorRow& row, ColorEntry& entry) {
  SetEntryName(entry, std::string_view(row.name, strnlen(row.name, sizeof(row.name))));
  entry.edgeColor = row.edgeColor;
  if (row.alpha2 >= 128) {
    entry.red = static_cast<uint8_t>((row.red1 + row.red2) / 2);
    entry.green = static_cast<uint8_t>((row.green1 + row.green2) / 2);
    entry.blue = static_cast<uint8_t>((row.blue1 + row.blue2) / 2);
    entry.alpha = 255;
  } else {
    entry.red = row.red1, entry.green = row.green1, entry.blue = row.blue1;
    entry.alpha = 128;
  }
}

void BuildColorTable(const BuiltinColorRow* rows, ColorEntry* entries, int count) {
  InitColorTableUnused(entries);
  for (int i = 0; i < count && i < kColorCount; ++i) ConvertDitherEntry(rows[i], entries[i]);
}

bool ParseColourDefinition(std::string_view line, uint32_t& code, ColorEntry& entry, uint32_t maxCode) {
  // Keywords are matched in an uppercased copy of equal length, so the name is taken from the
  // original line in its own case.
  std::string upper(line);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  size_t keyword = upper.find("!COLOUR");
  if (keyword == std::string::npos) return false;
  size_t from = keyword + 7;
  // "!COLOURS" is rejected: the keyword must end at a blank or at the line's end.
  if (from < upper.size() && !IsBlank(upper[from])) return false;
  std::vector<Word> words = SplitWords(line, from);
  auto upperWord = [&](size_t i) {
    return std::string_view(upper).substr(words[i].start, words[i].end - words[i].start);
  };
  auto wordAt = [&](size_t i) { return line.substr(words[i].start, words[i].end - words[i].start); };

  // The name runs up to the keyword CODE. Letters "code" inside a word are part of the name, and
  // so is a word "Code" that is the first one or is followed by the keyword.
  size_t codeWord = words.size();
  // Starting at the second word keeps a first word Code in the name; in "Code Code CODE 4" the
  // second word is passed over because CODE follows it, and the name becomes "Code Code".
  for (size_t i = 1; i < words.size() && codeWord == words.size(); ++i)
    if (upperWord(i) == "CODE" && (i + 1 == words.size() || upperWord(i + 1) != "CODE")) codeWord = i;
  if (codeWord == words.size()) {
    if (words.empty() || upperWord(0) != "CODE") return false;
    codeWord = 0;
  }
  std::string_view name;
  if (codeWord > 0) name = line.substr(words[0].start, words[codeWord - 1].end - words[0].start);

  // Keywords up to a MATERIAL clause, whose own VALUE and ALPHA describe the material's particles.
  std::string_view codeText, valueText, edgeText, alphaText;
  // ++i consumes each keyword's value, so a value spelled like a keyword is not read as one; a
  // repeated keyword's last value wins and a keyword as the last word is ignored.
  for (size_t i = codeWord; i + 1 < words.size(); ++i) {
    std::string_view key = upperWord(i);
    if (key == "MATERIAL") break;
    std::string_view* target = key == "CODE"    ? &codeText
                               : key == "VALUE" ? &valueText
                               : key == "EDGE"  ? &edgeText
                               : key == "ALPHA" ? &alphaText
                                                : nullptr;
    if (target) *target = wordAt(++i);
  }

  ColorEntry e{};
  uint32_t number = 0, alpha = 255;
  // CODE up to maxCode, VALUE and EDGE are required; EDGE is #RRGGBB (edgeColor -1) or 0-511, and
  // a missing ALPHA means 255.
  if (!ParseBounded(codeText, maxCode, number)) return false;
  if (!ParseHexRGB(valueText, e.red, e.green, e.blue)) return false;
  if (!edgeText.empty() && edgeText[0] == '#') {
    if (!ParseHexRGB(edgeText, e.edgeRed, e.edgeGreen, e.edgeBlue)) return false;
    e.edgeColor = -1;
  } else {
    uint32_t edge = 0;
    if (!ParseBounded(edgeText, kColorCount - 1, edge)) return false;
    e.edgeColor = static_cast<int32_t>(edge);
  }
  if (!alphaText.empty() && !ParseBounded(alphaText, 255, alpha)) return false;
  e.alpha = static_cast<uint8_t>(alpha);
  e.reserved = 255;
  SetEntryName(e, name);
  code = number;
  entry = e;
  return true;
}

int LoadLDConfigFile(const std::string& path, ColorEntry* entries) {
  if (path.empty()) return 0;
  FILE* f = OpenRegularFile(path, "rb");
  if (!f) return 0;
  char* buffer = nullptr;
  size_t capacity = 0;
  unsigned long lineNumber = 0;
  unsigned long defined = 0;
  ssize_t length;
  while ((length = getline(&buffer, &capacity, f)) >= 0) {
    ++lineNumber;
    std::string_view line(buffer, static_cast<size_t>(length));
    if (ContainsNoCase(line, "!COLOUR") != 0) continue;
    uint32_t code = 0;
    ColorEntry entry;
    if (ParseColourDefinition(line, code, entry)) {
      // The default maxCode keeps code within 0-511; a later line of the same code overwrites an
      // earlier one.
      entries[code] = entry;
      ++defined;
    } else {
      // Newer libraries define codes this program cannot hold; the rest of the file still counts.
      std::string text(line);
      TrimString(text);
      theTracer.Printf("Skipping colour definition at line %lu of '%s': %s\n", lineNumber, path.c_str(),
                       text.c_str());
    }
  }
  std::free(buffer);
  std::fclose(f);
  // A file without a single usable definition is no colour file (a damaged or foreign one): the
  // caller says so and keeps the colours it has.
  return defined > 0 ? 1 : 0;
}

CColorTable::CColorTable(const CColorTable& other) { *this = other; }

CColorTable& CColorTable::operator=(const CColorTable& other) {
  if (this == &other) return *this;
  // A shared source makes this table shared; a private one is copied into this table's own buffer,
  // reused if present, so private arrays are never shared between tables.
  if (other.IsShared()) {
    UseShared();
  } else {
    if (!m_private) m_private.reset(new ColorEntry[kColorCount]);
    std::copy(other.m_entries, other.m_entries + kColorCount, m_private.get());
    m_entries = m_private.get();
  }
  m_readDefinitions = other.m_readDefinitions;
  m_extra = other.m_extra;
  return *this;
}

int CColorTable::MakePrivate() {
  // Already private: nothing is copied. When shared, m_entries is theDefaultColors, so the copy
  // keeps the colours shown.
  if (m_private) return 1;
  m_private.reset(new (std::nothrow) ColorEntry[kColorCount]);
  if (!m_private) return 0;
  std::copy(theDefaultColors, theDefaultColors + kColorCount, m_private.get());
  m_entries = m_private.get();
  return 1;
}

void CColorTable::UseShared() {
  m_private.reset();
  m_entries = theDefaultColors;
}

int CColorTable::LoadLDConfigCopy() {
  // Going shared first leaves the table shared when allocation fails; any private copy is replaced
  // by the library colours.
  UseShared();
  m_private.reset(new (std::nothrow) ColorEntry[kColorCount]);
  if (!m_private) return 0;
  std::copy(theLDConfigColors, theLDConfigColors + kColorCount, m_private.get());
  m_entries = m_private.get();
  return 1;
}

int CColorTable::ParseColorMeta(std::string_view line, uint32_t* definedCode) {
  // Words used: "0", COLOR or COLOUR, code, a one-word name, edge, then red, green, blue and alpha
  // twice; further words are ignored.
  std::vector<std::string_view> t;
  for (const Word& w : SplitWords(line, 0)) t.push_back(line.substr(w.start, w.end - w.start));
  if (t.size() < 13) return 0;
  if (t[0] != "0" || !(EqualsNoCase(t[1], "COLOR") || EqualsNoCase(t[1], "COLOUR"))) return 0;
  uint8_t code = 0, edge = 0, c1[4], c2[4];
  if (!ParseMetaByte(t[2], code) || code < 64) return 0;
  for (int k = 0; k < 4; ++k)
    if (!ParseMetaByte(t[5 + k], c1[k]) || !ParseMetaByte(t[9 + k], c2[k])) return 0;
  if (!ParseMetaByte(t[4], edge)) return 0;
  // Every number is checked before MakePrivate, so a rejected line never makes the table private.
  if (!MakePrivate()) return 0;
  ColorEntry& e = m_entries[code];
  SetEntryName(e, t[3]);
  e.edgeColor = edge;
  // As in ConvertDitherEntry: 255 0 0 and 0 0 255 at alpha 255 give 127, 0, 127 opaque; the edge
  // RGB is left as it was.
  if (c2[3] >= 128) {
    e.red = static_cast<uint8_t>((c1[0] + c2[0]) / 2);
    e.green = static_cast<uint8_t>((c1[1] + c2[1]) / 2);
    e.blue = static_cast<uint8_t>((c1[2] + c2[2]) / 2);
    e.alpha = 255;
  } else {
    e.red = c1[0], e.green = c1[1], e.blue = c1[2];
    e.alpha = 128;
  }
  e.reserved = 255;
  if (definedCode) *definedCode = code;
  return 1;
}

int CColorTable::ParseLDConfigColour(std::string_view line, uint32_t* definedCode) {
  uint32_t code = 0;
  ColorEntry entry;
  if (!ParseColourDefinition(line, code, entry)) return 0;
  if (!MakePrivate()) return 0;
  m_entries[code] = entry;
  if (definedCode) *definedCode = code;
  return 1;
}

int CColorTable::DefineExtraColour(std::string_view line, uint32_t* definedCode) {
  uint32_t code = 0;
  ColorEntry entry;
  // Codes below 512 are refused here; they belong to ParseLDConfigColour. The map is the table's
  // own, so nothing becomes private.
  if (!ParseColourDefinition(line, code, entry, kMaxExtraColor) || code < static_cast<uint32_t>(kColorCount))
    return 0;
  m_extra[code] = entry;
  if (definedCode) *definedCode = code;
  return 1;
}

const ColorEntry* CColorTable::FindExtraColour(uint32_t code) const { return FindExtraColor(&m_extra, code); }

void CColorTable::NoteDefinitionRead(uint32_t code) {
  if (code >= static_cast<uint32_t>(kColorCount)) return;
  // What the last definition of the code made of it: a later definition governs the colour.
  for (ReadDefinition& r : m_readDefinitions)
    if (r.code == code) {
      r.entry = m_entries[code];
      return;
    }
  m_readDefinitions.push_back({code, m_entries[code]});
}

const CColorTable::ReadDefinition* CColorTable::FindRead(uint32_t code) const {
  for (const ReadDefinition& r : m_readDefinitions)
    if (r.code == code) return &r;
  return nullptr;
}

bool CColorTable::IsAsRead(uint32_t code) const {
  const ReadDefinition* r = FindRead(code);
  // Any changed byte, name or reserved field included, makes this false, and
  // WriteColourDefinitions then writes the code itself.
  return r && std::memcmp(&r->entry, &m_entries[code], sizeof r->entry) == 0;
}

namespace {

std::string EntryName(const ColorEntry& e) { return std::string(e.name, strnlen(e.name, sizeof(e.name))); }

std::string_view EntryNameView(const ColorEntry& e) { return std::string_view(e.name, strnlen(e.name, sizeof(e.name))); }

// Whether a definition line written for `own` would change `library`. Every undo snapshot asks
// this of every colour of every model: the numbers first, and the names without copying them.
bool DiffersFromLibrary(const ColorEntry& own, const ColorEntry& library) {
  // Most entries of most tables are the library's own, byte for byte: the cheap test first (every
  // snapshot of an undo writes the definitions of every model).
  if (std::memcmp(&own, &library, sizeof own) == 0) return false;
  // Past the byte test only visible differences count: edge RGB only for an RGB edge (edgeColor
  // below 0), the name ignoring case, the reserved byte not at all.
  if (own.red != library.red || own.green != library.green || own.blue != library.blue) return true;
  if (own.alpha != library.alpha || own.edgeColor != library.edgeColor) return true;
  if (own.edgeColor < 0 && (own.edgeRed != library.edgeRed || own.edgeGreen != library.edgeGreen ||
                            own.edgeBlue != library.edgeBlue))
    return true;
  return !EqualsNoCase(EntryNameView(own), EntryNameView(library));
}

}  // namespace

int CColorTable::WriteColourDefinitions(std::vector<std::string>& lines) const {
  // Codes 0-63 are never written. Both edge forms are ones ParseColourDefinition reads back: code
  // 70 named MyRed, red, edge 0, alpha 255 gives "0 !COLOUR MyRed CODE 70 VALUE #FF0000 EDGE 0
  // ALPHA 255".
  for (int code = 64; code < kColorCount; ++code) {
    const ColorEntry& e = m_entries[code];
    if (!DiffersFromLibrary(e, theLDConfigColors[code])) continue;
    if (IsAsRead(static_cast<uint32_t>(code))) continue;  // its lines as read say it, in their places
    std::string name = EntryName(e);
    unsigned long number = static_cast<unsigned long>(code);
    if (e.edgeColor < 0)
      lines.push_back(StrPrintf("0 !COLOUR %s CODE %lu VALUE #%02X%02X%02X EDGE #%02X%02X%02X ALPHA %lu\n",
                                name.c_str(), number, e.red, e.green, e.blue, e.edgeRed, e.edgeGreen,
                                e.edgeBlue, static_cast<unsigned long>(e.alpha)));
    else
      lines.push_back(StrPrintf(
          "0 !COLOUR %s CODE %lu VALUE #%02X%02X%02X EDGE %lu ALPHA %lu\n", name.c_str(), number, e.red,
          e.green, e.blue, static_cast<unsigned long>(e.edgeColor), static_cast<unsigned long>(e.alpha)));
  }
  return 1;
}
