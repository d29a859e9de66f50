#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

int OpenRegularFileAt(int folder, const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  // O_NONBLOCK: opening a FIFO for reading waits for a writer otherwise.
  const int fd = ::openat(folder, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, 0);  // reads of a regular file wait as usual
  return fd;
}

FILE* OpenRegularFile(const std::string& path, const char* mode) {
  const int fd = OpenRegularFileAt(AT_FDCWD, path);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, mode ? mode : "rb");
  if (!stream) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

bool IsReadableFile(const std::string& path) {
  const int fd = OpenRegularFileAt(AT_FDCWD, path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, size_t limit) {
  bytes.clear();
  FILE* f = OpenRegularFile(path, "rb");
  if (!f) return false;
  std::vector<char> buffer(65536);
  size_t n;
  bool ok = true;
  while (ok && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
    ok = n <= limit - bytes.size();
    if (ok) bytes.append(buffer.data(), n);
  }
  ok = ok && !std::ferror(f);
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}
