// Timers and the clock under the test clock: repeat, restart, posted events between due timers,
// the core's stopwatch reading the same clock, and the real clock's timers.
#include "platform/testing.h"
#include "platform/timer.h"

#include "core/stopwatch.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gemino::platform::CTimer;
using gemino::platform::TickCount;
using gemino::platform::test::AdvanceClock;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TickCount starts at 1000, and timers move only through AdvanceClock. Tests subtract 1000 to
    // get the virtual time elapsed.
    gemino::platform::test::UseVirtualClock(1000);
    QObject::connect(&a, &CTimer::timeout, [this] { ++ticksA; });
  }
  void TearDown() override {
    a.Stop();
    gemino::platform::test::UseRealClock();
    // Runs what is still queued, so nothing from this test reaches the next one.
    gemino::platform::test::ProcessEvents();
  }
  CTimer a;
  int ticksA = 0;
};

TEST_F(TimerTest, ARepeatingTimerFiresOncePerPeriodOfVirtualTime) {
  a.Start(1000);
  AdvanceClock(999);
  EXPECT_EQ(ticksA, 0);
  AdvanceClock(1);
  EXPECT_EQ(ticksA, 1);
  AdvanceClock(10000);
  // 1 tick at 1000 ms plus 10 in the next 10000 ms, so TickCount stands at 1000 + 11000.
  EXPECT_EQ(ticksA, 11);
  EXPECT_EQ(TickCount(), 1000u + 11000u);
}

TEST_F(TimerTest, StartingARunningTimerAgainReplacesItsPeriod) {
  a.Start(1000);
  AdvanceClock(900);
  // Due again 1000 ms from now, at 1900 elapsed, so 900 more gives no tick and 100 after that
  // gives one.
  a.Start(1000);  // starts its period again
  AdvanceClock(900);
  EXPECT_EQ(ticksA, 0);
  AdvanceClock(100);
  EXPECT_EQ(ticksA, 1);
  a.Start(250);
  AdvanceClock(1000);
  // From 1900, ticks at 2150, 2400, 2650 and 2900 add 4 to the earlier 1.
  EXPECT_EQ(ticksA, 5) << "one timer, now of 250 ms";
}

TEST_F(TimerTest, DueTimersFireInTimeOrderWithPostedEventsBetweenThem) {
  std::vector<std::string> order;
  QObject receiver;
  QObject::connect(&a, &CTimer::timeout, [&] {
    order.push_back("a" + std::to_string(TickCount() - 1000));
    QMetaObject::invokeMethod(
        &receiver, [&] { order.push_back("posted"); }, Qt::QueuedConnection);
  });
  CTimer b;
  QObject::connect(&b, &CTimer::timeout,
                   [&] { order.push_back("b" + std::to_string(TickCount() - 1000)); });
  a.Start(400);
  b.Start(300);
  AdvanceClock(900);
  const std::vector<std::string> expected = {"b300", "a400",   "posted", "b600",
                                             "a800", "posted", "b900"};
  EXPECT_EQ(order, expected);
}

TEST_F(TimerTest, TheTickCountIsVirtualUnderTestAndTheStopwatchFollowsIt) {
  EXPECT_TRUE(gemino::platform::test::IsVirtualClock());
  EXPECT_EQ(TickCount(), 1000u);
  gemino::CStopwatch watch;
  watch.Start();
  AdvanceClock(2500);
  EXPECT_EQ(TickCount(), 3500u);
  EXPECT_EQ(watch.Elapsed(), 2500);

  // The 32-bit count wraps, and the stopwatch and the timers count across the wrap.
  gemino::platform::test::UseVirtualClock(0xFFFFFF00u);
  watch.Start();
  a.Start(0x180);
  AdvanceClock(0x200);
  // 0xFFFFFF00 + 0x200 wraps to 0x100.
  EXPECT_EQ(TickCount(), 0x100u);
  EXPECT_EQ(watch.Elapsed(), 0x200);
  // Due 0x180 after the start, which is 0x80 past the wrap, so it fires once.
  EXPECT_EQ(ticksA, 1);
}

TEST_F(TimerTest, TheRealClockDrivesTimersThroughTheEventLoop) {
  // A timer started on the virtual clock moves to the real one with it.
  CTimer early;
  int ticksEarly = 0;
  QObject::connect(&early, &CTimer::timeout, [&] { ++ticksEarly; });
  early.Start(20);
  // Switches the clock with early still running.
  gemino::platform::test::UseRealClock();
  const std::uint32_t start = TickCount();
  a.Start(20);
  ASSERT_TRUE(gemino::platform::test::WaitUntil([&] { return ticksA >= 2 && ticksEarly >= 2; }));
  // Two ticks of a 20 ms timer take 40 ms nominally. The bound of 30 is looser than that.
  EXPECT_GE(TickCount() - start, 30u);
  a.Stop();
  const int stoppedAt = ticksA;
  // The predicate is never true, so this just runs the loop for 100 ms. Its result is ignored.
  gemino::platform::test::WaitUntil([] { return false; }, 100);
  EXPECT_EQ(ticksA, stoppedAt) << "a stopped timer stays quiet";
}

}  // namespace
