#pragma once
// GTK keeps showing the tool tips of the windows behind a modal window: one that showed when the
// modal window came stays above it, and the pointer resting on the button that opened it brings
// the tip back over the modal window a moment later. The modal window holds the pointer, so only
// its own tips show meanwhile.

// From now on only tool tips of the modal window `modal` (a GtkWindow) show: every other one goes
// off the screen, now and whenever GTK puts one up. Null: every window's tips show again.
void KeepToolTipsTo(void* modal);
