// The controller alone, with no window: moves from each source reach the match, and what happened
// reaches the screen reader, the peer and the player, on the virtual clock.
#include "game/game_controller.h"

#include "core/board_model.h"
#include "core/calendar.h"
#include "core/computer_match.h"
#include "game/computer_player.h"
#include "platform/prompts.h"
#include "platform/testing.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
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

// How long the cards of a miss stay up follows the preferences; a found group never waits longer
// than by default.
TEST_F(GameControllerTest, TheCardsOfAMissStayUpForTheChosenTimeToTheMillisecond) {
  struct Case {
    int ms;
    bool found;
    int expectedMs;
  };
  for (const Case c : {Case{500, false, 500}, Case{10000, false, 10000}, Case{10000, true, 1000},
                       Case{500, true, 500}}) {
    SCOPED_TRACE(testing::Message() << c.ms << (c.found ? " found" : " missed"));
    controller.SetPreferences({c.ms, false});
    Start({{SeatKind::Person, "Anna"}, {SeatKind::Person, "Bert"}});
    Choose(PairOf(0).first);
    Choose(c.found ? PairOf(0).second : PairOf(1).first);
    gemino::platform::test::AdvanceClock(static_cast<std::uint32_t>(c.expectedMs - 100));
    EXPECT_TRUE(controller.IsRevealPending());
    gemino::platform::test::AdvanceClock(100);
    EXPECT_FALSE(controller.IsRevealPending());
    EXPECT_EQ(controller.Current(), c.found ? 0 : 1);
  }
}

// The cards of a miss wait for a click, however long; the click that ends them is a click like any
// other: on a face-down card in its player's turn it turns it.
TEST_F(GameControllerTest, UntilTheNextClickNoTimeEndsTheRevealAndTheClickPlaysOn) {
  controller.SetPreferences({1000, true});
  Start({{SeatKind::Person, "Anna"}, {SeatKind::Person, "Bert"}});
  const Cell a = PairOf(0).first;
  const Cell b = PairOf(1).first;
  Choose(a);
  Choose(b);
  EXPECT_EQ(said.back(), "The cards stay up until you press a key.");
  gemino::platform::test::AdvanceClock(600000);
  EXPECT_TRUE(controller.IsRevealAwaitingInput());
  EXPECT_EQ(controller.GetMatch()->State(b), gemino::CardState::Up);
  EXPECT_FALSE(controller.PeerMoveMustWait()) << "a peer's move ends it instead of waiting";

  const Cell c = PairOf(2).first;
  Choose(c);
  EXPECT_FALSE(controller.IsRevealAwaitingInput());
  EXPECT_EQ(controller.GetMatch()->State(a), gemino::CardState::Down);
  EXPECT_EQ(controller.GetMatch()->State(c), gemino::CardState::Up);
  EXPECT_EQ(controller.Current(), 1);
  EXPECT_EQ(controller.GetMatch()->UpCells().size(), 1u) << "Bert's first card";
  // A found group is shown briefly all the same.
  Choose(PairOf(2).second);
  EXPECT_FALSE(controller.IsRevealAwaitingInput());
  Reveal();
  EXPECT_EQ(controller.Score(1).groups, 1);

  // Turning the setting to a time starts it for cards already waiting.
  Choose(PairOf(3).first);
  Choose(PairOf(4).first);
  ASSERT_TRUE(controller.IsRevealAwaitingInput());
  controller.SetPreferences({2000, false});
  gemino::platform::test::AdvanceClock(2000);
  EXPECT_FALSE(controller.IsRevealPending());
}

// The computer's miss waits for the person too, and the computer makes no move meanwhile; the click
// that ends a reveal in the computer's turn turns nothing.
TEST_F(GameControllerTest, UntilTheNextClickTheComputersMissWaitsForThePerson) {
  controller.SetPreferences({1000, true});
  Start({{SeatKind::Person, "Anna"}, {SeatKind::Computer, "Computer"}});
  Choose(PairOf(0).first);
  Choose(PairOf(1).first);
  ASSERT_TRUE(controller.IsRevealAwaitingInput());
  const Cell down = PairOf(5).first;
  Choose(down);
  EXPECT_EQ(controller.Current(), 1);
  EXPECT_EQ(controller.GetMatch()->State(down), gemino::CardState::Down);

  for (int step = 0; step < 1000 && !controller.IsRevealAwaitingInput(); ++step)
    gemino::platform::test::AdvanceClock(100);
  ASSERT_TRUE(controller.IsRevealAwaitingInput()) << "the computer never missed";
  ASSERT_EQ(controller.Current(), 1);
  EXPECT_EQ(said.back(), "The cards stay up until you press a key.");
  const int moves = controller.Score(1).moves;
  gemino::platform::test::AdvanceClock(600000);
  EXPECT_TRUE(controller.IsRevealAwaitingInput());
  EXPECT_EQ(controller.Score(1).moves, moves);

  controller.OnBoardInput();
  EXPECT_FALSE(controller.IsRevealPending());
  EXPECT_EQ(controller.Current(), 0);
}

// With nobody here to click, the computers take the longest time offered.
TEST_F(GameControllerTest, ComputersAloneWaitTheLongestTimeInsteadOfAClick) {
  controller.SetPreferences({1000, true});
  Start({{SeatKind::Computer, "One"}, {SeatKind::Computer, "Two"}});
  const auto missUp = [this] {
    const auto up = controller.GetMatch()->UpCells();
    return controller.IsRevealPending() &&
           controller.GetMatch()->Card(up[0]) != controller.GetMatch()->Card(up[1]);
  };
  for (int ms = 0; ms < 600000 && !missUp(); ++ms) gemino::platform::test::AdvanceClock(1);
  ASSERT_TRUE(missUp());
  EXPECT_FALSE(controller.IsRevealAwaitingInput());
  gemino::platform::test::AdvanceClock(9999);
  EXPECT_TRUE(controller.IsRevealPending());
  gemino::platform::test::AdvanceClock(1);
  EXPECT_FALSE(controller.IsRevealPending());
  EXPECT_EQ(std::count(said.begin(), said.end(), "The cards stay up until you press a key."), 0);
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

// ---- tables of any size ----------------------------------------------------------------------

// The face-down cells of each card on the running game's board, by card.
std::vector<std::vector<Cell>> DownCellsByCard(const CGameController& controller) {
  std::vector<std::vector<Cell>> cells(gemino::Rules::kFaces);
  const gemino::CBoardModel& board = controller.GetMatch()->Board();
  for (int col = 0; col < gemino::Rules::kMaxColumns; ++col) {
    for (int row = 0; row < gemino::Rules::kMaxRows; ++row) {
      if (board.IsCardCell(col, row) && board.GetState(col, row) == gemino::CardState::Down) {
        cells[static_cast<std::size_t>(board.GetCard(col, row))].push_back({col, row});
      }
    }
  }
  return cells;
}

class TableTest : public GameControllerTest {
 protected:
  void StartTable(std::vector<GameSetup::Seat> seats, gemino::BoardSize board, int groupSize) {
    GameSetup setup;
    setup.seats = std::move(seats);
    setup.seed = kSeed;
    setup.board = board;
    setup.groupSize = groupSize;
    controller.Start(setup);
    ASSERT_TRUE(controller.HasGame());
  }
  // The seat to move takes the whole group of the first card left.
  void TakeGroup() {
    for (const auto& cells : DownCellsByCard(controller)) {
      if (cells.empty()) continue;
      for (const Cell& c : cells) Choose(c);
      Reveal();
      return;
    }
    ADD_FAILURE() << "no group left to take";
  }
  // The seat to move turns two different cards.
  void Miss() {
    std::vector<Cell> firsts;
    for (const auto& cells : DownCellsByCard(controller)) {
      if (!cells.empty()) firsts.push_back(cells.front());
    }
    ASSERT_GE(firsts.size(), 2u);
    Choose(firsts[0]);
    Choose(firsts[1]);
    Reveal();
  }
};

TEST_F(TableTest, GroupsLargerThanPairsAreToldAsGroupsAndAGameAloneCountsThem) {
  // 4 x 3 holds four groups of three.
  StartTable({{SeatKind::Person, "Anna"}}, {4, 3}, 3);
  ASSERT_EQ(controller.GetMatch()->GetRules().Groups(), 4);
  Miss();
  EXPECT_EQ(said.back(), "No group.");
  for (int group = 0; group < 4; ++group) {
    TakeGroup();
    // The last one is followed by the end.
    const std::string& found = said[said.size() - (group == 3 ? 2 : 1)];
    EXPECT_EQ(found.rfind("Anna found a group: ", 0), 0u) << found;
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("You found all 4 groups in 5 moves and ", 0), 0u) << asked[0];
  EXPECT_EQ(said.back().rfind("Game over. You found all 4 groups in 5 moves and ", 0), 0u)
      << said.back();

  // Pairs keep their own texts.
  StartTable({{SeatKind::Person, "Anna"}, {SeatKind::Person, "Bert"}}, {4, 3}, 2);
  Miss();
  EXPECT_EQ(said.back(), "No pair. Bert moves.");
  TakeGroup();
  EXPECT_EQ(said.back().rfind("Bert found a pair: ", 0), 0u) << said.back();
}

// Each seat in turn takes some groups and then misses, which hands the turn to the next seat; the
// seats holding the most groups at the end share the game.
TEST_F(TableTest, TheTurnGoesRoundTheTableAndTheEndNamesTheWinnerOrThoseWhoDraw) {
  const char* const names[] = {"Anna", "Bert", "Cecil", "Dana", "Emil", "Fran"};
  struct Case {
    gemino::BoardSize board;
    std::vector<int> takes;  // by seat, in the order they move
    const char* question;
    const char* said;
  };
  const Case cases[] = {
      {{4, 4},
       {3, 3, 2},
       "Draw between Anna and Bert. Do you want to play again?",
       "Game over. Draw between Anna and Bert."},
      {{4, 3},
       {2, 0, 2, 2},
       "Draw between Anna, Cecil and Dana. Do you want to play again?",
       "Game over. Draw between Anna, Cecil and Dana."},
      {{4, 3}, {2, 2, 2}, "Draw.Do you want play again ?", "Game over. Draw."},
      {{4, 4}, {1, 0, 1, 1, 1, 4}, "Fran wins.Do you want play again ?", "Game over. Fran wins."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    std::vector<GameSetup::Seat> seats;
    for (std::size_t i = 0; i < c.takes.size(); ++i) seats.push_back({SeatKind::Person, names[i]});
    asked.clear();
    StartTable(seats, c.board, 2);
    QSignalSpy movers(&controller, &CGameController::moverChanged);
    for (std::size_t seat = 0; seat < c.takes.size(); ++seat) {
      ASSERT_EQ(controller.Current(), static_cast<int>(seat));
      for (int i = 0; i < c.takes[seat]; ++i) TakeGroup();
      if (seat + 1 < c.takes.size()) {
        Miss();
        EXPECT_EQ(said.back(), std::string("No pair. ") + names[seat + 1] + " moves.");
      }
    }
    ASSERT_EQ(movers.count(), static_cast<int>(c.takes.size()) - 1);
    for (int i = 0; i < movers.count(); ++i) EXPECT_EQ(movers[i][0].toInt(), i + 1);
    for (std::size_t seat = 0; seat < c.takes.size(); ++seat) {
      EXPECT_EQ(controller.Score(static_cast<int>(seat)).groups, c.takes[seat]) << names[seat];
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], c.question);
    EXPECT_EQ(said.back(), c.said);
  }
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
