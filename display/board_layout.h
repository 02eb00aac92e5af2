// Where the cells of the board lie at a given size: the one mapping between cells and window
// pixels that painting, clicks, keys and screen readers share.
#pragma once

#include "core/board_model.h"

#include <QPoint>
#include <QRect>

namespace gemino {

// The columns and rows a board shows: its own, kept within the largest board so that a board
// without cells still lays out.
int ShownColumns(const CBoardModel& board);
int ShownRows(const CBoardModel& board);
// Whether the cells left over after the last card show the logo: where they are as wide as the
// design's logo place. Elsewhere they are blank paper.
bool ShowsLogo(const CBoardModel& board);

// Every length of the board's design is given for a cell pitch of 80 pixels and scales with the
// pitch: a card picture 76 pixels wide, its click area 75 x 75 one pixel right of and below the
// cell's corner, the logo over the card-less end of the last row, and beside the board a gap of
// 5 pixels and the score panel, 125 pixels wide.
class BoardLayout {
 public:
  static constexpr int BASE_PITCH = 80;
  static constexpr int BASE_HIT_SIZE = 75;
  static constexpr int BASE_PANEL_GAP = 5;
  static constexpr int BASE_PANEL_WIDTH = 125;
  // The smallest pitch a window is laid out with: below it the cards are too small to tell apart.
  static constexpr int MIN_PITCH = 16;
  // Pitches up to this much above the design's are laid out at the design's.
  static constexpr int SHARP_BAND = 4;

  explicit BoardLayout(int nPitch = BASE_PITCH, int nColumns = BOARD_COLS, int nRows = BOARD_ROWS);

  int Pitch() const { return m_nPitch; }
  int Columns() const { return m_nColumns; }
  int Rows() const { return m_nRows; }
  // A length of the design at this pitch, rounded to the nearest pixel.
  int Scale(int nBaseLength) const;
  int BoardWidth() const { return m_nPitch * m_nColumns; }
  int BoardHeight() const { return m_nPitch * m_nRows; }
  // Board, gap and score panel side by side.
  int ContentWidth() const;

  // The top-left corner of a cell, and the rectangle a picture of the design's size nBaseWidth x
  // nBaseHeight fills there.
  QPoint CellOrigin(int nCol, int nRow) const;
  QRect CellRect(int nCol, int nRow) const;
  QRect PictureRect(int nCol, int nRow, int nBaseWidth, int nBaseHeight) const;

  // Which column (or row) a coordinate on one axis selects among nSteps cells: -1 in the gap
  // between cards or before the board, nSteps past the last cell.
  int HitTestAxis(int nCoord, int nSteps) const;
  // The cell whose card a point of the board hits; false between cards. Past the last card of a
  // row or column the cell lies off the board (one column or row past the last), which the board
  // model refuses.
  bool HitTest(QPoint point, int& nCol, int& nRow) const;

  // The largest pitch at which the design's board and the panel fit a window of cx x cy pixels,
  // never below MIN_PITCH.
  static int FitPitch(int cx, int cy);

 private:
  int m_nPitch;
  int m_nColumns;
  int m_nRows;
};

// Board and score panel placed in a view: the board as large as the view allows beside a panel
// the size it has beside the design's board in the same view, both centred. The design's board
// lies exactly as FitPitch lays it out.
struct ViewPlacement {
  BoardLayout board;
  // The panel's own pitch, for its type and lines; never more than the board's.
  int panelPitch = BoardLayout::BASE_PITCH;
  QRect boardRect;
  QRect panelRect;
};
ViewPlacement PlaceBoardAndPanel(int cx, int cy, int nColumns, int nRows);

}  // namespace gemino
