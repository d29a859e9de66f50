/*
 * Reads the next word as a single-precision number, consuming it only when that value is finite.
 */
#include "model/FloatField.h"

#include <cmath>

bool NextFloatField(CTokenReader& reader, double& out) {
  CTokenReader probe = reader;
  double value = 0;
  if (!probe.NextDouble(value)) return false;
  const float single = static_cast<float>(value);
  // A double such as 1e39 becomes infinite as a float and is refused here.
  if (!std::isfinite(single)) return false;
  out = WidenFloat(single);
  reader = probe;
  return true;
}
