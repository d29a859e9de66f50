#pragma once
// GTK selects no insensitive item of an open menu and tells the program nothing while the pointer
// is on one: the menu itself hears the pointer's motions over it. The program learns of them here.

// From now on, `hover` is called with the item (a GtkMenuItem) whenever the pointer comes onto an
// insensitive item of an open menu, and with null when it goes on from there to a place that is
// no item the menu selects (a separator, outside the menu). Once per program; false when GTK is
// not there.
bool FollowInsensitiveMenuItems(void (*hover)(void* item));
