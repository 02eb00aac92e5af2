// The board's cell geometry at any pitch.
#include "display/board_layout.h"

#include <algorithm>

namespace gemino {

BoardLayout::BoardLayout(int nPitch) : m_nPitch(std::max(1, nPitch)) {}

int BoardLayout::Scale(int nBaseLength) const {
  return (nBaseLength * m_nPitch + BASE_PITCH / 2) / BASE_PITCH;
}

int BoardLayout::ContentWidth() const {
  return BoardWidth() + Scale(BASE_PANEL_GAP + BASE_PANEL_WIDTH);
}

QPoint BoardLayout::CellOrigin(int nCol, int nRow) const {
  return QPoint(m_nPitch * nCol, m_nPitch * nRow);
}

QRect BoardLayout::PictureRect(int nCol, int nRow, int nBaseWidth, int nBaseHeight) const {
  return QRect(CellOrigin(nCol, nRow), QSize(Scale(nBaseWidth), Scale(nBaseHeight)));
}

int BoardLayout::HitTestAxis(int nCoord, int nSteps) const {
  if (nCoord < 0) return -1;
  const int k = nCoord / m_nPitch;
  if (k >= nSteps) return nSteps;
  // Within its cell a card answers from one design pixel after the corner to its 75th, so at
  // the design's pitch the click squares are exactly the design's.
  const int offset = (nCoord - k * m_nPitch) * BASE_PITCH;
  if (offset < m_nPitch) return -1;
  // Past the last card's click area counts as past the board.
  if (offset > BASE_HIT_SIZE * m_nPitch) return k + 1 == nSteps ? nSteps : -1;
  return k;
}

bool BoardLayout::HitTest(QPoint point, int& nCol, int& nRow) const {
  const int row = HitTestAxis(point.y(), BOARD_ROWS);
  const int col = HitTestAxis(point.x(), BOARD_COLS);
  if (row < 0 || col < 0) return false;
  nCol = col;
  nRow = row;
  return true;
}

int BoardLayout::FitPitch(int cx, int cy) {
  // Board and panel are (80 * 10 + 130) x (80 * 7) at the design's pitch.
  constexpr int kBaseWidth = BASE_PITCH * BOARD_COLS + BASE_PANEL_GAP + BASE_PANEL_WIDTH;
  constexpr int kBaseHeight = BASE_PITCH * BOARD_ROWS;
  const int byWidth = static_cast<int>(static_cast<long long>(cx) * BASE_PITCH / kBaseWidth);
  const int byHeight = static_cast<int>(static_cast<long long>(cy) * BASE_PITCH / kBaseHeight);
  int pitch = std::max(MIN_PITCH, std::min(byWidth, byHeight));
  // Just above the design's size the pictures would be scaled by a few per cent, which blurs
  // them for no gain: the design's size holds until the window has room for a visibly larger one.
  if (pitch > BASE_PITCH && pitch <= BASE_PITCH + SHARP_BAND) pitch = BASE_PITCH;
  // Integer rounding of the panel's share can leave a pixel too many; step back until it fits.
  while (pitch > MIN_PITCH && BoardLayout(pitch).ContentWidth() > cx) --pitch;
  return pitch;
}

}  // namespace gemino
