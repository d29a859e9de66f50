#include "platform/ProfileText.h"

#include <set>
#include <utility>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// UTF-8 without overlong forms or surrogates, and no control characters but the tab.
bool IsCleanText(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
      ++i;
      continue;
    }
    size_t more = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : 0;
    if (more == 0 || i + more >= line.size()) return false;
    unsigned code = c & (0x3f >> more);
    for (size_t k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(line[i + k]);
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

// Reads a name up to one of the stop characters; a '\' takes the next character in. The position
// after the name is returned in `end`.
std::string ReadName(std::string_view line, size_t from, std::string_view stops, size_t& end) {
  std::string name;
  size_t i = from;
  for (; i < line.size() && stops.find(line[i]) == std::string_view::npos; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    name += line[i];
  }
  end = i;
  return name;
}

size_t SkipBlanks(std::string_view line, size_t i) {
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

enum class LineKind { Keep, Section, Entry, Drop };

// What the line is; `name` is the section's or the key's name.
LineKind Classify(std::string_view line, std::string& name) {
  if (!IsCleanText(line)) return LineKind::Drop;
  size_t i = SkipBlanks(line, 0);
  if (i == line.size() || line[i] == ';' || line[i] == '#') return LineKind::Keep;
  size_t end = 0;
  if (line[i] == '[') {
    name = ReadName(line, i + 1, "]", end);
    if (name.empty() || end == line.size()) return LineKind::Drop;
    end = SkipBlanks(line, end + 1);
    return end == line.size() || line[end] == ';' || line[end] == '#' ? LineKind::Section : LineKind::Drop;
  }
  name = ReadName(line, i, "= \t", end);
  if (name.empty()) return LineKind::Drop;
  end = SkipBlanks(line, end);
  return end < line.size() && line[end] == '=' ? LineKind::Entry : LineKind::Drop;
}

}  // namespace

ProfileTextCheck CheckProfileText(std::string_view bytes) {
  ProfileTextCheck result;
  std::string section;
  std::set<std::pair<std::string, std::string>> keys;
  unsigned number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t next = bytes.find('\n', at);
    std::string_view line = bytes.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    at = next == std::string_view::npos ? bytes.size() : next + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string name;
    LineKind kind = Classify(line, name);
    if (kind == LineKind::Section) section = name;
    if (kind == LineKind::Entry && !keys.emplace(section, name).second) kind = LineKind::Drop;
    if (kind == LineKind::Drop) {
      result.droppedLines.push_back(number);
      continue;
    }
    result.text.append(line);
    result.text += '\n';
  }
  return result;
}
