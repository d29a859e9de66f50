#include "app/GtkMenuHover.h"

#include "app/GtkLookup.h"

namespace {
void (*theHover)(void*) = nullptr;
bool theOnInsensitive = false;  // the program was told of an insensitive item last

// Every motion and crossing GTK hands to a widget passes here first; only an open menu's are
// looked at. The crossing onto an item comes at once, where GTK may hold its motion back.
gboolean OnPointer(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2 || !IsGtkInstance(g_value_get_object(&values[0]), "GtkMenu")) return TRUE;
  static const auto eventWidget = GtkFunction<void* (*)(void*)>("gtk_get_event_widget");
  static const auto sensitive = GtkFunction<int (*)(void*)>("gtk_widget_is_sensitive");
  void* under = eventWidget(g_value_get_boxed(&values[1]));
  const bool item = IsGtkInstance(under, "GtkMenuItem") && !IsGtkInstance(under, "GtkSeparatorMenuItem");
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
  if (theHover) return false;
  theHover = hover;
  const bool motions = HookWidgetSignal("motion-notify-event", OnPointer);
  return HookWidgetSignal("enter-notify-event", OnPointer) && motions;
}
