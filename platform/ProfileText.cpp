#include "platform/ProfileText.h"

#include <wx/string.h>

#include <map>
#include <set>
#include <vector>

#include "platform/CleanText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(std::string_view line, size_t i) {
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

// A name as the reader takes it in: each '\' takes the next character in as it is; a '\' at the
// end is dropped.
std::string Unescape(std::string_view raw) {
  std::string name;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && ++i == raw.size()) break;
    name += raw[i];
  }
  return name;
}

// Group and key names compare without regard to letter case, by the reader's own rule (which
// follows the locale), so that a group the reader would see twice is joined here.
std::string Folded(const std::string& name) { return wxString::FromUTF8(name).Lower().utf8_string(); }

// The group a header names, as the reader resolves it: parts between '/', where "" and "." count
// for nothing and ".." goes up. Empty for the top level.
std::string GroupKey(const std::string& name) {
  std::vector<std::string> parts;
  for (size_t at = 0; at <= name.size();) {
    size_t slash = name.find('/', at);
    if (slash == std::string::npos) slash = name.size();
    std::string part = name.substr(at, slash - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(Folded(part));
    }
    at = slash + 1;
  }
  std::string key;
  for (const std::string& part : parts) key += "/" + part;
  return key;
}

enum class LineKind { Keep, Header, BadHeader, Entry, Drop };

struct ParsedLine {
  LineKind kind = LineKind::Drop;
  std::string name;      // the group key of a header, the folded key of an entry
  size_t headerEnd = 0;  // a header's length up to and including its ']'
  bool textAfter = false;
};

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  if (!IsCleanText(line, true)) return parsed;
  const size_t start = SkipBlanks(line, 0);
  if (start == line.size() || line[start] == ';' || line[start] == '#') {
    parsed.kind = LineKind::Keep;
    return parsed;
  }
  size_t end = start + 1;
  if (line[start] == '[') {
    parsed.kind = LineKind::BadHeader;
    while (end < line.size() && line[end] != ']') end += line[end] == '\\' ? 2 : 1;
    if (end >= line.size()) return parsed;
    parsed.name = GroupKey(Unescape(line.substr(start + 1, end - start - 1)));
    if (parsed.name.empty()) return parsed;
    parsed.kind = LineKind::Header;
    parsed.headerEnd = end + 1;
    const size_t rest = SkipBlanks(line, end + 1);
    parsed.textAfter = rest < line.size() && line[rest] != ';' && line[rest] != '#';
    return parsed;
  }
  end = start;
  while (end < line.size() && line[end] != '=') end += line[end] == '\\' ? 2 : 1;
  if (end >= line.size()) return parsed;
  // Blanks before the '=' are not part of the key, also when a '\' stands before the last.
  size_t keyEnd = end;
  while (keyEnd > start && IsBlank(line[keyEnd - 1])) --keyEnd;
  const std::string key = Unescape(line.substr(start, keyEnd - start));
  if (key.empty() || key.find('/') != std::string::npos || key[0] == '!') return parsed;
  parsed.kind = LineKind::Entry;
  parsed.name = Folded(key);
  return parsed;
}

// The lines of one group, from every place the group is given.
struct Group {
  std::string header;  // empty for the top level
  std::string lines;
  std::set<std::string> keys;
};

}  // namespace

ProfileTextCheck CheckProfileText(std::string_view bytes) {
  ProfileTextCheck result;
  std::vector<Group> groups(1);  // the top level, before any header
  std::map<std::string, size_t> byKey;
  // The group the lines go to; none after a header that names no group, whose lines go with it.
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t current = 0;
  unsigned number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t next = bytes.find('\n', at);
    std::string_view line = bytes.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    at = next == std::string_view::npos ? bytes.size() : next + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const ParsedLine parsed = Parse(line);
    bool keep = false;
    switch (parsed.kind) {
      case LineKind::Keep:
        keep = current != kNone || SkipBlanks(line, 0) == line.size();
        if (current != kNone) groups[current].lines.append(line).append("\n");
        break;
      case LineKind::Header:
        keep = true;
        if (auto it = byKey.find(parsed.name); it != byKey.end()) {
          current = it->second;
          result.joinedLines.push_back(number);
          break;
        }
        current = groups.size();
        byKey.emplace(parsed.name, current);
        groups.push_back({std::string(parsed.textAfter ? line.substr(0, parsed.headerEnd) : line) + "\n", {}, {}});
        if (parsed.textAfter) result.cutLines.push_back(number);
        break;
      case LineKind::BadHeader:
        current = kNone;
        break;
      case LineKind::Entry:
        keep = current != kNone && groups[current].keys.insert(parsed.name).second;
        if (keep) groups[current].lines.append(line).append("\n");
        break;
      case LineKind::Drop:
        break;
    }
    if (!keep) result.droppedLines.push_back(number);
  }
  for (const Group& group : groups) result.text += group.header + group.lines;
  return result;
}
