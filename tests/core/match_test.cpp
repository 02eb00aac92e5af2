// Tests of the match as a table of scripted games: turns, reveals, refusals, the passing of the
// turn and its stopwatches on a test clock, abandoning, and games played to the end; and of the
// stopwatch itself against a virtual tick counter that wraps.
#include "core/match.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace gemino {

// Failures name cells and refusals rather than dumping their bytes.
void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "(" << cell.col << "," << cell.row << ")";
}
void PrintTo(Refusal refusal, std::ostream* out) {
  static const char* const kNames[] = {"None",        "NotYourTurn",   "NoCard",
                                       "NotFaceDown", "RevealPending", "GameOver"};
  *out << kNames[static_cast<int>(refusal)];
}

namespace {

std::uint32_t g_tick = 0;
std::uint32_t TestClock() {
  return g_tick;
}

constexpr SeatKind kPerson = SeatKind::Person;
constexpr SeatKind kRemote = SeatKind::Remote;
constexpr SeatKind kComputer = SeatKind::Computer;
constexpr MoveSource kHere = MoveSource::Here;
constexpr MoveSource kPeer = MoveSource::Peer;
constexpr MoveSource kByComputer = MoveSource::Computer;

// A cell named by the card lying there (its first or second copy in the dealt board), or a fixed
// cell when card < 0.
struct Pick {
  int card = -1;
  int copy = 0;
  Cell fixed;
};
Pick CardAt(int card, int copy) {
  return {card, copy, {}};
}
Pick At(int col, int row) {
  return {-1, 0, {col, row}};
}

Cell Find(const CMatch& match, const Pick& pick) {
  if (pick.card < 0) return pick.fixed;
  int seen = 0;
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (match.Card({col, row}) == pick.card && seen++ == pick.copy) return {col, row};
    }
  }
  ADD_FAILURE() << "card " << pick.card << " copy " << pick.copy << " is not on the board";
  return {};
}

enum class Do { Turn, Resolve, Wait, Clocks, Counts, Abandon };

struct Step {
  Do what = Do::Turn;
  // Turn
  MoveSource source = kHere;
  Pick pick;
  Refusal refusal = Refusal::None;
  int seat = -1;
  bool complete = false;
  // Resolve
  bool resolved = true;
  bool taken = false;
  int mover = -1;
  int next = -1;
  std::vector<int> winners;
  // Wait: milliseconds; Clocks: each seat's elapsed time; Counts: each seat's groups and moves.
  std::uint32_t ms = 0;
  std::vector<int> values;
  std::vector<int> moves;
};

Step Turn(MoveSource source, Pick pick, int seat, bool complete = false) {
  Step step;
  step.source = source;
  step.pick = pick;
  step.seat = seat;
  step.complete = complete;
  return step;
}
Step Refuse(MoveSource source, Pick pick, Refusal why) {
  Step step;
  step.source = source;
  step.pick = pick;
  step.refusal = why;
  return step;
}
Step Reveal(bool taken, int mover, int next, std::vector<int> winners = {}) {
  Step step;
  step.what = Do::Resolve;
  step.taken = taken;
  step.mover = mover;
  step.next = next;
  step.winners = std::move(winners);
  return step;
}
Step Pair(int mover) {
  return Reveal(true, mover, mover);
}
Step Miss(int mover, int next) {
  return Reveal(false, mover, next);
}
Step LastPair(int mover, std::vector<int> winners) {
  return Reveal(true, mover, -1, std::move(winners));
}
Step NothingToResolve() {
  Step step;
  step.what = Do::Resolve;
  step.resolved = false;
  return step;
}
Step Wait(std::uint32_t ms) {
  Step step;
  step.what = Do::Wait;
  step.ms = ms;
  return step;
}
Step Clocks(std::vector<int> elapsed) {
  Step step;
  step.what = Do::Clocks;
  step.values = std::move(elapsed);
  return step;
}
Step Counts(std::vector<int> groups, std::vector<int> moves) {
  Step step;
  step.what = Do::Counts;
  step.values = std::move(groups);
  step.moves = std::move(moves);
  return step;
}
Step Abandon() {
  Step step;
  step.what = Do::Abandon;
  return step;
}

std::array<CardState, BOARD_CELLS> StatesOf(const CMatch& match) {
  std::array<CardState, BOARD_CELLS> states{};
  for (int col = 0; col < BOARD_COLS; ++col)
    for (int row = 0; row < BOARD_ROWS; ++row)
      states[CBoardModel::CellIndex(col, row)] = match.State({col, row});
  return states;
}

void RunStep(CMatch& match, const Step& step) {
  switch (step.what) {
    case Do::Turn: {
      const Cell cell = Find(match, step.pick);
      const auto statesBefore = StatesOf(match);
      const Phase phaseBefore = match.GetPhase();
      const TurnOutcome got = match.Turn(cell, step.source);
      ASSERT_EQ(got.refusal, step.refusal);
      if (!got.Turned()) {
        EXPECT_EQ(StatesOf(match), statesBefore) << "a refused turn changes nothing";
        EXPECT_EQ(match.GetPhase(), phaseBefore);
        return;
      }
      EXPECT_EQ(got.cell, cell);
      EXPECT_EQ(got.seat, step.seat);
      EXPECT_EQ(got.card, match.Card(cell));
      if (step.pick.card >= 0) {
        EXPECT_EQ(got.card, step.pick.card);
      }
      EXPECT_EQ(match.State(cell), CardState::Up);
      EXPECT_EQ(got.complete, step.complete);
      EXPECT_EQ(match.GetPhase(), step.complete ? Phase::Revealing : Phase::OneUp);
      ASSERT_FALSE(match.UpCells().empty());
      EXPECT_EQ(match.UpCells().back(), cell);
      return;
    }
    case Do::Resolve: {
      const std::vector<Cell> up(match.UpCells().begin(), match.UpCells().end());
      const RevealOutcome got = match.Resolve();
      ASSERT_EQ(got.resolved, step.resolved);
      if (!got.resolved) return;
      EXPECT_EQ(got.cells, up);
      EXPECT_TRUE(match.UpCells().empty());
      EXPECT_EQ(got.taken, step.taken);
      EXPECT_EQ(got.mover, step.mover);
      EXPECT_EQ(got.next, step.next);
      const bool over = step.taken && step.next < 0;
      EXPECT_EQ(got.over, over);
      EXPECT_EQ(got.winners, step.winners);
      EXPECT_EQ(match.GetPhase(), over ? Phase::Over : Phase::NothingUp);
      if (!over) {
        EXPECT_EQ(match.Current(), step.next);
      }
      for (const Cell& cell : up) {
        EXPECT_EQ(match.State(cell), step.taken ? CardState::Taken : CardState::Down);
        if (step.taken) {
          EXPECT_EQ(match.Card(cell), got.card);
        }
      }
      if (!step.taken) {
        EXPECT_EQ(got.card, NO_CARD);
      }
      return;
    }
    case Do::Wait:
      g_tick += step.ms;
      return;
    case Do::Clocks:
      ASSERT_EQ(match.Seats().size(), step.values.size());
      for (std::size_t i = 0; i < step.values.size(); ++i)
        EXPECT_EQ(match.Seats()[i].Elapsed(), step.values[i]) << "seat " << i;
      return;
    case Do::Counts:
      ASSERT_EQ(match.Seats().size(), step.values.size());
      for (std::size_t i = 0; i < step.values.size(); ++i) {
        EXPECT_EQ(match.Seats()[i].groups, step.values[i]) << "seat " << i;
        EXPECT_EQ(match.Seats()[i].moves, step.moves[i]) << "seat " << i;
      }
      return;
    case Do::Abandon:
      match.Abandon();
      EXPECT_EQ(match.GetPhase(), Phase::Over);
      return;
  }
}

struct Game {
  std::string name;
  std::uint32_t seed;
  std::vector<SeatKind> seats;
  std::vector<Step> script;
};

void Play(const Game& game) {
  SCOPED_TRACE(game.name);
  // Far from zero and close to the wrap, so neither a start at 0 nor the wrap goes unnoticed.
  g_tick = 0xFFFFFF00u;
  const Rules rules = Rules::Classic(static_cast<int>(game.seats.size()));
  CMatch match(rules, game.seats, game.seed, &TestClock);
  ASSERT_TRUE(match.IsPlayable());
  for (std::size_t i = 0; i < game.script.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    RunStep(match, game.script[i]);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(MatchTest, ScriptedGames) {
  // One move a line: its turns, then its reveal.
  // clang-format off
  const Game games[] = {
      {"two people: a pair keeps the turn, a miss passes it and the running clock", 1,
       {kPerson, kPerson},
       // The deal starts no clock: the first card does.
       {Wait(500), Clocks({0, 0}),
        Turn(kHere, CardAt(0, 0), 0), Wait(250), Clocks({250, 0}),
        Turn(kHere, CardAt(0, 1), 0, true), Wait(750), Pair(0),
        Counts({1, 0}, {1, 0}),
        Turn(kHere, CardAt(1, 0), 0), Turn(kHere, CardAt(2, 0), 0, true), Wait(1000), Miss(0, 1),
        Counts({1, 0}, {2, 0}), Wait(300), Clocks({2000, 300}),
        // The second seat's first turn started its clock from zero; its next turn continues it.
        Turn(kHere, CardAt(1, 1), 1), Turn(kHere, CardAt(3, 0), 1, true), Miss(1, 0),
        Wait(200), Clocks({2200, 300}),
        Turn(kHere, CardAt(1, 0), 0), Turn(kHere, CardAt(1, 1), 0, true), Pair(0),
        Turn(kHere, CardAt(2, 0), 0), Turn(kHere, CardAt(3, 0), 0, true), Miss(0, 1),
        Wait(50), Clocks({2200, 350}), Counts({2, 0}, {4, 1})}},

      {"refusals of every kind, against a network partner", 7,
       {kPerson, kRemote},
       {Refuse(kPeer, CardAt(0, 0), Refusal::NotYourTurn),
        Refuse(kByComputer, CardAt(0, 0), Refusal::NotYourTurn),
        Refuse(kHere, At(4, 6), Refusal::NoCard), Refuse(kHere, At(9, 6), Refusal::NoCard),
        Refuse(kHere, At(10, 0), Refusal::NoCard), Refuse(kHere, At(0, 7), Refusal::NoCard),
        Refuse(kHere, At(-1, 0), Refusal::NoCard),
        Refuse(kHere, At(INT_MIN, INT_MAX), Refusal::NoCard),
        NothingToResolve(),
        Turn(kHere, CardAt(0, 0), 0), Refuse(kHere, CardAt(0, 0), Refusal::NotFaceDown),
        Turn(kHere, CardAt(0, 1), 0, true),
        Refuse(kHere, CardAt(1, 0), Refusal::RevealPending),
        Refuse(kPeer, CardAt(1, 0), Refusal::RevealPending),
        Pair(0), NothingToResolve(),
        Refuse(kHere, CardAt(0, 1), Refusal::NotFaceDown),
        Turn(kHere, CardAt(1, 0), 0), Turn(kHere, CardAt(2, 0), 0, true), Miss(0, 1),
        Refuse(kHere, CardAt(3, 0), Refusal::NotYourTurn),
        Turn(kPeer, CardAt(3, 0), 1), Turn(kPeer, CardAt(3, 1), 1, true), Pair(1),
        Turn(kPeer, CardAt(4, 0), 1), Abandon(),
        Refuse(kPeer, CardAt(4, 1), Refusal::GameOver),
        Refuse(kHere, CardAt(4, 1), Refusal::GameOver), NothingToResolve(),
        Counts({1, 1}, {2, 1})}},

      {"the network server's view: the partner moves first", 99,
       {kRemote, kPerson},
       {Refuse(kHere, CardAt(5, 0), Refusal::NotYourTurn),
        Turn(kPeer, CardAt(5, 0), 0), Turn(kPeer, CardAt(6, 0), 0, true),
        Refuse(kPeer, CardAt(7, 0), Refusal::RevealPending), Miss(0, 1),
        Refuse(kPeer, CardAt(7, 0), Refusal::NotYourTurn),
        Turn(kHere, CardAt(7, 0), 1)}},

      {"abandoned during a reveal against the computer: the clocks stop, nothing more turns", 3,
       {kPerson, kComputer},
       {Turn(kHere, CardAt(8, 0), 0), Turn(kHere, CardAt(9, 0), 0, true), Wait(1000), Miss(0, 1),
        Refuse(kHere, CardAt(10, 0), Refusal::NotYourTurn),
        Turn(kByComputer, CardAt(10, 0), 1), Turn(kByComputer, CardAt(11, 0), 1, true),
        Wait(400), Abandon(), Wait(5000), Clocks({1000, 400}),
        Refuse(kByComputer, CardAt(12, 0), Refusal::GameOver), NothingToResolve(),
        Counts({0, 0}, {1, 0})}},

      {"one seat: a miss counts a move and the same seat moves again on a running clock", 2024,
       {kPerson},
       {Wait(3000), Clocks({0}), Turn(kHere, CardAt(0, 0), 0), Turn(kHere, CardAt(1, 0), 0, true), Wait(1000), Miss(0, 0),
        Counts({0}, {1}), Clocks({1000}), Wait(250), Clocks({1250}),
        Turn(kHere, CardAt(1, 1), 0), Turn(kHere, CardAt(1, 0), 0, true), Pair(0),
        Counts({1}, {2})}},
  };
  // clang-format on
  for (const Game& game : games) Play(game);
}

// Whole games: each run is the pairs the seat to move takes before it misses (the last run ends
// the game), every reveal after a second of thinking, so a seat's clock reads a second a move.
TEST(MatchTest, GamesPlayedToTheEnd) {
  struct Row {
    std::string name;
    std::uint32_t seed;
    std::vector<SeatKind> seats;
    std::vector<int> runs;
    std::vector<int> winners;
  };
  const Row rows[] = {
      {"one seat clears the board, missing twice", 42, {kPerson}, {5, 0, 27}, {0}},
      {"the most pairs win, not the last pair", 1, {kPerson, kPerson}, {20, 12}, {0}},
      {"sixteen each is a draw", 0xFFFFFFFFu, {kPerson, kRemote}, {16, 16}, {0, 1}},
      {"three seats pass the turn around the table and share the lead",
       5,
       {kComputer, kPerson, kRemote},
       {11, 0, 10, 0, 11},
       {0, 1}},
  };
  for (const Row& row : rows) {
    Game game{row.name, row.seed, row.seats, {}};
    std::vector<int> groups(row.seats.size(), 0);
    std::vector<int> moves(row.seats.size(), 0);
    const auto sourceOf = [&](int seat) {
      const SeatKind kind = row.seats[static_cast<std::size_t>(seat)];
      return kind == kPerson ? kHere : kind == kRemote ? kPeer : kByComputer;
    };
    int card = 0;
    int seat = 0;
    for (std::size_t r = 0; r < row.runs.size(); ++r) {
      const bool last = r + 1 == row.runs.size();
      for (int n = 0; n < row.runs[r]; ++n, ++card) {
        game.script.push_back(Turn(sourceOf(seat), CardAt(card, 1), seat));
        game.script.push_back(Turn(sourceOf(seat), CardAt(card, 0), seat, true));
        game.script.push_back(Wait(1000));
        ++groups[static_cast<std::size_t>(seat)];
        ++moves[static_cast<std::size_t>(seat)];
        game.script.push_back(last && n + 1 == row.runs[r] ? LastPair(seat, row.winners)
                                                           : Pair(seat));
      }
      if (last) break;
      game.script.push_back(Turn(sourceOf(seat), CardAt(card, 0), seat));
      game.script.push_back(Turn(sourceOf(seat), CardAt(card + 1, 0), seat, true));
      game.script.push_back(Wait(1000));
      ++moves[static_cast<std::size_t>(seat)];
      const int next = (seat + 1) % static_cast<int>(row.seats.size());
      game.script.push_back(Miss(seat, next));
      seat = next;
    }
    ASSERT_EQ(card, CARD_PAIRS) << row.name << ": the runs must clear the board";
    std::vector<int> elapsed;
    for (int m : moves) elapsed.push_back(1000 * m);
    game.script.push_back(Counts(groups, moves));
    game.script.push_back(Clocks(elapsed));
    // Over: the clocks have stopped and no card turns any more.
    game.script.push_back(Wait(60000));
    game.script.push_back(Clocks(elapsed));
    game.script.push_back(Refuse(sourceOf(seat), At(0, 0), Refusal::GameOver));
    Play(game);
  }
}

TEST(MatchTest, DealsTheClassicBoardAndStartsNoClockBeforeTheFirstCard) {
  for (std::uint32_t seed : {0u, 1u, 1234567u, 0xFFFFFFFFu}) {
    g_tick = 0;
    const CMatch match(Rules::Classic(2), {kPerson, kPerson}, seed, &TestClock);
    CBoardModel expected;
    expected.Deal(seed);
    for (int col = 0; col < BOARD_COLS; ++col) {
      for (int row = 0; row < BOARD_ROWS; ++row) {
        ASSERT_EQ(match.Card({col, row}), expected.GetCard(col, row)) << seed;
        ASSERT_EQ(match.State({col, row}), CardState::Down);
      }
    }
    EXPECT_EQ(match.Seed(), seed);
    EXPECT_EQ(match.GetRules(), Rules::Classic(2));
    EXPECT_EQ(match.Current(), 0);
    EXPECT_EQ(match.GetPhase(), Phase::NothingUp);
    g_tick = 700;
    EXPECT_EQ(match.Seats()[0].Elapsed(), 0);
    EXPECT_EQ(match.Seats()[1].Elapsed(), 0);
  }
}

// The log is the game: every card turned, refused turns left out, and a second match playing it
// again comes to the same position.
TEST(MatchTest, TheLogHoldsEveryCardTurnedInOrder) {
  g_tick = 0;
  CMatch match(Rules::ForBoard({4, 3}, 2, 2), {kPerson, kComputer}, 99, &TestClock);
  std::vector<Cell> expected;
  const auto turn = [&](Cell cell, MoveSource source) {
    if (match.Turn(cell, source).Turned()) expected.push_back(cell);
    if (match.GetPhase() == Phase::Revealing) match.Resolve();
  };
  turn({0, 0}, kHere);
  turn({0, 0}, kHere);        // already up
  turn({1, 0}, kByComputer);  // not its turn
  turn({9, 6}, kHere);        // off the board
  for (int col = 1; col < 4 && match.GetPhase() != Phase::Over; ++col) {
    for (int row = 0; row < 3 && match.GetPhase() != Phase::Over; ++row) {
      const Cell cell{col, row};
      const SeatKind kind = match.Seats()[static_cast<std::size_t>(match.Current())].kind;
      turn(cell, kind == kComputer ? kByComputer : kHere);
    }
  }
  ASSERT_GE(expected.size(), 6u);
  EXPECT_EQ(std::vector<Cell>(match.Log().begin(), match.Log().end()), expected);
}

TEST(MatchTest, SetElapsedPutsAStartedSeatsClockAtTheSavedTime) {
  g_tick = 100;
  CMatch match(Rules::Classic(2), {kPerson, kPerson}, 5, &TestClock);
  EXPECT_FALSE(match.SetElapsed(0, 5000)) << "no card turned: no clock started";
  EXPECT_EQ(match.Seats()[0].Elapsed(), 0);
  ASSERT_TRUE(match.Turn({0, 0}, kHere).Turned());
  EXPECT_TRUE(match.SetElapsed(0, 5000));
  EXPECT_FALSE(match.SetElapsed(1, 3000)) << "seat 1's turn has not come";
  EXPECT_FALSE(match.SetElapsed(2, 1));
  EXPECT_FALSE(match.SetElapsed(0, -1));
  g_tick += 40;
  EXPECT_EQ(match.Seats()[0].Elapsed(), 5040) << "the seat to move counts on";
  EXPECT_EQ(match.Seats()[1].Elapsed(), 0);
}

TEST(RulesTest, TheClassicBoard) {
  for (int players : {1, 2}) {
    const Rules rules = Rules::Classic(players);
    EXPECT_TRUE(rules.IsSupported());
    EXPECT_EQ(rules.players, players);
    EXPECT_EQ(rules.CardCells(), 64);
    EXPECT_EQ(rules.Groups(), 32);
    for (int col = -1; col <= BOARD_COLS; ++col) {
      for (int row = -1; row <= BOARD_ROWS; ++row) {
        const bool onBoard = col >= 0 && col < 10 && row >= 0 && row < 7;
        EXPECT_EQ(rules.IsOnBoard(col, row), onBoard);
        EXPECT_EQ(rules.IsCardCell(col, row), onBoard && (row < 6 || col < 4)) << col << "," << row;
      }
    }
  }
}

TEST(RulesTest, EveryBoardFitsWholeGroupsWithTheLogoAfterThem) {
  struct Row {
    BoardSize size;
    int groupSize;
    int groups;
    int logoCells;
  };
  const Row rows[] = {
      {{4, 3}, 2, 6, 0},   {{4, 3}, 4, 3, 0},   {{4, 4}, 3, 5, 1},  {{5, 4}, 3, 6, 2},
      {{6, 5}, 4, 7, 2},   {{6, 6}, 3, 12, 0},  {{8, 6}, 2, 24, 0}, {{10, 7}, 2, 32, 6},
      {{10, 7}, 3, 23, 1}, {{10, 7}, 4, 17, 2},
  };
  for (const Row& row : rows) {
    const Rules rules = Rules::ForBoard(row.size, row.groupSize, 3);
    SCOPED_TRACE(testing::Message()
                 << row.size.columns << "x" << row.size.rows << "/" << row.groupSize);
    EXPECT_TRUE(rules.IsSupported());
    EXPECT_EQ(rules.Groups(), row.groups);
    EXPECT_EQ(rules.logoCells, row.logoCells);
    EXPECT_EQ(rules.IsClassic(), (row.size == BoardSize{10, 7} && row.groupSize == 2));
  }
  EXPECT_EQ(Rules::BoardSizes().back(), (BoardSize{10, 7}));
}

TEST(RulesTest, RulesAMatchCannotDealGiveAMatchThatRefuses) {
  struct Row {
    std::string name;
    Rules rules;
    std::vector<SeatKind> seats;
  };
  const Row rows[] = {
      {"no seats", Rules::Classic(0), {}},
      {"more seats than the rules", Rules::Classic(1), {kPerson, kPerson}},
      {"fewer seats than the rules", Rules::Classic(2), {kPerson}},
      {"too many players", Rules::Classic(7), std::vector<SeatKind>(7, kPerson)},
      {"groups of five", Rules::ForBoard({10, 7}, 5, 1), {kPerson}},
      {"groups of one", Rules::ForBoard({4, 4}, 1, 1), {kPerson}},
      {"a board wider than the design's", Rules::ForBoard({11, 6}, 2, 1), {kPerson}},
      {"more groups than a set has faces", {10, 7, 2, 1, 0}, {kPerson}},
      {"a card left over without the logo", {4, 4, 3, 1, 0}, {kPerson}},
      {"nothing set", {}, {}},
      {"a board too large to count", {INT_MAX, INT_MAX, 2, 1, 0}, {kPerson}},
      {"a logo wider than the row", {10, 7, 2, 1, 11}, {kPerson}},
      {"a negative logo", {10, 7, 2, 1, -6}, {kPerson}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool supported = row.rules.IsSupported();
    EXPECT_LE(row.rules.CardCells(), BOARD_CELLS);
    g_tick = 0;
    CMatch match(row.rules, row.seats, 1, &TestClock);
    EXPECT_FALSE(match.IsPlayable());
    EXPECT_EQ(match.GetPhase(), Phase::Over);
    EXPECT_EQ(match.Turn({0, 0}, kHere).refusal, Refusal::GameOver);
    EXPECT_FALSE(match.Resolve().resolved);
    match.Abandon();
    g_tick = 1000;
    for (const Seat& seat : match.Seats()) EXPECT_EQ(seat.Elapsed(), 0);
    // Only the seat count is wrong in the first rows; the rules themselves may be fine.
    if (row.rules.players != static_cast<int>(row.seats.size())) continue;
    EXPECT_FALSE(supported);
  }
}

// ---- the stopwatch each seat keeps its time with ----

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

TEST_F(StopwatchTest, SetElapsedCountsOnFromTheGivenTimeAsItWas) {
  CStopwatch running;
  running.Start();
  g_now += 300;
  running.SetElapsed(90000);
  EXPECT_EQ(running.Elapsed(), 90000);
  g_now += 10;
  EXPECT_EQ(running.Elapsed(), 90010);

  CStopwatch paused;
  paused.Start();
  g_now += 300;
  paused.Pause();
  paused.SetElapsed(4000);
  g_now += 10;
  EXPECT_EQ(paused.Elapsed(), 4000);
  EXPECT_TRUE(paused.IsPaused());
  paused.Resume();
  g_now += 10;
  EXPECT_EQ(paused.Elapsed(), 4010);

  CStopwatch never;
  never.SetElapsed(4000);
  EXPECT_FALSE(never.IsStarted());
  EXPECT_EQ(never.Elapsed(), 0);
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

}  // namespace
}  // namespace gemino
