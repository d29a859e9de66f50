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

void CPdfPageWriter::Show(Release release) {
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

bool CairoContextIsWhole(cairo_t* context) {
  return cairo_status(context) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_status(cairo_get_target(context)) == CAIRO_STATUS_SUCCESS;
}

void CPdfPageWriter::ShowPage(const Release& release) {
  // A context in an error state draws nothing; showing its page would only reach cairo's own
  // failure roads again.
  bool out = !m_failed && CairoContextIsWhole(m_context);
  if (out) {
    cairo_show_page(m_context);
    out = CairoContextIsWhole(m_context);
  }
  if (!out) m_failed = true;
  if (release) release(out);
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
