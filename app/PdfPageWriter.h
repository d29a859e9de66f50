#pragma once
// Shows the pages of a cairo PDF context on a thread of its own. Showing a page is where cairo
// compresses the page's pictures into the file, which takes longer than the rest of the page:
// meanwhile the printout renders the pictures of the next page. One page is in flight at a time;
// nothing may draw on the context until Wait returns. What the page keeps (its pictures) is let
// go of on the same thread once the page is out: cairo copies a picture that is let go of
// while it still holds it. When no thread can start, each page goes out at once on the caller's.
#include <cairo.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CPdfPageWriter {
 public:
  explicit CPdfPageWriter(cairo_t* context);
  // Waits for the page in flight.
  ~CPdfPageWriter();
  CPdfPageWriter(const CPdfPageWriter&) = delete;
  CPdfPageWriter& operator=(const CPdfPageWriter&) = delete;

  // Hands the page drawn on the context over (after the one before is out); release, when set,
  // is called on the writer's thread once the page is out.
  void Show(std::function<void()> release = nullptr);
  // Waits until the page handed over is out.
  void Wait();

 private:
  void Loop();
  void ShowPage(const std::function<void()>& release);

  cairo_t* m_context;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  bool m_busy = false;  // a page is handed over and not yet shown
  bool m_stop = false;
  std::function<void()> m_release;
  std::thread m_thread;  // last: starts once the rest is made; empty when it could not
};
