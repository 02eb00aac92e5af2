// The computer player's fading memory of the cards seen face up, and its choice of cards.
#include "core/card_memory.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

CardChoice CCardMemory::Guess(const BoardStates& states,
                              const std::array<bool, BOARD_CELLS>& known) {
  int unknown[BOARD_CELLS];
  int down[BOARD_CELLS];
  int unknowns = 0;
  int downs = 0;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (!IsDownCardCell(states, i)) continue;
    down[downs++] = i;
    if (!known[i]) unknown[unknowns++] = i;
  }
  if (unknowns > 0) return ChoiceAt(unknown[m_random.Below(unknowns)], false);
  if (downs > 0) return ChoiceAt(down[m_random.Below(downs)], false);
  return {};
}

CardChoice CCardMemory::Choose(const BoardStates& states, std::span<const Cell> up, int groupSize) {
  if (up.empty()) {
    return ChooseFirst(states, std::clamp(groupSize, Rules::kMinGroupSize, Rules::kMaxGroupSize));
  }
  return ChooseFurther(states, up);
}

CardChoice CCardMemory::ChooseFirst(const BoardStates& states, int groupSize) {
  m_nPlanned = 0;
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
  // Each card's first believed cells, and the groups it believes it knows every cell of: the
  // first groupSize - 1 cells with each further one (a mix-up can put a card on more cells).
  std::array<std::array<int, Rules::kMaxGroupSize - 1>, CARD_PAIRS> cells{};
  std::array<int, CARD_PAIRS> count{};
  // The card of each group it recalls whole, and its last cell.
  std::pair<int, int> groups[BOARD_CELLS];
  int wholeGroups = 0;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    const int card = believed[i];
    if (card == NO_CARD) continue;
    int& n = count[static_cast<std::size_t>(card)];
    if (n < groupSize - 1) {
      cells[static_cast<std::size_t>(card)][static_cast<std::size_t>(n)] = i;
      ++n;
    } else {
      groups[wholeGroups++] = {card, i};
    }
  }
  const auto plan = [&](int card, int last) {
    const auto& at = cells[static_cast<std::size_t>(card)];
    const int n = count[static_cast<std::size_t>(card)];
    m_nPlannedCard = card;
    for (int k = 1; k < n; ++k) m_plan[static_cast<std::size_t>(m_nPlanned++)] = at[k];
    if (last >= 0) m_plan[static_cast<std::size_t>(m_nPlanned++)] = last;
    return ChoiceAt(at[0], true);
  };
  if (wholeGroups > 0) {
    const auto [card, last] = groups[m_random.Below(wholeGroups)];
    return plan(card, last);
  }
  // A card it does not recall may complete a group with the ones it recalls, and shows more than
  // the cards of a group it knows only part of would.
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (states[i] == CardState::Down && !known[i]) return Guess(states, known);
  }
  // It believes it knows every card, but no whole group: the group it recalls most cells of.
  int most = 2;
  int partial[CARD_PAIRS];
  int partials = 0;
  for (int card = 0; card < CARD_PAIRS; ++card) {
    const int n = count[static_cast<std::size_t>(card)];
    if (n < most) continue;
    if (n > most) {
      most = n;
      partials = 0;
    }
    partial[partials++] = card;
  }
  if (partials > 0) return plan(partial[m_random.Below(partials)], -1);
  return Guess(states, known);
}

CardChoice CCardMemory::ChooseFurther(const BoardStates& states, std::span<const Cell> up) {
  const auto isUp = [&](int index) {
    return std::any_of(up.begin(), up.end(), [&](const Cell& cell) {
      return IsInside(cell.col, cell.row) && CBoardModel::CellIndex(cell.col, cell.row) == index;
    });
  };
  const Cell& firstCell = up.front();
  const int first = IsInside(firstCell.col, firstCell.row)
                        ? CBoardModel::CellIndex(firstCell.col, firstCell.row)
                        : -1;
  // The cards up are all one card: two that differ end the move.
  const int card = first >= 0 ? m_traces[static_cast<std::size_t>(first)].card : NO_CARD;
  // The first card is the one it meant to turn: the rest of its group was recalled with it.
  if (card != NO_CARD && card == m_nPlannedCard) {
    for (int k = 0; k < m_nPlanned; ++k) {
      const int cell = m_plan[static_cast<std::size_t>(k)];
      if (!isUp(cell) && IsDownCardCell(states, cell)) return ChoiceAt(cell, true);
    }
  }
  m_nPlanned = 0;
  m_nPlannedCard = NO_CARD;
  std::array<bool, BOARD_CELLS> known{};
  int partners[BOARD_CELLS];
  int found = 0;
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (m_traces[i].card == NO_CARD || !IsDownCardCell(states, i) || isUp(i)) continue;
    const int at = Recall(i, states);
    if (at < 0 || isUp(at)) continue;
    known[at] = true;
    if (card != NO_CARD && m_traces[i].card == card) partners[found++] = at;
  }
  if (found > 0) return ChoiceAt(partners[m_random.Below(found)], true);
  // A card it believes is another one would only show it again; an unknown one may match.
  return Guess(states, known);
}

}  // namespace gemino
