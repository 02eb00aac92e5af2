// Timers and the clock under the test clock: ids per window, repeat, stop in the handler,
// replacement, time order, and the core's stopwatch reading the same clock.
#include "platform_fixture.h"

#include "core/stopwatch.h"

namespace platform_tests {
namespace {

using platform::test::AdvanceClock;

class TimerTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(a.CreateTop());
    ASSERT_TRUE(b.CreateTop());
  }
  // The timer ids a window received, in order.
  static std::vector<WPARAM> Ticks(const Recorder& w) {
    std::vector<WPARAM> ids;
    for (const auto& e : w.log) {
      if (e.message == WM_TIMER) ids.push_back(e.wParam);
    }
    return ids;
  }
  Recorder a;
  Recorder b;
};

TEST_F(TimerTest, ARepeatingTimerFiresOncePerPeriodOfVirtualTime) {
  EXPECT_EQ(a.SetTimer(2, 1000), 2u);
  AdvanceClock(999);
  EXPECT_TRUE(Ticks(a).empty());
  AdvanceClock(1);
  EXPECT_EQ(Ticks(a).size(), 1u);
  AdvanceClock(10000);
  EXPECT_EQ(Ticks(a).size(), 11u);
  EXPECT_EQ(GetTickCount(), 1000u + 11000u);
}

TEST_F(TimerTest, IdsBelongToTheirWindowAndKillTimerInTheHandlerMakesAOneShot) {
  a.SetTimer(1, 1000);
  b.SetTimer(1, 300);
  a.onMessage = [](Recorder& self, const Recorder::Entry& e) {
    if (e.message == WM_TIMER && e.wParam == 1) {
      EXPECT_TRUE(self.KillTimer(1));
    }
  };
  AdvanceClock(3000);
  EXPECT_EQ(Ticks(a), std::vector<WPARAM>{1});
  EXPECT_EQ(Ticks(b).size(), 10u) << "b's timer 1 is its own";
  EXPECT_FALSE(a.KillTimer(1)) << "already stopped";
  EXPECT_TRUE(b.KillTimer(1));
  AdvanceClock(3000);
  EXPECT_EQ(Ticks(b).size(), 10u);
}

TEST_F(TimerTest, ASecondSetTimerWithTheSameIdReplacesTheFirst) {
  a.SetTimer(7, 1000);
  AdvanceClock(900);
  a.SetTimer(7, 1000);  // starts its period again
  AdvanceClock(900);
  EXPECT_TRUE(Ticks(a).empty());
  AdvanceClock(100);
  EXPECT_EQ(Ticks(a).size(), 1u);
  a.SetTimer(7, 250);
  AdvanceClock(1000);
  EXPECT_EQ(Ticks(a).size(), 5u) << "one timer, now of 250 ms";
}

TEST_F(TimerTest, DueTimersFireInTimeOrderWithPostedMessagesBetweenThem) {
  std::vector<std::string> order;
  a.onMessage = [&](Recorder& self, const Recorder::Entry& e) {
    if (e.message == WM_TIMER) {
      order.push_back("a" + std::to_string(GetTickCount() - 1000));
      self.PostMessage(WM_TEST_A);
    } else {
      order.push_back("posted");
    }
  };
  b.onMessage = [&](Recorder&, const Recorder::Entry&) {
    order.push_back("b" + std::to_string(GetTickCount() - 1000));
  };
  a.SetTimer(1, 400);
  b.SetTimer(1, 300);
  AdvanceClock(900);
  const std::vector<std::string> expected = {"b300", "a400",   "posted", "b600",
                                             "a800", "posted", "b900"};
  EXPECT_EQ(order, expected);
}

TEST_F(TimerTest, TheTickCountIsVirtualUnderTestAndTheStopwatchFollowsIt) {
  EXPECT_TRUE(platform::test::IsVirtualClock());
  EXPECT_EQ(GetTickCount(), 1000u);
  gemino::CStopwatch watch;
  watch.Start();
  AdvanceClock(2500);
  EXPECT_EQ(GetTickCount(), 3500u);
  EXPECT_EQ(watch.Elapsed(), 2500);

  // The 32-bit count wraps, and the stopwatch counts across the wrap.
  platform::test::UseVirtualClock(0xFFFFFF00u);
  watch.Start();
  AdvanceClock(0x200);
  EXPECT_EQ(GetTickCount(), 0x100u);
  EXPECT_EQ(watch.Elapsed(), 0x200);
}

TEST_F(TimerTest, TheRealClockDrivesTimersThroughTheEventLoop) {
  platform::test::UseRealClock();
  const DWORD start = GetTickCount();
  a.SetTimer(3, 20);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return Ticks(a).size() >= 2; }, 5000));
  EXPECT_GE(GetTickCount() - start, 30u);
  a.KillTimer(3);
}

}  // namespace
}  // namespace platform_tests
