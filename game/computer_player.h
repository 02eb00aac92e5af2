// The computer opponent: its cards come from its memory model, at a pace a person can follow.
#pragma once

#include "core/card_memory.h"

#include <cstdint>
#include <span>
#include <string>

namespace gemino {

// The pause before each of the computer's cards lies in [COMPUTER_PAUSE_MIN_MS, + SPREAD).
constexpr unsigned COMPUTER_PAUSE_MIN_MS = 600;
constexpr unsigned COMPUTER_PAUSE_SPREAD_MS = 401;

class CComputerPlayer {
 public:
  // Its memory and its pauses draw from generators seeded from the game's seed and its seat, so
  // a game replays from its seed and computers at different seats think apart.
  CComputerPlayer(std::string name, ComputerLevel level, std::uint32_t gameSeed, int seat);

  const std::string& GetName() const { return m_strName; }
  ComputerLevel GetLevel() const { return m_level; }
  const CCardMemory& GetMemory() const { return m_memory; }

  // Every card that comes face up, whoever turned it, reaches the memory.
  void OnCardShown(int col, int row, int card) { m_memory.See(col, row, card); }
  // The card to turn now, with the move's cells `up` showing (none before its first card) and
  // groupSize equal cards to a group.
  CardChoice ChooseCard(const BoardStates& states, std::span<const Cell> up, int groupSize);
  // How long to wait before the next card, in milliseconds.
  unsigned NextPauseMs();

 private:
  std::string m_strName;  // UTF-8
  ComputerLevel m_level;
  CCardMemory m_memory;
  ComputerRandom m_pace;
};

}  // namespace gemino
