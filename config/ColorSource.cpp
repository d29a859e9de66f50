/*
 * Holds two process-wide function objects in function-local statics: a source that yields the
 * active model's colour table and a handler run after a dialog changed that table. Without an
 * installed source, lookups fall back to theDefaultColors.
 */
#include "config/ColorSource.h"

namespace {
ColorTableSource& Source() {
  static ColorTableSource source;
  return source;
}

std::function<void()>& ChangedHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void SetColorTableSource(ColorTableSource source) { Source() = std::move(source); }

CColorTable* GetActiveColorTable() { return Source() ? Source()() : nullptr; }

ColorEntry* GetActiveTableEntries() {
  CColorTable* table = GetActiveColorTable();
  return table ? table->GetEntries() : theDefaultColors;
}

const ColorEntry* GetActiveExtraColour(uint32_t n) {
  // Only numbers from 512 up consult the table's extra definitions; below that the 512 entries
  // decide.
  const CColorTable* table = n >= static_cast<uint32_t>(kColorCount) ? GetActiveColorTable() : nullptr;
  return table ? table->FindExtraColour(n) : nullptr;
}

void GetActiveColorRGBA(uint32_t n, ColorRGBA& main, ColorRGBA& second) {
  if (const ColorEntry* extra = GetActiveExtraColour(n))
    GetEntryRGBA(*extra, main, second);
  else
    GetColorRGBA(GetActiveTableEntries(), n, main, second);
}

void SetColorTableChangedHandler(std::function<void()> handler) { ChangedHandler() = std::move(handler); }

void ReportColorTableChanged() {
  if (ChangedHandler()) ChangedHandler()();
}
