// The clock and the game's timers: a QTimer per running timer on the real clock, or a virtual clock
// that a test moves forward, firing each due timer at its own time.
#include "platform/testing.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace gemino::platform {
namespace {

struct Timer {
  CTimer* object = nullptr;
  bool singleShot = false;
  std::uint32_t period = 0;
  std::uint64_t serial = 0;  // unique per start: a replaced or stopped timer never fires again
  std::uint64_t due = 0;     // virtual clock only
  std::unique_ptr<QTimer, void (*)(QTimer*)> qtimer{nullptr, [](QTimer* t) {
                                                      t->stop();
                                                      // It may be the timer whose tick is running.
                                                      t->deleteLater();
                                                    }};
};

std::vector<std::unique_ptr<Timer>>& Timers() {
  static std::vector<std::unique_ptr<Timer>> timers;
  return timers;
}

bool g_virtual = false;
std::uint64_t g_virtualNow = 0;
std::uint64_t g_nextSerial = 1;

// The shortest period a timer gets, so a zero period cannot spin the loop.
constexpr std::uint32_t kMinimumPeriod = 10;

Timer* FindBySerial(std::uint64_t serial) {
  for (auto& t : Timers()) {
    if (t->serial == serial) return t.get();
  }
  return nullptr;
}

void Fire(std::uint64_t serial);

// Qt timers belong to the application's event loop: they go with it, before it is torn down. A
// timer left after that stays registered but no longer fires.
void ReleaseQtTimers() {
  for (auto& t : Timers()) {
    if (t->qtimer) delete t->qtimer.release();
  }
}

void StartReal(Timer& t) {
  static QCoreApplication* registeredWith = nullptr;
  if (registeredWith != QCoreApplication::instance()) {
    registeredWith = QCoreApplication::instance();
    qAddPostRoutine(&ReleaseQtTimers);
  }
  auto* q = new QTimer;
  q->setInterval(static_cast<int>(t.period));
  const std::uint64_t serial = t.serial;
  QObject::connect(q, &QTimer::timeout, q, [serial] { Fire(serial); });
  q->start();
  t.qtimer.reset(q);
}

}  // namespace

struct TimerAccess {
  static void Fire(Timer& t) {
    CTimer* object = t.object;
    if (t.singleShot) {
      const std::uint64_t serial = t.serial;
      object->m_serial = 0;
      std::erase_if(Timers(),
                    [serial](const std::unique_ptr<Timer>& e) { return e->serial == serial; });
    } else if (g_virtual) {
      t.due += t.period;
    }
    // The receiver may stop, restart or delete the timer.
    emit object->timeout();
  }
};

namespace {

void Fire(std::uint64_t serial) {
  if (Timer* t = FindBySerial(serial)) TimerAccess::Fire(*t);
}

}  // namespace

std::uint32_t TickCount() {
  if (g_virtual) return static_cast<std::uint32_t>(g_virtualNow);
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

CTimer::CTimer(QObject* parent) : QObject(parent) {}

CTimer::~CTimer() {
  Stop();
}

void CTimer::Start(int intervalMs) {
  Stop();
  auto t = std::make_unique<Timer>();
  t->object = this;
  t->singleShot = m_singleShot;
  t->period = std::max(static_cast<std::uint32_t>(std::max(intervalMs, 0)), kMinimumPeriod);
  t->serial = g_nextSerial++;
  m_serial = t->serial;
  if (g_virtual) {
    t->due = g_virtualNow + t->period;
  } else if (QCoreApplication::instance() != nullptr) {
    StartReal(*t);
  }
  Timers().push_back(std::move(t));
}

void CTimer::Stop() {
  if (m_serial == 0) return;
  const std::uint64_t serial = m_serial;
  m_serial = 0;
  std::erase_if(Timers(),
                [serial](const std::unique_ptr<Timer>& e) { return e->serial == serial; });
}

}  // namespace gemino::platform

namespace gemino::platform::test {

void UseVirtualClock(std::uint32_t startTick) {
  g_virtual = true;
  g_virtualNow = startTick;
  for (auto& t : Timers()) {
    t->qtimer.reset();
    t->due = g_virtualNow + t->period;
  }
}

void UseRealClock() {
  if (!g_virtual) return;
  g_virtual = false;
  for (auto& t : Timers()) {
    if (QCoreApplication::instance() != nullptr) StartReal(*t);
  }
}

bool IsVirtualClock() {
  return g_virtual;
}

void AdvanceClock(std::uint32_t ms) {
  if (!g_virtual) return;
  const std::uint64_t target = g_virtualNow + ms;
  for (;;) {
    ProcessEvents();
    Timer* next = nullptr;
    for (auto& t : Timers()) {
      // Earliest due first; of two due together, the one started first.
      if (t->due <= target && (next == nullptr || t->due < next->due)) next = t.get();
    }
    if (next == nullptr) break;
    g_virtualNow = std::max(g_virtualNow, next->due);
    Fire(next->serial);
  }
  g_virtualNow = std::max(g_virtualNow, target);
  ProcessEvents();
}

}  // namespace gemino::platform::test
