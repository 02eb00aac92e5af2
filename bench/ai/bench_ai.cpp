// Strength and speed of the computer player: mean moves to clear a board alone at each level
// next to a perfect memory and no memory, the levels' win rates against Easy, the time to choose
// a card and to deal. Prints "NAME: VALUE UNIT" lines; the levels on every board and group size
// go to the standard error.
#include "core/board_model.h"
#include "core/card_memory.h"
#include "core/computer_match.h"
#include "core/rules.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using gemino::ComputerLevel;
using gemino::MemoryTraits;
using gemino::Rules;

constexpr int kAloneGames = 2000;
// The small boards' games are short, and their spread is large next to their mean.
constexpr int kSmallAloneGames = 10000;
constexpr int kMatchGames = 4000;
// Seeds of the benchmark's games; the same for every figure, so the figures compare one board set.
constexpr std::uint32_t kFirstSeed = 1'700'000'000u;

const Rules kClassic = Rules::Classic(1);
const Rules kPairs4x4 = Rules::ForBoard({4, 4}, 2, 1);
const Rules kPairs6x6 = Rules::ForBoard({6, 6}, 2, 1);
// The "_triples" figures: 12 groups of three on 6 x 6.
const Rules kTriples = Rules::ForBoard({6, 6}, 3, 1);

MemoryTraits Level(ComputerLevel level) {
  return MemoryTraits::ForLevel(level);
}

double MeanMovesAlone(const Rules& rules, const MemoryTraits& traits, int games = kAloneGames) {
  long total = 0;
  for (int i = 0; i < games; ++i) {
    const MemoryTraits players[] = {traits};
    const gemino::MatchResult result =
        gemino::PlayComputerMatch(rules, kFirstSeed + static_cast<std::uint32_t>(i), players);
    if (result.refused) {
      std::fprintf(stderr, "a game alone stopped on a refused card\n");
      return -1.0;
    }
    total += result.moves[0];
  }
  return static_cast<double>(total) / games;
}

// The first level's share of the games, draws counting half. Each board is played twice with the
// players' seats swapped, so moving first favours neither.
double WinRate(const Rules& rules, const MemoryTraits& level, const MemoryTraits& opponent,
               int games = kMatchGames) {
  double points = 0.0;
  int played = 0;
  for (int i = 0; i < games / 2; ++i) {
    const std::uint32_t seed = kFirstSeed + static_cast<std::uint32_t>(i);
    for (int seat = 0; seat < 2; ++seat) {
      const MemoryTraits players[2] = {seat == 0 ? level : opponent, seat == 0 ? opponent : level};
      const gemino::MatchResult result = gemino::PlayComputerMatch(rules, seed, players);
      if (result.refused) {
        std::fprintf(stderr, "a match stopped on a refused card\n");
        return -1.0;
      }
      const int mine = result.groups[static_cast<std::size_t>(seat)];
      const int theirs = result.groups[static_cast<std::size_t>(1 - seat)];
      points += mine > theirs ? 1.0 : mine == theirs ? 0.5 : 0.0;
      ++played;
    }
  }
  return points / played;
}

// Mean time of one choice by Hard, over the positions of its games alone on the design's board:
// each position's memory is copied and asked again, so only the choosing is timed.
double MicrosecondsPerChoice() {
  const MemoryTraits players[] = {Level(ComputerLevel::Hard)};
  constexpr int kRepeats = 20;
  long choices = 0;
  Clock::duration spent{};
  int sink = 0;
  for (int i = 0; i < 200; ++i) {
    gemino::PlayComputerMatch(kFirstSeed + static_cast<std::uint32_t>(i), players,
                              [&](const gemino::MatchTurn& turn) {
                                gemino::CCardMemory memory = turn.memory;
                                const gemino::BoardStates states = gemino::StatesOf(turn.board);
                                const Clock::time_point start = Clock::now();
                                for (int k = 0; k < kRepeats; ++k)
                                  sink += memory.Choose(states, turn.up, 2).col;
                                spent += Clock::now() - start;
                                choices += kRepeats;
                              });
  }
  if (sink == 42) std::fprintf(stderr, " ");  // keeps the choices from being optimised away
  return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(choices);
}

// Mean time to deal the largest board of triples, whose last cards search longest for a cell.
double MicrosecondsPerDeal() {
  constexpr int kDeals = 20000;
  gemino::CBoardModel board(Rules::ForBoard({10, 7}, 3, 1));
  int sink = 0;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kDeals; ++i) {
    board.Deal(kFirstSeed + static_cast<std::uint32_t>(i));
    sink += board.GetCard(i % 10, i % 7);
  }
  const Clock::duration spent = Clock::now() - start;
  if (sink == 42) std::fprintf(stderr, " ");
  return std::chrono::duration<double, std::micro>(spent).count() / kDeals;
}

// Whether on every board and group size the levels keep their order alone and Hard beats Easy
// more often than not; the table goes to the standard error.
bool LevelsStayApart() {
  constexpr int kGames = 300;
  bool apart = true;
  for (const gemino::BoardSize size : Rules::BoardSizes()) {
    for (int g = Rules::kMinGroupSize; g <= Rules::kMaxGroupSize; ++g) {
      const Rules rules = Rules::ForBoard(size, g, 1);
      if (!rules.IsSupported()) continue;
      const double easy = MeanMovesAlone(rules, Level(ComputerLevel::Easy), kGames);
      const double normal = MeanMovesAlone(rules, Level(ComputerLevel::Normal), kGames);
      const double hard = MeanMovesAlone(rules, Level(ComputerLevel::Hard), kGames);
      const double perfect = MeanMovesAlone(rules, MemoryTraits::Perfect(), kGames);
      const double win =
          WinRate(rules, Level(ComputerLevel::Hard), Level(ComputerLevel::Easy), 2 * kGames);
      const double normalWin =
          WinRate(rules, Level(ComputerLevel::Normal), Level(ComputerLevel::Easy), 2 * kGames);
      std::fprintf(stderr,
                   "%dx%d groups of %d: perfect %.1f hard %.1f normal %.1f easy %.1f moves, "
                   "hard/easy %.3f normal/easy %.3f\n",
                   size.columns, size.rows, g, perfect, hard, normal, easy, win, normalWin);
      if (!(perfect <= hard && hard < normal && normal < easy && win > 0.5)) apart = false;
    }
  }
  return apart;
}

}  // namespace

int main() {
  const double easy = MeanMovesAlone(kClassic, Level(ComputerLevel::Easy));
  const double normal = MeanMovesAlone(kClassic, Level(ComputerLevel::Normal));
  const double hard = MeanMovesAlone(kClassic, Level(ComputerLevel::Hard));
  const double perfect = MeanMovesAlone(kClassic, MemoryTraits::Perfect());
  const double none = MeanMovesAlone(kClassic, MemoryTraits::None());
  std::printf("ai_easy_moves: %.1f moves\n", easy);
  std::printf("ai_normal_moves: %.1f moves\n", normal);
  std::printf("ai_hard_moves: %.1f moves\n", hard);
  std::printf("perfect_memory_moves: %.1f moves\n", perfect);
  std::printf("no_memory_moves: %.1f moves\n", none);
  const MemoryTraits perfectTraits = MemoryTraits::Perfect();
  const MemoryTraits noTraits = MemoryTraits::None();
  std::printf("perfect_memory_moves_4x4: %.2f moves\n",
              MeanMovesAlone(kPairs4x4, perfectTraits, kSmallAloneGames));
  std::printf("no_memory_moves_4x4: %.2f moves\n",
              MeanMovesAlone(kPairs4x4, noTraits, kSmallAloneGames));
  std::printf("perfect_memory_moves_6x6: %.2f moves\n",
              MeanMovesAlone(kPairs6x6, perfectTraits, kSmallAloneGames));
  std::printf("no_memory_moves_6x6: %.2f moves\n",
              MeanMovesAlone(kPairs6x6, noTraits, kSmallAloneGames));
  std::printf("perfect_memory_moves_triples: %.2f moves\n",
              MeanMovesAlone(kTriples, perfectTraits, kSmallAloneGames));

  const MemoryTraits easyTraits = Level(ComputerLevel::Easy);
  const double hardVsEasy = WinRate(kClassic, Level(ComputerLevel::Hard), easyTraits);
  const double normalVsEasy = WinRate(kClassic, Level(ComputerLevel::Normal), easyTraits);
  const double hardVsEasy4x4 = WinRate(kPairs4x4, Level(ComputerLevel::Hard), easyTraits);
  const double hardVsEasyTriples = WinRate(kTriples, Level(ComputerLevel::Hard), easyTraits);
  std::printf("ai_hard_vs_easy_win_rate: %.3f ratio\n", hardVsEasy);
  std::printf("ai_normal_vs_easy_win_rate: %.3f ratio\n", normalVsEasy);
  std::printf("ai_hard_vs_easy_win_rate_4x4: %.3f ratio\n", hardVsEasy4x4);
  std::printf("ai_hard_vs_easy_win_rate_triples: %.3f ratio\n", hardVsEasyTriples);
  std::printf("ai_move_us: %.2f us\n", MicrosecondsPerChoice());
  std::printf("deal_us: %.2f us\n", MicrosecondsPerDeal());

  const bool ordered = perfect <= hard && hard < normal && normal < easy && easy < none;
  const bool apart = LevelsStayApart();
  if (!ordered || !apart || hardVsEasy < 0.8 || hardVsEasy4x4 < 0.7 || hardVsEasyTriples < 0.8) {
    std::fprintf(stderr, "the levels are out of order or Hard wins too little against Easy\n");
    return 1;
  }
  return 0;
}
