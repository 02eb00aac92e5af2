// The rules of a game: board geometry, groups and seats, and which of them a match can play.
#include "core/rules.h"

#include "core/board_model.h"

namespace gemino {

namespace {

// Far beyond any board a window can show, and small enough that cell arithmetic cannot overflow.
constexpr int kMaxSide = 1000;
// A bound so that a bad value from a file or a peer cannot ask for a table of millions of seats.
constexpr int kMaxPlayers = 4;

bool HasCells(const Rules& rules) {
  return rules.columns > 0 && rules.columns <= kMaxSide && rules.rows > 0 &&
         rules.rows <= kMaxSide && rules.logoCells >= 0 && rules.logoCells < rules.columns;
}

}  // namespace

Rules Rules::Classic(int players) {
  return {BOARD_COLS, BOARD_ROWS, 2, players, BOARD_COLS - LAST_ROW_CARD_COLS};
}

bool Rules::IsOnBoard(int col, int row) const {
  return HasCells(*this) && col >= 0 && col < columns && row >= 0 && row < rows;
}

bool Rules::IsCardCell(int col, int row) const {
  return IsOnBoard(col, row) && row * columns + col < CardCells();
}

int Rules::CardCells() const {
  return HasCells(*this) ? columns * rows - logoCells : 0;
}

int Rules::Groups() const {
  return groupSize > 0 ? CardCells() / groupSize : 0;
}

bool Rules::IsSupported() const {
  // Only the design's board can be dealt so far: its deal is the one both peers reproduce.
  const Rules classic = Classic(players);
  return *this == classic && players >= 1 && players <= kMaxPlayers;
}

}  // namespace gemino
