#pragma once
// Closes a dialog the toolkit runs natively (a message box runs the platform's own dialog loop, out
// of reach of the toolkit's EndModal), as its window's close button would.

// widget: the dialog's native handle. False when it is no such dialog.
bool CancelNativeDialog(void* widget);
