#pragma once
// The tests' shared colour table is empty: this fills the default table with the built-in colours
// for the scope, so that pictures drawn in it show their colours, and empties it again after.
#include <cstring>

#include "config/ColorTable.h"

class CBuiltinColorsScope {
 public:
  CBuiltinColorsScope() {
    std::memcpy(m_saved, theDefaultColors, sizeof m_saved);
    BuildColorTable(BuiltinColors.data(), theDefaultColors, kColorCount);
  }
  ~CBuiltinColorsScope() { std::memcpy(theDefaultColors, m_saved, sizeof m_saved); }
  CBuiltinColorsScope(const CBuiltinColorsScope&) = delete;
  CBuiltinColorsScope& operator=(const CBuiltinColorsScope&) = delete;

 private:
  ColorEntry m_saved[kColorCount];
};
