#include "model/ElementEnvironment.h"

#include <cstring>

#include "config/ColorSource.h"
#include "config/Settings.h"

namespace {
ActiveColorsSource theColorsSource = nullptr;
}  // namespace

const ColorEntry* GetActiveColorEntries() {
  const ColorEntry* entries = theColorsSource ? theColorsSource() : nullptr;
  // Without a source of its own: the table the program's colour windows show, the active model's,
  // so that a colour the model defines itself is named by the model's name for it.
  return entries ? entries : GetActiveTableEntries();
}

std::string ActiveColorName(uint32_t color) {
  const ColorEntry* entry =
      color < static_cast<uint32_t>(kColorCount) ? &GetActiveColorEntries()[color] : GetActiveExtraColour(color);
  if (!entry) return "Custom Color";
  return std::string(entry->name, strnlen(entry->name, sizeof entry->name));
}

CVector3 GetCurrentGridStep() {
  switch (theSettings.GridType) {
    case 1:
      return theSettings.MidStep;
    case 2:
      return theSettings.OffStep;
    default:
      return theSettings.DefStep;
  }
}

ActiveColorsSource SetActiveColorsSource(ActiveColorsSource source) {
  ActiveColorsSource old = theColorsSource;
  theColorsSource = source;
  return old;
}
