#pragma once
// What an element reads from the program around it: the colour table of the active document (for
// colour names), which the document installs, and the grid step of the current grid type (for moves
// by grid), which comes from the settings.
#include <cstdint>
#include <string>

#include "config/ColorEntry.h"
#include "config/Geometry.h"

using ActiveColorsSource = const ColorEntry* (*)();

// The 512 entries of the active document's table: the installed source's, else the program's
// active table (config/ColorSource.h), else theDefaultColors.
const ColorEntry* GetActiveColorEntries();
// The name an element's colour number is shown with: the entry's name for 0-511, the active model's
// own name for a number beyond the table that it defines, else "Custom Color".
std::string ActiveColorName(uint32_t color);
// The settings' step vector of the current grid type: DefStep, MidStep or OffStep by GridType 0, 1, 2.
CVector3 GetCurrentGridStep();

// Install a source (null restores the default); returns the previous one.
ActiveColorsSource SetActiveColorsSource(ActiveColorsSource source);
