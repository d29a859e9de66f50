#pragma once
// The bars' fly-by prompts. While the pointer is on a bar's button, the status line of the frame
// the bar belongs to shows what the button does (the help the command's menu item shows there);
// once the pointer is off the button (on a gap of the bar, another bar, another window or off the
// program) the line gets back what it showed. A floating bar prompts in the frame it floats from.
// A button that opens a modal window never hears the pointer leave it: a modal dialog, and the
// button's window no longer being the active one, take the prompt away, and whenever the program
// writes its own text over a prompt, or gets the pointer back (the dialog closed, the window
// active again), the prompt is checked against where the pointer really is.
#include <wx/string.h>

#include <functional>

class wxAuiToolBar;
class wxWindow;

// Every button of the tool bar prompts with its long help.
void ShowToolBarPrompts(wxAuiToolBar& bar);
// A button that is a window of its own (a colour slot, the colour bar's More): `prompt` is asked
// each time the pointer comes onto it, enabled or not.
void ShowButtonPrompt(wxWindow& button, std::function<wxString()> prompt);
