#pragma once
// The window of the program the pointer is over, as the X server sees it: the deepest one, with
// other programs' windows and the clipping of a window by its parents taken into account.

// The GdkWindow under the pointer, null when the pointer is over no window of the program.
void* GdkWindowUnderPointer();
