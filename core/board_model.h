// The card board's cells and rules: what lies where, the deal from a seed, turning and taking
// cards.
#pragma once

#include "core/rules.h"

#include <cstdint>

namespace gemino {

// The design's board, which is also the largest: every board's cells are indexed within it.
constexpr int BOARD_COLS = Rules::kMaxColumns;
constexpr int BOARD_ROWS = Rules::kMaxRows;
constexpr int BOARD_CELLS = BOARD_COLS * BOARD_ROWS;

// Card identifiers 0..31 name a face of the card set; NO_CARD marks a cell that holds nothing.
constexpr int CARD_PAIRS = Rules::kFaces;
constexpr int NO_CARD = 32;

// What lies on a cell: a card face down, face up, or taken off the board.
enum class CardState { Down, Up, Taken };

// The bottom row holds cards only in its first four columns; the logo covers the rest.
constexpr int LAST_ROW = BOARD_ROWS - 1;
constexpr int LAST_ROW_CARD_COLS = 4;

// The generator the deal draws from. Both machines of a network game deal their own board from
// the same seed, so this must stay bit for bit the classic multiplier 214013 / increment 2531011
// generator; nothing but the deal may draw from it.
class DealRandom {
 public:
  explicit DealRandom(std::uint32_t seed) : m_state(seed) {}

  // Next value, 0..32767.
  int Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFFu);
  }

 private:
  std::uint32_t m_state;
};

class CBoardModel {
 public:
  // The design's board.
  CBoardModel();
  // A board of these rules' size and groups; rules a match cannot play give a board without
  // card cells.
  explicit CBoardModel(const Rules& rules);

  const Rules& GetRules() const { return m_rules; }
  int Columns() const { return m_rules.columns; }
  int Rows() const { return m_rules.rows; }

  // Every cell: NO_CARD, face down.
  void ClearBoard();
  // Clears, then places every group on cells drawn from the seed. Depends on the rules and the
  // seed only; the design's board keeps its deal bit for bit (docs/deal.md).
  void Deal(std::uint32_t seed);

  // Turns a face-down card face up; false (and no change) for anything else.
  bool TurnCard(int col, int row);
  // Marks a cell on the board taken, whatever its state.
  void TakeCard(int col, int row);
  // Turns a face-up card face down again; other cells stay as they are.
  void TurnBack(int col, int row);
  // Two distinct face-up cells with the same card.
  bool IsPair(int colA, int rowA, int colB, int rowB) const;
  // No face-down card is left on the card cells.
  bool AllTaken() const;

  // For painting: the card and state of a cell; outside the board NO_CARD, face down.
  int GetCard(int col, int row) const;
  CardState GetState(int col, int row) const;

  bool IsOnBoard(int col, int row) const { return m_bDealable && m_rules.IsOnBoard(col, row); }
  // A cell that can ever hold a card (on the board and not under the logo).
  bool IsCardCell(int col, int row) const { return m_bDealable && m_rules.IsCardCell(col, row); }
  // Cells are stored column by column within the largest board, whatever this board's size:
  // index = column * 7 + row.
  static constexpr int CellIndex(int col, int row) { return col * BOARD_ROWS + row; }

 protected:
  Rules m_rules;
  bool m_bDealable = true;
  std::int32_t m_nCard[BOARD_CELLS];
  CardState m_state[BOARD_CELLS];
};

}  // namespace gemino
