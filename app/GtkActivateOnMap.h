#pragma once
// A window asked to become the active one (gtk_window_present, the toolkit's Raise) before the
// window manager has put it on the screen may stay inactive: its request reaches the manager
// before the window is managed and is dropped, or it is made at a time older than the user's
// last action and refused. So the request is made once the window is mapped, with the time of
// the user's action that opened it.

// widget: the native handle of a top-level window about to be shown. The event being handled
// now (a key or a click) is taken as the user's action; without one, the time the window is
// mapped. False when it is no such window.
bool ActivateWhenMapped(void* widget);

// The same request at once, for a window on the screen that a dialog of its own has just left: the
// window manager may hand the activation to another window of the program when the dialog goes.
void ActivateNow(void* widget);

// True once the X server shows the window: with a window manager, once the manager has taken the
// window in (a window shown by the toolkit may reach the server only after an answer of the
// manager). True as well for a window that is not an X11 one, where there is nothing to wait for.
bool IsMappedByServer(void* widget);
