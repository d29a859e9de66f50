#pragma once
// Writes the pictures of a series on a thread of its own, so that encoding and writing one
// picture overlaps the rendering of the next. Write copies the picture (the renderer draws the
// next one into the same bitmap), waits for the picture before it and hands the copy over; one
// picture is in flight at a time. Pictures are written in the order they are handed over, as
// SavePictureFile writes them. When no thread can start, Write writes the picture itself.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "document/PictureSeries.h"
#include "render/Dib.h"

class CBackgroundPictureWriter : public IPictureWriter {
 public:
  CBackgroundPictureWriter();
  // Waits for the picture in flight.
  ~CBackgroundPictureWriter() override;
  CBackgroundPictureWriter(const CBackgroundPictureWriter&) = delete;
  CBackgroundPictureWriter& operator=(const CBackgroundPictureWriter&) = delete;

  // False when an earlier picture could not be written (Finish names it), or at once for an empty
  // picture or a copy that cannot be made; nothing more is written after a failure.
  bool Write(const std::string& path, const CDib& picture, const std::string& formatWord) override;
  bool Finish(std::string& failedPath) override;
  std::string FailureReason() const override;

 private:
  void WaitIdle(std::unique_lock<std::mutex>& lock);
  void Loop();

  mutable std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  bool m_busy = false;  // a picture is handed over and not yet written
  bool m_stop = false;
  std::string m_path, m_word, m_failedPath, m_failedWhy;
  CDib m_picture;
  std::thread m_thread;  // last: starts once the rest is made; empty when it could not
};
