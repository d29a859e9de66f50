#include "app/GtkDefaultIcons.h"

#include <dlfcn.h>
#include <glib-object.h>

// GTK is loaded with the toolkit; its functions are looked up rather than linked.
void SetDefaultWindowIcons(const std::vector<void*>& pixbufs) {
  using SetList = void (*)(GList*);
  auto setList = reinterpret_cast<SetList>(dlsym(RTLD_DEFAULT, "gtk_window_set_default_icon_list"));
  if (!setList || pixbufs.empty()) return;
  GList* list = nullptr;
  for (void* pixbuf : pixbufs)
    if (pixbuf) list = g_list_append(list, pixbuf);
  setList(list);  // takes references of its own to the pixbufs, not the list
  g_list_free(list);
}

std::size_t DefaultWindowIconCount() {
  using GetList = GList* (*)();
  auto getList = reinterpret_cast<GetList>(dlsym(RTLD_DEFAULT, "gtk_window_get_default_icon_list"));
  if (!getList) return 0;
  GList* list = getList();  // a new list of the toolkit's pixbufs, which stay its own
  const std::size_t count = g_list_length(list);
  g_list_free(list);
  return count;
}
