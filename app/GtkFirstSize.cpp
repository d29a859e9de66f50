#include "app/GtkFirstSize.h"

#include <dlfcn.h>
#include <glib-object.h>

namespace {
// GtkAllocation (a GdkRectangle).
struct Allocation {
  int x, y, width, height;
};
}  // namespace

bool GiveWindowItsSizeBeforeShow(void* widget) {
  const GType window = g_type_from_name("GtkWindow");
  if (!widget || !window || !G_TYPE_CHECK_INSTANCE_TYPE(widget, window)) return false;
  // GTK is loaded with the toolkit; its functions are looked up rather than linked.
  using GetAllocation = void (*)(void*, Allocation*);
  using SetAllocation = void (*)(void*, const Allocation*);
  using GetSize = void (*)(void*, int*, int*);
  using IsRealized = int (*)(void*);
  auto getAllocation = reinterpret_cast<GetAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  auto setAllocation = reinterpret_cast<SetAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_set_allocation"));
  auto getSize = reinterpret_cast<GetSize>(dlsym(RTLD_DEFAULT, "gtk_window_get_size"));
  auto isRealized = reinterpret_cast<IsRealized>(dlsym(RTLD_DEFAULT, "gtk_widget_get_realized"));
  if (!getAllocation || !setAllocation || !getSize || !isRealized || isRealized(widget)) return false;
  // Only the placeholder of a window never allocated is replaced.
  Allocation current{};
  getAllocation(widget, &current);
  if (current.width != 1 || current.height != 1) return false;
  // Before the window is on the screen, its size is the one the toolkit will ask for.
  int width = 0, height = 0;
  getSize(widget, &width, &height);
  if (width <= 1 || height <= 1) return false;
  const Allocation wanted{0, 0, width, height};
  setAllocation(widget, &wanted);
  return true;
}
