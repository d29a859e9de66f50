#pragma once
// Whether the desktop clipboard holds text, as the enable rule of Paste asks it at every idle
// time. Asking the clipboard's owner means waiting for another program, which may answer late or
// never; so the answer is kept here, a request for it goes out only when the owner changes or a
// menu opens, and the answer comes back later. No toolkit: the clipboard port sends the requests
// and hands the answers in, and the time is the caller's.
//
// - At most one request is out at a time; a change while one is out is asked about once that
//   request is answered or given up.
// - A request not answered within the time limit is given up: the clipboard then counts as
//   holding no text, and a late answer to it is ignored.
// - Until a request is answered the last answer stands; Paste reads the clipboard only when the
//   last answer said text and no request is out.
#include <chrono>
#include <optional>

class CClipboardTextState {
 public:
  using Clock = std::chrono::steady_clock;

  explicit CClipboardTextState(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

  // The clipboard's owner changed, or its content should be asked again (a menu opens). The
  // serial of a request to send now, or nothing when one is out already.
  std::optional<unsigned> Changed(Clock::time_point now);
  // The answer to the request with this serial. The serial of a request to send now when the
  // clipboard changed while it was out.
  std::optional<unsigned> Answered(unsigned serial, bool hasText, Clock::time_point now);
  // A request to send now: the clipboard changed while a request that was then given up was out.
  std::optional<unsigned> RequestDue(Clock::time_point now);
  // This program put text on the clipboard itself.
  void TextPut();

  // For the enable rule: never waits.
  bool HasText(Clock::time_point now);
  // Whether reading the clipboard can be expected to get an answer at once.
  bool MayRead(Clock::time_point now);

 private:
  // Gives up a request past the time limit.
  void Expire(Clock::time_point now);
  unsigned Send(Clock::time_point now);

  std::chrono::milliseconds m_timeLimit;
  bool m_hasText = false;
  unsigned m_serial = 0;
  std::optional<Clock::time_point> m_sentAt;  // set while a request is out
  bool m_changedSince = false;                // the clipboard changed after that request went out
};
