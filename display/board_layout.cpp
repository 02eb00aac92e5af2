// The board's cell geometry at any pitch and size, and its place beside the panel in a view.
#include "display/board_layout.h"

#include <algorithm>

namespace gemino {
namespace {

// The pitch as FitPitch would choose it from the pitches the two axes allow.
int Settled(int byWidth, int byHeight) {
  int pitch = std::max(BoardLayout::MIN_PITCH, std::min(byWidth, byHeight));
  // Just above the design's size the pictures would be scaled by a few per cent, which blurs
  // them for no gain: the design's size holds until the window has room for a visibly larger one.
  if (pitch > BoardLayout::BASE_PITCH && pitch <= BoardLayout::BASE_PITCH + BoardLayout::SHARP_BAND)
    pitch = BoardLayout::BASE_PITCH;
  return pitch;
}

}  // namespace

int ShownColumns(const CBoardModel& board) {
  return std::clamp(board.Columns(), 1, BOARD_COLS);
}

int ShownRows(const CBoardModel& board) {
  return std::clamp(board.Rows(), 1, BOARD_ROWS);
}

bool ShowsLogo(const CBoardModel& board) {
  // The design's logo spans the six card-less cells of its last row.
  return board.GetRules().logoCells >= BOARD_COLS - LAST_ROW_CARD_COLS &&
         board.IsOnBoard(ShownColumns(board) - 1, ShownRows(board) - 1);
}

BoardLayout::BoardLayout(int nPitch, int nColumns, int nRows)
    : m_nPitch(std::max(1, nPitch)),
      m_nColumns(std::clamp(nColumns, 1, BOARD_COLS)),
      m_nRows(std::clamp(nRows, 1, BOARD_ROWS)) {}

int BoardLayout::Scale(int nBaseLength) const {
  return (nBaseLength * m_nPitch + BASE_PITCH / 2) / BASE_PITCH;
}

int BoardLayout::ContentWidth() const {
  return BoardWidth() + Scale(BASE_PANEL_GAP + BASE_PANEL_WIDTH);
}

QPoint BoardLayout::CellOrigin(int nCol, int nRow) const {
  return QPoint(m_nPitch * nCol, m_nPitch * nRow);
}

QRect BoardLayout::CellRect(int nCol, int nRow) const {
  return QRect(CellOrigin(nCol, nRow), QSize(m_nPitch, m_nPitch));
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
  const int row = HitTestAxis(point.y(), m_nRows);
  const int col = HitTestAxis(point.x(), m_nColumns);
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
  int pitch = Settled(byWidth, byHeight);
  // Integer rounding of the panel's share can leave a pixel too many; step back until it fits.
  while (pitch > MIN_PITCH && BoardLayout(pitch).ContentWidth() > cx) --pitch;
  return pitch;
}

ViewPlacement PlaceBoardAndPanel(int cx, int cy, int nColumns, int nRows) {
  ViewPlacement placed;
  placed.panelPitch = BoardLayout::FitPitch(cx, cy);
  const BoardLayout panelScale(placed.panelPitch);
  const int reserved =
      panelScale.Scale(BoardLayout::BASE_PANEL_GAP + BoardLayout::BASE_PANEL_WIDTH);
  int pitch = placed.panelPitch;
  const BoardLayout shape(1, nColumns, nRows);
  if (shape.Columns() != BOARD_COLS || shape.Rows() != BOARD_ROWS) {
    // A smaller board takes the room the design's would leave beside the same panel, so its cards
    // are never smaller than the design's board's in this view.
    pitch = std::max(pitch, Settled((cx - reserved) / shape.Columns(), cy / shape.Rows()));
  }
  placed.board = BoardLayout(pitch, shape.Columns(), shape.Rows());
  const int contentWidth = placed.board.BoardWidth() + reserved;
  const int x = std::max(0, (cx - contentWidth) / 2);
  const int y = std::max(0, (cy - placed.board.BoardHeight()) / 2);
  placed.boardRect = QRect(x, y, placed.board.BoardWidth(), placed.board.BoardHeight());

  const int panelX = x + placed.board.BoardWidth() + panelScale.Scale(BoardLayout::BASE_PANEL_GAP);
  // The panel takes what room the view has to its right, so longer names show whole.
  const int panelWidth = std::max(panelScale.Scale(BoardLayout::BASE_PANEL_WIDTH), cx - panelX);
  // Its lines need the design board's height at its pitch: beside a shorter board it starts at
  // the board's top where the view has the room below, else higher.
  const int panelHeight = std::max(panelScale.BoardHeight(), placed.board.BoardHeight());
  const int panelY = std::max(0, std::min(y, cy - panelHeight));
  placed.panelRect = QRect(panelX, panelY, panelWidth, panelHeight);
  return placed;
}

}  // namespace gemino
