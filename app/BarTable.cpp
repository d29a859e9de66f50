#include "app/BarTable.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "config/StringUtils.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
const std::vector<BarInfo> kBars = {
    {116, 32914, "Colorbar", {}},
    {256, 59392, "Toolbar",
     {57600, 57601, 57603, 32864, 32869, 0, 57635, 57634, 57637, 0, 57607, 0, 57664, 57669}},
    {139, 32805, "Elementbar",
     {32793, 32792, 32795, 32794, 32796, 32797, 0, 32816, 32817, 32818, 32819, 32820, 32821, 0,
      32953}},
    {154, 32804, "Editbar", {32783, 32785, 32784, 32786, 32787, 32927, 32939, 32943}},
    {156, 32806, "Movementbar",
     {32856, 32857, 32970, 32971, 32858, 32859, 0, 32980, 32981, 32982}},
    {166, 32884, "Viewbar", {32808, 32922, 32916, 32926, 0, 32881, 32882, 32883, 0, 32979}},
    {192, 32941, "Expertbar", {32929, 32930, 32931, 32932, 32937}},
    {198, 32940, "Zoombar",
     {32885, 32886, 32887, 32888, 32889, 32890, 32891, 32892, 32893, 32894}},
    {207, 32966, "Modificationbar",
     {32955, 32956, 0, 32946, 32947, 0, 32866, 32867, 32868, 0, 32962, 32963}},
    {229, 32989, "Extrasbar", {32996, 32992, 0, 32830}},
};
}  // namespace

const std::vector<BarInfo>& BarTable() { return kBars; }

std::string BarCaption(size_t index) {
  return GetSubString(LoadResString(kStringBarNames), static_cast<int>(index));
}

std::string BarPaneName(size_t index) {
  return index < kBars.size() ? kBars[index].logName : std::string();
}

BarRows PlanBarRows(const std::vector<int>& lengths, size_t sizeable, int rowLength, int minSizeable) {
  BarRows plan;
  plan.places.resize(lengths.size());
  std::vector<int> used;   // length taken in each row
  std::vector<int> count;  // bars in each row
  auto place = [&](size_t bar, size_t row) {
    if (row == used.size()) used.push_back(0), count.push_back(0);
    plan.places[bar] = {static_cast<int>(row), count[row]++};
  };
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (i == sizeable) continue;
    size_t row = 0;
    while (row < used.size() && used[row] + lengths[i] > rowLength) ++row;
    place(i, row);
    used[row] += lengths[i];
  }
  if (sizeable < lengths.size()) {
    size_t roomiest = used.size();
    for (size_t r = 0; r < used.size(); ++r)
      if (rowLength - used[r] >= minSizeable && (roomiest == used.size() || used[r] < used[roomiest]))
        roomiest = r;
    place(sizeable, roomiest);
    plan.sizeableLength = std::max(minSizeable, rowLength - used[roomiest]);
    used[roomiest] = rowLength;
  }
  return plan;
}

namespace {
// Puts the bars of a row without a resizable bar at their places; the first that cannot be seen
// and the bars after it are handed back (to go to a new row).
std::vector<size_t> PlaceFixedRow(std::vector<DockedBar>& bars, std::vector<size_t>& row, int rowLength) {
  int offset = 0;
  for (size_t k = 0; k < row.size(); ++k) {
    DockedBar& bar = bars[row[k]];
    int pos = std::max(bar.position, offset);
    // A bar pushed past the end (by a wide neighbour, or in a wider window) closes up to the one before.
    if (pos + bar.length > rowLength) pos = offset;
    if (k > 0 && pos + bar.length > rowLength) {
      std::vector<size_t> rest(row.begin() + static_cast<std::ptrdiff_t>(k), row.end());
      row.resize(k);
      for (size_t i : rest) bars[i].position = 0;
      return rest;
    }
    bar.position = pos;
    offset = pos + bar.length;
  }
  return {};
}

// The resizable bars share what the fixed ones leave; the row is packed from its start.
void FillRow(std::vector<DockedBar>& bars, const std::vector<size_t>& row, int rowLength) {
  int room = rowLength, count = 0;
  for (size_t i : row) {
    if (bars[i].least > 0)
      ++count;
    else
      room -= bars[i].length;
  }
  int nth = 0, offset = 0;
  for (size_t i : row) {
    DockedBar& bar = bars[i];
    if (bar.least > 0) bar.length = std::max(bar.least, room / count + (nth++ < room % count ? 1 : 0));
    bar.position = offset;
    offset += bar.length;
  }
}
}  // namespace

bool FitDockRows(std::vector<DockedBar>& bars, int rowLength) {
  if (rowLength <= 0) return false;
  const std::vector<DockedBar> before = bars;
  std::map<int, std::vector<size_t>> byRow;
  for (size_t i = 0; i < bars.size(); ++i) byRow[bars[i].row].push_back(i);
  std::vector<std::vector<size_t>> rows;
  for (auto& [number, row] : byRow) {
    std::stable_sort(row.begin(), row.end(),
                     [&](size_t a, size_t b) { return bars[a].position < bars[b].position; });
    rows.push_back(row);
  }
  // Rows split off are inserted right after the row they came from and laid out in their turn.
  // Hidden bars stay in their row, where they come back when shown.
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<size_t> row, hidden, fixed, sizeable;
    for (size_t i : rows[r]) (bars[i].shown ? row : hidden).push_back(i);
    int least = 0;
    for (size_t i : row) {
      least += bars[i].least > 0 ? bars[i].least : bars[i].length;
      (bars[i].least > 0 ? sizeable : fixed).push_back(i);
    }
    if (least > rowLength && row.size() > 1 && !sizeable.empty()) {
      // Alone with other resizable bars, the first keeps the row.
      if (fixed.empty()) fixed.push_back(sizeable.front()), sizeable.erase(sizeable.begin());
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r) + 1, sizeable);
      row = fixed;
    }
    if (std::any_of(row.begin(), row.end(), [&](size_t i) { return bars[i].least > 0; })) {
      FillRow(bars, row, rowLength);
    } else if (std::vector<size_t> rest = PlaceFixedRow(bars, row, rowLength); !rest.empty()) {
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r) + 1, rest);
    }
    row.insert(row.end(), hidden.begin(), hidden.end());
    rows[r] = row;
  }
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t i : rows[r]) bars[i].row = static_cast<int>(r);
  return bars != before;
}
