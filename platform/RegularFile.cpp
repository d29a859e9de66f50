/*
 * Opens paths for reading or logging only when they name regular files, checking the type with
 * fstat on the descriptor already open rather than on the name. OpenRegularFileAt is the base that
 * OpenRegularFile, IsReadableFile and ReadRegularFile build on, and OpenRegularLog opens for
 * writing the same way. Each failure closes what it opened and leaves errno set for the caller.
 */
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
    // st starts zeroed, so when fstat itself failed the mode matches neither test and the error is
    // EINVAL.
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, 0);  // reads of a regular file wait as usual
  return fd;
}

int OpenRegularLog(const std::string& path, bool append) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0),
                        0666);
  if (fd < 0) {
    if (errno == ENXIO) errno = EINVAL;  // a FIFO without a reader
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (!append && ::ftruncate(fd, 0) != 0)) {
    // For a regular file this keeps the errno that ftruncate left.
    const int error = !S_ISREG(st.st_mode) ? (S_ISDIR(st.st_mode) ? EISDIR : EINVAL) : errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, append ? O_APPEND : 0);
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
  int error = 0;
  while (!error && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
    // Written as n > limit - size so the sum cannot overflow; bytes never exceeds limit, so the
    // subtraction never wraps. With limit 100 and 80 bytes read, a chunk of 30 gives EFBIG.
    if (n > limit - bytes.size())
      error = EFBIG;
    else
      bytes.append(buffer.data(), n);
  }
  // EIO stands in when the failed read left errno at zero.
  if (!error && std::ferror(f)) error = errno ? errno : EIO;
  std::fclose(f);
  if (!error) return true;
  // A caller never sees partial contents.
  bytes.clear();
  errno = error;
  return false;
}
