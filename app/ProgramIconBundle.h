#pragma once
// The program's icon in every size it is built with, for a top-level window. The main window
// carries it; dialogs take it from the window they belong to, and windows of the program's own that
// stand alone (the print preview) are given it too.
#include <wx/iconbndl.h>

wxIconBundle ProgramIconBundle();
// Makes the program's icon the one of every window that has none of its own: a message box
// shown before the main window exists has no window to take it from.
void UseProgramIconAsDefault();
