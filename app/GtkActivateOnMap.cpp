#include "app/GtkActivateOnMap.h"

#include <X11/Xlib.h>

#include "app/GtkLookup.h"

namespace {

void Present(void* widget, guint32 time) {
  // Without the user's action, the X server's time now: a time of 0 stands for the program's last
  // input, which may be older than the window manager's or the server's last change of the focus,
  // and the request would be refused.
  using GetWindow = void* (*)(void*);
  using ServerTime = guint32 (*)(void*);
  auto getWindow = GtkFunction<GetWindow>("gtk_widget_get_window");
  auto serverTime = GtkFunction<ServerTime>("gdk_x11_get_server_time");
  void* window = getWindow ? getWindow(widget) : nullptr;
  if (time == 0 && serverTime && IsGtkInstance(window, "GdkX11Window"))
    time = serverTime(window);
  if (auto present = GtkFunction<void (*)(void*, guint32)>("gtk_window_present_with_time")) present(widget, time);
}

gboolean OnMapped(void* widget, void* /*event*/, gpointer data) {
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<void*>(OnMapped), data);
  Present(widget, static_cast<guint32>(GPOINTER_TO_UINT(data)));
  return FALSE;  // the toolkit's own handlers see the event too
}

bool IsGtkWindow(void* widget) { return IsGtkInstance(widget, "GtkWindow"); }
}  // namespace

bool ActivateWhenMapped(void* widget) {
  if (!IsGtkWindow(widget)) return false;
  auto eventTime = GtkFunction<guint32 (*)()>("gtk_get_current_event_time");
  const guint32 time = eventTime ? eventTime() : 0;
  g_signal_connect(widget, "map-event", G_CALLBACK(OnMapped), GUINT_TO_POINTER(time));
  return true;
}

void ActivateNow(void* widget) {
  if (IsGtkWindow(widget)) Present(widget, 0);
}

bool IsMappedByServer(void* widget) {
  using GetWindow = void* (*)(void*);
  using GetXid = unsigned long (*)(void*);
  using GetDisplay = void* (*)(void*);
  using GetXDisplay = Display* (*)(void*);
  using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
  auto getWindow = GtkFunction<GetWindow>("gtk_widget_get_window");
  auto xid = GtkFunction<GetXid>("gdk_x11_window_get_xid");
  auto display = GtkFunction<GetDisplay>("gdk_window_get_display");
  auto xdisplay = GtkFunction<GetXDisplay>("gdk_x11_display_get_xdisplay");
  auto attributes = GtkFunction<GetAttributes>("XGetWindowAttributes");
  void* window = IsGtkWindow(widget) && getWindow ? getWindow(widget) : nullptr;
  if (!IsGtkInstance(window, "GdkX11Window") || !xid || !display || !xdisplay || !attributes)
    return true;  // nothing to wait for
  // Asked of the server itself: the toolkit's own state says mapped once it has asked for it.
  XWindowAttributes state{};
  return attributes(xdisplay(display(window)), xid(window), &state) && state.map_state == IsViewable;
}
