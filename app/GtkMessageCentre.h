#pragma once
// A native message box without a parent window (one shown before the main window exists) is
// placed where the window manager puts new windows, often the top left corner of the screen. A
// watch on the toolkit's windows as they are made asks the screen's centre for such a box.

// Starts the watch; its id (0: none). Every message box made while it runs without a parent is
// centred on the screen.
unsigned long CentreParentlessMessageBoxes();
void EndMessageBoxCentring(unsigned long watch);
