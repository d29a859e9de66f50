#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

// The file a save of path writes: its chain of symbolic links followed (a relative link counts
// from the link's folder), made absolute. Empty with errno set for a loop or an unreadable link.
std::string ResolveTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      if (std::string real = RealPath(path); !real.empty()) return real;
      // Not there yet (a new file, or a link to one): its folder made absolute.
      std::string folder = RealPath(FolderOf(path));
      if (folder.empty()) return path;
      return (folder == "/" ? folder : folder + "/") + path.substr(path.rfind('/') + 1);
    }
    std::string link(PATH_MAX, '\0');
    ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return {};
    link.resize(static_cast<size_t>(n));
    path = (link.empty() || link[0] == '/') ? link : FolderOf(path) + "/" + link;
  }
  errno = ELOOP;
  return {};
}

// The longest name the folder takes.
size_t NameMax(const std::string& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<size_t>(max) : NAME_MAX;
}

// The temporary name of a save of `name`: the name, cut where needed so that the whole fits the
// folder's limit (never inside a UTF-8 character), then ".<pid>-<attempt>~".
std::string TempName(const std::string& name, size_t nameMax, long pid, int attempt) {
  const std::string suffix = "." + std::to_string(pid) + "-" + std::to_string(attempt) + "~";
  size_t keep = nameMax > suffix.size() ? std::min(name.size(), nameMax - suffix.size()) : 0;
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + suffix;
}

bool IsNumber(const std::string& text, size_t maxDigits) {
  return !text.empty() && text.size() <= maxDigits &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

// The process that made `entry`, when entry is a temporary name of a save of `name`; 0 otherwise.
long TempOwner(const std::string& entry, const std::string& name, size_t nameMax) {
  if (entry.empty() || entry.back() != '~') return 0;
  const size_t dash = entry.rfind('-');
  if (dash == std::string::npos || dash == 0) return 0;
  const size_t dot = entry.rfind('.', dash - 1);
  if (dot == std::string::npos) return 0;
  const std::string pid = entry.substr(dot + 1, dash - dot - 1);
  const std::string attempt = entry.substr(dash + 1, entry.size() - dash - 2);
  if (!IsNumber(pid, 9) || !IsNumber(attempt, 2)) return 0;
  const long owner = std::stol(pid);
  // Only a name this scheme makes for this target, digit for digit.
  return owner > 0 && TempName(name, nameMax, owner, std::stoi(attempt)) == entry ? owner : 0;
}

// Removes the temporary files of earlier saves of `name` whose process is gone (killed before it
// could clean up). A live process's file is its save in progress and stays.
void RemoveLeftoversIn(const std::string& folder, const std::string& name, size_t nameMax) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const long pid = TempOwner(e->d_name, name, nameMax);
    if (pid == 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

FILE* CAtomicFile::Fail(Failure why, int error) {
  m_failure = why;
  m_errno = error;
  return nullptr;
}

FILE* CAtomicFile::Open(const std::string& target) {
  Discard();
  m_failure = Failure::None;
  m_errno = 0;
  m_given = target;
  if (target.empty()) return Fail(Failure::CannotCreate, ENOENT);
  m_target = ResolveTarget(target);
  if (m_target.empty()) return Fail(Failure::CannotCreate, errno);
  struct stat st;
  bool exists = ::stat(m_target.c_str(), &st) == 0;
  // Never opened: a FIFO would wait for a reader for good.
  if (exists && !S_ISREG(st.st_mode)) return Fail(Failure::NotRegular, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  // The write bits decide, also for root, for whom access() grants everything.
  if (exists && ((st.st_mode & 0222) == 0 || ::access(m_target.c_str(), W_OK) != 0))
    return Fail(Failure::ReadOnly, EACCES);
  const std::string folder = FolderOf(m_target);
  const std::string name = m_target.substr(m_target.rfind('/') + 1);
  const size_t nameMax = NameMax(folder);
  RemoveLeftoversIn(folder, name, nameMax);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    m_temp = (folder == "/" ? folder : folder + "/") + TempName(name, nameMax, ::getpid(), attempt);
    // 0666: the umask decides a new file's mode.
    fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int error = errno;
    m_temp.clear();
    return Fail(Failure::CannotCreate, error);
  }
  if (exists) {
    // The owner first: changing it clears the set-id bits that the mode then restores.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Not ours to give away: the new file stays ours.
    }
    ::fchmod(fd, st.st_mode & 07777);
  }
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    int error = errno;
    ::close(fd);
    Discard();
    return Fail(Failure::CannotCreate, error);
  }
  return m_stream;
}

void CAtomicFile::RemoveLeftovers(const std::string& target) {
  const std::string resolved = target.empty() ? std::string() : ResolveTarget(target);
  if (resolved.empty()) return;
  const std::string folder = FolderOf(resolved);
  RemoveLeftoversIn(folder, resolved.substr(resolved.rfind('/') + 1), NameMax(folder));
}

bool CAtomicFile::Commit() {
  if (!m_stream) return false;
  bool ok = !std::ferror(m_stream) && std::fflush(m_stream) == 0;
  if (ok && !m_temp.empty()) ok = ::fsync(::fileno(m_stream)) == 0;
  int error = ok ? 0 : errno;
  if (std::fclose(m_stream) != 0 && ok) {
    ok = false;
    error = errno;
  }
  m_stream = nullptr;
  if (ok && !m_temp.empty() && std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (ok) {
    m_temp.clear();
    return true;
  }
  Discard();
  Fail(Failure::WriteFailed, error ? error : EIO);
  return false;
}

void CAtomicFile::Discard() {
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

std::string CAtomicFile::FailureText() const {
  if (m_failure == Failure::None) return {};
  // A link names the file it leads to as well: that is the one that is not regular.
  std::string name = m_given;
  if (!m_target.empty() && m_target != m_given) name += " (" + m_target + ")";
  if (m_failure == Failure::NotRegular) return FillTextArgs(LoadResString(kStringNotRegularFile), {name});
  return name + ": " + std::strerror(m_errno ? m_errno : EIO);
}
