/*
 * Keeps one log file, opened only as a regular file. Create truncates it and remembers its path;
 * Suspend closes it but keeps the path; Resume reopens that path for appending. Printf writes
 * nothing while no file is open.
 */
#include "document/ExportLog.h"

#include <unistd.h>

#include <cstdarg>

#include "platform/RegularFile.h"

namespace {
// Only a regular file: a FIFO named as the log would hold the session up for good.
FILE* OpenLog(const std::string& path, bool append) {
  const int fd = OpenRegularLog(path, append);
  if (fd < 0) return nullptr;
  // The descriptor is handed to the stream only on success. When fdopen fails it is closed here,
  // so a failed open leaves nothing open.
  FILE* file = ::fdopen(fd, append ? "a" : "w");
  if (!file) ::close(fd);
  return file;
}
}  // namespace

bool CExportLog::Create(const std::string& path) {
  Close();
  m_path.clear();
  m_file = OpenLog(path, false);
  if (m_file) m_path = path;
  return m_file != nullptr;
}

void CExportLog::Printf(const char* format, ...) {
  if (!m_file) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(m_file, format, args);
  va_end(args);
}

void CExportLog::Suspend() {
  if (!m_file) return;
  std::fclose(m_file);
  m_file = nullptr;
}

void CExportLog::Resume() {
  // A failed reopen forgets the path, so every later Resume and Printf does nothing.
  if (m_file || m_path.empty()) return;
  m_file = OpenLog(m_path, true);
  if (!m_file) m_path.clear();
}

void CExportLog::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}
