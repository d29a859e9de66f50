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

void SetColorTableChangedHandler(std::function<void()> handler) { ChangedHandler() = std::move(handler); }

void ReportColorTableChanged() {
  if (ChangedHandler()) ChangedHandler()();
}
