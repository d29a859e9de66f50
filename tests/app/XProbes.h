#pragma once
// What a program test reads of its own X display directly, as fast as the server tells it: the
// window manager's stacking order at each change, and the pixels of a window.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Records _NET_CLIENT_LIST_STACKING from its start to Stop(): one order per change, the windows'
// titles from the bottom up. A thread of its own reads each change as the server reports it, so
// an order the manager holds for a millisecond is in the record too; a window destroyed before its
// title could be read again keeps the title it had. Between the orders, where they come, the
// record notes two requests a program makes of the window manager, as the manager receives them:
// a window withdrawn (taken off the screen) and a window let down from the top layer (its
// _NET_WM_STATE_ABOVE removed). The manager carries them out in that order, whatever the record
// of the orders could catch of it.
class CStackingSpy {
 public:
  struct Order {
    std::chrono::steady_clock::time_point when;
    std::vector<std::string> titles;
    // Empty for an order; else "withdrawn" or "lowered", of the window titles[0].
    std::string request;
  };

  // False from Started() when the display cannot be opened.
  explicit CStackingSpy(const std::string& display);
  ~CStackingSpy();
  CStackingSpy(const CStackingSpy&) = delete;
  CStackingSpy& operator=(const CStackingSpy&) = delete;

  bool Started() const { return m_thread.joinable(); }
  std::vector<Order> Record() const;
  void Stop();

 private:
  void Run(void* display);

  std::map<unsigned long, std::string> m_titles;  // the last title read of each window
  mutable std::mutex m_mutex;
  std::vector<Order> m_record;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// One order per line ("title|title|"), or a request ("lowered: title"), with the milliseconds since
// the first, for a failure text.
std::string DescribeRecord(const std::vector<CStackingSpy::Order>& record);

// The pixels (0xRRGGBB, row by row) of whole rows of the managed window of the display that has the
// title, from row y (a negative y counts from the window's bottom); empty when there is no such
// window or it is not wholly on the screen.
std::vector<std::uint32_t> WindowRows(const std::string& display, const std::string& title, int y,
                                      int height);
