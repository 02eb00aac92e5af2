// The computer opponent: a player whose cards come from its memory model, at a pace a person can
// follow.
#pragma once

#include "core/card_memory.h"
#include "core/player.h"

#include <cstdint>

// The source of the cards the computer player chooses (beside MOVE_FROM_MOUSE and MOVE_FROM_PEER).
constexpr int MOVE_FROM_COMPUTER = 2;

// The pause before each of the computer's cards lies in [COMPUTER_PAUSE_MIN_MS, + SPREAD).
constexpr unsigned COMPUTER_PAUSE_MIN_MS = 600;
constexpr unsigned COMPUTER_PAUSE_SPREAD_MS = 401;

class CComputerPlayer : public CPlayer {
 public:
  // Its memory and its pauses draw from generators seeded from the game's seed.
  CComputerPlayer(std::string name, ComputerLevel level, std::uint32_t gameSeed);

  bool CanMove(int source, int col, int row) override;

  ComputerLevel GetLevel() const { return m_level; }
  // Every card that comes face up, whoever turned it, reaches the memory.
  void OnCardShown(int col, int row, int card) override { m_memory.See(col, row, card); }
  // The card to turn now: the first of a move, or the second once the first shows.
  CardChoice ChooseCard(const BoardStates& states, bool bOneCardUp, int firstCol, int firstRow);
  // How long to wait before the next card, in milliseconds.
  unsigned NextPauseMs();

  const CCardMemory& GetMemory() const { return m_memory; }

 private:
  ComputerLevel m_level;
  CCardMemory m_memory;
  ComputerRandom m_pace;
};
