#pragma once
// A top-level window shown for the first time on X11 is created by the toolkit at a placeholder
// size of a pixel or two, and its menu bar is then laid out in that room (GTK reports it as a
// critical) before the window manager's configuration brings the real size. Given its size before
// it is shown, the window is created at that size, and nothing in it is ever squeezed.

// widget: the window's native handle (a GtkWindow never shown nor allocated yet). The size is the
// one the toolkit will ask the window manager for. False when there is nothing to do.
bool GiveWindowItsSizeBeforeShow(void* widget);
