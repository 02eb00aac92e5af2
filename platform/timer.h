// The game's timers and its clock: real time in the program, a virtual clock a test moves forward.
#pragma once

#include <QObject>

#include <cstdint>

namespace gemino::platform {

// Milliseconds since an arbitrary start, 32 bits, wrapping; the virtual clock's time in tests.
std::uint32_t TickCount();

// A timer that fires on Qt's event loop, or on the virtual clock when a test has set one: then it
// fires only as the test advances the clock, at its own time among every other timer. It dies with
// its owner, so it never fires into an object that has gone.
class CTimer : public QObject {
  Q_OBJECT
 public:
  explicit CTimer(QObject* parent = nullptr);
  ~CTimer() override;

  // Fires once, or every interval until stopped. Starting a running timer starts it again.
  void SetSingleShot(bool singleShot) { m_singleShot = singleShot; }
  void Start(int intervalMs);
  void Stop();
  bool IsActive() const { return m_serial != 0; }

 signals:
  void timeout();

 private:
  friend struct TimerAccess;
  bool m_singleShot = false;
  std::uint64_t m_serial = 0;  // of its entry in the clock's list; 0 when stopped
};

}  // namespace gemino::platform
