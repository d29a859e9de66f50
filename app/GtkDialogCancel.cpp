#include "app/GtkDialogCancel.h"

#include <glib-object.h>

namespace {
// GTK_RESPONSE_DELETE_EVENT: what the window's close button answers; the toolkit reads it as Cancel.
constexpr gint kResponseDeleteEvent = -4;
}  // namespace

bool CancelNativeDialog(void* widget) {
  const GType dialog = g_type_from_name("GtkDialog");
  if (!widget || !dialog || !G_TYPE_CHECK_INSTANCE_TYPE(widget, dialog)) return false;
  g_signal_emit_by_name(widget, "response", kResponseDeleteEvent);
  return true;
}
