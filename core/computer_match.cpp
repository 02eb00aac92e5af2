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

}  // namespace

std::uint64_t ComputerSeed(std::uint32_t seed, int position) {
  return (static_cast<std::uint64_t>(seed) << 8) ^ static_cast<std::uint64_t>(position + 1);
}

MatchResult PlayComputerMatch(std::uint32_t seed, std::span<const MemoryTraits> players,
                              const std::function<void(const MatchTurn&)>& onTurn) {
  MatchResult result;
  if (players.empty() || players.size() > 2) {
    result.refused = true;
    return result;
  }
  const int count = static_cast<int>(players.size());
  CMatch match(Rules::Classic(count), std::vector<SeatKind>(players.size(), SeatKind::Computer),
               seed, &NoTime);
  std::vector<CCardMemory> memories;
  for (int i = 0; i < count; ++i) {
    memories.emplace_back(players[static_cast<std::size_t>(i)], ComputerSeed(seed, i));
  }
  const auto turn = [&](int player, bool second, const CardChoice& choice) {
    if (onTurn) {
      onTurn({player, second, choice, match.Board(), memories[static_cast<std::size_t>(player)]});
    }
    const TurnOutcome turned = match.Turn({choice.col, choice.row}, MoveSource::Computer);
    if (!turned.Turned()) return false;
    for (CCardMemory& memory : memories) memory.See(choice.col, choice.row, turned.card);
    return true;
  };

  // 64 cards can be cleared in far fewer moves by any player that turns face-down cards; the
  // bound only stops a fault from looping.
  for (int move = 0; move < 100000 && match.GetPhase() != Phase::Over; ++move) {
    const int mover = match.Current();
    CCardMemory& memory = memories[static_cast<std::size_t>(mover)];
    const CardChoice first = memory.ChooseFirst(StatesOf(match.Board()));
    if (!turn(mover, false, first)) {
      result.refused = true;
      break;
    }
    const CardChoice second = memory.ChooseSecond(StatesOf(match.Board()), first.col, first.row);
    if (!turn(mover, true, second)) {
      result.refused = true;
      break;
    }
    match.Resolve();
  }
  for (int i = 0; i < count; ++i) {
    result.moves[i] = match.Seats()[static_cast<std::size_t>(i)].moves;
    result.pairs[i] = match.Seats()[static_cast<std::size_t>(i)].groups;
  }
  return result;
}

}  // namespace gemino
