// Tests of the board model: the deal generator, the deal, and the card-turning rules.
#include "core/board_model.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <climits>
#include <cstdint>
#include <vector>

namespace gemino {

namespace {

using Layout = std::array<int, BOARD_CELLS>;
using States = std::array<CardState, BOARD_CELLS>;

// Copies every card into an array indexed by CellIndex, so two whole boards can be compared with
// one ==. The loop order does not matter because the index alone decides the slot.
Layout CardsOf(const CBoardModel& board) {
  Layout cards{};
  for (int col = 0; col < BOARD_COLS; ++col)
    for (int row = 0; row < BOARD_ROWS; ++row)
      cards[CBoardModel::CellIndex(col, row)] = board.GetCard(col, row);
  return cards;
}

// Does the same for card states, so a test can check that a call left every cell's state
// unchanged.
States StatesOf(const CBoardModel& board) {
  States states{};
  for (int col = 0; col < BOARD_COLS; ++col)
    for (int row = 0; row < BOARD_ROWS; ++row)
      states[CBoardModel::CellIndex(col, row)] = board.GetState(col, row);
  return states;
}

struct Cell {
  int col;
  int row;
};

// The two cells holding a card, looked up in the dealt board.
std::array<Cell, 2> CellsOfCard(const CBoardModel& board, int card) {
  // The n < 2 guard keeps matches from writing past the two slots. The check below reports a card
  // that was found in fewer than two cells.
  std::array<Cell, 2> found{};
  int n = 0;
  for (int col = 0; col < BOARD_COLS; ++col)
    for (int row = 0; row < BOARD_ROWS; ++row)
      if (board.GetCard(col, row) == card && n < 2) found[n++] = {col, row};
  // This uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
  // returning void, and this one returns the cells.
  EXPECT_EQ(n, 2) << "card " << card;
  return found;
}

// Pins the generator's output for seed 1, so the deal layouts that depend on it stay reproducible.
TEST(DealRandom, SeedOneGivesTheKnownSequence) {
  DealRandom random(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724}) EXPECT_EQ(random.Next(), expected);
}

TEST(DealRandom, ValuesStayIn15Bits) {
  // The seeds cover zero, all bits set and only the top bit. Each of the 100000 values from each
  // seed must fit in 0..0x7FFF.
  for (std::uint32_t seed : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    DealRandom random(seed);
    for (int i = 0; i < 100000; ++i) {
      const int v = random.Next();
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 0x7FFF);
    }
  }
}

// The deal redraws until it hits a free cell, with no bound on the draws. The generator runs
// through all 2^32 states in one cycle and a cell draw takes two values, so every seed's cell
// draws visit every state of one parity. Seeds 0 and 2531011 (the state after one step from 0)
// start the two parities: if each reaches all 64 card cells, every seed's deal ends.
TEST(DealRandom, EveryCardCellComesUpAtBothDrawPhases) {
  for (std::uint32_t seed : {0u, 2531011u}) {
    DealRandom random(seed);
    std::bitset<BOARD_CELLS> seen;
    int draws = 0;
    // 64 card cells are six full rows of 10 plus 4 in row 6. The million-draw cap ends the loop if
    // some cell never comes up, and the EXPECT then fails.
    while (seen.count() < 64 && draws < 1000000) {
      // Draws the row first and then the column, as the comment above describes. Row 6 offers only
      // columns 0 to 3.
      const int row = random.Next() % BOARD_ROWS;
      const int col = random.Next() % (row == 6 ? 4 : BOARD_COLS);
      seen.set(CBoardModel::CellIndex(col, row));
      ++draws;
    }
    EXPECT_EQ(seen.count(), 64u) << "seed " << seed;
  }
}

TEST(BoardModel, DealOfSeedOneGivesTheKnownLayout) {
  constexpr int X = NO_CARD;
  // Rows top to bottom, columns left to right.
  constexpr int expected[BOARD_ROWS][BOARD_COLS] = {
      {25, 3, 7, 16, 25, 2, 26, 10, 12, 13},   {21, 11, 19, 15, 21, 29, 6, 22, 7, 24},
      {30, 31, 18, 19, 4, 18, 27, 24, 23, 30}, {14, 9, 12, 5, 1, 11, 15, 22, 27, 10},
      {20, 17, 17, 9, 8, 28, 4, 20, 26, 16},   {29, 14, 5, 23, 2, 28, 6, 31, 1, 8},
      {0, 13, 3, 0, X, X, X, X, X, X},
  };
  CBoardModel board;
  board.Deal(1);
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      EXPECT_EQ(board.GetCard(col, row), expected[row][col]) << "col " << col << " row " << row;
      EXPECT_EQ(board.GetState(col, row), CardState::Down);
    }
}

TEST(BoardModel, DealDependsOnlyOnTheSeed) {
  CBoardModel fresh;
  fresh.Deal(20240601);

  // A board with a history: another deal, cards turned and taken.
  CBoardModel played;
  // The second board is dealt, turned and taken before it is dealt again. Matching cards and
  // states show that Deal resets every cell and keeps nothing from the earlier deal.
  played.Deal(7);
  played.TurnCard(0, 0);
  played.TakeCard(1, 1);
  played.Deal(20240601);
  EXPECT_EQ(CardsOf(played), CardsOf(fresh));
  EXPECT_EQ(StatesOf(played), StatesOf(fresh));

  // Dealing the same seed again on the fresh board must give the same cards once more.
  fresh.Deal(20240601);
  EXPECT_EQ(CardsOf(played), CardsOf(fresh));
}

TEST(BoardModel, EverySeedDealsEachPairTwiceOnTheCardCells) {
  // These are edge seeds at both ends and around the top bit.
  std::vector<std::uint32_t> seeds = {0u,          1u,          2u,         0x7FFFFFFFu,
                                      0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  // Wrapping 32-bit multiplication spreads 3000 more seeds across the whole range.
  for (std::uint32_t i = 0; i < 3000; ++i) seeds.push_back(i * 2654435761u + 12345u);
  CBoardModel board;
  for (std::uint32_t seed : seeds) {
    board.Deal(seed);
    int count[CARD_PAIRS] = {};
    for (int col = 0; col < BOARD_COLS; ++col)
      for (int row = 0; row < BOARD_ROWS; ++row) {
        const int card = board.GetCard(col, row);
        ASSERT_EQ(board.GetState(col, row), CardState::Down);
        // Cells outside the card area must stay NO_CARD. Every card cell must hold a face in
        // 0..CARD_PAIRS-1.
        if (!board.IsCardCell(col, row)) {
          ASSERT_EQ(card, NO_CARD) << "seed " << seed;
          continue;
        }
        ASSERT_GE(card, 0) << "seed " << seed;
        ASSERT_LT(card, CARD_PAIRS) << "seed " << seed;
        ++count[card];
      }
    // Each face must appear exactly twice, so no face is missing or repeated.
    for (int card = 0; card < CARD_PAIRS; ++card) ASSERT_EQ(count[card], 2) << "seed " << seed;
  }
}

// Every board New Game offers, with every group size, deals whole groups of distinct faces on its
// card cells and nothing elsewhere, for every seed.
TEST(BoardModel, EveryBoardDealsWholeGroupsOnItsCardCells) {
  for (const BoardSize size : Rules::BoardSizes()) {
    // Every group size from the minimum to the maximum is tried on each offered board size.
    for (int group = Rules::kMinGroupSize; group <= Rules::kMaxGroupSize; ++group) {
      const Rules rules = Rules::ForBoard(size, group, 1);
      SCOPED_TRACE(testing::Message()
                   << size.columns << "x" << size.rows << " groups of " << group);
      ASSERT_TRUE(rules.IsSupported());
      // When the board uses fewer groups than there are faces, the logo cells left over must be
      // fewer than one group. Otherwise another group would have fit.
      if (rules.Groups() < Rules::kFaces) {
        ASSERT_LT(rules.logoCells, group) << "no room for another group is wasted";
      }
      CBoardModel board(rules);
      for (std::uint32_t i = 0; i < 2000; ++i) {
        const std::uint32_t seed = i * 2654435761u + 7u;
        board.Deal(seed);
        int count[CARD_PAIRS] = {};
        for (int col = 0; col < BOARD_COLS; ++col) {
          for (int row = 0; row < BOARD_ROWS; ++row) {
            const int card = board.GetCard(col, row);
            if (!board.IsCardCell(col, row)) {
              ASSERT_EQ(card, NO_CARD) << "seed " << seed << " cell " << col << "," << row;
              continue;
            }
            ASSERT_GE(card, 0) << "seed " << seed;
            ASSERT_LT(card, CARD_PAIRS) << "seed " << seed;
            ++count[card];
          }
        }
        // Each face that appears must appear exactly `group` times. The count of distinct faces
        // must equal rules.Groups().
        int groups = 0;
        for (int card = 0; card < CARD_PAIRS; ++card) {
          if (count[card] == 0) continue;
          ASSERT_EQ(count[card], group) << "seed " << seed << " card " << card;
          ++groups;
        }
        ASSERT_EQ(groups, rules.Groups()) << "seed " << seed;
      }
    }
  }
}

// A small board draws its faces from the whole set, so a child's board is not always the same
// six pictures; and the same seed deals the same board again.
TEST(BoardModel, SmallBoardsDrawTheirFacesFromTheWholeSet) {
  // A 4-by-3 board with pairs holds 12 cards, that is 6 faces per deal. Across 200 seeds, the
  // faces seen must cover all CARD_PAIRS.
  CBoardModel board(Rules::ForBoard({4, 3}, 2, 1));
  std::bitset<CARD_PAIRS> seen;
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    board.Deal(seed);
    const Layout first = CardsOf(board);
    for (int i = 0; i < BOARD_CELLS; ++i)
      if (first[i] != NO_CARD) seen.set(static_cast<std::size_t>(first[i]));
    // Redealing the same seed must give the identical layout, so drawing faces from the whole set
    // stays deterministic.
    board.Deal(seed);
    ASSERT_EQ(CardsOf(board), first) << "seed " << seed;
  }
  EXPECT_EQ(seen.count(), static_cast<std::size_t>(CARD_PAIRS));
}

TEST(BoardModel, NewAndClearedBoardsHoldNoCards) {
  CBoardModel board;
  const Layout none = [] {
    Layout l;
    l.fill(NO_CARD);
    return l;
  }();
  // A value-initialised States compares equal to all-Down, so Down is the enum's zero value.
  const States down{};  // all face down
  EXPECT_EQ(CardsOf(board), none);
  EXPECT_EQ(StatesOf(board), down);
  board.Deal(3);
  board.TurnCard(0, 0);
  board.TakeCard(5, 5);
  // ClearBoard must remove both the dealt cards and the turned and taken states.
  board.ClearBoard();
  EXPECT_EQ(CardsOf(board), none);
  EXPECT_EQ(StatesOf(board), down);
  EXPECT_FALSE(board.TurnCard(0, 0)) << "a cell without a card cannot be turned";
}

// Deals seed 1 so that tests can name cells from the known layout above.
class DealtBoard : public ::testing::Test {
 protected:
  void SetUp() override { board.Deal(1); }
  CBoardModel board;
};

TEST_F(DealtBoard, TurnCardRefusesCellsOffTheBoardOrWithoutACard) {
  // The list holds cells past each edge, the int extremes, and the six logo cells of row 6 that
  // lie on the board but hold no card.
  const Cell refused[] = {{10, 0}, {0, 7}, {10, 7}, {-1, 0}, {0, -1}, {INT_MIN, 0}, {0, INT_MAX},
                          {4, 6},  {5, 6}, {6, 6},  {7, 6},  {8, 6},  {9, 6}};
  const Layout cards = CardsOf(board);
  const States states = StatesOf(board);
  for (const Cell& c : refused) {
    EXPECT_FALSE(board.TurnCard(c.col, c.row)) << c.col << "," << c.row;
    // TurnBack is tried on every refused cell. TakeCard is tried only on cells off the board.
    // Afterwards the cards and states must be unchanged.
    board.TurnBack(c.col, c.row);
    if (!board.IsOnBoard(c.col, c.row)) board.TakeCard(c.col, c.row);
  }
  EXPECT_EQ(CardsOf(board), cards);
  EXPECT_EQ(StatesOf(board), states);
  // No card was taken, so the dealt board must still not count as cleared.
  EXPECT_FALSE(board.AllTaken());
}

TEST_F(DealtBoard, TurnCardTurnsOnlyFaceDownCards) {
  EXPECT_TRUE(board.TurnCard(0, 0));
  EXPECT_EQ(board.GetState(0, 0), CardState::Up);
  // TurnCard succeeds only on a face-down card. A second call on a face-up card returns false and
  // leaves it up.
  EXPECT_FALSE(board.TurnCard(0, 0)) << "second click on the card just turned";
  EXPECT_EQ(board.GetState(0, 0), CardState::Up);

  board.TakeCard(3, 6);
  EXPECT_FALSE(board.TurnCard(3, 6)) << "taken card";
  EXPECT_EQ(board.GetState(3, 6), CardState::Taken);

  // (0,6) is the first card of the short row and (9,5) is the last column of a full row. Both edge
  // cells must turn.
  EXPECT_TRUE(board.TurnCard(0, 6));
  EXPECT_TRUE(board.TurnCard(9, 5));
}

TEST_F(DealtBoard, IsPairCases) {
  // From the seed-1 layout: 25 at (0,0) and (4,0); 0 at (0,6) and (3,6); 3 at (1,0).
  struct Case {
    const char* what;
    std::vector<Cell> up;
    std::vector<Cell> taken;
    Cell a, b;
    bool expected;
  };
  // Each case redeals seed 1 before use, so turns and takes from one case never leak into the
  // next.
  const Case cases[] = {
      {"both up, same card", {{0, 0}, {4, 0}}, {}, {0, 0}, {4, 0}, true},
      {"order of the cells does not matter", {{0, 0}, {4, 0}}, {}, {4, 0}, {0, 0}, true},
      {"pair in the short row", {{0, 6}, {3, 6}}, {}, {3, 6}, {0, 6}, true},
      {"both up, different cards", {{0, 0}, {1, 0}}, {}, {0, 0}, {1, 0}, false},
      {"same card, one face down", {{0, 0}}, {}, {0, 0}, {4, 0}, false},
      {"same card, both face down", {}, {}, {0, 0}, {4, 0}, false},
      {"same card, one taken", {{0, 0}}, {{4, 0}}, {0, 0}, {4, 0}, false},
      {"same card, both taken", {}, {{0, 0}, {4, 0}}, {0, 0}, {4, 0}, false},
      {"one face-up card with itself", {{0, 0}}, {}, {0, 0}, {0, 0}, false},
      {"cell off the board", {{0, 0}}, {}, {0, 0}, {10, 0}, false},
      {"logo cells", {}, {}, {4, 6}, {5, 6}, false},
  };
  for (const Case& c : cases) {
    board.Deal(1);
    for (const Cell& cell : c.up) ASSERT_TRUE(board.TurnCard(cell.col, cell.row)) << c.what;
    for (const Cell& cell : c.taken) board.TakeCard(cell.col, cell.row);
    const States states = StatesOf(board);
    EXPECT_EQ(board.IsPair(c.a.col, c.a.row, c.b.col, c.b.row), c.expected) << c.what;
    // IsPair must only read the board and must not change any state.
    EXPECT_EQ(StatesOf(board), states) << c.what << ": IsPair changed the board";
  }
}

TEST_F(DealtBoard, TakeCardAndTurnBackByState) {
  struct Case {
    const char* what;
    CardState before;
    CardState afterTake;
    CardState afterTurnBack;
  };
  // In the seed-1 layout, cell (2,2) holds 18. TakeCard takes a down or up card. TurnBack sends an
  // up card back down and leaves a taken card taken.
  const Case cases[] = {
      {"face down", CardState::Down, CardState::Taken, CardState::Down},
      {"face up", CardState::Up, CardState::Taken, CardState::Down},
      {"taken", CardState::Taken, CardState::Taken, CardState::Taken},
  };
  for (const Case& c : cases) {
    for (bool take : {true, false}) {
      board.Deal(1);
      if (c.before == CardState::Up) board.TurnCard(2, 2);
      if (c.before == CardState::Taken) board.TakeCard(2, 2);
      ASSERT_EQ(board.GetState(2, 2), c.before);
      if (take)
        board.TakeCard(2, 2);
      else
        board.TurnBack(2, 2);
      EXPECT_EQ(board.GetState(2, 2), take ? c.afterTake : c.afterTurnBack)
          << c.what << (take ? ": TakeCard" : ": TurnBack");
      // Neither call changes the card value, only its state.
      EXPECT_EQ(board.GetCard(2, 2), 18) << "the card itself stays";
    }
  }
}

TEST_F(DealtBoard, AllTakenOnlyWhenNoFaceDownCardIsLeft) {
  EXPECT_FALSE(board.AllTaken());
  // Play all pairs but the last as the game does: turn two, compare, take second then first.
  for (int card = 0; card < CARD_PAIRS - 1; ++card) {
    const auto cells = CellsOfCard(board, card);
    ASSERT_TRUE(board.TurnCard(cells[0].col, cells[0].row));
    ASSERT_TRUE(board.TurnCard(cells[1].col, cells[1].row));
    ASSERT_TRUE(board.IsPair(cells[1].col, cells[1].row, cells[0].col, cells[0].row));
    board.TakeCard(cells[1].col, cells[1].row);
    board.TakeCard(cells[0].col, cells[0].row);
    EXPECT_FALSE(board.AllTaken()) << "after pair " << card;
  }
  const auto last = CellsOfCard(board, CARD_PAIRS - 1);
  board.TakeCard(last[1].col, last[1].row);
  // A single face-down card left keeps AllTaken false.
  EXPECT_FALSE(board.AllTaken()) << "one card still face down";
  board.TurnBack(last[1].col, last[1].row);
  EXPECT_EQ(board.GetState(last[1].col, last[1].row), CardState::Taken)
      << "a taken card stays taken";
  board.TakeCard(last[0].col, last[0].row);
  // The logo cells stay Down yet do not block AllTaken, so AllTaken looks only at card cells.
  EXPECT_TRUE(board.AllTaken());
  // The logo cells are still NO_CARD and face down and do not count.
  for (int col = 4; col < BOARD_COLS; ++col) EXPECT_EQ(board.GetState(col, 6), CardState::Down);
}

TEST_F(DealtBoard, AFaceUpCardDoesNotCountAsRemaining) {
  for (int card = 1; card < CARD_PAIRS; ++card)
    for (const Cell& c : CellsOfCard(board, card)) board.TakeCard(c.col, c.row);
  const auto last = CellsOfCard(board, 0);
  EXPECT_FALSE(board.AllTaken());
  board.TurnCard(last[0].col, last[0].row);
  board.TurnCard(last[1].col, last[1].row);
  // Once both remaining cards are face up, AllTaken is true. Only face-down cards count as
  // remaining.
  EXPECT_TRUE(board.AllTaken());
}

TEST(BoardModel, AccessorsOffTheBoardReadAsEmptyCells) {
  CBoardModel board;
  board.Deal(1);
  // Reads outside the board return NO_CARD and Down instead of failing.
  for (const Cell c : {Cell{-1, 0}, Cell{10, 0}, Cell{0, 7}, Cell{INT_MAX, INT_MIN}}) {
    EXPECT_EQ(board.GetCard(c.col, c.row), NO_CARD);
    EXPECT_EQ(board.GetState(c.col, c.row), CardState::Down);
  }
  // The three indexes fit col*7+row: for example (9,6) gives 9*7+6 = 69.
  EXPECT_EQ(CBoardModel::CellIndex(0, 6), 6);
  EXPECT_EQ(CBoardModel::CellIndex(1, 0), 7);
  EXPECT_EQ(CBoardModel::CellIndex(9, 6), 69);
}

}  // namespace

}  // namespace gemino
