#include "app/GtkMessageCentre.h"

#include <glib-object.h>

namespace {
// GTK_WIN_POS_CENTER: the window asks for the centre of the screen when it is first shown.
constexpr gint kPositionCentre = 1;

// The widgets' realize signal: a window has made its native window but not yet asked for a place.
guint RealizeSignal() {
  const GType widget = g_type_from_name("GtkWidget");
  return widget ? g_signal_lookup("realize", widget) : 0;
}

gboolean CentreBox(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  const GType box = g_type_from_name("GtkMessageDialog");
  if (count == 0 || !box || !G_VALUE_HOLDS_OBJECT(&values[0])) return TRUE;
  GObject* window = G_OBJECT(g_value_get_object(&values[0]));
  if (!window || !G_TYPE_CHECK_INSTANCE_TYPE(window, box)) return TRUE;
  GObject* parent = nullptr;
  g_object_get(window, "transient-for", &parent, nullptr);
  if (parent)
    g_object_unref(parent);
  else
    g_object_set(window, "window-position", kPositionCentre, nullptr);
  return TRUE;  // stay
}
}  // namespace

unsigned long CentreParentlessMessageBoxes() {
  const guint signal = RealizeSignal();
  return signal ? g_signal_add_emission_hook(signal, 0, CentreBox, nullptr, nullptr) : 0;
}

void EndMessageBoxCentring(unsigned long watch) {
  if (const guint signal = RealizeSignal(); watch && signal) g_signal_remove_emission_hook(signal, watch);
}
