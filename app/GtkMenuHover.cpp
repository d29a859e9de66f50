#include "app/GtkMenuHover.h"

#include <dlfcn.h>
#include <glib-object.h>

#include <initializer_list>

namespace {
// GTK is loaded with the toolkit; its functions are looked up rather than linked.
template <typename F>
F Gtk(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

void (*theHover)(void*) = nullptr;
bool theOnInsensitive = false;  // the program was told of an insensitive item last

bool IsA(void* instance, const char* type) {
  const GType t = g_type_from_name(type);
  return instance && t && G_TYPE_CHECK_INSTANCE_TYPE(instance, t);
}

// Every motion and crossing GTK hands to a widget passes here first; only an open menu's are
// looked at. The crossing onto an item comes at once, where GTK may hold its motion back.
gboolean OnPointer(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2 || !IsA(g_value_get_object(&values[0]), "GtkMenu")) return TRUE;
  static const auto eventWidget = Gtk<void* (*)(void*)>("gtk_get_event_widget");
  static const auto sensitive = Gtk<int (*)(void*)>("gtk_widget_is_sensitive");
  void* under = eventWidget(g_value_get_boxed(&values[1]));
  const bool item = IsA(under, "GtkMenuItem") && !IsA(under, "GtkSeparatorMenuItem");
  if (item && !sensitive(under)) {
    theOnInsensitive = true;
    theHover(under);
  } else if (theOnInsensitive) {
    theOnInsensitive = false;
    // An item the menu selects tells the program itself.
    if (!item) theHover(nullptr);
  }
  return TRUE;  // stays for the next motions
}
}  // namespace

bool FollowInsensitiveMenuItems(void (*hover)(void* item)) {
  const GType widget = g_type_from_name("GtkWidget");
  if (!widget || theHover) return false;
  theHover = hover;
  // The class must be loaded for its signal to be found; it stays loaded with the toolkit.
  g_type_class_ref(widget);
  bool hooked = false;
  for (const char* signal : {"motion-notify-event", "enter-notify-event"})
    if (const guint id = g_signal_lookup(signal, widget)) hooked = g_signal_add_emission_hook(id, 0, OnPointer, nullptr, nullptr) != 0;
  return hooked;
}
