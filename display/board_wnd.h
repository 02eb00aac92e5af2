// The card board window: owns the card pictures, paints every cell by its state at any size,
// moves a focus frame by keyboard and reports clicks and keyed turns as cells.
#pragma once

#include "display/board_layout.h"
#include "display/dib_image.h"
#include "display/face_loader.h"
#include "core/board_model.h"
#include "platform/wnd.h"

#include <array>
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

// Board geometry at the design's size (see BoardLayout for every other size): a cell every 80
// pixels, a card picture's click area 75 x 75 one pixel right of and below the cell's corner, the
// logo over the card-less end of the last row.
constexpr int CELL_PITCH = BoardLayout::BASE_PITCH;
constexpr int CARD_HIT_SIZE = BoardLayout::BASE_HIT_SIZE;
constexpr int CELL_GAP_BEFORE = 4;  // pixels before a cell's corner that belong to no card
constexpr int LOGO_X = CELL_PITCH * LAST_ROW_CARD_COLS;
constexpr int LOGO_Y = CELL_PITCH * LAST_ROW;

// The folder beside the pictures that holds each of them at twice the size, for screens with
// two device pixels per window pixel.
constexpr const char* DOUBLE_SIZE_FOLDER = "@2x/";

// Exit code of the quit request that follows a missing picture.
constexpr int EXIT_MISSING_PICTURE = 666;

// The board model's operations are methods of the board window: the controller turns, takes
// and deals through the window it owns, and painting reads the same cells.
class CBoardWnd : public CWnd, public CBoardModel {
 public:
  // Loads the three fixed pictures and the Cartoon set from the current directory. When every
  // file of the set is there, its faces are decoded only once the board has first been painted
  // (or as soon as a face is drawn before that).
  CBoardWnd();
  ~CBoardWnd() override;

  // Replaces the card set with set nSet (0..3) read from the current directory, and returns at
  // once: the old faces are released, the new ones decoded on a worker thread. A face up before
  // its picture has arrived shows the back, and is drawn as soon as the picture arrives. Faces
  // that cannot be loaded are told to the player once the whole set has been tried, and the quit
  // is requested. False when the current directory cannot be read (told at once); an index outside
  // 0..3 leaves 32 empty faces and is not an error. The double-size faces are read when a paint
  // first needs them; a set without them is drawn from these.
  bool LoadCardSet(int nSet);
  int GetCardSet() const { return m_nCardSet; }
  // No face or double-size face of the present set is waiting for the first paint or still being
  // decoded, and any failure has been told.
  bool FacesReady() const { return m_nPendingSet < 0 && !m_bFacesPending && !m_bFaces2xPending; }

  // Draws one picture at its natural size: PIC_BACK, PIC_EMPTY or a card identifier 0..31;
  // anything else nothing.
  void DrawCell(CDC* pDC, int x, int y, int nPicture);
  // Draws all 64 cells by their state, the logo and the focus frame, at the window's size.
  void PaintBoard(CDC* pDC);

  // Which column (or row) a coordinate on one axis selects among nSteps cells at the design's
  // size: -1 in the gap before a cell; nSteps past the last cell.
  static int HitTestAxis(int coord, int nSteps);
  // The mapping of cells to pixels at the window's present size.
  const BoardLayout& GetLayout() const { return m_layout; }

  // ---- keyboard ----
  // The cell under the focus frame; the frame shows while the board has the keyboard focus.
  int GetFocusCol() const { return m_nFocusCol; }
  int GetFocusRow() const { return m_nFocusRow; }
  bool HasFocusFrame() const { return m_bFocused; }
  // Puts the frame on the first card (a new game starts there).
  void ResetFocusCell();
  // Puts the frame on a card cell; false (and no move) for the logo or a cell off the board.
  bool SetFocusCell(int nCol, int nRow);

  // Repaints one cell: a turn changes two cells at most, and the rest of the board stays as
  // painted.
  void InvalidateCell(int nCol, int nRow);

  // ---- screen readers ----
  // A cell's spoken name: its place and its state ("Row 3, column 5, face down"), or the logo.
  std::string CellName(int nCol, int nRow) const;
  // The face's name of card nCard of the loaded set; "card n" where the set has no names.
  std::string FaceName(int nCard) const;
  // Says something to the player through the screen reader: a pair found, a turn, the end.
  void Announce(const std::string& strText);
  const std::string& GetLastAnnouncement() const { return m_strAnnouncement; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  void OnSize(UINT nType, int cx, int cy);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSetFocus(CWnd* pOldWnd);
  void OnKillFocus(CWnd* pNewWnd);
  bool OnEraseBkgnd(CDC* pDC);
  LRESULT OnReadFaces(WPARAM wParam, LPARAM lParam);
  // A picture of the present set, or the end of its faces, arriving from the worker.
  void OnFaceDecoded(FaceLoader::Result& result);

  DECLARE_MESSAGE_MAP()

 private:
  // Tells the player (a box owned by this window once it exists) which files of which folder
  // failed, under the first line `text`, and requests the quit.
  void ReportMissingPicture(const char* text, const std::string& directory,
                            const std::vector<std::string>& files);
  void LoadFixedPicture(DibImage& image, const char* file, const char* message);
  // The face files of set nSet that are not regular files in `directory` (all of them when it is
  // empty: the folder could not be read).
  static std::vector<std::string> AbsentFaceFiles(int nSet, const std::string& directory);
  // Decodes the faces of the set whose reading waited for the first paint, if any.
  void ReadPendingFaces();
  // Reads the double-size pictures of the fixed ones, once, and starts the loaded set's faces
  // once per set, when a paint first needs them.
  void LoadDoubleSize();
  void LoadDoubleSizeFaces();
  // Repaints the cells where card nCard lies face up.
  void InvalidateFace(int nCard);
  // Draws a picture (with its double-size twin, which may be empty) at the cell's place and
  // fills the rest of `slot`, the place the picture owns on the board.
  void DrawPicture(CDC* pDC, const CRect& slot, int nCol, int nRow, DibImage& image,
                   DibImage& image2x, double scale);
  void DrawFocusFrame(CDC* pDC);
  // Moves the frame to a cell and tells the screen reader; repaints the old and new places.
  void MoveFocus(int nCol, int nRow);
  // The cell the arrow keys lead to from the frame: along the reading order (dCol) or along the
  // column (dRow), skipping taken cards and the logo, wrapping at the edges; the frame's own cell
  // when no other card is left that way.
  void StepFocus(int dCol, int dRow, int& nCol, int& nRow) const;
  bool IsFocusable(int nCol, int nRow) const;

  std::unique_ptr<DibImage[]> m_pCardSet;  // CARD_PAIRS faces; null until the first set is read
  DibImage m_imgBack;
  DibImage m_imgLogo;
  DibImage m_imgEmpty;
  std::unique_ptr<DibImage[]> m_pCardSet2x;  // the faces at twice the size, once read
  DibImage m_imgBack2x;
  DibImage m_imgLogo2x;
  DibImage m_imgEmpty2x;
  bool m_bFixed2xRead = false;
  // Which faces of the present set have arrived from the worker, loaded or not.
  std::array<bool, CARD_PAIRS> m_bFaceArrived{};
  std::string m_strSetDirectory;            // the folder the present set is read from
  std::vector<std::string> m_missingFaces;  // of the present set, as the worker finds them
  bool m_bFacesPending = false;
  bool m_bFaces2xPending = false;
  int m_nCardSet = -1;
  int m_nCardSet2x = -2;   // the set whose double-size faces are held; -2 for none yet
  int m_nPendingSet = -1;  // the set whose faces are still to be decoded; -1 for none
  bool m_bReadPosted = false;
  bool m_bDoubleSizeWanted = false;  // a paint at double size waited for the faces

  BoardLayout m_layout;
  int m_nFocusCol = 0;
  int m_nFocusRow = 0;
  bool m_bFocused = false;
  std::string m_strAnnouncement;
  // The states screen readers were last told of, so a repaint reports only the cells that
  // changed.
  std::int32_t m_nToldState[BOARD_CELLS];
  // Last, so it goes first: its worker stops before the faces it fills are released.
  FaceLoader m_loader{[this](FaceLoader::Result& result) { OnFaceDecoded(result); }};
};
