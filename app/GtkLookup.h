#pragma once
// GTK is loaded with the toolkit, and the program's own GTK code is not linked against it: its
// functions and types are looked up by name, and are missing where the toolkit is another.
#include <dlfcn.h>
#include <glib-object.h>

// The toolkit's function of that name, null when there is none.
template <typename F>
F GtkFunction(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Whether the instance (a widget, a GdkWindow) is of the named type or one made from it.
inline bool IsGtkInstance(void* instance, const char* type) {
  const GType t = g_type_from_name(type);
  return instance && t && G_TYPE_CHECK_INSTANCE_TYPE(instance, t);
}

// From now on `hook` hears every emission of the GtkWidget signal, for any widget; false when
// GTK is not there.
inline bool HookWidgetSignal(const char* signal, GSignalEmissionHook hook) {
  const GType widget = g_type_from_name("GtkWidget");
  if (!widget) return false;
  // The class must be loaded for its signals to be found; it stays loaded with the toolkit.
  g_type_class_ref(widget);
  const guint id = g_signal_lookup(signal, widget);
  return id && g_signal_add_emission_hook(id, 0, hook, nullptr, nullptr) != 0;
}
