// Timed harness of the window services: posted-message round trips.
#include "platform/app.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Measures the cost of a posted window message going out and back. Two Pinger windows share one
// countdown and one QEventLoop, and each pass posts WM_PING to its partner. The message that
// brings the count to zero quits the loop instead of posting again. Each of five runs is timed and
// divided by the number of round trips, and the best run is printed in microseconds.
double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

constexpr UINT WM_PING = WM_USER + 1;

// Each message it gets is posted on to its partner, until the count runs out.
class Pinger : public CWnd {
 public:
  Pinger* partner = nullptr;
  int* remaining = nullptr;
  QEventLoop* loop = nullptr;

 protected:
  LRESULT OnPing(WPARAM, LPARAM) {
    // Both windows decrement the same counter, so one round trip uses two of its steps.
    if (--*remaining <= 0) {
      loop->quit();
    } else {
      partner->PostMessage(WM_PING);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Pinger, CWnd)
  ON_MESSAGE(WM_PING, &Pinger::OnPing)
END_MESSAGE_MAP()

double PostedRoundTripMicros() {
  Pinger a;
  Pinger b;
  a.Create(nullptr, "a", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  b.Create(nullptr, "b", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  QEventLoop loop;
  int remaining = 0;
  a.partner = &b;
  b.partner = &a;
  a.remaining = b.remaining = &remaining;
  a.loop = b.loop = &loop;
  QCoreApplication::processEvents();  // first paints out of the way

  double best = 1e30;
  constexpr int kRoundTrips = 20000;
  for (int run = 0; run < 5; ++run) {
    // Two handler calls make one round trip, so 20000 round trips need 40000 steps.
    remaining = 2 * kRoundTrips;
    const auto start = Clock::now();
    a.PostMessage(WM_PING);
    loop.exec();
    // Keeps the fastest run's time per round trip, taken over all five runs.
    best = std::min(best, Micros(Clock::now() - start) / kRoundTrips);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one was already chosen, so the benchmark can run without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::printf("posted_message_roundtrip_us: %.3f us\n", PostedRoundTripMicros());
  return 0;
}
