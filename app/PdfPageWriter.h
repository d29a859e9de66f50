#pragma once
// Shows the pages of a cairo PDF context on a thread of its own. Showing a page is where cairo
// compresses the page's pictures into the file, which takes longer than the rest of the page:
// meanwhile the printout renders the pictures of the next page. One page is in flight at a time;
// nothing may draw on the context until Wait returns. What the page keeps (its pictures) is let
// go of on the same thread once the page is out: cairo copies a picture that is let go of
// while it still holds it. When no thread can start, each page goes out at once on the caller's.
// A page that leaves the context or its surface in an error state (memory ran out inside cairo)
// fails the writer: what the page kept is then never let go of, since cairo may still point at it
// or have let go of it already on its failure road, and nothing more is shown.
#include <cairo.h>

#include <atomic>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Whether neither the context nor its target surface is in an error state.
bool CairoContextIsWhole(cairo_t* context);

class CPdfPageWriter {
 public:
  explicit CPdfPageWriter(cairo_t* context);
  // Waits for the page in flight.
  ~CPdfPageWriter();
  CPdfPageWriter(const CPdfPageWriter&) = delete;
  CPdfPageWriter& operator=(const CPdfPageWriter&) = delete;

  // Hands the page drawn on the context over (after the one before is out); release, when set,
  // is called on the writer's thread once the page is out, with false when the page failed: what
  // it kept must then be abandoned, not destroyed.
  using Release = std::function<void(bool pageOut)>;
  void Show(Release release = nullptr);
  // Waits until the page handed over is out.
  void Wait();
  // True once a page failed (or the context was in an error state when it was handed over).
  bool Failed() const { return m_failed; }

 private:
  void Loop();
  void ShowPage(const Release& release);

  cairo_t* m_context;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  bool m_busy = false;  // a page is handed over and not yet shown
  bool m_stop = false;
  std::atomic<bool> m_failed{false};
  Release m_release;
  std::thread m_thread;  // last: starts once the rest is made; empty when it could not
};
