// The card board's cells and rules: what lies where, the deal from a seed, turning and taking
// cards.
#pragma once

#include <cstdint>

namespace gemino {

constexpr int BOARD_COLS = 10;
constexpr int BOARD_ROWS = 7;
constexpr int BOARD_CELLS = BOARD_COLS * BOARD_ROWS;

// Card identifiers 0..31 name a picture pair; NO_CARD marks a cell that holds nothing.
constexpr int CARD_PAIRS = 32;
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
  CBoardModel();

  // Every cell: NO_CARD, face down.
  void ClearBoard();
  // Clears, then places each of the 32 pairs on cells drawn from the seed. Depends on the seed
  // only.
  void Deal(std::uint32_t seed);

  // Turns a face-down card face up; false (and no change) for anything else.
  bool TurnCard(int col, int row);
  // Marks a cell on the board taken, whatever its state.
  void TakeCard(int col, int row);
  // Turns a face-up card face down again; other cells stay as they are.
  void TurnBack(int col, int row);
  // Two distinct face-up cells with the same card.
  bool IsPair(int colA, int rowA, int colB, int rowB) const;
  // No face-down card is left on the 64 card cells.
  bool AllTaken() const;

  // For painting: the card and state of a cell; outside the board NO_CARD, face down.
  int GetCard(int col, int row) const;
  CardState GetState(int col, int row) const;

  static bool IsOnBoard(int col, int row) {
    return col >= 0 && col < BOARD_COLS && row >= 0 && row < BOARD_ROWS;
  }
  // A cell that can ever hold a card (on the board and not under the logo).
  static bool IsCardCell(int col, int row) {
    return IsOnBoard(col, row) && (row < LAST_ROW || col < LAST_ROW_CARD_COLS);
  }
  // Cells are stored column by column: index = column * 7 + row.
  static constexpr int CellIndex(int col, int row) { return col * BOARD_ROWS + row; }

 protected:
  std::int32_t m_nCard[BOARD_CELLS];
  CardState m_state[BOARD_CELLS];
};

}  // namespace gemino
