// Tests of the stopwatch against a virtual tick counter, and of the players' move sources.
#include "core/player.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

std::uint32_t g_now = 0;
std::uint32_t VirtualTicks() {
  return g_now;
}

class StopwatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 5000;
    m_previous = SetTickSource(&VirtualTicks);
  }
  void TearDown() override { SetTickSource(m_previous); }

 private:
  TickSource m_previous = nullptr;
};

TEST_F(StopwatchTest, NeverStartedReadsZero) {
  CStopwatch sw;
  EXPECT_EQ(sw.Elapsed(), 0);
  g_now += 123456;
  EXPECT_EQ(sw.Elapsed(), 0);
  sw.Pause();  // nothing to pause
  g_now += 1000;
  EXPECT_EQ(sw.Elapsed(), 0);
  EXPECT_FALSE(sw.IsStarted());
}

TEST_F(StopwatchTest, StartPauseResume) {
  CStopwatch sw;
  sw.Start();
  EXPECT_EQ(sw.Elapsed(), 0);
  g_now += 2000;
  EXPECT_EQ(sw.Elapsed(), 2000);
  sw.Pause();
  g_now += 60000;
  EXPECT_EQ(sw.Elapsed(), 2000) << "a paused stopwatch keeps its reading";
  sw.Resume();
  EXPECT_EQ(sw.Elapsed(), 2000);
  g_now += 1000;
  EXPECT_EQ(sw.Elapsed(), 3000);
  sw.Pause();
  g_now += 500;
  sw.Resume();
  g_now += 250;
  EXPECT_EQ(sw.Elapsed(), 3250);
}

TEST_F(StopwatchTest, ResumeOrStartOnARunningStopwatchRestartsIt) {
  CStopwatch sw;
  sw.Start();
  g_now += 4000;
  sw.Resume();
  EXPECT_EQ(sw.Elapsed(), 0);
  g_now += 500;
  EXPECT_EQ(sw.Elapsed(), 500);
  sw.Start();
  EXPECT_EQ(sw.Elapsed(), 0);
}

TEST_F(StopwatchTest, ResumeOnANeverStartedStopwatchStartsIt) {
  CStopwatch sw;
  sw.Resume();
  g_now += 700;
  EXPECT_EQ(sw.Elapsed(), 700);
}

TEST_F(StopwatchTest, StartWhilePausedStaysPausedAtZeroUntilResume) {
  CStopwatch sw;
  sw.Start();
  g_now += 3000;
  sw.Pause();
  sw.Start();
  g_now += 900;
  EXPECT_EQ(sw.Elapsed(), 0);
  sw.Resume();
  g_now += 100;
  EXPECT_EQ(sw.Elapsed(), 100);
}

TEST_F(StopwatchTest, PausingTwiceCountsTheTimeOnce) {
  CStopwatch sw;
  sw.Start();
  g_now += 2000;
  sw.Pause();
  g_now += 3000;
  sw.Pause();
  EXPECT_EQ(sw.Elapsed(), 2000);
  sw.Resume();
  g_now += 1000;
  EXPECT_EQ(sw.Elapsed(), 3000);
}

TEST_F(StopwatchTest, CountsAcrossTheWrapOfTheTickCounter) {
  CStopwatch sw;
  g_now = 0xFFFFFFFFu - 999;  // 1000 ms before the counter wraps to 0
  sw.Start();
  g_now = 1000;
  EXPECT_EQ(sw.Elapsed(), 2000);

  // Paused before the wrap, resumed after it.
  g_now = 0xFFFFFFFFu - 499;
  sw.Start();
  g_now = 0xFFFFFFFFu;
  sw.Pause();
  g_now = 200;
  sw.Resume();
  g_now = 300;
  EXPECT_EQ(sw.Elapsed(), 499 + 100);
}

TEST_F(StopwatchTest, StartedAtTickZeroStillCounts) {
  CStopwatch sw;
  g_now = 0;
  sw.Start();
  g_now = 1500;
  EXPECT_TRUE(sw.IsStarted());
  EXPECT_EQ(sw.Elapsed(), 1500);
  sw.Pause();
  g_now = 0;
  sw.Resume();
  g_now = 10;
  EXPECT_EQ(sw.Elapsed(), 1510);
}

std::uint32_t g_own = 0;
std::uint32_t OwnTicks() {
  return g_own;
}

TEST_F(StopwatchTest, AGivenClockIsReadInsteadOfTheInstalledSource) {
  g_own = 100;
  CStopwatch own(&OwnTicks);
  CStopwatch installed;
  own.Start();
  installed.Start();
  g_own += 40;
  g_now += 7000;
  EXPECT_EQ(own.Elapsed(), 40);
  EXPECT_EQ(installed.Elapsed(), 7000);
  own.Pause();
  g_own += 10;
  own.Resume();
  g_own += 5;
  EXPECT_EQ(own.Elapsed(), 45);
}

TEST(TickSource, ReplacedAndRestored) {
  const TickSource original = SetTickSource(&VirtualTicks);
  g_now = 42;
  EXPECT_EQ(CoreTickCount(), 42u);
  EXPECT_EQ(SetTickSource(nullptr), &VirtualTicks);
  // Back on the system clock.
  const std::uint32_t system = MonotonicTickCount();
  EXPECT_LE(CoreTickCount() - system, 1000u);
  SetTickSource(original);
}

TEST(Player, CanMoveBySourceForEveryKind) {
  struct Kind {
    const char* name;
    std::unique_ptr<CPlayer> player;
    std::optional<int> acceptedSource;
  };
  Kind kinds[] = {
      {"CPlayer", std::make_unique<CPlayer>("A"), std::nullopt},
      {"CLocalPlayer", std::make_unique<CLocalPlayer>("B"), MOVE_FROM_MOUSE},
      {"CRemotePlayer", std::make_unique<CRemotePlayer>("C"), MOVE_FROM_PEER},
  };
  const int sources[] = {MOVE_FROM_MOUSE, MOVE_FROM_PEER, -1, 2, 3, INT_MIN, INT_MAX};
  const int cells[][2] = {{0, 0}, {9, 6}, {4, 6}, {-1, 99}, {INT_MIN, INT_MAX}};
  for (Kind& k : kinds) {
    for (int source : sources) {
      for (const auto& cell : cells) {
        EXPECT_EQ(k.player->CanMove(source, cell[0], cell[1]), source == k.acceptedSource)
            << k.name << " source " << source << " cell " << cell[0] << "," << cell[1];
      }
    }
    EXPECT_FALSE(k.player->OnGameStart()) << k.name;
    EXPECT_FALSE(k.player->OnNotify(1, 2)) << k.name;
  }
}

TEST(Player, StartsClearWithItsNameAndCanBeRenamed) {
  std::string name = "Jiří Šťastný";
  CRemotePlayer player(name);
  name = "changed";
  EXPECT_EQ(player.GetName(), "Jiří Šťastný");
  EXPECT_EQ(player.m_nMoves, 0);
  EXPECT_EQ(player.m_nPairs, 0);
  EXPECT_FALSE(player.m_stopwatch.IsStarted());
  EXPECT_EQ(player.m_stopwatch.Elapsed(), 0);
  player.SetName("Žluťoučký kůň");
  EXPECT_EQ(player.GetName(), "Žluťoučký kůň");
}

}  // namespace
