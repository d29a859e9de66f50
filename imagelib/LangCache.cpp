/*
 * Reads and writes the language cache file. Load splits the file into lines outside the group,
 * kept as they are, and key=value pairs inside it, held in a sorted map. Read and Write turn a
 * pack's entry into its verdict line and optional log line and back, through Get, Set and Find,
 * which treats values over a size limit as absent. Save rebuilds the text as the kept lines, then
 * the group header, then every pair in key order, and replaces the file through COutputFile. Save
 * refuses to write while Load has recorded an error.
 */
#include "imagelib/LangCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imagelib/OutputFile.h"
#include "imagelib/RegularInput.h"

namespace tolvo {
namespace {

constexpr const char* kGroup = "[Dornveld/Tolvo/LangDlls]";
constexpr size_t kMaxValue = 1024;
// A pack that lacks many of the program's texts logs a long list: up to this much is kept (which
// leaves room for a hundred such packs in the file), a longer one is logged by checking again.
constexpr size_t kMaxSaid = 8192;
constexpr size_t kMaxFile = 1u << 20;
constexpr const char* kNoVersion = "-";
constexpr const char* kSaidSuffix = "/log";

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Splits off the next blank-separated word; false when there is none.
bool NextWord(const std::string& text, size_t& at, std::string& word) {
  while (at < text.size() && Blank(text[at])) ++at;
  // On a text of blanks only, at ends at the text's end and the empty word makes the result false.
  size_t start = at;
  while (at < text.size() && !Blank(text[at])) ++at;
  word = text.substr(start, at - start);
  return !word.empty();
}

bool ParseSize(const std::string& word, unsigned long& size) {
  char* end = nullptr;
  errno = 0;
  size = std::strtoul(word.c_str(), &end, 10);
  // strtoul accepts a leading minus and negates the value, so the first character is checked; a
  // trailing non-digit such as "12x" leaves *end set and fails. word comes from NextWord, so it is
  // never empty.
  return word[0] != '-' && end && !*end && errno == 0;
}

// The logged text holds line ends; the file holds one line per value.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Backslashes are doubled first so that Unescape can tell an escaped line end from a literal
    // backslash followed by 'n'.
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A lone backslash at the end is kept as it is, and any other escaped character stands for
    // itself.
    if (c == '\\' && i + 1 < text.size()) {
      c = text[++i];
      c = c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    out += c;
  }
  return out;
}

bool MakeFolders(const std::string& dir) {
  // Creates each prefix that ends before a slash, then the whole path. Starting at 1 skips the
  // empty prefix before a leading '/'. For "/a/b" it makes "/a", then "/a/b". Folders that already
  // exist are accepted.
  for (size_t at = 1; at <= dir.size(); ++at) {
    if (at < dir.size() && dir[at] != '/') continue;
    std::string part = dir.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::string CLangCache::DefaultPath() {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    base = std::string(home) + "/.config";
  }
  if (base.back() != '/') base += '/';
  return base + "Plandor/Tolvo.conf";
}

bool CLangCache::Load() {
  m_otherLines.clear();
  m_values.clear();
  m_loadError.clear();
  std::string text;
  if (!ReadRegularInput(m_path, text, kMaxFile)) {
    const int error = errno;
    // A missing file or folder is an empty cache. m_loadError stays empty, so Save may create the
    // file.
    if (error == ENOENT || error == ENOTDIR) return true;
    m_loadError = error == EINVAL ? "not a regular file" : std::strerror(error);
    return false;
  }
  bool inGroup = false;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the exact header enters the group and any other header leaves it. The group's own
    // header is not kept; Save writes it again.
    if (!line.empty() && line[0] == '[') inGroup = line == kGroup;
    if (!inGroup) {
      m_otherLines.push_back(line);
      continue;
    }
    size_t eq = line.find('=');
    // Lines in the group without '=' or with an empty key are dropped; a repeated key keeps its
    // last value.
    if (eq == std::string::npos || eq == 0) continue;
    m_values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return true;
}

std::optional<std::string> CLangCache::Find(const std::string& key, size_t limit) const {
  auto it = m_values.find(key);
  if (it == m_values.end() || it->second.size() > limit) return std::nullopt;
  return it->second;
}

std::string CLangCache::Get(const std::string& key) const { return Find(key, kMaxValue).value_or(std::string()); }

void CLangCache::Set(const std::string& key, const std::string& value) { m_values[key] = value; }

// The verdict line is "flag size timestamp version"; the version is the rest of the line, so that a
// version with blanks survives.
CLangCache::Lookup CLangCache::Read(const std::string& title, Entry& entry) const {
  entry = Entry();
  const std::string value = Get(title);
  if (value.empty()) return Lookup::None;
  size_t at = 0;
  std::string flag, size;
  if (!NextWord(value, at, flag) || !NextWord(value, at, size) || !NextWord(value, at, entry.timeStamp) ||
      !ParseSize(size, entry.size))
    return Lookup::Invalid;
  while (at < value.size() && Blank(value[at])) ++at;
  entry.version = value.substr(at);
  if (entry.version == kNoVersion) entry.version.clear();
  // Clearing bit 0x20 makes 'y' count as 'Y'.
  entry.usable = (flag[0] & ~0x20) == 'Y';

  const std::optional<std::string> said = Find(title + kSaidSuffix, kMaxSaid);
  at = 0;
  unsigned long saidSize = 0;
  std::string saidStamp;
  if (said && NextWord(*said, at, size) && ParseSize(size, saidSize) && NextWord(*said, at, saidStamp) &&
      saidSize == entry.size && saidStamp == entry.timeStamp)
    entry.said = Unescape(said->substr(std::min(at + 1, said->size())));
  return Lookup::Found;
}

void CLangCache::Write(const std::string& title, const Entry& entry) {
  Set(title, std::string(entry.usable ? "Y " : "N ") + std::to_string(entry.size) + " " + entry.timeStamp + " " +
                 (entry.version.empty() ? kNoVersion : entry.version));
  if (!entry.said) return;
  std::string said = std::to_string(entry.size) + " " + entry.timeStamp + " " + Escape(*entry.said);
  // The limit is the one Read uses, so a stored log line can always be read back. An older log
  // line is erased so that it is not paired with the new verdict.
  if (said.size() <= kMaxSaid)
    Set(title + kSaidSuffix, said);
  else
    m_values.erase(title + kSaidSuffix);
}

bool CLangCache::Save(std::string& why) const {
  why.clear();
  if (m_path.empty() || !m_loadError.empty()) return false;
  size_t slash = m_path.rfind('/');
  if (slash != std::string::npos && !MakeFolders(m_path.substr(0, slash))) {
    why = std::strerror(errno);
    return false;
  }
  std::string text;
  for (const std::string& l : m_otherLines) text += l + "\n";
  text += std::string(kGroup) + "\n";
  for (const auto& [key, value] : m_values) text += key + "=" + value + "\n";

  // A new file is the user's alone, as the program's settings are.
  const mode_t mask = ::umask(0077);
  COutputFile file;
  FILE* out = file.Open(m_path.c_str());
  ::umask(mask);
  // A short write and a failed Commit both count as failure; an errno of 0 is reported as EIO.
  const bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && file.Commit();
  if (!ok)
    why = file.Reason() == COutputFile::Failure::NotRegular ? "not a regular file"
          : file.Reason() == COutputFile::Failure::ReadOnly ? "read-only"
                                                            : std::strerror(file.Errno() ? file.Errno() : EIO);
  return ok;
}

}  // namespace tolvo
