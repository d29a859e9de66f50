#include "model/ElementEnvironment.h"

#include "config/ColorSource.h"
#include "config/Settings.h"

namespace {
ActiveColorsSource theColorsSource = nullptr;
}  // namespace

const ColorEntry* GetActiveColorEntries() {
  const ColorEntry* entries = theColorsSource ? theColorsSource() : nullptr;
  // Else the table the program shows in its colour windows: the active model's own.
  return entries ? entries : GetActiveTableEntries();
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
