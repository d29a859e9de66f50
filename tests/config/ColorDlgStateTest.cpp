// The colour dialog's rules without its window: typed numbers, sorts, what Define... may do,
// captions, and the colour bar's names and shapes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "config/ColorBarLayout.h"
#include "config/ColorDlgState.h"
#include "config/ColorTable.h"
#include "config/HsvColor.h"

namespace {

// Copies at most the whole name array and stops at the first NUL, so a name that fills the array
// without a terminator still gives a bounded string.
std::string Name(const ColorEntry& e) { return std::string(e.name, strnlen(e.name, sizeof(e.name))); }
// Each byte goes through unsigned char before std::tolower, because a negative char value is
// undefined there; the sort tests use this to compare names and to spot "unused" in any letter
// case.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class ColorDlgStateTest : public ::testing::Test {
 protected:
  // Each test gets its own table of kColorCount entries built from BuiltinColors, so a test that
  // edits entries cannot change what the next one sees.
  void SetUp() override { BuildColorTable(BuiltinColors.data(), entries, kColorCount); }
  ColorEntry entries[kColorCount];
};

TEST_F(ColorDlgStateTest, TypedNumbers) {
  // Accepted numbers are decimal or 0x hex from 0 to 134217727 (0x7FFFFFF); 134217728 and
  // 0x8000000 are one past and are refused. Shown text is decimal up to 511 and eight-digit hex
  // from 512, e.g. 512 shows "0x00000200". With restricted set, 31 is the largest accepted number.
  struct Case {
    const char* text;
    bool restricted;
    bool accepted;
    uint32_t colour;  // after the entry (starting from 7)
    const char* shown;
  } cases[] = {
      {"0x1A", false, true, 26, "26"},
      {"26", false, true, 26, "26"},
      {"abc", false, false, 7, "7"},
      {"", false, false, 7, "7"},
      {"134217728", false, false, 7, "7"},
      {"0x8000000", false, false, 7, "7"},
      {"0x100000000", false, false, 7, "7"},
      {"134217727", false, true, 0x7FFFFFF, "0x07FFFFFF"},
      {"512", false, true, 512, "0x00000200"},
      {"511", false, true, 511, "511"},
      {"32", true, false, 7, "7"},
      {"31", true, true, 31, "31"},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, starting at colour 7, so a refused entry can be checked as
    // leaving both the number and its shown text at 7.
    CColorDlgState s;
    s.colour = 7;
    s.restricted = c.restricted;
    EXPECT_EQ(s.TypeNumber(c.text), c.accepted) << c.text;
    EXPECT_EQ(s.colour, c.colour) << c.text;
    EXPECT_EQ(s.NumberText(), c.shown) << c.text;
  }
}

// A number past the table, here 134217727, is named "Custom color", while 511, the last slot,
// takes its name from the entries. ColorBarName gives the same fallback for 300 and for -1 but
// entry 4's own name for 4.
TEST_F(ColorDlgStateTest, NamesOfNumbers) {
  CColorDlgState s;
  s.colour = 134217727;
  EXPECT_EQ(s.NameText(entries), "Custom color");
  s.colour = 511;
  EXPECT_EQ(s.NameText(entries), Name(entries[511]));
  EXPECT_EQ(ColorBarName(entries, 300), "Custom color");
  EXPECT_EQ(ColorBarName(entries, -1), "Custom color");
  EXPECT_EQ(ColorBarName(entries, 4), Name(entries[4]));
}

TEST_F(ColorDlgStateTest, NameSortPutsUnusedLastAndNamesInOrder) {
  // Sort 1 yields a list of table indices; lower-cased names must never decrease, and each
  // "unused" entry must come after all named ones.
  auto order = SortColorOrder(entries, 1);
  bool seenUnused = false;
  std::string previous;
  int named = 0;
  for (uint16_t n : order) {
    std::string name = Lower(Name(entries[n]));
    if (name == "unused") {
      seenUnused = true;
      continue;
    }
    EXPECT_FALSE(seenUnused) << "named entry " << n << " after an unused one";
    // previous starts empty, which compares less than or equal to any name, so the first named
    // entry always passes.
    EXPECT_LE(previous, name);
    previous = name;
    ++named;
  }
  // More than 30 named entries rules out an order that is mostly unused, where the ordering checks
  // above would pass with little to check.
  EXPECT_GT(named, 30);
  // A permutation of 0-511.
  std::array<int, kColorCount> seen{};
  // Counting each index must give exactly 1 for every slot, so the sort neither drops nor repeats
  // an entry.
  for (uint16_t n : order) ++seen[n];
  for (int count : seen) EXPECT_EQ(count, 1);
}

TEST_F(ColorDlgStateTest, HueSortDescendsByKey) {
  auto order = SortColorOrder(entries, 2);
  // Sort 2 orders by ColorHueKey, largest first; starting at 0xFFFFFFFF lets the first key pass
  // whatever it is.
  uint32_t previous = 0xFFFFFFFF;
  bool seenUnused = false;
  for (uint16_t n : order) {
    if (Lower(Name(entries[n])) == "unused") {
      seenUnused = true;
      continue;
    }
    EXPECT_FALSE(seenUnused);
    uint32_t key = ColorHueKey(entries[n]);
    EXPECT_LE(key, previous);
    previous = key;
  }
}

TEST_F(ColorDlgStateTest, HueKeyOfTheLargestComponentsFillsThirtyTwoBits) {
  ColorEntry e = entries[4];
  std::strcpy(e.name, "Red");
  e.red = 255, e.green = 0, e.blue = 5;  // hue 359 degrees: 255; saturation and value 255
  e.alpha = 255;
  // The largest hue, saturation and value give a key with every bit set.
  EXPECT_EQ(ColorHueKey(e), 0xFFFFFFFFu);
  std::strcpy(e.name, "UNUSED");
  // Only the name changed, yet the key drops to 0, the lowest possible, so such an entry cannot
  // come before a named one in the descending hue order; the upper-case spelling still counts.
  EXPECT_EQ(ColorHueKey(e), 0u);
}

TEST_F(ColorDlgStateTest, DefineIsOfferedOnlyForSlotsItCanWrite) {
  // Define is enabled only from 64 to 255 with restricted 0 and paletteEditable 1: 63 and 256 are
  // the nearest colours outside, 40 and 600 lie further out, and either flag alone disables it.
  struct Case {
    uint32_t colour;
    int restricted, editable;
    bool enabled;
  } cases[] = {
      {100, 0, 1, true}, {64, 0, 1, true},  {255, 0, 1, true},  {63, 0, 1, false}, {40, 0, 1, false},
      {256, 0, 1, false}, {600, 0, 1, false}, {100, 1, 1, false}, {100, 0, 0, false},
  };
  for (const Case& c : cases) {
    CColorDlgState s;
    s.colour = c.colour;
    s.restricted = c.restricted;
    s.paletteEditable = c.editable;
    EXPECT_EQ(s.DefineEnabled(), c.enabled) << c.colour;
  }
}

TEST_F(ColorDlgStateTest, OpeningOnColour100ShowsPageZeroThenASwatchClickDisablesDefine) {
  // ColorDlgSortTab is shared by all tests; 0 gives table order, so swatch 0 of page 0 is colour
  // 0.
  ColorDlgSortTab = 0;
  CColorDlgState s;
  s.colour = 100;
  EXPECT_EQ(s.Init(entries), 3);
  EXPECT_EQ(s.page, 0);
  EXPECT_EQ(s.SwatchColor(0), 0u);
  EXPECT_TRUE(s.DefineEnabled());
  // Swatch 5 on page 0 is colour 5, below 64, so Define is no longer offered.
  ASSERT_TRUE(s.SelectSwatch(5));
  EXPECT_EQ(s.colour, 5u);
  EXPECT_FALSE(s.DefineEnabled());
  EXPECT_EQ(s.PageCaption("Select Color:", entries), "Select Color: - 0-31");
  s.page = 2;
  // In number order a page holds 32 colours, so page 2 runs from 2 * 32 = 64 to 95, and its swatch
  // 1 is colour 65.
  EXPECT_EQ(s.PageCaption("T", entries), "T - 64-95");
  EXPECT_EQ(s.SwatchTip(entries, 1), "65 " + Name(entries[65]));
  // Puts the name sort back for the tests that follow.
  ColorDlgSortTab = 1;
}

TEST_F(ColorDlgStateTest, RestrictedStartsAt15AndOffersOnlyTheFirst32) {
  ColorDlgSortTab = 1;  // the name sort would put colours above 31 on page 0
  CColorDlgState s;
  s.restricted = 1;
  s.colour = 40;
  // Init moves a colour the restricted dialog cannot take, here 40, to 15.
  s.Init(entries);
  EXPECT_EQ(s.colour, 15u);
  for (int i = 0; i < kColorPageSize; ++i) {
    EXPECT_TRUE(s.SelectSwatch(i));
    EXPECT_LE(s.colour, 31u);
  }
  // After the name sort page 0 can hold colours above 31; only those swatches are checked, and
  // each must be refused.
  s.Sort(entries, 1);
  for (int i = 0; i < kColorPageSize; ++i)
    if (s.SwatchColor(i) > 31) {
      EXPECT_FALSE(s.SelectSwatch(i));
    }
}

TEST_F(ColorDlgStateTest, NameCaptionNamesTheFirstAndLastSwatch) {
  CColorDlgState s;
  s.Sort(entries, 1);
  // Under the name sort the caption names the first and last of the page's 32 swatches, order[0]
  // and order[31], instead of giving numbers.
  std::string expected = "T - " + Name(entries[s.order[0]]) + "-" + Name(entries[s.order[31]]);
  EXPECT_EQ(s.PageCaption("T", entries), expected);
}

TEST_F(ColorDlgStateTest, TransparentMeansTheSecondPixelIsMissing) {
  CColorDlgState s;
  // 0x3FF0000 lies in the 0x3000000 range, whose second pixel GetColorRGBA gives alpha 0;
  // 0x2FF0000 is the same red drawn solid in both pixels.
  s.colour = 0x3FF0000;
  EXPECT_TRUE(s.Transparent(entries));
  s.colour = 0x2FF0000;
  EXPECT_FALSE(s.Transparent(entries));
}

TEST_F(ColorDlgStateTest, LoadingATableCountsAsAChangeEvenBeforeOK) {
  CColorTable table;
  // Made private first, so the shared state seen after LoadDefaultColors comes from that call.
  table.MakePrivate();
  CColorDlgState s;
  s.LoadDefaultColors(&table);
  EXPECT_TRUE(table.IsShared());
  EXPECT_EQ(s.paletteChanged, 1);
  CColorDlgState t;
  t.LoadLDConfigColors(&table);
  EXPECT_FALSE(table.IsShared());
  EXPECT_EQ(t.paletteChanged, 1);
}

TEST(ColorBarLayoutTest, ShapesByHeight) {
  struct Case {
    int width, height, shape, rows, columns;
    BarRect more;
    bool shortCaption;
  } cases[] = {
      {90, 120, 2, 4, 4, {27, 80, 36, 16}, false},
      {400, 30, 3, 1, 16, {320, 0, 36, 16}, false},
      {30, 400, 0, 16, 1, {0, 320, 16, 16}, true},
      {50, 180, 1, 8, 2, {7, 160, 36, 16}, false},
      {50, 10, 3, 1, 16, {320, 0, 36, 16}, false},
  };
  for (const Case& c : cases) {
    // Swatches are 16 pixels at a 20-pixel pitch. In the single-row shape More follows the 16th
    // swatch at x 16 * 20 = 320; in the grid shapes it is centred under the rows, e.g. 90 wide and
    // 4 rows gives x (90 - 36) / 2 = 27 and y 4 * 20 = 80. The one-column shape shrinks it to 16
    // by 16 with the short caption.
    ColorBarLayout l = LayoutColorBar(c.width, c.height);
    EXPECT_EQ(l.shape, c.shape) << c.height;
    EXPECT_EQ(l.more, c.more) << c.height;
    EXPECT_EQ(l.shortCaption, c.shortCaption);
    // The last swatch sits in the last row and column, at a 20-pixel pitch.
    EXPECT_EQ(l.swatches[15], (BarRect{20 * (c.columns - 1), 20 * (c.rows - 1), 16, 16})) << c.height;
  }
}

// A longer caption (another language) widens the More button; the shapes that show it whole
// grow with it, the one-column shape keeps its size and shows the first letter.
TEST(ColorBarLayoutTest, ALongerMoreCaptionWidensTheButtonAndTheShapes) {
  // With a 60-pixel caption the grid shapes centre the wider button: 90 wide gives (90 - 60) / 2 =
  // 15, 70 wide gives 5.
  const auto shapes = ColorBarShapes(60);
  EXPECT_EQ(shapes[0].width, 27);
  EXPECT_EQ(shapes[1].width, 70);   // the button and its margins, wider than two columns
  EXPECT_EQ(shapes[2].width, 86);   // four columns hold it already
  EXPECT_EQ(shapes[3].width, 409);  // 24 pixels more than with the least width
  struct Case {
    int width, height;
    BarRect more;
  } cases[] = {
      {409, 30, {320, 0, 60, 16}},
      {90, 120, {15, 80, 60, 16}},
      {70, 180, {5, 160, 60, 16}},
      {30, 400, {0, 320, 16, 16}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutColorBar(c.width, c.height, 60).more, c.more) << c.height;
  // A caption narrower than the least width keeps the least width.
  EXPECT_EQ(LayoutColorBar(400, 30, 20).more, (BarRect{320, 0, 36, 16}));
  // Dragging picks the widened shapes.
  EXPECT_EQ(ColorBarShapeForDrag(400, false, 60), 2);
  EXPECT_EQ(ColorBarShapeForDrag(409, false, 60), 3);
}

TEST(ColorBarLayoutTest, FloatingDragPicksAShape) {
  // Floating and docked drags map the same sizes to different shapes: 10 gives shape 3 when
  // floating but shape 0 when docked.
  EXPECT_EQ(ColorBarShapeForDrag(150, true), 2);
  EXPECT_EQ(ColorBarShapeForDrag(10, true), 3);
  EXPECT_EQ(ColorBarShapeForDrag(400, true), 0);
  EXPECT_EQ(ColorBarShapeForDrag(100, false), 2);
  EXPECT_EQ(ColorBarShapeForDrag(10, false), 0);
  EXPECT_EQ(ColorBarShapeForDrag(500, false), 3);
}

}  // namespace
