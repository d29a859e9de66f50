/*
 * Tests the text forms of the saved layout and the placement clamp: window placement as ten
 * comma-separated integers, splitter sizes as eight, and the docking bar state string. Each parser
 * is checked by a round trip and by inputs it must refuse, where refusal is a falsy result. It
 * also checks which show commands count as minimized and how a rectangle off the screens is pulled
 * back onto one.
 */
#include <gtest/gtest.h>

#include "app/LayoutFormat.h"

namespace {

TEST(LayoutFormat, WindowPosRoundTrip) {
  WindowPlacement p;
  p.flags = 2;
  p.showCmd = 3;
  p.minX = -1;
  p.minY = -1;
  p.maxX = -8;
  p.maxY = -31;
  p.normal = {-1600, 20, -200, 900};
  // Field order: flags, showCmd, the min point, the max point, then the normal rectangle as left,
  // top, right, bottom.
  std::string text = FormatWindowPos(p);
  EXPECT_EQ(text, "2,3,-1,-1,-8,-31,-1600,20,-200,900");
  auto back = ParseWindowPos(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
}

TEST(LayoutFormat, WindowPosNeedsAllTenNumbers) {
  const char* bad[] = {"",
                       "0,1,-1,-1,-1,-1,10,10,800",         // nine
                       "0,1,-1,-1,-1,-1,10,10,800,600,5",   // eleven
                       "0,1,-1,-1,-1,-1,10,10,800,abc",     // not a number
                       "0,1,-1,-1,-1,-1,10,,800,600",       // empty field
                       "-1,1,-1,-1,-1,-1,10,10,800,600",    // negative flags
                       "0,1,-1,-1,-1,-1,10,10,800,3000000000"};  // beyond 32 bits signed
  for (const char* t : bad) EXPECT_FALSE(ParseWindowPos(t)) << t;
  // Spaces before a field are accepted, so this ten-number text parses although it differs from
  // the formatter's output.
  auto ok = ParseWindowPos(" 0, 1,-1,-1,-1,-1,10,10,800,600");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->normal, (LayoutRect{10, 10, 800, 600}));
}

TEST(LayoutFormat, MinimizedShowCommandsAreNotApplied) {
  // Only 2, 6 and 7 count as minimized; a stored placement with one of these is not applied.
  for (unsigned cmd : {0u, 1u, 3u, 4u, 5u, 8u, 9u}) EXPECT_FALSE(IsMinimizedShowCmd(cmd)) << cmd;
  for (unsigned cmd : {2u, 6u, 7u}) EXPECT_TRUE(IsMinimizedShowCmd(cmd)) << cmd;
}

TEST(LayoutFormat, SplitterPosRoundTripAndIncomplete) {
  SplitterSizes s = {200, 700, 200, 350, 800, 150, 400, 260};
  EXPECT_EQ(FormatSplitterPos(s), "200,700,200,350,800,150,400,260");
  auto back = ParseSplitterPos(FormatSplitterPos(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  EXPECT_FALSE(ParseSplitterPos("200,700,200,350,800,150,400"));
  EXPECT_FALSE(ParseSplitterPos("200,700,200,350,800,150,400,x"));
  EXPECT_FALSE(ParseSplitterPos(""));
  // Damaged sizes never reach the splitters.
  EXPECT_FALSE(ParseSplitterPos("200,-1,200,350,800,150,400,237"));
  EXPECT_FALSE(ParseSplitterPos("200,700,200,350,800,150,400,2147483647"));
  // A value too large even for 64 bits is refused rather than wrapped or clamped.
  EXPECT_FALSE(ParseSplitterPos("200,700,200,350,800,150,400,99999999999999999999999"));
}

// A bar layout as the program saves it passes; one with any number a real layout cannot have is
// refused before the docking manager sees it (it divided by zero on -1 and looped on 2147483647).
TEST(LayoutFormat, OnlyASaneBarLayoutIsHandedOn) {
  const std::string pane =
      "name=Toolbar;caption=Main\\|bar;state=2106108;dir=1;layer=10;row=0;pos=0;prop=100000;bestw=271;besth=24;"
      "minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1";
  // Sections are split on '|', which is why the caption escapes its own '|' with a backslash.
  const std::string good = "layout2|" + pane + "|dock_size(1,10,0)=26|dock_size(5,0,0)=22|";
  EXPECT_TRUE(IsSaneBarState(good));
  struct Case {
    const char *from, *to;
  } cases[] = {
      {"prop=100000", "prop=-1"},        {"prop=100000", "prop=0"},
      {"bestw=271", "bestw=-5"},         {"bestw=271", "bestw=2147483647"},
      {"row=0", "row=2147483647"},       {"pos=0", "pos=99999999999999999999999"},
      {"dir=1", "dir=9"},                {"layer=10", "layer=-1"},
      {"floatx=-1", "floatx=-2147483647"}, {"besth=24", "besth=x"},
      {"=26|", "=-1|"},                  {"=22|", "=2147483647|"},
      {"dock_size(1,", "dock_size(-1,"}, {"layout2|", "layout9|"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    // Each case edits the first occurrence of its text; a from string absent from good makes find
    // return npos and replace throw.
    bad.replace(bad.find(c.from), std::string(c.from).size(), c.to);
    EXPECT_FALSE(IsSaneBarState(bad)) << bad;
  }
}

struct ClampCase {
  const char* name;
  LayoutRect in;
  LayoutRect expected;
};

TEST(LayoutFormat, PlacementOffTheScreensIsPulledBack) {
  // Two screens side by side: 1920x1040 work area, and a 1280x1024 one to its right.
  const std::vector<LayoutRect> screens = {{0, 0, 1920, 1040}, {1920, 0, 3200, 1024}};
  // Moved rectangles keep their size: 1700..2500 overlaps the first screen by 220 and the second
  // by 580, so it goes to the second, left 1920, right 2720. Text 100..2000 below is lifted until
  // bottom is 1040, top 440.
  const ClampCase cases[] = {
      {"inside stays", {100, 100, 900, 700}, {100, 100, 900, 700}},
      {"on the second screen stays", {2000, 50, 3000, 900}, {2000, 50, 3000, 900}},
      {"left of every screen", {-3000, 100, -2200, 700}, {0, 100, 800, 700}},
      {"a third screen that is gone", {3500, 200, 4300, 800}, {2400, 200, 3200, 800}},
      {"below the screens", {100, 2000, 900, 2600}, {100, 440, 900, 1040}},
      {"half off the right edge of the second", {2800, 100, 3600, 700}, {2400, 100, 3200, 700}},
      {"straddling both: the larger share wins", {1700, 100, 2500, 700}, {1920, 100, 2720, 700}},
      {"larger than the screen shrinks", {-50, -50, 2500, 1500}, {0, 0, 1920, 1040}},
      {"inside out takes the screen", {500, 500, 400, 400}, {0, 0, 1920, 1040}},
  };
  for (const ClampCase& c : cases) EXPECT_EQ(ClampRectToScreens(c.in, screens), c.expected) << c.name;
  // With no screen information the placement stays.
  EXPECT_EQ(ClampRectToScreens({-3000, 0, -2000, 500}, {}), (LayoutRect{-3000, 0, -2000, 500}));
}

}  // namespace
