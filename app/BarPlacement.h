#pragma once
// Keeps the frame's bars where the user can see them: the docked bars in rows that fit the
// window, the floating ones on a screen and above the frame.
#include <wx/aui/framemanager.h>
#include <wx/string.h>

#include <vector>

#include "app/LayoutFormat.h"
#include "app/SizeableCtrlBar.h"

// Lays the docked bars of every dock side into rows that fit the window (FitDockRows); the
// resizable bar takes the length its row leaves, never less than `sizeableLeast` (cx along a row
// at the top or bottom, cy down a side). True when a pane changed (the manager must update).
bool FitDockedBars(wxAuiManager& aui, CDvSizeableCtrlBar* sizeable, BarSize sizeableLeast);
// What FitDockedBars looks at: where each bar is, in one text, to tell when the user moved one.
wxString DockedBarsKey(wxAuiManager& aui);
// Pulls the floating bars' frames onto the screens.
void KeepFloatingBarsOnScreens(wxAuiManager& aui, const std::vector<LayoutRect>& screens);
// Hides the floating bars that are shown and names them. A floating frame shown before the main
// window is mapped is stacked below it by the window manager, which then does not keep it above:
// the frame shows them once it is on the screen.
std::vector<wxString> HideFloatingBars(wxAuiManager& aui);
void ShowBars(wxAuiManager& aui, const std::vector<wxString>& names);
