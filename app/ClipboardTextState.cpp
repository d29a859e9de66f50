/*
 * Keeps the clipboard answer as a small state machine. Changed and RequestDue call Send, which
 * stamps m_sentAt, clears m_changedSince and returns a fresh serial. Answered takes an answer only
 * for the current serial. Each query first calls Expire, so a request that ran past the time limit
 * is dropped and m_hasText falls to false.
 */
#include "app/ClipboardTextState.h"

std::optional<unsigned> CClipboardTextState::Changed(Clock::time_point now) {
  Expire(now);
  if (m_sentAt) {
    m_changedSince = true;
    return std::nullopt;
  }
  return Send(now);
}

std::optional<unsigned> CClipboardTextState::Answered(unsigned serial, bool hasText, Clock::time_point now) {
  Expire(now);
  // An answer whose request was given up or superseded finds m_sentAt empty or another serial, and
  // changes nothing.
  if (!m_sentAt || serial != m_serial) return std::nullopt;
  m_hasText = hasText;
  m_sentAt.reset();
  if (!m_changedSince) return std::nullopt;
  return Send(now);
}

void CClipboardTextState::TextPut() {
  // The program answers for itself: no one to wait for.
  m_hasText = true;
  m_sentAt.reset();
  m_changedSince = false;
  // Bumping the serial means an answer still on its way to an earlier request no longer matches.
  ++m_serial;
}

bool CClipboardTextState::HasText(Clock::time_point now) {
  Expire(now);
  return m_hasText;
}

bool CClipboardTextState::MayRead(Clock::time_point now) { return HasText(now) && !m_sentAt; }

void CClipboardTextState::Expire(Clock::time_point now) {
  if (!m_sentAt || now - *m_sentAt < m_timeLimit) return;
  m_sentAt.reset();
  m_hasText = false;
}

std::optional<unsigned> CClipboardTextState::RequestDue(Clock::time_point now) {
  Expire(now);
  // The owner that did not answer may have been replaced by one that does.
  if (m_sentAt || !m_changedSince) return std::nullopt;
  return Send(now);
}

unsigned CClipboardTextState::Send(Clock::time_point now) {
  m_sentAt = now;
  m_changedSince = false;
  return ++m_serial;
}
