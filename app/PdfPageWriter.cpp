#include "app/PdfPageWriter.h"

#include "render/ThreadStart.h"

CPdfPageWriter::CPdfPageWriter(cairo_t* context) : m_context(context) {
  TryStartThread(m_thread, [this] { Loop(); });
}

CPdfPageWriter::~CPdfPageWriter() {
  if (!m_thread.joinable()) return;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy; });
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void CPdfPageWriter::Show(std::function<void()> release) {
  if (!m_thread.joinable()) {
    // Without a thread of its own the page goes out here, before the next is drawn.
    ShowPage(release);
    return;
  }
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy; });
    m_release = std::move(release);
    m_busy = true;
  }
  m_wake.notify_one();
}

void CPdfPageWriter::Wait() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_busy; });
}

void CPdfPageWriter::ShowPage(const std::function<void()>& release) {
  cairo_show_page(m_context);
  if (release) release();
}

void CPdfPageWriter::Loop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_busy || m_stop; });
    if (!m_busy) return;  // stopping, nothing in flight
    // The context is not touched by the printout while busy.
    lock.unlock();
    ShowPage(m_release);
    m_release = nullptr;
    lock.lock();
    m_busy = false;
    m_idle.notify_all();
  }
}
