// The computer's memory model by its properties, over whole seeded games without a window.
#include "core/card_memory.h"
#include "core/computer_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace gemino {

namespace {

constexpr ComputerLevel kLevels[] = {ComputerLevel::Easy, ComputerLevel::Normal,
                                     ComputerLevel::Hard};

// The other cell of the card at (col, row).
std::pair<int, int> PartnerOf(const CBoardModel& board, int col, int row) {
  const int card = board.GetCard(col, row);
  for (int c = 0; c < BOARD_COLS; ++c) {
    for (int r = 0; r < BOARD_ROWS; ++r) {
      if ((c != col || r != row) && board.GetCard(c, r) == card) return {c, r};
    }
  }
  return {-1, -1};
}

// A card face down on the board whose two cells the memory has seen.
bool SeenPairLies(const CBoardModel& board, const CCardMemory& memory) {
  for (int c = 0; c < BOARD_COLS; ++c) {
    for (int r = 0; r < BOARD_ROWS; ++r) {
      if (!board.IsCardCell(c, r) || board.GetState(c, r) != CardState::Down) continue;
      const auto [pc, pr] = PartnerOf(board, c, r);
      if (memory.HasSeen(c, r) && memory.HasSeen(pc, pr)) return true;
    }
  }
  return false;
}

TEST(CardMemoryTest, PerfectMemoryNeverMissesAPairItHasSeen) {
  // Alone, and against an opponent whose turns show it cards too.
  const std::vector<std::vector<MemoryTraits>> lineUps = {
      {MemoryTraits::Perfect()},
      {MemoryTraits::Perfect(), MemoryTraits::ForLevel(ComputerLevel::Easy)},
  };
  int seenPairMoves = 0;
  for (const auto& players : lineUps) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      bool mustMatch = false;
      CardChoice first;
      const MatchResult result = PlayComputerMatch(seed, players, [&](const MatchTurn& turn) {
        if (turn.player != 0) return;
        if (!turn.second) {
          first = turn.choice;
          mustMatch = SeenPairLies(turn.board, turn.memory);
          seenPairMoves += mustMatch;
          return;
        }
        // Once the first card shows, a partner seen before must be found.
        const auto [pc, pr] = PartnerOf(turn.board, first.col, first.row);
        if (turn.memory.HasSeen(pc, pr) && turn.board.GetState(pc, pr) == CardState::Down) {
          mustMatch = true;
        }
        if (mustMatch) {
          EXPECT_EQ(turn.board.GetCard(turn.choice.col, turn.choice.row),
                    turn.board.GetCard(first.col, first.row))
              << "seed " << seed << ", first card at " << first.col << "," << first.row;
        }
      });
      ASSERT_FALSE(result.refused) << "seed " << seed;
    }
  }
  EXPECT_GT(seenPairMoves, 500);  // the property was put to the test often
}

TEST(CardMemoryTest, NoMemoryMatchesOnlyAtTheRateOfChance) {
  // Each move's chance is 1 / (face-down cards - 1); the matches found must add up to it.
  double expected = 0.0;
  int matches = 0;
  const MemoryTraits players[] = {MemoryTraits::None()};
  for (std::uint32_t seed = 100; seed < 140; ++seed) {
    const MatchResult result = PlayComputerMatch(seed, players, [&](const MatchTurn& turn) {
      if (turn.second) return;
      int down = 0;
      for (int c = 0; c < BOARD_COLS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
          down += turn.board.IsCardCell(c, r) && turn.board.GetState(c, r) == CardState::Down;
        }
      }
      expected += 1.0 / (down - 1);
    });
    ASSERT_FALSE(result.refused);
    matches += result.pairs[0];
  }
  // 1280 matches: chance's spread is about 3 %.
  EXPECT_NEAR(matches / expected, 1.0, 0.1);
}

TEST(CardMemoryTest, EveryLevelTurnsOnlyFaceDownCardsAndPairsOnlyCardsItHasSeen) {
  for (ComputerLevel a : kLevels) {
    for (ComputerLevel b : kLevels) {
      const MemoryTraits players[] = {MemoryTraits::ForLevel(a), MemoryTraits::ForLevel(b)};
      for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "levels " << static_cast<int>(a) << " and "
                                        << static_cast<int>(b) << ", seed " << seed);
        int knownPairCards = 0;
        const MatchResult result = PlayComputerMatch(seed, players, [&](const MatchTurn& turn) {
          const CardChoice& c = turn.choice;
          ASSERT_TRUE(turn.board.IsCardCell(c.col, c.row));
          EXPECT_EQ(turn.board.GetState(c.col, c.row), CardState::Down);
          if (c.knownPair) {
            ++knownPairCards;
            EXPECT_TRUE(turn.memory.HasSeen(c.col, c.row)) << c.col << "," << c.row;
          }
        });
        EXPECT_FALSE(result.refused);
        EXPECT_EQ(result.pairs[0] + result.pairs[1], CARD_PAIRS);
        EXPECT_GT(knownPairCards, 0);
      }
    }
  }
}

TEST(CardMemoryTest, AGameReplaysFromItsSeed) {
  const auto choices = [](std::uint32_t seed) {
    std::vector<int> cells;
    const MemoryTraits players[] = {MemoryTraits::ForLevel(ComputerLevel::Normal),
                                    MemoryTraits::ForLevel(ComputerLevel::Easy)};
    PlayComputerMatch(seed, players, [&](const MatchTurn& turn) {
      cells.push_back(CBoardModel::CellIndex(turn.choice.col, turn.choice.row));
    });
    return cells;
  };
  EXPECT_EQ(choices(7), choices(7));
  EXPECT_NE(choices(7), choices(8));
}

TEST(CardMemoryTest, TracesFadeWithTheMovesSinceSeenAndFasterAtLowerLevels) {
  std::vector<double> after;
  for (ComputerLevel level : kLevels) {
    CCardMemory memory(MemoryTraits::ForLevel(level), 1);
    memory.See(0, 0, 5);
    const double fresh = memory.Strength(0, 0);
    for (int i = 0; i < 20; ++i) memory.See(1 + i % 9, 1 + i % 5, 6);  // ten moves go by
    EXPECT_LT(memory.Strength(0, 0), fresh) << static_cast<int>(level);
    // Seeing it again brings it back above where it had faded to.
    const double faded = memory.Strength(0, 0);
    after.push_back(faded);
    memory.See(0, 0, 5);
    EXPECT_GT(memory.Strength(0, 0), faded);
  }
  EXPECT_LT(after[0], after[1]);
  EXPECT_LT(after[1], after[2]);
  CCardMemory none(MemoryTraits::None(), 1);
  none.See(0, 0, 5);
  EXPECT_EQ(none.Strength(0, 0), 0.0);
  EXPECT_EQ(none.Strength(3, 3), 0.0);
  EXPECT_FALSE(none.HasSeen(3, 3));
}

}  // namespace

}  // namespace gemino
