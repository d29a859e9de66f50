/*
 * Two probes of an X display that each open their own connection. CStackingSpy's constructor
 * selects property and substructure events on the root window and hands the connection to a thread
 * running Run, which stays the only user of that connection and of m_titles. Run appends stacking
 * orders and noted requests to m_record under m_mutex, where Record copies them. Stop sets m_stop
 * and joins, and the thread closes the connection on its way out. WindowRows opens and closes a
 * connection for each call, finds a managed window by title and copies rows of its pixels.
 */
#include "XProbes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <sstream>

namespace {

// A window gone before its title is read gives an empty one: the toolkit's handler ignores the
// errors of a connection it did not open.
std::string Title(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The UTF-8 _NET_WM_NAME is tried first; otherwise WM_NAME is read through XFetchName, and a
  // window with neither gives an empty title.
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* plain = nullptr;
  if (XFetchName(display, window, &plain) && plain) {
    title = plain;
    XFree(plain);
  }
  return title;
}

}  // namespace

CStackingSpy::CStackingSpy(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  // Without a connection no thread starts, so Started() is false and Stop has nothing to join.
  if (!connection) return;
  // The requests are sent to the root window for the manager, which selects its substructure.
  XSelectInput(connection, DefaultRootWindow(connection), PropertyChangeMask | SubstructureNotifyMask);
  // Syncing here means the event selection is in place before the thread starts, so changes after
  // construction are reported.
  XSync(connection, False);
  m_thread = std::thread([this, connection] { Run(connection); });
}

CStackingSpy::~CStackingSpy() { Stop(); }

void CStackingSpy::Stop() {
  // The thread reads m_stop once per loop turn, after a poll of at most 50 ms, and closes its
  // display before join returns.
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

std::vector<CStackingSpy::Order> CStackingSpy::Record() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_record;
}

void CStackingSpy::Run(void* opened) {
  auto* display = static_cast<Display*>(opened);
  const Window root = DefaultRootWindow(display);
  const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  // Only windows seen in an earlier stacking order have a title, so a request for a window not yet
  // listed is dropped.
  const auto note = [&](unsigned long window, const char* request) {
    const auto known = m_titles.find(window);
    if (known == m_titles.end()) return;  // not a window of the manager's list
    std::lock_guard<std::mutex> lock(m_mutex);
    m_record.push_back({std::chrono::steady_clock::now(), {known->second}, request});
  };
  // The order before anything changes, then one at each change.
  bool changed = true;
  while (!m_stop) {
    // Every queued event is drained first, so a burst of stacking changes yields one order read
    // afterwards.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == PropertyNotify && event.xproperty.atom == stacking) changed = true;
      // XWithdrawWindow's notice to the manager, and _NET_WM_STATE's "remove" (0) of the top layer.
      if (event.type == UnmapNotify && event.xunmap.send_event && event.xunmap.event == root)
        note(event.xunmap.window, "withdrawn");
      // In a _NET_WM_STATE message, l[0] is the action (0 removes), and either of the two property
      // slots may name the top layer.
      if (event.type == ClientMessage && event.xclient.message_type == state && event.xclient.format == 32 &&
          event.xclient.data.l[0] == 0 &&
          (static_cast<Atom>(event.xclient.data.l[1]) == above ||
           static_cast<Atom>(event.xclient.data.l[2]) == above))
        note(event.xclient.window, "lowered");
    }
    if (changed) {
      changed = false;
      Order order{std::chrono::steady_clock::now(), {}, {}};
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, root, stacking, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                             &after, &data) == Success &&
          data) {
        // Xlib returns format-32 data as an array of longs, which is why it is read as unsigned
        // long.
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
          // operator[] adds an empty entry for a new window, and an empty read leaves the last
          // title a destroyed window had.
          std::string& title = m_titles[windows[i]];
          if (std::string now = Title(display, windows[i]); !now.empty()) title = now;
          order.titles.push_back(title);
        }
        XFree(data);
      }
      std::lock_guard<std::mutex> lock(m_mutex);
      m_record.push_back(std::move(order));
    }
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    poll(&wait, 1, 50);
  }
  XCloseDisplay(display);
}

std::string DescribeRecord(const std::vector<CStackingSpy::Order>& record) {
  std::ostringstream text;
  for (const auto& order : record) {
    // Times are relative to the first entry: orders at t0 and t0+12 ms print "0 ms:" and "12 ms:".
    text << std::chrono::duration_cast<std::chrono::milliseconds>(order.when - record.front().when).count()
         << " ms: ";
    if (!order.request.empty()) text << order.request << ": ";
    // Order titles are each followed by "|", while a request's title follows its label with no
    // separator.
    for (const auto& title : order.titles) text << title << (order.request.empty() ? "|" : "");
    text << '\n';
  }
  return text.str();
}

std::vector<std::uint32_t> WindowRows(const std::string& display, const std::string& title, int y,
                                      int height) {
  std::vector<std::uint32_t> pixels;
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return pixels;
  const Window root = DefaultRootWindow(connection);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window window = 0;
  if (XGetWindowProperty(connection, root, XInternAtom(connection, "_NET_CLIENT_LIST", False), 0, 4096, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    // The first listed window with the exact title is used.
    for (unsigned long i = 0; i < count && !window; ++i)
      if (Title(connection, windows[i]) == title) window = windows[i];
    XFree(data);
  }
  XWindowAttributes attributes{};
  if (window && XGetWindowAttributes(connection, window, &attributes) && attributes.map_state == IsViewable) {
    // A negative y counts from the bottom: y = -10 in a 300-high window gives top 290, so height
    // 10 covers rows 290 to 299.
    const int top = y < 0 ? attributes.height + y : y;
    // Rows that reach outside the window give no pixels at all rather than a partial image.
    if (top >= 0 && top + height <= attributes.height)
      if (XImage* image =
              XGetImage(connection, window, 0, top, attributes.width, height, AllPlanes, ZPixmap)) {
        for (int row = 0; row < height; ++row)
          for (int column = 0; column < attributes.width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
        XDestroyImage(image);
      }
  }
  XCloseDisplay(connection);
  return pixels;
}
