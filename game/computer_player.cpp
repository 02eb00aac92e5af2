// The computer opponent: its memory and its pauses.
#include "game/computer_player.h"

#include "core/computer_match.h"

#include <utility>

namespace gemino {

CComputerPlayer::CComputerPlayer(std::string name, ComputerLevel level, std::uint32_t gameSeed,
                                 int seat)
    : m_strName(std::move(name)),
      m_level(level),
      // Seeded as the same seat's memory in the games without a window, so they replay alike.
      m_memory(MemoryTraits::ForLevel(level), ComputerSeed(gameSeed, seat)),
      m_pace(~ComputerSeed(gameSeed, seat)) {}

CardChoice CComputerPlayer::ChooseCard(const BoardStates& states, std::span<const Cell> up,
                                       int groupSize) {
  return m_memory.Choose(states, up, groupSize);
}

unsigned CComputerPlayer::NextPauseMs() {
  return COMPUTER_PAUSE_MIN_MS + static_cast<unsigned>(m_pace.Below(COMPUTER_PAUSE_SPREAD_MS));
}

}  // namespace gemino
