#include "app/GtkPrintCancel.h"

#include <dlfcn.h>
#include <glib-object.h>

namespace {
// The job being printed, a GtkPrintOperation: the toolkit made it, and GTK is loaded with it.
GObject* theOperation = nullptr;

gboolean NoteOperation(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count > 0 && G_VALUE_HOLDS_OBJECT(&values[0])) theOperation = G_OBJECT(g_value_get_object(&values[0]));
  return TRUE;  // stay
}

// The page signal of GTK's print operations; 0 before the toolkit made its first operation.
guint DrawPageSignal() {
  const GType type = g_type_from_name("GtkPrintOperation");
  return type ? g_signal_lookup("draw-page", type) : 0;
}
}  // namespace

unsigned long WatchPrintOperation() {
  theOperation = nullptr;
  const guint signal = DrawPageSignal();
  return signal ? g_signal_add_emission_hook(signal, 0, NoteOperation, nullptr, nullptr) : 0;
}

void EndPrintOperationWatch(unsigned long watch) {
  theOperation = nullptr;
  if (const guint signal = DrawPageSignal(); watch && signal) g_signal_remove_emission_hook(signal, watch);
}

bool CancelWatchedPrintOperation() {
  if (!theOperation) return false;
  using Cancel = void (*)(gpointer);
  auto cancel = reinterpret_cast<Cancel>(dlsym(RTLD_DEFAULT, "gtk_print_operation_cancel"));
  if (!cancel) return false;
  cancel(theOperation);
  return true;
}
