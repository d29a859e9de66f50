/*
 * Follows GDK from the default display to its default seat's pointer device and asks which of the
 * program's windows lies under it. A function that cannot be found, or any step that gives null,
 * makes the result null.
 */
#include "app/GtkPointer.h"

#include "app/GtkLookup.h"

void* GdkWindowUnderPointer() {
  static const auto display = GtkFunction<void* (*)()>("gdk_display_get_default");
  static const auto seat = GtkFunction<void* (*)(void*)>("gdk_display_get_default_seat");
  static const auto pointer = GtkFunction<void* (*)(void*)>("gdk_seat_get_pointer");
  static const auto windowAt = GtkFunction<void* (*)(void*, int*, int*)>("gdk_device_get_window_at_position");
  if (!display || !seat || !pointer || !windowAt) return nullptr;
  void* d = display();
  void* s = d ? seat(d) : nullptr;
  void* device = s ? pointer(s) : nullptr;
  int x = 0, y = 0;
  // x and y receive the pointer's place inside the window found; only the window is used.
  return device ? windowAt(device, &x, &y) : nullptr;
}
