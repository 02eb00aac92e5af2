// Whole games between computer memories without a window, by the controller's rules.
#include "core/computer_match.h"

#include <vector>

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
  CBoardModel board;
  board.Deal(seed);
  std::vector<CCardMemory> memories;
  for (std::size_t i = 0; i < players.size(); ++i) {
    memories.emplace_back(players[i], ComputerSeed(seed, static_cast<int>(i)));
  }
  const auto turn = [&](int player, bool second, const CardChoice& choice) {
    if (onTurn) onTurn({player, second, choice, board, memories[static_cast<std::size_t>(player)]});
    if (!board.TurnCard(choice.col, choice.row)) return false;
    for (CCardMemory& memory : memories)
      memory.See(choice.col, choice.row, board.GetCard(choice.col, choice.row));
    return true;
  };

  int mover = 0;
  // 64 cards can be cleared in far fewer moves by any player that turns face-down cards; the
  // bound only stops a fault from looping.
  for (int move = 0; move < 100000 && !board.AllTaken(); ++move) {
    CCardMemory& memory = memories[static_cast<std::size_t>(mover)];
    const CardChoice first = memory.ChooseFirst(StatesOf(board));
    if (!turn(mover, false, first)) {
      result.refused = true;
      return result;
    }
    const CardChoice second = memory.ChooseSecond(StatesOf(board), first.col, first.row);
    if (!turn(mover, true, second)) {
      result.refused = true;
      return result;
    }
    result.moves[mover] += 1;
    if (board.IsPair(first.col, first.row, second.col, second.row)) {
      board.TakeCard(second.col, second.row);
      board.TakeCard(first.col, first.row);
      result.pairs[mover] += 1;
    } else {
      board.TurnBack(first.col, first.row);
      board.TurnBack(second.col, second.row);
      if (memories.size() == 2) mover = 1 - mover;
    }
  }
  return result;
}
