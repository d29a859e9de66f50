/*
 * Hides tool tips that do not belong to the current modal window. KeepToolTipsTo records that
 * window and hides the tips already on the screen. A hook on every widget's map signal catches
 * each tip GTK puts up later. A tip counts as the modal window's only when GTK made it transient
 * for that window.
 */
#include "app/GtkToolTips.h"

#include "app/GtkLookup.h"

namespace {
void* theModal = nullptr;

bool IsToolTip(void* widget) { return IsGtkInstance(widget, "GtkTooltipWindow"); }

// A tip belongs to the window GTK puts it above.
bool Allowed(void* tip) {
  static const auto transientFor = GtkFunction<void* (*)(void*)>("gtk_window_get_transient_for");
  return !theModal || (transientFor && transientFor(tip) == theModal);
}

gboolean HideLater(gpointer tip) {
  static const auto hide = GtkFunction<void (*)(void*)>("gtk_widget_hide");
  // Checked again when the idle call runs, since the modal window may have changed or been cleared
  // after the tip was mapped.
  if (hide && !Allowed(tip)) hide(tip);
  g_object_unref(tip);
  return G_SOURCE_REMOVE;
}

// A tip that comes up: hidden once GTK has done putting it up.
gboolean OnMap(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  void* widget = count > 0 ? g_value_get_object(&values[0]) : nullptr;
  // The reference taken here keeps the tip alive until HideLater runs and drops it.
  if (IsToolTip(widget) && !Allowed(widget)) g_idle_add_full(G_PRIORITY_HIGH_IDLE, HideLater, g_object_ref(widget), nullptr);
  return TRUE;  // stays for the next tips
}

void HideShownToolTips() {
  const auto toplevels = GtkFunction<GList* (*)()>("gtk_window_list_toplevels");
  const auto visible = GtkFunction<int (*)(void*)>("gtk_widget_get_visible");
  const auto hide = GtkFunction<void (*)(void*)>("gtk_widget_hide");
  if (!toplevels || !visible || !hide) return;
  GList* windows = toplevels();
  for (GList* w = windows; w; w = w->next)
    if (IsToolTip(w->data) && visible(w->data) && !Allowed(w->data)) hide(w->data);
  g_list_free(windows);
}
}  // namespace

void KeepToolTipsTo(void* modal) {
  // The static makes the hook once, on the first call; later calls only change the modal window
  // and sweep the tips already shown.
  static const bool watching = HookWidgetSignal("map", OnMap);
  theModal = modal;
  if (watching) HideShownToolTips();
}
