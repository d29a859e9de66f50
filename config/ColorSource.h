#pragma once
// The colour table the colour windows show: the active model's, installed by the program; without
// one (tests, no model open) the shared default table.
#include <functional>

#include "config/ColorTable.h"

using ColorTableSource = std::function<CColorTable*()>;
void SetColorTableSource(ColorTableSource source);
// The active model's table, or null when there is none.
CColorTable* GetActiveColorTable();
// Its 512 entries, or theDefaultColors.
ColorEntry* GetActiveTableEntries();
// The active model's own definition of a number beyond the 512 entries; null when it has none.
const ColorEntry* GetActiveExtraColour(uint32_t n);
// The two pixels of a colour number as the active model is drawn: GetColorRGBA on its entries, and
// a number beyond them that it defines in that definition's colour.
void GetActiveColorRGBA(uint32_t n, ColorRGBA& main, ColorRGBA& second);

// What the program does when a colour dialog that a generator opened replaced the active table or
// redefined a slot: the model counts as changed, the views and the colour bar show the new colours.
void SetColorTableChangedHandler(std::function<void()> handler);
void ReportColorTableChanged();
