#pragma once
// Reading files named by a model, a setting or the user. Only a regular file is read: a FIFO would
// block the open or the read for good, a device might never end, a folder reads as an empty file.
// The open itself never waits and the type is checked on the opened file, so a name that turns
// into a FIFO between a look and the open cannot hang the program either.
#include <cstddef>
#include <cstdio>
#include <string>

// The file for reading ("r" or "rb"); null with errno set when it cannot be opened or is not a
// regular file (EISDIR for a folder, EINVAL for anything else).
FILE* OpenRegularFile(const std::string& path, const char* mode = "rb");
// The same as a descriptor, for a name relative to an open folder (AT_FDCWD: as given); -1 on failure.
int OpenRegularFileAt(int folder, const std::string& path);
// A log the program (or a program it starts) writes into as it goes, which the atomic writer cannot
// take: made when missing (0666 less the umask), emptied unless `append`. The open never waits,
// and anything but a regular file is refused (-1, errno EISDIR or EINVAL), as for reading: a FIFO
// would block the open or the writes for good.
int OpenRegularLog(const std::string& path, bool append);
// Whether the program can read the file: it is opened and closed again.
bool IsReadableFile(const std::string& path);
// The whole file; false with errno set when it cannot be read or holds more than `limit` bytes
// (EFBIG).
bool ReadRegularFile(const std::string& path, std::string& bytes, size_t limit = static_cast<size_t>(-1));
