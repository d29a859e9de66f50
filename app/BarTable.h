#pragma once
// The ten bars of the main frame: the colour bar and nine tool bars, in the order they are
// created, docked and named.
#include <string>
#include <vector>

struct BarInfo {
  int id;            // control id of the bar (the tool bar's resource id)
  int toggleId;      // the View > Toolbars command that shows and hides it
  const char* logName;  // name in the creation log
  std::vector<int> buttons;  // command ids, 0 = separator; empty for the colour bar
};

const std::vector<BarInfo>& BarTable();
// The caption of bar i: field i of string 1116.
std::string BarCaption(size_t index);
// The AUI pane name of bar i (persisted in the bar state, so it never changes).
std::string BarPaneName(size_t index);

// Where the bars dock by default: the dock row of each bar (0 = topmost) and its place in the row.
struct BarPlace {
  int row = 0;
  int position = 0;
};
struct BarRows {
  std::vector<BarPlace> places;  // one per bar, in bar-table order
  int sizeableLength = 0;        // the length the resizable bar takes to fill its row
};
// Lays the bars into dock rows of the given length so that the rows are full: the fixed bars
// (lengths[i], in table order) each go into the first row with room left, a new row when none
// has; the resizable bar (index `sizeable`) then fills the row with the most room, or a row of
// its own when no row has `minSizeable` left.
BarRows PlanBarRows(const std::vector<int>& lengths, size_t sizeable, int rowLength, int minSizeable);

// A bar docked in a row of one dock side, measured along the row.
struct DockedBar {
  int row = 0;
  int position = 0;   // where the bar starts along the row
  int length = 0;     // its extent along the row
  int least = 0;      // a resizable bar's least length; 0 for a bar of fixed length
  bool shown = true;  // a hidden bar takes no room but keeps its row
  bool operator==(const DockedBar&) const = default;
};
// Lays the bars of one dock side into rows `rowLength` long so that each is in view, keeping their
// order: a row too short for the least lengths of all its bars gives its resizable bars a row of
// their own right after it; a fixed bar that would reach past the row's end closes up to the bar
// before it, or else moves with the bars after it to a new row right after; a resizable bar
// takes what its row leaves (never less than its least length), and its row is packed from the
// start. Rows come out numbered 0, 1, 2... in their order; a hidden bar keeps its place in its
// row. Returns whether any bar changed.
bool FitDockRows(std::vector<DockedBar>& bars, int rowLength);
