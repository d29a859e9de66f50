#include "app/BackgroundPictureWriter.h"

#include "app/PictureFile.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"
#include "render/ThreadStart.h"

CBackgroundPictureWriter::CBackgroundPictureWriter() { TryStartThread(m_thread, [this] { Loop(); }); }

CBackgroundPictureWriter::~CBackgroundPictureWriter() {
  if (!m_thread.joinable()) return;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    WaitIdle(lock);
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void CBackgroundPictureWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
  m_idle.wait(lock, [this] { return !m_busy; });
}

bool CBackgroundPictureWriter::Write(const std::string& path, const CDib& picture, const std::string& formatWord) {
  if (!m_thread.joinable()) {
    // Without a thread of its own the picture is written here, as the series would write it.
    if (!m_failedPath.empty() || !picture.HasBlock()) return false;
    if (SavePictureFile(path, picture, formatWord) != 1) m_failedPath = path;
    return true;
  }
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    WaitIdle(lock);
    if (!m_failedPath.empty() || !picture.HasBlock()) return false;
    // The copy reuses the block of the last picture: the same size throughout a series.
    if (!m_picture.CopyFrom(picture)) {
      m_failedPath = path;
      m_failedWhy = LoadResString(kStringOutOfMemory);
      return false;
    }
    m_path = path;
    m_word = formatWord;
    m_busy = true;
  }
  m_wake.notify_one();
  return true;
}

bool CBackgroundPictureWriter::Finish(std::string& failedPath) {
  std::unique_lock<std::mutex> lock(m_mutex);
  WaitIdle(lock);
  if (m_failedPath.empty()) return true;
  failedPath = m_failedPath;
  return false;
}

std::string CBackgroundPictureWriter::FailureReason() const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_failedWhy;
}

void CBackgroundPictureWriter::Loop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_busy || m_stop; });
    if (!m_busy) return;  // stopping, nothing in flight
    // The picture and its names are not touched by Write while busy.
    lock.unlock();
    std::string why;
    const bool written = SavePictureFile(m_path, m_picture, m_word, &why) == 1;
    lock.lock();
    if (!written) {
      m_failedPath = m_path;
      m_failedWhy = why;
    }
    m_busy = false;
    m_idle.notify_all();
  }
}
