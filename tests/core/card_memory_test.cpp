// The computer's memory model by its properties, over whole seeded games without a window.
#include "core/card_memory.h"
#include "core/computer_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace gemino {

namespace {

// The order Easy, Normal, Hard matters: the fading test pushes one value per level in this order
// and expects each to be below the next.
constexpr ComputerLevel kLevels[] = {ComputerLevel::Easy, ComputerLevel::Normal,
                                     ComputerLevel::Hard};

// The other cell of the card at (col, row).
std::pair<int, int> PartnerOf(const CBoardModel& board, int col, int row) {
  // Scans columns in the outer loop and rows in the inner one, so the first other cell with the
  // same card wins; with groups of three or more only that one partner is returned.
  const int card = board.GetCard(col, row);
  for (int c = 0; c < BOARD_COLS; ++c) {
    for (int r = 0; r < BOARD_ROWS; ++r) {
      if ((c != col || r != row) && board.GetCard(c, r) == card) return {c, r};
    }
  }
  // No other cell holds the card; callers here only ask about cells of a card still on the board.
  return {-1, -1};
}

// A card face down on the board whose two cells the memory has seen.
bool SeenPairLies(const CBoardModel& board, const CCardMemory& memory) {
  // Only face-down card cells start a check; the partner's state is not looked at, only whether
  // the memory has seen it.
  for (int c = 0; c < BOARD_COLS; ++c) {
    for (int r = 0; r < BOARD_ROWS; ++r) {
      if (!board.IsCardCell(c, r) || board.GetState(c, r) != CardState::Down) continue;
      const auto [pc, pr] = PartnerOf(board, c, r);
      if (memory.HasSeen(c, r) && memory.HasSeen(pc, pr)) return true;
    }
  }
  return false;
}

// Player 0 has perfect memory; the callback sees every choice, with `turn.up` holding the cards
// already turned in this move.
TEST(CardMemoryTest, PerfectMemoryNeverMissesAPairItHasSeen) {
  // Alone, and against an opponent whose turns show it cards too.
  const std::vector<std::vector<MemoryTraits>> lineUps = {
      {MemoryTraits::Perfect()},
      {MemoryTraits::Perfect(), MemoryTraits::ForLevel(ComputerLevel::Easy)},
  };
  int seenPairMoves = 0;
  for (const auto& players : lineUps) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      // Reset for each game, and set again at every first card, so a verdict from one move never
      // carries into the next.
      bool mustMatch = false;
      CardChoice first;
      const MatchResult result = PlayComputerMatch(seed, players, [&](const MatchTurn& turn) {
        if (turn.player != 0) return;
        if (turn.up.empty()) {
          first = turn.choice;
          mustMatch = SeenPairLies(turn.board, turn.memory);
          // Adds 0 or 1, counting first cards taken while a fully seen pair lay face down.
          seenPairMoves += mustMatch;
          return;
        }
        // Once the first card shows, a partner seen before must be found.
        const auto [pc, pr] = PartnerOf(turn.board, first.col, first.row);
        // Even when no seen pair lay down at the first card, turning an unseen first card can
        // reveal that its partner was seen earlier, and then the second card must be that partner.
        if (turn.memory.HasSeen(pc, pr) && turn.board.GetState(pc, pr) == CardState::Down) {
          mustMatch = true;
        }
        if (mustMatch) {
          EXPECT_EQ(turn.board.GetCard(turn.choice.col, turn.choice.row),
                    turn.board.GetCard(first.col, first.row))
              << "seed " << seed << ", first card at " << first.col << "," << first.row;
        }
      });
      // A refused match plays no turns, so the checks above would never have run.
      ASSERT_FALSE(result.refused) << "seed " << seed;
    }
  }
  // 60 games in all; the bound makes sure the property was not checked vacuously.
  EXPECT_GT(seenPairMoves, 500);  // the property was put to the test often
}

// The cells of a card still on the board, and how many of them lie face down and were seen.
struct GroupView {
  int down = 0;
  int seen = 0;
};
// Counts only face-down cells, so cards turned up in this move drop out; for a group of 3 with two
// seen cells and one unseen, both down, it gives down 3, seen 2.
GroupView ViewOf(const CBoardModel& board, const CCardMemory& memory, int card) {
  GroupView view;
  for (int c = 0; c < BOARD_COLS; ++c) {
    for (int r = 0; r < BOARD_ROWS; ++r) {
      if (board.GetCard(c, r) != card || board.GetState(c, r) != CardState::Down) continue;
      ++view.down;
      view.seen += memory.HasSeen(c, r);
    }
  }
  return view;
}

TEST(CardMemoryTest, PerfectMemoryTakesEveryGroupItHasSeenWholeAndTurnsNoSeenCardInVain) {
  // Groups of every size, a board with a cell under the logo, alone and against a player whose
  // misses show it cards.
  const Rules boards[] = {Rules::ForBoard({6, 6}, 2, 1), Rules::ForBoard({6, 6}, 3, 1),
                          Rules::ForBoard({6, 6}, 4, 1), Rules::ForBoard({10, 7}, 3, 1),
                          Rules::ForBoard({4, 3}, 4, 1)};
  const std::vector<std::vector<MemoryTraits>> lineUps = {
      {MemoryTraits::Perfect()},
      {MemoryTraits::Perfect(), MemoryTraits::ForLevel(ComputerLevel::Easy)},
  };
  for (const Rules& rules : boards) {
    int wholeGroupMoves = 0;
    int partnerCards = 0;
    for (const auto& players : lineUps) {
      for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << rules.columns << "x" << rules.rows << " groups of " << rules.groupSize
                     << ", " << players.size() << " players, seed " << seed);
        // Before the choice is turned the board still shows the chosen cell face down, so `group`
        // below counts it too.
        const MatchResult result = PlayComputerMatch(rules, seed, players, [&](const MatchTurn& t) {
          if (t.player != 0) return;
          const int chosen = t.board.GetCard(t.choice.col, t.choice.row);
          const bool seen = t.memory.HasSeen(t.choice.col, t.choice.row);
          const GroupView group = ViewOf(t.board, t.memory, chosen);
          if (t.up.empty()) {
            bool wholeSeen = false;
            // Card numbers run up to `CARD_PAIRS`; a number no group uses has down 0, which never
            // equals the group size.
            for (int card = 0; card < CARD_PAIRS; ++card) {
              const GroupView view = ViewOf(t.board, t.memory, card);
              wholeSeen |= view.down == rules.groupSize && view.seen == view.down;
            }
            wholeGroupMoves += wholeSeen;
            // If a fully seen group lies face down, or the first card is a seen cell, the perfect
            // player must be starting a group all of whose face-down cells it has seen, never
            // turning a seen card in vain.
            if (wholeSeen || seen) {
              EXPECT_EQ(group.seen, rules.groupSize) << "a group seen whole lies face down, but "
                                                     << "the first card is not of one";
            }
            return;
          }
          // The first face-up card of the move names the group being built; `partners` counts its
          // still face-down cells that were seen.
          const int card = t.board.GetCard(t.up.front().col, t.up.front().row);
          const GroupView partners = ViewOf(t.board, t.memory, card);
          partnerCards += partners.seen > 0;
          // If a seen partner is still down it must be taken, and a seen cell of another group
          // must never be turned in vain; either way the chosen card must match.
          if (partners.seen > 0 || seen) {
            EXPECT_EQ(chosen, card) << "card " << t.up.size() + 1 << " of the move";
          }
        });
        ASSERT_FALSE(result.refused);
      }
    }
    // The properties were put to the test often on every board.
    EXPECT_GE(wholeGroupMoves, 10) << rules.columns << "x" << rules.rows << "/" << rules.groupSize;
    EXPECT_GE(partnerCards, 10) << rules.columns << "x" << rules.rows << "/" << rules.groupSize;
  }
}

// For every board size and group size, each table plays two seeded games, and every choice is
// checked as it is made.
TEST(CardMemoryTest, EveryBoardAndGroupSizeIsClearedAloneAndByATableOfComputers) {
  using enum ComputerLevel;
  // Tables of one, three and six seats, mixing levels.
  const std::vector<std::vector<ComputerLevel>> tables = {
      {Hard}, {Easy}, {Easy, Hard, Normal}, {Normal, Easy, Hard, Easy, Normal, Hard}};
  for (const BoardSize size : Rules::BoardSizes()) {
    for (int g = Rules::kMinGroupSize; g <= Rules::kMaxGroupSize; ++g) {
      const Rules rules = Rules::ForBoard(size, g, 1);
      ASSERT_TRUE(rules.IsSupported()) << size.columns << "x" << size.rows << "/" << g;
      for (const auto& levels : tables) {
        std::vector<MemoryTraits> players;
        for (ComputerLevel level : levels) players.push_back(MemoryTraits::ForLevel(level));
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
          SCOPED_TRACE(testing::Message() << size.columns << "x" << size.rows << " groups of " << g
                                          << ", " << levels.size() << " seats, seed " << seed);
          // Choices made by each seat, so the first seat can be shown to have played.
          std::vector<int> cards(players.size(), 0);
          const MatchResult result =
              PlayComputerMatch(rules, seed, players, [&](const MatchTurn& turn) {
                const CardChoice& c = turn.choice;
                ++cards[static_cast<std::size_t>(turn.player)];
                ASSERT_TRUE(turn.board.IsCardCell(c.col, c.row)) << c.col << "," << c.row;
                ASSERT_EQ(turn.board.GetState(c.col, c.row), CardState::Down);
                // At most g−1 cards are up before a choice, so a move never turns more cards than
                // a group holds.
                ASSERT_LT(static_cast<int>(turn.up.size()), g);
                // A choice marked as coming from a known group must be a cell the memory has seen.
                if (c.knownGroup) {
                  EXPECT_TRUE(turn.memory.HasSeen(c.col, c.row));
                }
              });
          ASSERT_FALSE(result.refused);
          ASSERT_EQ(result.groups.size(), players.size());
          int groups = 0;
          for (int n : result.groups) groups += n;
          // Summed over seats, the groups taken equal every group of the board: the game ran to
          // the end.
          EXPECT_EQ(groups, rules.Groups());
          EXPECT_GT(result.moves[0], 0);
          EXPECT_GT(cards[0], 0);
        }
      }
    }
  }
  // Rules no match can play, and more seats than a table has, are refused, not played.
  const MemoryTraits seven[7] = {};
  // Seven default-built seats: more than a table takes.
  EXPECT_TRUE(PlayComputerMatch(Rules::Classic(1), 1, seven).refused);
  const MemoryTraits one[] = {MemoryTraits::Perfect()};
  EXPECT_TRUE(PlayComputerMatch(Rules::ForBoard({12, 7}, 2, 1), 1, one).refused);
  // A 4×4 board holds 16 cells, which no groups of five can fill.
  EXPECT_TRUE(PlayComputerMatch(Rules::ForBoard({4, 4}, 5, 1), 1, one).refused);
}

// With no memory every second card is a blind pick among the other face-down cards; 40 one-player
// games compare the groups taken with the summed chances.
TEST(CardMemoryTest, NoMemoryMatchesOnlyAtTheRateOfChance) {
  // Each move's chance is 1 / (face-down cards - 1); the matches found must add up to it.
  double expected = 0.0;
  int matches = 0;
  const MemoryTraits players[] = {MemoryTraits::None()};
  for (std::uint32_t seed = 100; seed < 140; ++seed) {
    const MatchResult result = PlayComputerMatch(seed, players, [&](const MatchTurn& turn) {
      if (!turn.up.empty()) return;
      int down = 0;
      for (int c = 0; c < BOARD_COLS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
          // Counted when the first card is chosen, so it is included; the second card has `down -
          // 1` candidates, e.g. 10 face down gives 1/9.
          down += turn.board.IsCardCell(c, r) && turn.board.GetState(c, r) == CardState::Down;
        }
      }
      expected += 1.0 / (down - 1);
    });
    ASSERT_FALSE(result.refused);
    // One seat takes every group of the board, so `matches` is fixed; what varies is how many
    // moves, and so how many chances, it took to clear it.
    matches += result.groups[0];
  }
  // 1280 matches: chance's spread is about 3 %.
  EXPECT_NEAR(matches / expected, 1.0, 0.1);
}

// Every ordered pair of levels, eight seeds each.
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
          if (c.knownGroup) {
            ++knownPairCards;
            EXPECT_TRUE(turn.memory.HasSeen(c.col, c.row)) << c.col << "," << c.row;
          }
        });
        EXPECT_FALSE(result.refused);
        // The default board is cleared between the two seats.
        EXPECT_EQ(result.groups[0] + result.groups[1], CARD_PAIRS);
        // Makes sure the `knownGroup` check above ran in every game.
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
      // One number per cell, so whole sequences of choices compare directly.
      cells.push_back(CBoardModel::CellIndex(turn.choice.col, turn.choice.row));
    });
    return cells;
  };
  EXPECT_EQ(choices(7), choices(7));
  // Guards against a game that ignores its seed.
  EXPECT_NE(choices(7), choices(8));
}

TEST(CardMemoryTest, TracesFadeWithTheMovesSinceSeenAndFasterAtLowerLevels) {
  std::vector<double> after;
  for (ComputerLevel level : kLevels) {
    CCardMemory memory(MemoryTraits::ForLevel(level), 1);
    memory.See(0, 0, 5);
    const double fresh = memory.Strength(0, 0);
    // Cells (1+i%9, 1+i%5) never include (0,0); twenty cards at two per move are ten moves.
    for (int i = 0; i < 20; ++i) memory.See(1 + i % 9, 1 + i % 5, 6);  // ten moves go by
    EXPECT_LT(memory.Strength(0, 0), fresh) << static_cast<int>(level);
    // Seeing it again brings it back above where it had faded to.
    const double faded = memory.Strength(0, 0);
    // Kept in `kLevels` order, so the checks below require Easy's trace to end weakest and Hard's
    // strongest.
    after.push_back(faded);
    memory.See(0, 0, 5);
    EXPECT_GT(memory.Strength(0, 0), faded);
  }
  EXPECT_LT(after[0], after[1]);
  EXPECT_LT(after[1], after[2]);
  // With no memory a cell has no strength even right after being seen, and nothing counts as seen.
  CCardMemory none(MemoryTraits::None(), 1);
  none.See(0, 0, 5);
  EXPECT_EQ(none.Strength(0, 0), 0.0);
  EXPECT_EQ(none.Strength(3, 3), 0.0);
  EXPECT_FALSE(none.HasSeen(3, 3));
}

}  // namespace

}  // namespace gemino
