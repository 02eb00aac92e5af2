// Whole games between computer memories without a window, by the controller's rules: for the
// benchmarks of the levels and for tests of the memory model's properties.
#pragma once

#include "core/card_memory.h"

#include <cstdint>
#include <functional>
#include <span>

namespace gemino {

struct MatchResult {
  int moves[2] = {0, 0};
  int pairs[2] = {0, 0};
  // A chosen card did not turn (taken, face up, or no card chosen): the game stopped there.
  bool refused = false;
};

// One card turned: who turned it, the choice, and the board as it was before the turn.
struct MatchTurn {
  int player;
  bool second;
  CardChoice choice;
  const CBoardModel& board;
  const CCardMemory& memory;
};

// Deals the board from the seed and lets one player (clearing the board alone) or two players
// (taking turns on a mismatch, player 1 first) play it to the end. Every player sees every card
// turned. Each player's memory is seeded from the seed and its position.
MatchResult PlayComputerMatch(std::uint32_t seed, std::span<const MemoryTraits> players,
                              const std::function<void(const MatchTurn&)>& onTurn = {});

// The seed of player `position`'s memory in a game dealt from `seed`.
std::uint64_t ComputerSeed(std::uint32_t seed, int position);

}  // namespace gemino
