#pragma once
// Reading strings.txt for the build tools: lines "id<TAB>Name<TAB>text", the text with C escapes,
// '#' starting a comment line. Ids and names must be unique.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

struct StringsRow {
  unsigned long id;
  std::string name;
  std::string text;  // as written, C escapes kept
  int line;          // line number in the file
};

inline bool IsStringsName(const std::string& s) {
  if (s.empty() || !std::isupper(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The rows sorted by id; false with a message in error when the file is unreadable or malformed.
inline bool ReadStringsFile(const char* path, std::vector<StringsRow>& rows, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = std::string("cannot read ") + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const size_t tab2 = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    if (tab == std::string::npos || tab == 0 || tab2 == std::string::npos ||
        line.find_first_not_of("0123456789") != tab || !IsStringsName(line.substr(tab + 1, tab2 - tab - 1))) {
      error = std::string(path) + ":" + std::to_string(number) + ": expected 'id<TAB>Name<TAB>text'";
      return false;
    }
    rows.push_back({std::stoul(line.substr(0, tab)), line.substr(tab + 1, tab2 - tab - 1),
                    line.substr(tab2 + 1), number});
  }
  std::sort(rows.begin(), rows.end(), [](const StringsRow& a, const StringsRow& b) { return a.id < b.id; });
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].id == rows[i - 1].id) {
      error = std::string(path) + ": id " + std::to_string(rows[i].id) + " appears twice";
      return false;
    }
    if (!names.insert(rows[i].name).second) {
      error = std::string(path) + ": name " + rows[i].name + " appears twice";
      return false;
    }
  }
  return true;
}

// Writes the file only when its content changed, so that nothing that uses it rebuilds.
inline bool WriteIfChanged(const char* path, const std::string& text) {
  std::string old;
  {
    std::ifstream prev(path);
    if (prev) old.assign(std::istreambuf_iterator<char>(prev), {});
  }
  if (old == text) return true;
  std::ofstream o(path);
  o << text;
  return static_cast<bool>(o.flush());
}
