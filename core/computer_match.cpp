// Whole games between computer memories without a window, played through the match.
#include "core/computer_match.h"

#include "core/match.h"

#include <vector>

namespace gemino {

namespace {

// A game without a window keeps no time.
std::uint32_t NoTime() {
  return 0;
}

// Far more moves than any memory that turns face-down cards needs (no memory at all clears 17
// groups of four in about 2.7 * 17^4 moves); it only stops a fault from looping.
constexpr int kMaxMoves = 2'000'000;

}  // namespace

std::uint64_t ComputerSeed(std::uint32_t seed, int position) {
  return (static_cast<std::uint64_t>(seed) << 8) ^ static_cast<std::uint64_t>(position + 1);
}

MatchResult PlayComputerMatch(std::uint32_t seed, std::span<const MemoryTraits> players,
                              const std::function<void(const MatchTurn&)>& onTurn) {
  return PlayComputerMatch(Rules::Classic(static_cast<int>(players.size())), seed, players, onTurn);
}

MatchResult PlayComputerMatch(const Rules& rules, std::uint32_t seed,
                              std::span<const MemoryTraits> players,
                              const std::function<void(const MatchTurn&)>& onTurn) {
  MatchResult result;
  const int count = static_cast<int>(players.size());
  result.moves.assign(players.size(), 0);
  result.groups.assign(players.size(), 0);
  Rules table = rules;
  table.players = count;
  CMatch match(table, std::vector<SeatKind>(players.size(), SeatKind::Computer), seed, &NoTime);
  if (!match.IsPlayable()) {
    result.refused = true;
    return result;
  }
  std::vector<CCardMemory> memories;
  for (int i = 0; i < count; ++i) {
    memories.emplace_back(players[static_cast<std::size_t>(i)], ComputerSeed(seed, i));
  }

  for (int move = 0; move < kMaxMoves && match.GetPhase() != Phase::Over; ++move) {
    const int mover = match.Current();
    CCardMemory& memory = memories[static_cast<std::size_t>(mover)];
    // The move goes on while the cards up can still make a group.
    do {
      const CardChoice choice =
          memory.Choose(StatesOf(match.Board()), match.UpCells(), table.groupSize);
      if (onTurn) onTurn({mover, match.UpCells(), choice, match.Board(), memory});
      const TurnOutcome turned = match.Turn({choice.col, choice.row}, MoveSource::Computer);
      if (!turned.Turned()) {
        result.refused = true;
        break;
      }
      for (CCardMemory& other : memories) other.See(choice.col, choice.row, turned.card);
    } while (match.GetPhase() == Phase::OneUp);
    if (result.refused) break;
    match.Resolve();
  }
  if (match.GetPhase() != Phase::Over) result.refused = true;
  for (int i = 0; i < count; ++i) {
    result.moves[static_cast<std::size_t>(i)] = match.Seats()[static_cast<std::size_t>(i)].moves;
    result.groups[static_cast<std::size_t>(i)] = match.Seats()[static_cast<std::size_t>(i)].groups;
  }
  return result;
}

}  // namespace gemino
