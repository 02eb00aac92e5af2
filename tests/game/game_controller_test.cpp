// The controller alone, with no window: moves from each source reach the match, and what happened
// reaches the screen reader, the peer and the player, on the virtual clock.
#include "game/game_controller.h"

#include "core/board_model.h"
#include "core/calendar.h"
#include "core/computer_match.h"
#include "game/computer_player.h"
#include "platform/prompts.h"
#include "platform/testing.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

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

TEST_F(GameControllerTest, ATableOfComputersPlaysGroupsAsTheGamesWithoutAWindowDo) {
  // Their memories are seeded alike, so a choice refused and made again, or one made with the
  // wrong cells up, would part the two games.
  using enum gemino::ComputerLevel;
  const std::vector<GameSetup::Seat> seats = {{SeatKind::Computer, "Eva", Easy},
                                              {SeatKind::Computer, "Norbert", Normal},
                                              {SeatKind::Computer, "Hugo", Hard}};
  std::vector<gemino::MemoryTraits> traits;
  for (const GameSetup::Seat& seat : seats)
    traits.push_back(gemino::MemoryTraits::ForLevel(seat.level));
  for (const auto& [size, group] :
       {std::pair{gemino::BoardSize{4, 3}, 3}, std::pair{gemino::BoardSize{5, 4}, 4},
        std::pair{gemino::BoardSize{6, 6}, 2}}) {
    SCOPED_TRACE(testing::Message() << size.columns << "x" << size.rows << "/" << group);
    GameSetup setup;
    setup.seats = seats;
    setup.seed = kSeed;
    setup.board = size;
    setup.groupSize = group;
    controller.Start(setup);
    // Each card waits at most a pause, each move a reveal: far less than an hour of them.
    for (int step = 0; step < 3600 && controller.GetMatch()->GetPhase() != gemino::Phase::Over;
         ++step) {
      gemino::platform::test::AdvanceClock(1000);
    }
    ASSERT_EQ(controller.GetMatch()->GetPhase(), gemino::Phase::Over);
    const gemino::MatchResult expected = gemino::PlayComputerMatch(setup.GetRules(), kSeed, traits);
    ASSERT_FALSE(expected.refused);
    for (int seat = 0; seat < 3; ++seat) {
      EXPECT_EQ(controller.Score(seat).groups, expected.groups[static_cast<std::size_t>(seat)]);
      EXPECT_EQ(controller.Score(seat).moves, expected.moves[static_cast<std::size_t>(seat)]);
    }
  }
}

// Noon of 16 December 2025, UTC: the day a best result is kept with.
std::uint32_t RecordDay() {
  return 1765886400u;
}

TEST_F(GameControllerTest, AGameAloneTellsWhatThePlayerDidAndStopsItsClock) {
  gemino::SetCalendarSource(&RecordDay);
  controller.LoadBestResults();
  controller.GetBestResults().Clear();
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

}  // namespace
