// The card board window: owns the card pictures, paints every cell by its state and reports clicks
// as cells.
#pragma once

#include "display/dib_image.h"
#include "core/board_model.h"
#include "platform/wnd.h"

#include <memory>
#include <string>
#include <vector>

// Picture selectors of DrawCell beside the card identifiers 0..31.
constexpr int PIC_BACK = -1;
constexpr int PIC_EMPTY = -2;

// Card sets, as the New Game dialog lists them.
constexpr int CARD_SET_CARS = 0;
constexpr int CARD_SET_CARTOON = 1;
constexpr int CARD_SET_FLAGS = 2;
constexpr int CARD_SET_EROTIC = 3;
constexpr int CARD_SET_COUNT = 4;

// Board geometry in pixels: a cell every 80 pixels, a card picture's click area 75 x 75 one
// pixel right of and below the cell's corner, the logo over the card-less end of the last row.
constexpr int CELL_PITCH = 80;
constexpr int CARD_HIT_SIZE = 75;
constexpr int CELL_GAP_BEFORE = 4;  // pixels before a cell's corner that belong to no card
constexpr int LOGO_X = CELL_PITCH * LAST_ROW_CARD_COLS;
constexpr int LOGO_Y = CELL_PITCH * LAST_ROW;

// Exit code of the quit request that follows a missing picture.
constexpr int EXIT_MISSING_PICTURE = 666;

// The board model's operations are methods of the board window: the controller turns, takes
// and deals through the window it owns, and painting reads the same cells.
class CBoardWnd : public CWnd, public CBoardModel {
 public:
  // Loads the Cartoon set and the three fixed pictures from the current directory.
  CBoardWnd();
  ~CBoardWnd() override;

  // Replaces the card set with set nSet (0..3) read from the current directory. False when a
  // face could not be loaded (after telling the player and requesting the quit); an index
  // outside 0..3 leaves 32 empty faces and is not an error.
  bool LoadCardSet(int nSet);

  // Draws one picture: PIC_BACK, PIC_EMPTY or a card identifier 0..31; anything else nothing.
  void DrawCell(CDC* pDC, int x, int y, int nPicture);
  // Draws all 64 cells by their state and the logo.
  void PaintBoard(CDC* pDC);

  // Which column (or row) a coordinate on one axis selects among nSteps cells: -1 in the gap
  // before a cell; nSteps past the last cell.
  static int HitTestAxis(int coord, int nSteps);

 protected:
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  bool OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()

 private:
  // Tells the player (a box owned by this window once it exists) which files of which folder
  // failed, under the first line `text`, and requests the quit.
  void ReportMissingPicture(const char* text, const std::string& directory,
                            const std::vector<std::string>& files);
  void LoadFixedPicture(DibImage& image, const char* file, const char* message);

  std::unique_ptr<DibImage[]> m_pCardSet;  // CARD_PAIRS faces; null only before the first load
  DibImage m_imgBack;
  DibImage m_imgLogo;
  DibImage m_imgEmpty;
};
