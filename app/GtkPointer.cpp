#include "app/GtkPointer.h"

#include <dlfcn.h>

void* GdkWindowUnderPointer() {
  // GTK is loaded with the toolkit; its functions are looked up rather than linked.
  static const auto display = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
  static const auto seat = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_display_get_default_seat"));
  static const auto pointer = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_seat_get_pointer"));
  static const auto windowAt =
      reinterpret_cast<void* (*)(void*, int*, int*)>(dlsym(RTLD_DEFAULT, "gdk_device_get_window_at_position"));
  if (!display || !seat || !pointer || !windowAt) return nullptr;
  void* d = display();
  void* s = d ? seat(d) : nullptr;
  void* device = s ? pointer(s) : nullptr;
  int x = 0, y = 0;
  return device ? windowAt(device, &x, &y) : nullptr;
}
