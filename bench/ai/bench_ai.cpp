// Strength and speed of the computer player: mean moves to clear the board alone at each level
// next to a perfect memory and no memory, the levels' win rates against Easy, and the time to
// choose a card. Prints "NAME: VALUE UNIT" lines.
#include "core/card_memory.h"
#include "core/computer_match.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAloneGames = 2000;
constexpr int kMatchGames = 4000;
// Seeds of the benchmark's games; the same for every figure, so the figures compare one board set.
constexpr std::uint32_t kFirstSeed = 1'700'000'000u;

double MeanMovesAlone(const gemino::MemoryTraits& traits) {
  long total = 0;
  for (int i = 0; i < kAloneGames; ++i) {
    const gemino::MemoryTraits players[] = {traits};
    const gemino::MatchResult result =
        gemino::PlayComputerMatch(kFirstSeed + static_cast<std::uint32_t>(i), players);
    if (result.refused) {
      std::fprintf(stderr, "a game alone stopped on a refused card\n");
      return -1.0;
    }
    total += result.moves[0];
  }
  return static_cast<double>(total) / kAloneGames;
}

// The first level's share of the games, ties counting half. Each board is played twice with the
// players' seats swapped, so moving first favours neither.
double WinRate(const gemino::MemoryTraits& level, const gemino::MemoryTraits& opponent) {
  double points = 0.0;
  int games = 0;
  for (int i = 0; i < kMatchGames / 2; ++i) {
    const std::uint32_t seed = kFirstSeed + static_cast<std::uint32_t>(i);
    for (int seat = 0; seat < 2; ++seat) {
      const gemino::MemoryTraits players[2] = {seat == 0 ? level : opponent,
                                               seat == 0 ? opponent : level};
      const gemino::MatchResult result = gemino::PlayComputerMatch(seed, players);
      if (result.refused) {
        std::fprintf(stderr, "a match stopped on a refused card\n");
        return -1.0;
      }
      const int mine = result.pairs[seat];
      const int theirs = result.pairs[1 - seat];
      points += mine > theirs ? 1.0 : mine == theirs ? 0.5 : 0.0;
      ++games;
    }
  }
  return points / games;
}

// Mean time of one choice (first or second card) by Hard, over the positions of its games alone:
// each position's memory is copied and asked again, so only the choosing is timed.
double MicrosecondsPerChoice() {
  const gemino::MemoryTraits players[] = {
      gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Hard)};
  constexpr int kRepeats = 20;
  long choices = 0;
  Clock::duration spent{};
  int sink = 0;
  for (int i = 0; i < 200; ++i) {
    gemino::PlayComputerMatch(
        kFirstSeed + static_cast<std::uint32_t>(i), players, [&](const gemino::MatchTurn& turn) {
          gemino::CCardMemory memory = turn.memory;
          const gemino::BoardStates states = gemino::StatesOf(turn.board);
          int firstCol = -1;
          int firstRow = -1;
          if (turn.second) {
            // The first card is the one face up.
            for (int c = 0; c < gemino::BOARD_COLS; ++c) {
              for (int r = 0; r < gemino::BOARD_ROWS; ++r) {
                if (turn.board.GetState(c, r) == gemino::CardState::Up) {
                  firstCol = c;
                  firstRow = r;
                }
              }
            }
          }
          const Clock::time_point start = Clock::now();
          for (int k = 0; k < kRepeats; ++k) {
            const gemino::CardChoice choice = turn.second
                                                  ? memory.ChooseSecond(states, firstCol, firstRow)
                                                  : memory.ChooseFirst(states);
            sink += choice.col;
          }
          spent += Clock::now() - start;
          choices += kRepeats;
        });
  }
  if (sink == 42) std::fprintf(stderr, " ");  // keeps the choices from being optimised away
  return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(choices);
}

}  // namespace

int main() {
  const double easy = MeanMovesAlone(gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Easy));
  const double normal =
      MeanMovesAlone(gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Normal));
  const double hard = MeanMovesAlone(gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Hard));
  const double perfect = MeanMovesAlone(gemino::MemoryTraits::Perfect());
  const double none = MeanMovesAlone(gemino::MemoryTraits::None());
  std::printf("ai_easy_moves: %.1f moves\n", easy);
  std::printf("ai_normal_moves: %.1f moves\n", normal);
  std::printf("ai_hard_moves: %.1f moves\n", hard);
  std::printf("perfect_memory_moves: %.1f moves\n", perfect);
  std::printf("no_memory_moves: %.1f moves\n", none);

  const gemino::MemoryTraits easyTraits =
      gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Easy);
  const double hardVsEasy =
      WinRate(gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Hard), easyTraits);
  const double normalVsEasy =
      WinRate(gemino::MemoryTraits::ForLevel(gemino::ComputerLevel::Normal), easyTraits);
  std::printf("ai_hard_vs_easy_win_rate: %.3f ratio\n", hardVsEasy);
  std::printf("ai_normal_vs_easy_win_rate: %.3f ratio\n", normalVsEasy);
  std::printf("ai_move_us: %.2f us\n", MicrosecondsPerChoice());

  const bool ordered = perfect <= hard && hard < normal && normal < easy && easy < none;
  if (!ordered || hardVsEasy < 0.8) {
    std::fprintf(stderr, "the levels are out of order or Hard wins too little against Easy\n");
    return 1;
  }
  return 0;
}
