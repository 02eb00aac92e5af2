// The card board's cells and rules: the deal and the card-turning operations.
#include "core/board_model.h"

namespace gemino {

CBoardModel::CBoardModel() {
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
  DealRandom random(seed);
  for (int card = 0; card < CARD_PAIRS; ++card) {
    for (int copy = 0; copy < 2; ++copy) {
      // Redraw until a free cell comes up. The generator has full period 2^32 and every card
      // cell occurs in its stream at both draw phases, so this ends for every seed.
      for (;;) {
        const int row = random.Next() % BOARD_ROWS;
        const int col = random.Next() % (row == LAST_ROW ? LAST_ROW_CARD_COLS : BOARD_COLS);
        const int cell = CellIndex(col, row);
        if (m_nCard[cell] == NO_CARD) {
          m_nCard[cell] = card;
          break;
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
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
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
