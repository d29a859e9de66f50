/*
 * Maps a path written in any letter case and with either slash to the real names on disk, one
 * component at a time. Resolve walks the components and looks each lower-cased name up in the
 * current folder's listing, which GetFolder takes from a cache keyed by folder path or reads with
 * ReadFolder on first use; ResolvePath only chooses the starting folder.
 */
#include "config/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <tuple>

#include "config/StringUtils.h"

CPathResolver thePathResolver;

std::string ToForwardSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

namespace {

// Nanosecond modification time, or -1 when stat fails; a folder that stays unreadable then
// compares equal to the -1 stored for it, so a miss there does not read it again.
int64_t ChangeTime(const std::string& folder) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return -1;
  return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

void CPathResolver::ReadFolder(const std::string& folder, Folder& into) {
  const std::string path = folder.empty() ? "/" : folder;
  // Cleared first, so a failed opendir leaves an empty listing in which every look-up misses.
  into.listing.clear();
  into.changed = ChangeTime(path);
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") into.listing.emplace(ToLowerAscii(name), name);
    }
    closedir(dir);
  }
}

CPathResolver::Folder& CPathResolver::GetFolder(const std::string& folder) {
  auto it = m_listings.find(folder);
  if (it != m_listings.end()) return it->second;
  Folder read;
  ReadFolder(folder, read);
  return m_listings.emplace(folder, std::move(read)).first->second;
}

std::string CPathResolver::Resolve(const std::string& base, std::string_view relative) {
  std::string current = base;
  while (current.size() > 1 && current.back() == '/') current.pop_back();
  std::string rel = ToForwardSlashes(relative);
  size_t pos = 0;
  while (pos <= rel.size()) {
    size_t slash = rel.find('/', pos);
    std::string_view part = std::string_view(rel).substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    // After the last part pos becomes size + 1, which ends the loop; empty parts, as in "a//b",
    // are skipped.
    pos = slash == std::string::npos ? rel.size() + 1 : slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      size_t cut = current.find_last_of('/');
      // ".." only edits the string and is not checked on disk: "/a/b" gives "/a", "/a" gives "/",
      // and a name without '/' gives ".".
      current = cut == std::string::npos || cut == 0 ? (cut == 0 ? "/" : ".") : current.substr(0, cut);
      continue;
    }
    Folder& folder = GetFolder(current);
    const std::string lower = ToLowerAscii(part);
    auto [first, last] = folder.listing.equal_range(lower);
    // Misses are common (the scan order tries several folders), so the listing is read again
    // only when the folder changed since it was read.
    if (first == last && folder.changed != ChangeTime(current.empty() ? "/" : current)) {
      ReadFolder(current, folder);
      std::tie(first, last) = folder.listing.equal_range(lower);
    }
    if (first == last) return {};
    std::string real = first->second;
    // Example: asking for "Part.dat" with both "part.dat" and "Part.dat" in the folder picks
    // "Part.dat".
    for (auto it = first; it != last; ++it)
      if (it->second == part) real = it->second;
    // The root is not doubled: "/" and "p" give "/p".
    current = (current == "/" ? "" : current) + "/" + real;
  }
  return current;
}

std::string CPathResolver::ResolvePath(const std::string& base, std::string_view path) {
  std::string p = ToForwardSlashes(path);
  if (!p.empty() && p[0] == '/') return Resolve("/", p);
  return Resolve(base, p);
}
