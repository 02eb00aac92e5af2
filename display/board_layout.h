// Where the cells of the board lie at a given size: the one mapping between cells and window
// pixels that painting, clicks, keys and screen readers share.
#pragma once

#include "core/board_model.h"

#include <QPoint>
#include <QRect>

namespace gemino {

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

  explicit BoardLayout(int nPitch = BASE_PITCH);

  int Pitch() const { return m_nPitch; }
  // A length of the design at this pitch, rounded to the nearest pixel.
  int Scale(int nBaseLength) const;
  int BoardWidth() const { return m_nPitch * BOARD_COLS; }
  int BoardHeight() const { return m_nPitch * BOARD_ROWS; }
  // Board, gap and score panel side by side.
  int ContentWidth() const;

  // The top-left corner of a cell, and the rectangle a picture of the design's size nBaseWidth x
  // nBaseHeight fills there.
  QPoint CellOrigin(int nCol, int nRow) const;
  QRect PictureRect(int nCol, int nRow, int nBaseWidth, int nBaseHeight) const;

  // Which column (or row) a coordinate on one axis selects among nSteps cells: -1 in the gap
  // between cards or before the board, nSteps past the last cell.
  int HitTestAxis(int nCoord, int nSteps) const;
  // The cell whose card a point of the board hits; false between cards. Past the last card of a
  // row or column the cell lies off the board (column 10 or row 7), which the board model refuses.
  bool HitTest(QPoint point, int& nCol, int& nRow) const;

  // The largest pitch at which board and panel fit a window of cx x cy pixels, never below
  // MIN_PITCH.
  static int FitPitch(int cx, int cy);

 private:
  int m_nPitch;
};

}  // namespace gemino
