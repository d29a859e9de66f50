#pragma once
// Every text a user reads in the GUI (titles, labels, buttons, choices, column heads, tool tips,
// menu texts and their status-line help) goes through Tr, so that the chosen language pack
// translates it like the string table. The build's template (bin/tolvolang.pot) collects the
// literals passed to Tr and those marked N_ (tables, translated where they are shown).
#include <wx/string.h>

#include <string>

#include "platform/StringTable.h"

class wxDialog;
class wxStdDialogButtonSizer;
class wxWindow;

inline wxString Tr(const char* english) { return wxString::FromUTF8(TranslateText(english)); }
inline wxString Tr(const std::string& english) { return Tr(english.c_str()); }

// The dialog's standard buttons (wxOK | wxCANCEL | wxHELP ...) with their labels in the chosen
// language: GTK labels a standard button without a text of its own in its own locale.
wxStdDialogButtonSizer* CreateStdButtons(wxDialog* dialog, long flags);
// Gives every standard button under the window that still shows its stock label (OK, Cancel,
// Help, Yes, No, Apply, Close) the label in the chosen language.
void LabelStockButtons(wxWindow* window);

// Texts differ in length from language to language; a control laid out with a fixed width takes
// the width of its text when that is wider.
// The width of a list column: the given one, or what its head needs when that is more.
int ColumnWidthFor(const wxWindow& list, const wxString& head, int width);
// A control created with a fixed width grows to its best width (its label, its longest choice).
void FitWidthToText(wxWindow* control);
