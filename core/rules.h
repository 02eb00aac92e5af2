// The rules of a game as one value: the board's size, the cards of a group and the seats.
#pragma once

namespace gemino {

struct Rules {
  int columns = 0;
  int rows = 0;
  int groupSize = 0;  // equal cards that make a group
  int players = 0;    // seats at the table
  // Cells at the end of the last row that hold no card; the logo covers them.
  int logoCells = 0;

  // The design's board: 10 x 7 with 32 pairs, the last row holding cards in its first four
  // columns only.
  static Rules Classic(int players);

  // A board too large to hold, or with a logo wider than the last row, has no cells at all, so
  // no value of the fields can make the look-ups below overflow.
  bool IsOnBoard(int col, int row) const;
  // Cards fill the board in reading order; the logo takes the cells after the last card.
  bool IsCardCell(int col, int row) const;
  int CardCells() const;
  // Whole groups the card cells hold.
  int Groups() const;

  // Whether a match can deal and play these rules; a match refuses any other.
  bool IsSupported() const;

  bool operator==(const Rules&) const = default;
};

}  // namespace gemino
