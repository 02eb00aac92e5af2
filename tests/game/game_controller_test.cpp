// The controller alone, with no window: moves from each source reach the match, and what happened
// reaches the screen reader, the peer and the player, on the virtual clock.
#include "game/game_controller.h"

#include "core/board_model.h"
#include "core/calendar.h"
#include "game/computer_player.h"
#include "platform/prompts.h"
#include "platform/testing.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using gemino::Cell;
using gemino::CGameController;
using gemino::COMPUTER_PAUSE_MIN_MS;
using gemino::COMPUTER_PAUSE_SPREAD_MS;
using gemino::GameSetup;
using gemino::SeatKind;
namespace prompts = gemino::platform;

constexpr std::uint32_t kSeed = 7;

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gemino::platform::test::UseVirtualClock(1000);
    board.Deal(kSeed);
    QObject::connect(&controller, &CGameController::announced,
                     [this](const QString& text) { said.push_back(text.toStdString()); });
    prompts::test::SetMessageHandler([this](const prompts::Message& m) {
      asked.push_back(m.text.toStdString());
      return prompts::Answer::No;
    });
  }
  void TearDown() override {
    prompts::test::SetMessageHandler(nullptr);
    gemino::platform::test::UseRealClock();
  }

  void Start(std::vector<GameSetup::Seat> seats, bool network = false) {
    GameSetup setup;
    setup.seats = std::move(seats);
    setup.seed = kSeed;
    setup.network = network;
    controller.Start(setup);
  }
  // The two cells of a card, and a cell of another card.
  std::pair<Cell, Cell> PairOf(int card) const {
    std::vector<Cell> cells;
    for (int col = 0; col < gemino::BOARD_COLS; ++col)
      for (int row = 0; row < gemino::BOARD_ROWS; ++row)
        if (board.GetCard(col, row) == card) cells.push_back({col, row});
    return {cells.at(0), cells.at(1)};
  }
  void Choose(Cell c) { controller.ChooseCell(c.col, c.row); }
  void Reveal() { gemino::platform::test::AdvanceClock(CGameController::kRevealDelayMs); }

  gemino::CBoardModel board;
  CGameController controller;
  std::vector<std::string> said;
  std::vector<std::string> asked;
};

TEST_F(GameControllerTest, TwoPlayersAtOneMachineTakeTurnsAndAreToldOfEach) {
  Start({{SeatKind::Person, "Anna"}, {SeatKind::Person, "Bert"}});
  QSignalSpy toPeer(&controller, &CGameController::localMovePlayed);
  EXPECT_EQ(said, (std::vector<std::string>{"Anna moves."}));

  const auto [a1, a2] = PairOf(0);
  Choose(a1);
  Choose(a2);
  EXPECT_TRUE(controller.IsRevealPending());
  EXPECT_FALSE(controller.IsInputEnabled()) << "the pair is shown before anything else turns";
  Choose(PairOf(1).first);
  Reveal();
  EXPECT_EQ(controller.Score(0).groups, 1);
  EXPECT_EQ(controller.Current(), 0) << "a pair keeps the turn";

  Choose(PairOf(1).first);
  Choose(PairOf(2).first);
  Reveal();
  EXPECT_EQ(controller.Current(), 1);
  EXPECT_EQ(controller.Score(0).moves, 2);
  EXPECT_EQ(said.back(), "No pair. Bert moves.");
  EXPECT_EQ(toPeer.count(), 0) << "nothing goes to a peer outside a network game";
}

TEST_F(GameControllerTest, EachSourceMovesOnlyForItsOwnSeat) {
  Start({{SeatKind::Remote, "Petr"}, {SeatKind::Person, "Hana"}}, true);
  QSignalSpy toPeer(&controller, &CGameController::localMovePlayed);
  const auto [a1, a2] = PairOf(3);
  Choose(a1);
  EXPECT_EQ(toPeer.count(), 0) << "the peer's turn: a click here is not a move";
  EXPECT_FALSE(controller.Play(a1, gemino::MoveSource::Computer));
  controller.ReceiveMove(a1.col, a1.row);
  EXPECT_EQ(controller.GetMatch()->State(a1), gemino::CardState::Up);
  EXPECT_EQ(said.back().rfind("\u2068Petr\u2069 turned Row", 0), 0u) << said.back();

  // Once the turn is here, every accepted click goes to the peer, turned or not.
  controller.ReceiveMove(PairOf(4).first.col, PairOf(4).first.row);
  Reveal();
  ASSERT_EQ(controller.Current(), 1);
  Choose(a1);
  Choose(a1);
  EXPECT_EQ(toPeer.count(), 2);
}

TEST_F(GameControllerTest, TheComputerPlaysOnItsOwnTimeAndWaitsWhileTheNextGameIsChosen) {
  Start({{SeatKind::Person, "Anna"}, {SeatKind::Computer, "Computer"}});
  Choose(PairOf(0).first);
  Choose(PairOf(1).first);
  Reveal();
  ASSERT_EQ(controller.Current(), 1);
  controller.SetChoosingNewGame(true);
  gemino::platform::test::AdvanceClock(5000);
  EXPECT_EQ(controller.Score(1).moves, 0);
  controller.SetChoosingNewGame(false);
  gemino::platform::test::AdvanceClock(3 * (COMPUTER_PAUSE_MIN_MS + COMPUTER_PAUSE_SPREAD_MS) +
                                       CGameController::kRevealDelayMs);
  EXPECT_GE(controller.Score(1).moves, 1);
}

// Noon of 16 December 2025, UTC: the day a best result is kept with.
std::uint32_t RecordDay() {
  return 1765886400u;
}

TEST_F(GameControllerTest, AGameAloneTellsWhatThePlayerDidAndStopsItsClock) {
  gemino::SetCalendarSource(&RecordDay);
  controller.LoadBestResults();
  controller.GetBestResults().Clear();
  controller.LoadStatistics();
  controller.GetStatistics().Clear();
  QSignalSpy again(&controller, &CGameController::newGameRequested);
  // Played twice: the first game is a best result, the same again is not.
  for (int game = 0; game < 2; ++game) {
    Start({{SeatKind::Person, "Anna"}});
    EXPECT_EQ(controller.Seats(), 1);
    EXPECT_EQ(controller.Score(1).name, "") << "a game alone has no second player";
    // Looking at the new board costs no time: the clock starts at the first card turned.
    gemino::platform::test::AdvanceClock(5000);
    EXPECT_EQ(controller.Score(0).elapsedMs, 0);
    Choose(PairOf(0).first);
    gemino::platform::test::AdvanceClock(400);
    EXPECT_EQ(controller.Score(0).elapsedMs, 400);
    Choose(PairOf(0).second);
    Reveal();
    // One miss, then every pair: 33 moves in 33.4 seconds.
    Choose(PairOf(1).first);
    Choose(PairOf(2).first);
    Reveal();
    for (int card = 1; card < gemino::CARD_PAIRS; ++card) {
      Choose(PairOf(card).first);
      Choose(PairOf(card).second);
      Reveal();
    }
    const std::int32_t ms = controller.Score(0).elapsedMs;
    EXPECT_EQ(ms, 33400);
    gemino::platform::test::AdvanceClock(5000);
    EXPECT_EQ(controller.Score(0).elapsedMs, ms) << "the clock stops at the last pair";
    EXPECT_FALSE(controller.IsInputEnabled());
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0],
            "You found all 32 pairs in 33 moves and 0:33.\n"
            "New best: fewest moves (33) and shortest time (0:33).\n"
            "Do you want to play again?");
  EXPECT_EQ(asked[1],
            "You found all 32 pairs in 33 moves and 0:33.\n"
            "No new best: the best are 33 moves and 0:33.\n"
            "Do you want to play again?");
  EXPECT_EQ(said.back(),
            "Game over. You found all 32 pairs in 33 moves and 0:33. No new best: the best are 33 "
            "moves and 0:33.");
  EXPECT_EQ(again.count(), 0) << "No was answered";
  // The record keeps who set it and when.
  const auto& all = controller.GetBestResults().All();
  ASSERT_EQ(all.size(), 1u);
  const gemino::BestResult& best = all.begin()->second;
  EXPECT_EQ(best.movesBy, "Anna");
  EXPECT_EQ(best.movesOn, "2025-12-16");
  EXPECT_EQ(best.timeBy, "Anna");
  EXPECT_EQ(best.timeOn, "2025-12-16");
  gemino::SetCalendarSource(nullptr);
}

TEST(CountedOutcomeTest, PersonsWinAgainstTheComputerWithTheMostGroupsAndOtherGamesCountNothing) {
  using gemino::GameOutcome;
  constexpr auto P = SeatKind::Person;
  constexpr auto C = SeatKind::Computer;
  const struct {
    std::vector<SeatKind> seats;
    std::vector<int> winners;
    bool network;
    std::optional<GameOutcome> outcome;
  } cases[] = {
      {{P}, {0}, false, GameOutcome::Won},
      {{P, C}, {0}, false, GameOutcome::Won},
      {{P, C}, {1}, false, GameOutcome::Lost},
      {{P, C}, {0, 1}, false, GameOutcome::Drawn},
      {{C, P}, {1}, false, GameOutcome::Won},  // the person need not sit first
      {{P, P, C}, {0, 1}, false, GameOutcome::Won},
      {{P, P, C}, {1}, false, GameOutcome::Won},
      {{P, C, P, C}, {2, 3}, false, GameOutcome::Drawn},
      {{P, C, C}, {1, 2}, false, GameOutcome::Lost},
      {{P, P}, {0}, false, std::nullopt},
      {{P, SeatKind::Remote}, {0}, true, std::nullopt},
      {{P}, {0}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seats.size() << " seats, " << c.winners.size()
                                      << " winners, network " << c.network);
    EXPECT_EQ(gemino::CountedOutcome(c.seats, c.winners, c.network), c.outcome);
  }
}

// Games on a board of 4 x 3 pairs: one won alone, one given up after a card, one given up before
// any, one of two persons, one won against the computer.
TEST_F(GameControllerTest, TheStatisticsCountGamesWonAndGivenUpOfTheirKind) {
  controller.LoadStatistics();
  controller.GetStatistics().Clear();
  const auto start = [&](std::vector<GameSetup::Seat> seats) {
    GameSetup setup;
    setup.seats = std::move(seats);
    setup.seed = kSeed;
    setup.board = {4, 3};
    controller.Start(setup);
  };
  gemino::CBoardModel small(gemino::Rules::ForBoard({4, 3}, 2, 1));
  small.Deal(kSeed);
  std::map<int, std::vector<Cell>> pairs;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 3; ++row) pairs[small.GetCard(col, row)].push_back({col, row});
  ASSERT_EQ(pairs.size(), 6u);
  const auto playAll = [&] {
    for (const auto& [card, cells] : pairs) {
      Choose(cells.at(0));
      Choose(cells.at(1));
      Reveal();
    }
  };
  const gemino::StatsKey alone{0, 4, 3, 2, gemino::RESULT_ALONE};
  const auto& all = controller.GetStatistics().All();

  start({{SeatKind::Person, "Anna"}});
  playAll();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("New best: fewest moves (6)"), std::string::npos) << asked[0];
  ASSERT_EQ(all.count(alone), 1u);
  EXPECT_EQ(all.at(alone).won, 1);
  EXPECT_EQ(all.at(alone).best.moves, 6);
  EXPECT_EQ(all.at(alone).best.movesBy, "Anna");

  // New Game once a card is turned: lost. Before any: nothing.
  start({{SeatKind::Person, "Anna"}});
  Choose({0, 0});
  start({{SeatKind::Person, "Anna"}});
  start({{SeatKind::Person, "Anna"}});
  EXPECT_EQ(all.at(alone).played, 2);
  EXPECT_EQ(all.at(alone).lost, 1);
  EXPECT_EQ(all.at(alone).streak, 0);
  EXPECT_EQ(all.at(alone).longestStreak, 1);

  // Two persons at one machine count nothing, ended or given up.
  start({{SeatKind::Person, "Anna"}, {SeatKind::Person, "Ben"}});
  Choose({0, 0});
  start({{SeatKind::Person, "Anna"}, {SeatKind::Person, "Ben"}});
  playAll();
  EXPECT_EQ(all.size(), 1u);

  // Against two computers, Hard the stronger: the person never misses and wins.
  start({{SeatKind::Person, "Anna"},
         {SeatKind::Computer, "Easy", gemino::ComputerLevel::Easy},
         {SeatKind::Computer, "Hard", gemino::ComputerLevel::Hard}});
  playAll();
  const gemino::StatsKey hard{0, 4, 3, 2, 2};
  ASSERT_EQ(all.count(hard), 1u);
  EXPECT_EQ(all.at(hard).played, 1);
  EXPECT_EQ(all.at(hard).won, 1);
  EXPECT_EQ(all.at(hard).best.moves, 6);

  // All of it is in the file.
  gemino::CStatistics reread(QFileInfo(controller.GetStatistics().FilePath()).path());
  ASSERT_EQ(reread.Load(), "");
  EXPECT_EQ(reread.All().at(alone).played, 2);
  EXPECT_EQ(reread.All().at(hard).won, 1);
}

}  // namespace
