// The computer player's fading memory of the cards seen face up, and its choice of cards.
#include "core/card_memory.h"

#include <cmath>
#include <vector>

namespace gemino {

std::uint64_t ComputerRandom::Next() {
  m_state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = m_state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int ComputerRandom::Below(int n) {
  if (n <= 0) return 0;
  // The modulo's bias is below 2^-58 for a board's numbers; replaying needs only determinism.
  return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

double ComputerRandom::Unit() {
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

MemoryTraits MemoryTraits::ForLevel(ComputerLevel level) {
  // Tuned by the strength benchmark: Easy clears the board alone in about two and a half times
  // the moves of a perfect memory, Normal in one and a half, Hard in a few more than perfect.
  switch (level) {
    case ComputerLevel::Easy:
      return {0.75, 0.88, 0.40};
    case ComputerLevel::Normal:
      return {0.85, 0.94, 0.30};
    case ComputerLevel::Hard:
      break;
  }
  return {0.99, 0.997, 0.10};
}

BoardStates StatesOf(const CBoardModel& board) {
  BoardStates states{};
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      states[CBoardModel::CellIndex(col, row)] =
          board.IsCardCell(col, row) ? board.GetState(col, row) : CardState::Taken;
    }
  }
  return states;
}

namespace {

bool IsInside(int col, int row) {
  return col >= 0 && col < BOARD_COLS && row >= 0 && row < BOARD_ROWS;
}

bool IsDownCardCell(const BoardStates& states, int index) {
  return index >= 0 && index < BOARD_CELLS && states[index] == CardState::Down;
}

CardChoice ChoiceAt(int index, bool knownPair) {
  return {index / BOARD_ROWS, index % BOARD_ROWS, knownPair};
}

}  // namespace

CCardMemory::CCardMemory(MemoryTraits traits, std::uint64_t seed)
    : m_traits(traits), m_random(seed) {}

double CCardMemory::StrengthAt(int index) const {
  const Trace& trace = m_traces[index];
  if (trace.card == NO_CARD) return 0.0;
  const double moves = (m_nTurned - trace.seenAt) / 2.0;
  return trace.strength * std::pow(m_traits.fadePerMove, moves);
}

double CCardMemory::Strength(int col, int row) const {
  return IsInside(col, row) ? StrengthAt(CBoardModel::CellIndex(col, row)) : 0.0;
}

bool CCardMemory::HasSeen(int col, int row) const {
  return IsInside(col, row) && m_traces[CBoardModel::CellIndex(col, row)].card != NO_CARD;
}

void CCardMemory::See(int col, int row, int card) {
  if (!IsInside(col, row) || card < 0 || card >= CARD_PAIRS) return;
  const int index = CBoardModel::CellIndex(col, row);
  Trace& trace = m_traces[index];
  // Seeing a card again strengthens what is left of its trace.
  const double left = trace.card == card ? StrengthAt(index) : 0.0;
  trace.card = card;
  trace.strength = left + (1.0 - left) * m_traits.imprint;
  trace.seenAt = m_nTurned;
  ++m_nTurned;
}

int CCardMemory::Recall(int index, const BoardStates& states) {
  const double strength = StrengthAt(index);
  const double draw = m_random.Unit();
  if (draw < strength) return index;
  if (draw >= strength + (1.0 - strength) * m_traits.mixUp) return -1;
  // A place half remembered: one of the seen cards around it.
  const int col = index / BOARD_ROWS;
  const int row = index % BOARD_ROWS;
  int neighbours[8];
  int count = 0;
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      const int c = col + dc;
      const int r = row + dr;
      if ((dc == 0 && dr == 0) || !IsInside(c, r)) continue;
      const int other = CBoardModel::CellIndex(c, r);
      if (states[other] == CardState::Down && m_traces[other].card != NO_CARD)
        neighbours[count++] = other;
    }
  }
  return count == 0 ? -1 : neighbours[m_random.Below(count)];
}

CardChoice CCardMemory::Guess(const BoardStates& states, const std::array<bool, BOARD_CELLS>& known,
                              int skip) {
  std::vector<int> unknown;
  std::vector<int> down;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (i == skip || !IsDownCardCell(states, i)) continue;
    down.push_back(i);
    if (!known[i]) unknown.push_back(i);
  }
  const std::vector<int>& from = unknown.empty() ? down : unknown;
  if (from.empty()) return {};
  return ChoiceAt(from[static_cast<std::size_t>(m_random.Below(static_cast<int>(from.size())))],
                  false);
}

CardChoice CCardMemory::ChooseFirst(const BoardStates& states) {
  m_nPlannedCell = -1;
  m_nPlannedCard = NO_CARD;
  // Where the memory believes each card lies, as recalled this time.
  std::array<int, BOARD_CELLS> believed;
  believed.fill(NO_CARD);
  std::array<bool, BOARD_CELLS> known{};
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (m_traces[i].card == NO_CARD || !IsDownCardCell(states, i)) continue;
    const int at = Recall(i, states);
    if (at < 0) continue;
    believed[at] = m_traces[i].card;
    known[at] = true;
  }
  // The cards whose two cells it believes it knows; one of them at random.
  std::array<int, CARD_PAIRS> firstCell;
  firstCell.fill(-1);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    const int card = believed[i];
    if (card == NO_CARD) continue;
    if (firstCell[card] < 0) {
      firstCell[card] = i;
    } else {
      pairs.emplace_back(firstCell[card], i);
    }
  }
  if (!pairs.empty()) {
    const auto [a, b] =
        pairs[static_cast<std::size_t>(m_random.Below(static_cast<int>(pairs.size())))];
    m_nPlannedCell = b;
    m_nPlannedCard = believed[b];
    return ChoiceAt(a, true);
  }
  return Guess(states, known, -1);
}

CardChoice CCardMemory::ChooseSecond(const BoardStates& states, int firstCol, int firstRow) {
  const int planned = m_nPlannedCell;
  const int plannedCard = m_nPlannedCard;
  m_nPlannedCell = -1;
  m_nPlannedCard = NO_CARD;
  const int first = IsInside(firstCol, firstRow) ? CBoardModel::CellIndex(firstCol, firstRow) : -1;
  const int card = first >= 0 ? m_traces[first].card : NO_CARD;
  // The first card is the one it meant to turn: its partner was recalled with it.
  if (card != NO_CARD && card == plannedCard && planned != first &&
      IsDownCardCell(states, planned)) {
    return ChoiceAt(planned, true);
  }
  std::array<bool, BOARD_CELLS> known{};
  std::vector<int> partners;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (i == first || m_traces[i].card == NO_CARD || !IsDownCardCell(states, i)) continue;
    const int at = Recall(i, states);
    if (at < 0 || at == first) continue;
    known[at] = true;
    if (card != NO_CARD && m_traces[i].card == card) partners.push_back(at);
  }
  if (!partners.empty()) {
    return ChoiceAt(
        partners[static_cast<std::size_t>(m_random.Below(static_cast<int>(partners.size())))],
        true);
  }
  // A card it believes is another one would only show it again; an unknown one may match.
  return Guess(states, known, first);
}

}  // namespace gemino
