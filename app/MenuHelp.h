#pragma once
// The help of the menu item under the pointer, in the status line of the frame the menu belongs
// to: from the frame's menu bar and from the pop-up menus of its windows alike, and also while the
// item is disabled (GTK selects no disabled item and tells the program nothing of it: the menu
// itself hears the pointer over it). A place in a menu that is no item (a separator) shows an empty
// line, as an item without help does; the line is given back when the menu closes.
class wxFrame;

// From now on for the frame's menus and the pop-up menus its windows open.
void ShowMenuItemHelp(wxFrame& frame);
