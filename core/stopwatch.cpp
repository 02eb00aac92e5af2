// A player's thinking-time stopwatch and the core's replaceable tick source.
#include "core/stopwatch.h"

#include <time.h>

namespace gemino {

namespace {
TickSource g_tickSource = &MonotonicTickCount;
}

std::uint32_t MonotonicTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

TickSource SetTickSource(TickSource source) {
  const TickSource previous = g_tickSource;
  g_tickSource = source ? source : &MonotonicTickCount;
  return previous;
}

std::uint32_t CoreTickCount() {
  return g_tickSource();
}

void CStopwatch::Start() {
  m_dwStart = Now();
  m_dwAccumulated = 0;
  m_bStarted = true;
}

void CStopwatch::Pause() {
  // Pausing twice would add the stretch since the last start a second time.
  if (!m_bStarted || m_bPaused) return;
  m_dwAccumulated += Now() - m_dwStart;
  m_bPaused = true;
}

void CStopwatch::Resume() {
  m_dwStart = Now();
  m_bStarted = true;
  if (m_bPaused) {
    m_bPaused = false;
  } else {
    m_dwAccumulated = 0;
  }
}

void CStopwatch::SetElapsed(std::int32_t ms) {
  if (!m_bStarted || ms < 0) return;
  m_dwAccumulated = static_cast<std::uint32_t>(ms);
  m_dwStart = Now();
}

std::int32_t CStopwatch::Elapsed() const {
  if (!m_bStarted) return 0;
  if (m_bPaused) return static_cast<std::int32_t>(m_dwAccumulated);
  // Unsigned arithmetic: a stretch across the counter's wrap still comes out right.
  return static_cast<std::int32_t>(Now() - m_dwStart + m_dwAccumulated);
}

}  // namespace gemino
