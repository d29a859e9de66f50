#pragma once
// Files the library reads by name (pictures, its language cache): only a regular file is read. A
// FIFO would block the open or the read for good and a device might never end; the open never
// waits and the type is checked on the opened file. The library links nothing of the program, so
// this is its own copy of the program's rule (platform/RegularFile.h).
#include <cstddef>
#include <cstdio>
#include <string>

namespace tolvo {

// The file for reading in binary; null with errno set when it cannot be opened or is not a regular
// file (EISDIR for a folder, EINVAL for anything else).
FILE* OpenRegularInput(const char* path);
// The whole file; false with errno set when it cannot be read or holds more than `limit` bytes
// (EFBIG).
bool ReadRegularInput(const std::string& path, std::string& bytes, size_t limit);

}  // namespace tolvo
