// The card board widget: shows the cells of a board it is given with a card store's pictures at any
// size and device pixel ratio, moves a focus frame by keyboard and reports the cell a player chose.
#pragma once

#include "core/board_model.h"
#include "display/board_layout.h"
#include "display/card_store.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace gemino {

// The design's board at the design's size (see BoardLayout for every other board and size): a cell
// every 80 pixels, a card picture's click area 75 x 75 at the cell's corner, the logo over the
// card-less end of the last row.
constexpr int CELL_PITCH = BoardLayout::BASE_PITCH;
constexpr int CARD_HIT_SIZE = BoardLayout::BASE_HIT_SIZE;
constexpr int LOGO_X = CELL_PITCH * LAST_ROW_CARD_COLS;
constexpr int LOGO_Y = CELL_PITCH * LAST_ROW;

// The board never decides anything: a click or a key on a card only reports the cell, and whoever
// owns the game turns it on its own board, then has the widget repaint it.
class CBoardWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CBoardWnd(QWidget* parent = nullptr);
  ~CBoardWnd() override;

  // The cells to show, in the board's own columns and rows: a board owned elsewhere that outlives
  // the widget or is replaced first; null shows the design's board with every card face down.
  void SetBoard(const CBoardModel* board);
  const CBoardModel& GetBoard() const { return m_pBoard != nullptr ? *m_pBoard : m_empty; }
  // The pictures to draw, likewise not owned; without a store every place shows blank paper.
  void SetCardStore(CCardStore* store);
  CCardStore* GetCardStore() const { return m_pStore; }

  // Which column (or row) a coordinate on one axis selects among nSteps cells at the design's
  // size: -1 in the gap before a cell; nSteps past the last cell.
  static int HitTestAxis(int coord, int nSteps);
  // The mapping of cells to pixels at the widget's present size: square cells, as large as the
  // widget holds the board's columns and rows.
  const BoardLayout& GetLayout() const;

  // Repaints one cell: a turn changes two cells at most, and the rest of the board stays as
  // painted.
  void InvalidateCell(int nCol, int nRow);

  // ---- keyboard ----
  // The cell under the focus frame; the frame shows while the board has the keyboard focus.
  int GetFocusCol() const { return m_nFocusCol; }
  int GetFocusRow() const { return m_nFocusRow; }
  bool HasFocusFrame() const { return m_bFocused; }
  // Puts the frame on the first card left (a new game starts there).
  void ResetFocusCell();
  // Puts the frame on a card cell; false (and no move) for a cell without a card or off the board.
  bool SetFocusCell(int nCol, int nRow);

  // ---- screen readers ----
  // A cell's spoken name: its place and its state ("Row 3, column 5, face down"), or the logo.
  std::string CellName(int nCol, int nRow) const;
  // The face's name of card nCard of the store's set; "card n" where the set has no names.
  std::string FaceName(int nCard) const;
  // Says something to the player through the screen reader: a pair found, a turn, the end.
  void Announce(const std::string& strText);
  const std::string& GetLastAnnouncement() const { return m_strAnnouncement; }

 signals:
  // A click on a card, Space or Enter on the framed one, or a screen reader's press.
  void cellChosen(int col, int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The store's pictures made ready to cover a whole cell (or the logo's place) on the screen:
  // the picture at its size in the cell's corner and paper around it, scaled once per size and
  // marked with the device's ratio, so painting a cell is one plain copy, its gaps included. One
  // place per picture of the store, the double-size ones after the others.
  class PreparedTiles {
   public:
    const QImage& Get(std::size_t place, const QImage& source, QSize tile, QSize picture,
                      qreal ratio);
    void DropFaces();

   private:
    struct Tile {
      QSize tile;
      QSize picture;
      QImage image;
    };
    struct Entry {
      qint64 source = 0;
      qreal ratio = 0;
      // At a fractional ratio cells differ by a device pixel, so a picture has a few sizes.
      std::vector<Tile> tiles;
    };
    std::array<Entry, 2 * (3 + CARD_PAIRS)> m_entries;
  };

  // Paints a cell (or `area`, the logo's place) with a picture, preferring its double-size twin
  // (which may be null) from a scale of 1.5 on; a missing picture leaves blank paper.
  void PaintCell(QPainter& p, const QRect& area, std::size_t place, const QImage& image,
                 const QImage& image2x, double scale, qreal ratio);
  void PaintFocusFrame(QPainter& p);
  // Repaints the cells where card nCard lies face up.
  void InvalidateFace(int nCard);
  // Moves the frame to a cell and tells the screen reader; repaints the old and new places.
  void MoveFocus(int nCol, int nRow);
  // The cell the arrow keys lead to from the frame: along the reading order (dCol) or along the
  // column (dRow), skipping taken cards and the logo, wrapping at the edges; the frame's own cell
  // when no other card is left that way.
  void StepFocus(int dCol, int dRow, int& nCol, int& nRow) const;
  bool IsFocusable(int nCol, int nRow) const;
  // The first card left in reading order, or the last; false when none is.
  bool FirstFocusable(bool bFromStart, int& nCol, int& nRow) const;
  // Screen readers hear of the cells whose state a paint shows changed.
  void TellChangedCells();
  void RememberToldStates();

  const CBoardModel* m_pBoard = nullptr;
  CBoardModel m_empty;
  CCardStore* m_pStore = nullptr;
  PreparedTiles m_prepared;
  bool m_bDecodePosted = false;

  // Follows the size and the board; a hidden widget is resized without a resize event.
  mutable BoardLayout m_layout;
  int m_nFocusCol = 0;
  int m_nFocusRow = 0;
  bool m_bFocused = false;
  std::string m_strAnnouncement;
  // The states screen readers were last told of.
  std::array<CardState, BOARD_CELLS> m_toldState{};
};

}  // namespace gemino
