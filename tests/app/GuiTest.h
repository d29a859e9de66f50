#pragma once
// The GUI tests share one wx application, started before the first test (under Xvfb). Without a
// display the pure tests still run and the window tests skip. A wx assert fails the running test.
#include <gtest/gtest.h>

#include <functional>

bool GuiAvailable();
// Lets queued events, idle handlers and pending deletions run for about `ms` milliseconds.
void PumpEvents(int ms = 50);
// Lets events run until `done` holds, for at most about `timeoutMs`; whether it came to hold.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

class wxTopLevelWindow;
// Makes a shown window the one that takes the keys of the display and waits until it is active.
// Without a window manager the X server gives the keys to the window under the pointer, so the
// pointer is put on the window too (a test before may have left it anywhere). False when the
// display would not make it active.
bool MakeActive(wxTopLevelWindow& window);

// True when DISPLAY names a display: the window tests are meant to run.
bool GuiWanted();

// A display that is named but cannot be opened fails the test rather than skipping it unseen.
#define REQUIRE_GUI()                                                                      \
  if (!GuiAvailable()) {                                                                   \
    if (GuiWanted()) FAIL() << "the display named in DISPLAY could not be opened";         \
    GTEST_SKIP() << "no display (run the GUI tests under xvfb-run)";                       \
  }
