// The computer player's memory of the cards it has seen face up, and how it chooses its cards.
#pragma once

#include "core/board_model.h"
#include "core/match.h"

#include <array>
#include <cstdint>
#include <span>

namespace gemino {

enum class ComputerLevel { Easy = 0, Normal = 1, Hard = 2 };
constexpr int COMPUTER_LEVELS = 3;

// The computer's own generator (splitmix64), seeded from the game's seed so a game against it
// replays. Kept apart from DealRandom, from which nothing but the deal may draw.
class ComputerRandom {
 public:
  explicit ComputerRandom(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t Next();
  // 0..n-1 for n > 0; 0 otherwise.
  int Below(int n);
  // [0, 1)
  double Unit();

 private:
  std::uint64_t m_state;
};

// How well a memory holds what it has seen.
struct MemoryTraits {
  // The strength of a card's trace right after it was seen (0: never recalled, 1: always).
  double imprint = 1.0;
  // The share of a trace's strength that survives each move after the card was seen.
  double fadePerMove = 1.0;
  // Of the recalls that fail, the share that put the card on a neighbouring seen cell instead of
  // forgetting it.
  double mixUp = 0.0;

  static MemoryTraits ForLevel(ComputerLevel level);
  // Forgets nothing and never mixes cells up.
  static constexpr MemoryTraits Perfect() { return {1.0, 1.0, 0.0}; }
  // Recalls nothing: every choice is a guess among the face-down cards.
  static constexpr MemoryTraits None() { return {0.0, 1.0, 0.0}; }
};

// What everybody at the table sees of the board: the state of every cell by
// CBoardModel::CellIndex, and no face of a card. A cell that holds no card on the board played
// (outside it, or under the logo) reads as taken.
using BoardStates = std::array<CardState, BOARD_CELLS>;
BoardStates StatesOf(const CBoardModel& board);

// A card the computer turns; col < 0 when no card can be turned.
struct CardChoice {
  int col = -1;
  int row = -1;
  // Turned as a card of a group the memory recalled: the cell's card was seen, or mixed up with a
  // neighbouring cell that was seen.
  bool knownGroup = false;
};

class CCardMemory {
 public:
  CCardMemory(MemoryTraits traits, std::uint64_t seed);

  // A card face up on the board, turned by either player. Each card turned is half a move of
  // the time a trace fades with.
  void See(int col, int row, int card);

  // The next card of a move whose cells `up` (in the order turned) show, with groupSize equal
  // cards to a group. The first: a card of a group it recalls every cell of, else a card it does
  // not recall, else (it believes it knows every card) one of the group it recalls most cells of.
  // A further one: the rest of the group it set out to turn, else a partner it recalls of the
  // cards up, else a card it does not recall. It reads what everybody sees, and the faces it saw.
  CardChoice Choose(const BoardStates& states, std::span<const Cell> up, int groupSize);

  // How strongly the cell's card is remembered now; 0 for a cell never seen.
  double Strength(int col, int row) const;
  bool HasSeen(int col, int row) const;

 private:
  struct Trace {
    int card = NO_CARD;  // NO_CARD: never seen
    double strength = 0.0;
    int seenAt = 0;  // m_nTurned when the card was last seen
  };

  double StrengthAt(int index) const;
  // One attempt to recall where a trace's card lies: its own cell, a neighbouring face-down cell
  // that was seen, or -1 when it is forgotten.
  int Recall(int index, const BoardStates& states);
  // A face-down card cell that no trace recalled this time (known[i] false); any face-down one
  // when the memory believes it knows them all.
  CardChoice Guess(const BoardStates& states, const std::array<bool, BOARD_CELLS>& known);
  CardChoice ChooseFirst(const BoardStates& states, int groupSize);
  CardChoice ChooseFurther(const BoardStates& states, std::span<const Cell> up);

  MemoryTraits m_traits;
  ComputerRandom m_random;
  std::array<Trace, BOARD_CELLS> m_traces{};
  int m_nTurned = 0;
  // The other cells of the group the move's first card was chosen from, with the card it
  // believes lies there; the move turns them next while its cards show that card.
  std::array<int, Rules::kMaxGroupSize - 1> m_plan{};
  int m_nPlanned = 0;
  int m_nPlannedCard = NO_CARD;
};

}  // namespace gemino
