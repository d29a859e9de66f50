/*
 * Turns the main frame's stored layout texts into values and back, and checks them before use.
 * Window placements and splitter sizes are comma lists. Each field is read into a 64-bit number,
 * so signed and unsigned fields both fit, and then checked against its range. The docking
 * manager's bar text is split at unescaped separators, and each known numeric key is tested
 * against its range. ClampRectToScreens moves a restored rectangle onto the screen it overlaps
 * most, or onto the nearest screen.
 */
#include "app/LayoutFormat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Numbers.h"

namespace {
// Splits at ',' and reads every field as a whole number; nothing when a field is not one.
std::optional<std::vector<int64_t>> ReadNumbers(const std::string& text, size_t count) {
  // Each field is tried as signed first and then as unsigned, so both "-5" and "4000000000" pass;
  // a field such as "x" fails the whole text.
  std::vector<int64_t> values;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int32_t v = 0;
    uint32_t u = 0;
    if (ParseInt32(field, v))
      values.push_back(v);
    else if (ParseUInt32(field, u))
      values.push_back(u);
    else
      return std::nullopt;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A wrong number of fields fails as a whole: "1,2,3" asked for with a count of 2 gives nothing.
  if (values.size() != count) return std::nullopt;
  return values;
}

int64_t OverlapArea(const LayoutRect& a, const LayoutRect& b) {
  // Negative on an axis where the rectangles are apart; for example, spans [0,10) and [5,20)
  // overlap by 5.
  int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between the rectangles (0 when they touch or overlap).
int64_t GapSquared(const LayoutRect& a, const LayoutRect& b) {
  // Gives the gap on whichever side b lies, or 0 when the spans meet: a=[0,10) and b=[13,20) give
  // dx = 13 - 10 = 3.
  int64_t dx = std::max<int64_t>({0, int64_t(b.left) - a.right, int64_t(a.left) - b.right});
  int64_t dy = std::max<int64_t>({0, int64_t(b.top) - a.bottom, int64_t(a.top) - b.bottom});
  return dx * dx + dy * dy;
}

// Shifts [lo, hi) into [min, max) keeping its length, shortened first when it is too long.
void ClampSpan(int& lo, int& hi, int min, int max) {
  // For example, [50,250) clamped into [0,200) keeps its length of 200 and moves its start to 0,
  // giving [0,200). [-30,70) gives [0,100).
  int64_t length = std::min<int64_t>(int64_t(hi) - lo, int64_t(max) - min);
  int64_t start = std::max<int64_t>(lo, min);
  if (start + length > max) start = max - length;
  lo = int(start);
  hi = int(start + length);
}
}  // namespace

// The two unsigned fields come first, matching ParseWindowPos, which refuses negatives there.
std::string FormatWindowPos(const WindowPlacement& p) {
  return StrPrintf("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX, p.minY, p.maxX,
                   p.maxY, p.normal.left, p.normal.top, p.normal.right, p.normal.bottom);
}

std::optional<WindowPlacement> ParseWindowPos(const std::string& text) {
  auto v = ReadNumbers(text, 10);
  if (!v) return std::nullopt;
  const auto& n = *v;
  // The first two are unsigned, the rest signed 32-bit.
  for (size_t i = 0; i < 10; ++i) {
    // A flag or show command cannot be negative; a signed field above INT32_MAX can only have come
    // from the unsigned reading, and is refused.
    if (i < 2 && n[i] < 0) return std::nullopt;
    if (i >= 2 && n[i] > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  WindowPlacement p;
  p.flags = static_cast<unsigned>(n[0]);
  p.showCmd = static_cast<unsigned>(n[1]);
  p.minX = int(n[2]);
  p.minY = int(n[3]);
  p.maxX = int(n[4]);
  p.maxY = int(n[5]);
  p.normal = {int(n[6]), int(n[7]), int(n[8]), int(n[9])};
  return p;
}

bool IsMinimizedShowCmd(unsigned showCmd) { return showCmd == 2 || showCmd == 6 || showCmd == 7; }

std::string FormatSplitterPos(const SplitterSizes& s) {
  return StrPrintf("%d,%d,%d,%d,%d,%d,%d,%d", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

std::optional<SplitterSizes> ParseSplitterPos(const std::string& text) {
  auto v = ReadNumbers(text, 8);
  if (!v) return std::nullopt;
  SplitterSizes s{};
  for (size_t i = 0; i < 8; ++i) {
    // Sizes of splitter panes: never negative, never beyond any screen.
    if ((*v)[i] < 0 || (*v)[i] > kMaxLayoutExtent) return std::nullopt;
    s[i] = int((*v)[i]);
  }
  return s;
}

namespace {

// The parts of a layout text between unescaped separators; a backslash keeps the next character.
std::vector<std::string> SplitEscaped(const std::string& text, char separator) {
  // Starts with one empty part, so "a|" gives "a" and an empty part. The backslash stays in the
  // part, so "a\|b" stays one part, "a\|b".
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      parts.back() += text[i];
      parts.back() += text[++i];
    } else if (text[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

bool InRange(const std::string& text, int64_t lo, int64_t hi) {
  int32_t v = 0;
  uint32_t u = 0;
  int64_t value = 0;
  // Trying unsigned as well lets a state of 4294967295 reach its range check.
  if (ParseInt32(text, v))
    value = v;
  else if (ParseUInt32(text, u))
    value = u;
  else
    return false;
  return value >= lo && value <= hi;
}

// The numeric keys of a pane and the values a real layout gives them.
struct PaneKeyRange {
  const char* key;
  int64_t lo, hi;
};
// Keys not in this table pass unchecked, whatever their value; a listed key whose value is not a
// number fails.
constexpr PaneKeyRange kPaneKeys[] = {
    {"state", 0, 0xFFFFFFFFLL},   {"dir", 0, 5},           {"layer", 0, 100},
    {"row", 0, 100},              {"pos", 0, kMaxLayoutExtent}, {"prop", 1, 10000000},
    {"bestw", -1, kMaxLayoutExtent}, {"besth", -1, kMaxLayoutExtent}, {"minw", -1, kMaxLayoutExtent},
    {"minh", -1, kMaxLayoutExtent},  {"maxw", -1, kMaxLayoutExtent},  {"maxh", -1, kMaxLayoutExtent},
    {"floatx", -kMaxLayoutExtent, kMaxLayoutExtent}, {"floaty", -kMaxLayoutExtent, kMaxLayoutExtent},
    {"floatw", -1, kMaxLayoutExtent}, {"floath", -1, kMaxLayoutExtent},
};

bool IsSanePane(const std::string& pane) {
  for (const std::string& pair : SplitEscaped(pane, ';')) {
    // Empty pairs, such as one left by a trailing ';', are skipped.
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    // A pair that is not empty but has no '=' marks the pane as damaged.
    if (eq == std::string::npos) return false;
    const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
    // A key that appears twice is checked each time it appears.
    for (const PaneKeyRange& k : kPaneKeys)
      if (key == k.key && !InRange(value, k.lo, k.hi)) return false;
  }
  return true;
}

// "dock_size(direction,layer,row)=size"
bool IsSaneDockSize(const std::string& part) {
  // For example, "dock_size(1,0,0)=250" has open at 9 and close at 15, which gives the place
  // "1,0,0" and the size "250".
  const size_t open = part.find('('), close = part.find(")=");
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  const std::vector<std::string> place = SplitEscaped(part.substr(open + 1, close - open - 1), ',');
  return place.size() == 3 && InRange(place[0], 0, 5) && InRange(place[1], 0, 100) && InRange(place[2], 0, 100) &&
         InRange(part.substr(close + 2), 0, kMaxLayoutExtent);
}

}  // namespace

bool IsSaneBarState(const std::string& text) {
  const std::vector<std::string> parts = SplitEscaped(text, '|');
  // The first part must be the tag "layout2"; an empty text splits into one empty part and fails
  // here.
  if (parts.empty() || parts.front() != "layout2") return false;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // Empty parts, like the one after a closing '|', are skipped.
    if (part.empty()) continue;
    // rfind at position 0 only tests whether the part starts with "dock_size(".
    if (part.rfind("dock_size(", 0) == 0) {
      if (!IsSaneDockSize(part)) return false;
    } else if (!IsSanePane(part)) {
      return false;
    }
  }
  return true;
}

LayoutRect ClampRectToScreens(const LayoutRect& rect, const std::vector<LayoutRect>& screens) {
  if (screens.empty()) return rect;
  const LayoutRect* best = nullptr;
  int64_t bestOverlap = 0;
  for (const LayoutRect& s : screens)
    if (int64_t o = OverlapArea(rect, s); o > bestOverlap) best = &s, bestOverlap = o;
  // No screen overlaps the rectangle: the one at the smallest gap is taken, and a tie again goes
  // to the first listed.
  if (!best) {
    int64_t bestGap = std::numeric_limits<int64_t>::max();
    for (const LayoutRect& s : screens)
      if (int64_t g = GapSquared(rect, s); g < bestGap) best = &s, bestGap = g;
  }
  LayoutRect r = rect;
  // A rectangle turned inside out by a damaged profile gets the screen's size.
  if (r.right <= r.left) r.left = best->left, r.right = best->right;
  if (r.bottom <= r.top) r.top = best->top, r.bottom = best->bottom;
  // For example, a window 1200 wide at x 1500 on a screen [0,1920) keeps its length, and its start
  // moves to 720.
  ClampSpan(r.left, r.right, best->left, best->right);
  ClampSpan(r.top, r.bottom, best->top, best->bottom);
  return r;
}
