// The rules of a game as one value: the board's size, the cards of a group and the seats.
#pragma once

#include <span>

namespace gemino {

// A board New Game offers.
struct BoardSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const BoardSize&) const = default;
};

struct Rules {
  // The largest board: the design's. Card cells are indexed within it whatever the board's size.
  static constexpr int kMaxColumns = 10;
  static constexpr int kMaxRows = 7;
  static constexpr int kMinGroupSize = 2;
  static constexpr int kMaxGroupSize = 4;
  static constexpr int kMaxPlayers = 6;
  // The faces of a card set; a board never deals more groups than that.
  static constexpr int kFaces = 32;

  int columns = 0;
  int rows = 0;
  int groupSize = 0;  // equal cards that make a group
  int players = 0;    // seats at the table
  // Cells at the end of the last row that hold no card; the logo covers them.
  int logoCells = 0;

  // The design's board: 10 x 7 with 32 pairs, the last row holding cards in its first four
  // columns only.
  static Rules Classic(int players);
  // A board dealing as many whole groups as its cells hold, at most one per face; the cells left
  // over end the last row. Rules::ForBoard(10, 7, 2, n) is the design's board.
  static Rules ForBoard(BoardSize size, int groupSize, int players);
  // The boards New Game offers, smallest first; the last is the design's.
  static std::span<const BoardSize> BoardSizes();

  BoardSize Size() const { return {columns, rows}; }
  bool IsClassic() const { return *this == Classic(players); }
  // The bottom row's cards fill its first columns.
  int LastRowCardColumns() const { return columns - logoCells; }

  // A board too large to hold, or with a logo wider than the last row, has no cells at all, so
  // no value of the fields can make the look-ups below overflow.
  bool IsOnBoard(int col, int row) const;
  // Cards fill the board in reading order; the logo takes the cells after the last card.
  bool IsCardCell(int col, int row) const;
  int CardCells() const;
  // Whole groups the card cells hold.
  int Groups() const;

  // Whether a match can deal and play these rules: a board within the design's, whole groups of
  // two to four cards, no more groups than a set has faces, one to six seats. A match refuses
  // any other, so a value read from a file or a peer cannot ask for more.
  bool IsSupported() const;

  bool operator==(const Rules&) const = default;
};

}  // namespace gemino
