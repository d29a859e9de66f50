// The kept answer to "does the clipboard hold text?": requests go out one at a time, only on a
// change, and an owner that does not answer in time counts as holding no text.
#include <gtest/gtest.h>

#include "app/ClipboardTextState.h"

namespace {
using namespace std::chrono_literals;
using Clock = CClipboardTextState::Clock;

TEST(ClipboardTextState, AsksOncePerChangeAndKeepsTheAnswer) {
  CClipboardTextState state(500ms);
  const Clock::time_point t0{};
  EXPECT_FALSE(state.HasText(t0));
  auto first = state.Changed(t0);
  ASSERT_TRUE(first);
  // Asking at every idle time sends nothing more.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(state.RequestDue(t0 + 10ms));
  EXPECT_FALSE(state.Answered(*first, true, t0 + 20ms));
  EXPECT_TRUE(state.HasText(t0 + 10s));
  EXPECT_TRUE(state.MayRead(t0 + 10s));
  EXPECT_FALSE(state.RequestDue(t0 + 10s));
}

TEST(ClipboardTextState, AChangeWhileARequestIsOutIsAskedAfterItsAnswer) {
  CClipboardTextState state(500ms);
  const Clock::time_point t0{};
  auto first = state.Changed(t0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(state.Changed(t0 + 10ms));  // one request at a time
  EXPECT_FALSE(state.MayRead(t0 + 10ms));
  auto second = state.Answered(*first, true, t0 + 20ms);
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  // Until the new owner answers the last answer stands, but the clipboard is not read.
  EXPECT_TRUE(state.HasText(t0 + 30ms));
  EXPECT_FALSE(state.MayRead(t0 + 30ms));
  EXPECT_FALSE(state.Answered(*second, false, t0 + 40ms));
  EXPECT_FALSE(state.HasText(t0 + 50ms));
}

TEST(ClipboardTextState, AnOwnerThatDoesNotAnswerInTimeHoldsNoText) {
  CClipboardTextState state(500ms);
  const Clock::time_point t0{};
  state.TextPut();
  EXPECT_TRUE(state.MayRead(t0));
  auto silent = state.Changed(t0);  // another program takes the clipboard and never answers
  ASSERT_TRUE(silent);
  EXPECT_TRUE(state.HasText(t0 + 499ms));
  EXPECT_FALSE(state.HasText(t0 + 500ms));
  EXPECT_FALSE(state.MayRead(t0 + 1s));
  // Its late answer is ignored; the next change is asked at once.
  EXPECT_FALSE(state.Answered(*silent, true, t0 + 2s));
  EXPECT_FALSE(state.HasText(t0 + 2s));
  auto next = state.Changed(t0 + 3s);
  ASSERT_TRUE(next);
  EXPECT_NE(*next, *silent);
  state.Answered(*next, true, t0 + 3s);
  EXPECT_TRUE(state.MayRead(t0 + 3s));
}

TEST(ClipboardTextState, AChangeBehindASilentOwnerIsAskedOnceItIsGivenUp) {
  CClipboardTextState state(500ms);
  const Clock::time_point t0{};
  auto silent = state.Changed(t0);
  ASSERT_TRUE(silent);
  EXPECT_FALSE(state.Changed(t0 + 100ms));
  EXPECT_FALSE(state.RequestDue(t0 + 400ms));
  auto due = state.RequestDue(t0 + 600ms);
  ASSERT_TRUE(due);
  EXPECT_FALSE(state.RequestDue(t0 + 700ms));
  state.Answered(*due, true, t0 + 700ms);
  EXPECT_TRUE(state.HasText(t0 + 700ms));
}

TEST(ClipboardTextState, TextPutByTheProgramNeedsNoAnswer) {
  CClipboardTextState state(500ms);
  const Clock::time_point t0{};
  auto pending = state.Changed(t0);
  ASSERT_TRUE(pending);
  state.TextPut();
  EXPECT_TRUE(state.MayRead(t0));
  EXPECT_FALSE(state.Answered(*pending, false, t0 + 10ms));  // overtaken
  EXPECT_TRUE(state.HasText(t0 + 10ms));
}

}  // namespace
