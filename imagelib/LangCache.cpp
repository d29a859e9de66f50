#include "imagelib/LangCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
constexpr size_t kMaxFile = 1u << 20;

bool MakeFolders(const std::string& dir) {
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
    if (!line.empty() && line[0] == '[') inGroup = line == kGroup;
    if (!inGroup) {
      m_otherLines.push_back(line);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    m_values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return true;
}

std::string CLangCache::Get(const std::string& title) const {
  auto it = m_values.find(title);
  if (it == m_values.end() || it->second.size() > kMaxValue) return {};
  return it->second;
}

void CLangCache::Set(const std::string& title, const std::string& value) { m_values[title] = value; }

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
  const bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && file.Commit();
  if (!ok)
    why = file.Reason() == COutputFile::Failure::NotRegular ? "not a regular file"
          : file.Reason() == COutputFile::Failure::ReadOnly ? "read-only"
                                                            : std::strerror(file.Errno() ? file.Errno() : EIO);
  return ok;
}

}  // namespace tolvo
