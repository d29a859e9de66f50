/*
 * Opens a named file only when it is a regular file, checking the type on the opened descriptor,
 * and reads it whole up to a byte limit. Failures return with errno set for the caller.
 */
#include "imagelib/RegularInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tolvo {

FILE* OpenRegularInput(const char* path) {
  if (!path || !*path) {
    errno = ENOENT;
    return nullptr;
  }
  // O_NONBLOCK: opening a FIFO for reading waits for a writer otherwise.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, 0);  // reads of a regular file wait as usual
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

bool ReadRegularInput(const std::string& path, std::string& bytes, size_t limit) {
  bytes.clear();
  FILE* f = OpenRegularInput(path.c_str());
  if (!f) return false;
  char buffer[16384];
  size_t n;
  int error = 0;
  while (!error && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // bytes never exceeds limit, so the subtraction cannot wrap; a file one byte over the limit
    // fails with EFBIG and yields no bytes.
    if (n > limit - bytes.size())
      error = EFBIG;
    else
      bytes.append(buffer, n);
  }
  // A stream error that left errno at 0 becomes EIO.
  if (!error && std::ferror(f)) error = errno ? errno : EIO;
  std::fclose(f);
  if (!error) return true;
  bytes.clear();
  errno = error;
  return false;
}

}  // namespace tolvo
