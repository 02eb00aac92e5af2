// Whole games between computer memories without a window, by the controller's rules: for the
// benchmarks of the levels and for tests of the memory model's properties.
#pragma once

#include "core/card_memory.h"
#include "core/rules.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gemino {

struct MatchResult {
  // By seat, one entry for each memory that played.
  std::vector<int> moves;
  std::vector<int> groups;
  // A chosen card did not turn (taken, face up, or no card chosen), the rules or seats could not
  // be played, or the game did not end.
  bool refused = false;
};

// One card turned: who turned it, the cells already up in its move, the choice, and the board as
// it was before the turn.
struct MatchTurn {
  int player;
  std::span<const Cell> up;
  CardChoice choice;
  const CBoardModel& board;
  const CCardMemory& memory;
};

// Deals the board of the rules' size and groups from the seed and lets the players (one memory a
// seat, up to six; alone it clears the board) play it to the end, taking turns on a miss, seat 0
// first. The seats are the memories given, whatever rules.players says. Every player sees every
// card turned. Each player's memory is seeded from the seed and its seat.
MatchResult PlayComputerMatch(const Rules& rules, std::uint32_t seed,
                              std::span<const MemoryTraits> players,
                              const std::function<void(const MatchTurn&)>& onTurn = {});
// The design's board of pairs.
MatchResult PlayComputerMatch(std::uint32_t seed, std::span<const MemoryTraits> players,
                              const std::function<void(const MatchTurn&)>& onTurn = {});

// The seed of player `position`'s memory in a game dealt from `seed`.
std::uint64_t ComputerSeed(std::uint32_t seed, int position);

}  // namespace gemino
