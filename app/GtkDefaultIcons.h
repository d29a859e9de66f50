#pragma once
// The icons the toolkit gives every window that has none of its own: message boxes asked before
// the main window exists (the start-up questions) have no window to take the program's icon from.
#include <cstddef>
#include <vector>

// pixbufs: the icon in each size, as the toolkit's pixbufs (the toolkit keeps its own references).
void SetDefaultWindowIcons(const std::vector<void*>& pixbufs);
// How many sizes the toolkit holds as the default icon.
std::size_t DefaultWindowIconCount();
