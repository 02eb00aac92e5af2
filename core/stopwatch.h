// A player's thinking-time stopwatch, counting milliseconds of a 32-bit tick counter that wraps.
#pragma once

#include <cstdint>

namespace gemino {

// Where the core reads the time: a millisecond counter that may wrap at 2^32.
using TickSource = std::uint32_t (*)();

// The default source: the system's monotonic clock in milliseconds, truncated to 32 bits.
std::uint32_t MonotonicTickCount();

// Routes the core's time through another clock (the platform's, or a test's virtual clock).
// nullptr restores the default. Returns the source in use before, so a caller can put it back.
TickSource SetTickSource(TickSource source);

// Current tick count from the installed source.
std::uint32_t CoreTickCount();

class CStopwatch {
 public:
  // Reads the installed source (CoreTickCount), whichever it is at each reading.
  CStopwatch() = default;
  // Reads this clock instead; nullptr means the installed source.
  explicit CStopwatch(TickSource clock) : m_clock(clock) {}

  // Running from zero. A paused stopwatch stays paused (and reads 0) until Resume.
  void Start();
  // Stops counting and keeps the time so far. Does nothing unless the stopwatch is running.
  void Pause();
  // Counting goes on from the paused time; on a stopwatch that is not paused, restarts from zero.
  void Resume();
  // Counts on from `ms` as if that much had been counted so far, running or paused as it is; a
  // stopwatch never started stays so.
  void SetElapsed(std::int32_t ms);
  // Milliseconds counted; 0 for a stopwatch that was never started.
  std::int32_t Elapsed() const;

  bool IsStarted() const { return m_bStarted; }
  bool IsPaused() const { return m_bPaused; }

 private:
  std::uint32_t Now() const { return m_clock ? m_clock() : CoreTickCount(); }

  TickSource m_clock = nullptr;
  std::uint32_t m_dwStart = 0;        // tick count at the last Start or Resume
  std::uint32_t m_dwAccumulated = 0;  // milliseconds counted before the last Pause
  bool m_bPaused = false;
  // Kept apart from m_dwStart: a start at tick 0 (counter wrap, or a virtual clock at zero)
  // must not read as "never started".
  bool m_bStarted = false;
};

}  // namespace gemino
