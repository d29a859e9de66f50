/*
 * Picks one of four fixed colour-bar shapes and places the swatches and the More button inside it.
 * The shapes run from one column of 16, through 2 x 8 and 4 x 4, to one row of 16. ColorBarShapes
 * widens that table for a wider button, and the two selectors scan it in order. LayoutColorBar
 * turns the chosen shape's rows and columns into rectangles.
 */
#include "config/ColorBarLayout.h"

#include <algorithm>

namespace {
constexpr std::array<ColorBarShape, 4> kShapes = {{
    {27, 360, 335, 16, 1},
    {46, 189, 179, 8, 2},
    {86, 110, 100, 4, 4},
    {385, 26, 25, 1, 16},
}};
// The floating bar is this much wider than the swatches or the button it holds.
constexpr int kMargin = 10;
}  // namespace

std::array<ColorBarShape, 4> ColorBarShapes(int moreWidth) {
  std::array<ColorBarShape, 4> shapes = kShapes;
  // A 50-pixel button gives extra 14, so the one-row bar grows from 385 to 399 and the two-column
  // bar from 46 to 60, while the four-column bar keeps 86.
  const int extra = std::max(0, moreWidth - kColorBarMoreWidth);
  for (ColorBarShape& s : shapes) {
    if (s.rows == 1)
      s.width += extra;
    else if (s.columns > 1)
      s.width = std::max(s.width, moreWidth + kMargin);
  }
  return shapes;
}

int ColorBarShapeForHeight(int height) {
  // Least heights fall from 335 to 25, so the first match is the tallest shape that fits: a height
  // of 200 picks the two-column shape.
  for (int i = 0; i < 4; ++i)
    if (kShapes[i].leastClientHeight <= height) return i;
  return 3;
}

int ColorBarShapeForDrag(int length, bool settingHeight, int moreWidth) {
  const std::array<ColorBarShape, 4> shapes = ColorBarShapes(moreWidth);
  if (settingHeight) {
    for (int i = 0; i < 4; ++i)
      if (shapes[i].height <= length) return i;
    return 3;
  }
  // Scans from the widest down, so a drag to width 100 picks the four-column shape at 86.
  for (int i = 3; i >= 0; --i)
    if (shapes[i].width <= length) return i;
  return 0;
}

ColorBarLayout LayoutColorBar(int clientWidth, int clientHeight, int moreWidth) {
  moreWidth = std::max(moreWidth, kColorBarMoreWidth);
  ColorBarLayout layout;
  layout.shape = ColorBarShapeForHeight(clientHeight);
  // Placing the swatches needs only rows and columns, so the unwidened table is enough here.
  const ColorBarShape& s = kShapes[layout.shape];
  for (int i = 0; i < kColorBarSwatches; ++i) {
    // Swatches run row by row: with four columns, swatch 6 lands at (40, 20).
    int r = i / s.columns, c = i % s.columns;
    layout.swatches[i] = {kColorBarPitch * c, kColorBarPitch * r, kColorBarSwatchSize, kColorBarSwatchSize};
  }
  // One row puts the button after the 16th swatch at x 320, and one column puts a square button
  // below at y 320. Otherwise the button is centred in the client width, clamped at 0.
  if (s.rows == 1)
    layout.more = {kColorBarPitch * s.columns, 0, moreWidth, 16};
  else if (s.columns == 1)
    layout.more = {0, kColorBarPitch * s.rows, 16, 16};
  else
    layout.more = {std::max(0, clientWidth / 2 - moreWidth / 2), kColorBarPitch * s.rows, moreWidth, 16};
  layout.shortCaption = s.columns == 1;
  return layout;
}
