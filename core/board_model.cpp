// The card board's cells and rules: the deal and the card-turning operations.
#include "core/board_model.h"

#include <utility>

namespace gemino {

namespace {

// Far more draws than any seed needs for a free cell; past it the deal takes the first free cell
// in reading order, so that no board size can make a deal loop.
constexpr int kMaxRedraws = 1 << 20;

}  // namespace

CBoardModel::CBoardModel() : CBoardModel(Rules::Classic(1)) {}

CBoardModel::CBoardModel(const Rules& rules) : m_rules(rules), m_bDealable(rules.IsSupported()) {
  ClearBoard();
}

void CBoardModel::ClearBoard() {
  for (int i = 0; i < BOARD_CELLS; ++i) {
    m_nCard[i] = NO_CARD;
    m_state[i] = CardState::Down;
  }
}

void CBoardModel::Deal(std::uint32_t seed) {
  ClearBoard();
  if (!m_bDealable) return;
  DealRandom random(seed);
  const int groups = m_rules.Groups();
  // Which faces play: all of them on the design's board, in order, with no draw; a smaller board
  // draws its faces first, by the first steps of a Fisher-Yates shuffle.
  int faces[CARD_PAIRS];
  for (int i = 0; i < CARD_PAIRS; ++i) faces[i] = i;
  if (groups < CARD_PAIRS) {
    for (int i = 0; i < groups; ++i) {
      const int j = i + random.Next() % (CARD_PAIRS - i);
      std::swap(faces[i], faces[j]);
    }
  }
  const int lastRow = m_rules.rows - 1;
  const int lastRowColumns = m_rules.LastRowCardColumns();
  for (int group = 0; group < groups; ++group) {
    for (int copy = 0; copy < m_rules.groupSize; ++copy) {
      // Redraw until a free cell comes up. On the design's board the generator's full period
      // 2^32 brings every card cell at both draw phases, so this ends for every seed.
      bool placed = false;
      for (int draw = 0; draw < kMaxRedraws && !placed; ++draw) {
        const int row = random.Next() % m_rules.rows;
        const int col = random.Next() % (row == lastRow ? lastRowColumns : m_rules.columns);
        const int cell = CellIndex(col, row);
        if (m_nCard[cell] == NO_CARD) {
          m_nCard[cell] = faces[group];
          placed = true;
        }
      }
      for (int i = 0; i < m_rules.CardCells() && !placed; ++i) {
        const int cell = CellIndex(i % m_rules.columns, i / m_rules.columns);
        if (m_nCard[cell] == NO_CARD) {
          m_nCard[cell] = faces[group];
          placed = true;
        }
      }
    }
  }
}

bool CBoardModel::TurnCard(int col, int row) {
  if (!IsOnBoard(col, row)) return false;
  const int cell = CellIndex(col, row);
  if (m_nCard[cell] == NO_CARD || m_state[cell] != CardState::Down) return false;
  m_state[cell] = CardState::Up;
  return true;
}

void CBoardModel::TakeCard(int col, int row) {
  if (!IsOnBoard(col, row)) return;
  m_state[CellIndex(col, row)] = CardState::Taken;
}

void CBoardModel::TurnBack(int col, int row) {
  if (!IsOnBoard(col, row)) return;
  const int cell = CellIndex(col, row);
  if (m_state[cell] == CardState::Up) m_state[cell] = CardState::Down;
}

bool CBoardModel::IsPair(int colA, int rowA, int colB, int rowB) const {
  if (!IsOnBoard(colA, rowA) || !IsOnBoard(colB, rowB)) return false;
  // One card turned up is not a pair with itself.
  if (colA == colB && rowA == rowB) return false;
  const int a = CellIndex(colA, rowA);
  const int b = CellIndex(colB, rowB);
  return m_state[a] == CardState::Up && m_state[b] == CardState::Up && m_nCard[a] == m_nCard[b];
}

bool CBoardModel::AllTaken() const {
  for (int col = 0; col < Columns(); ++col) {
    for (int row = 0; row < Rows(); ++row) {
      if (IsCardCell(col, row) && m_state[CellIndex(col, row)] == CardState::Down) return false;
    }
  }
  return true;
}

int CBoardModel::GetCard(int col, int row) const {
  return IsOnBoard(col, row) ? m_nCard[CellIndex(col, row)] : NO_CARD;
}

CardState CBoardModel::GetState(int col, int row) const {
  return IsOnBoard(col, row) ? m_state[CellIndex(col, row)] : CardState::Down;
}

}  // namespace gemino
