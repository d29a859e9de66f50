#pragma once
// The bars' fly-by prompts. While the pointer is on a bar's button, the status line of the frame
// the bar belongs to shows what the button does (the help the command's menu item shows there);
// once the pointer is off the button (on a gap of the bar, another bar, another window or off the
// program) the line gets back what it showed. A floating bar prompts in the frame it floats from.
#include <wx/string.h>

#include <functional>

class wxAuiToolBar;
class wxWindow;

// Every button of the tool bar prompts with its long help.
void ShowToolBarPrompts(wxAuiToolBar& bar);
// A button that is a window of its own (a colour slot): `prompt` is asked each time the pointer
// comes onto it.
void ShowButtonPrompt(wxWindow& button, std::function<wxString()> prompt);
