// The card board window: card-set loading, painting of the cells and the logo at any size and
// device pixel ratio, the click hit test, the keyboard's focus frame and the cells' spoken names.
#include "display/board_wnd.h"

#include "display/board_accessible.h"
#include "display/card_names.h"
#include "platform/app.h"
#include "platform/text.h"
#include "res/app_messages.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace {

// The details after the box's first line; %1 is a folder, a list of files or a count.
constexpr const char* kLookedIn = QT_TRANSLATE_NOOP("gemino", "Looked in the folder %1");
constexpr const char* kMissingFiles =
    QT_TRANSLATE_NOOP("gemino", "Missing or unreadable files: %1");
constexpr const char* kMoreFiles = QT_TRANSLATE_NOOP("gemino", "and %n more");
constexpr const char* kUnreadableFolder =
    QT_TRANSLATE_NOOP("gemino", "(the folder cannot be read)");
// So many files are named one by one; a whole set missing would not fit a box.
constexpr size_t kNamedFiles = 5;

// The first line as it always was, then which files failed and where they were looked for.
std::string MissingPicturesText(const char* firstLine, const std::string& directory,
                                const std::vector<std::string>& files) {
  QStringList named;
  for (size_t i = 0; i < files.size() && i < kNamedFiles; ++i)
    named << QString::fromStdString(files[i]);
  QString list = named.join(QStringLiteral(", "));
  if (files.size() > kNamedFiles) {
    list += QStringLiteral(" ") +
            QCoreApplication::translate("gemino", kMoreFiles, nullptr,
                                        static_cast<int>(files.size() - kNamedFiles));
  }
  const QString folder =
      directory.empty() ? TrQ(kUnreadableFolder) : QString::fromStdString(directory);
  return (QString::fromStdString(Tr(firstLine)) + QStringLiteral("\n\n") +
          TrQ(kMissingFiles).arg(list) + QStringLiteral("\n") + TrQ(kLookedIn).arg(folder))
      .toStdString();
}

struct CardSetFiles {
  const char* directory;
  const char* extension;
  bool jpeg;
};

constexpr CardSetFiles kCardSets[CARD_SET_COUNT] = {
    {"cars/", ".jpg", true},
    {"cartoon/", ".png", false},
    {"flags/", ".png", false},
    {"erotic/", ".jpg", true},
};

// Posted by the board to itself after its first paint: read the faces whose decoding waited.
constexpr UINT WM_READ_FACES = WM_APP + 1;
// The worker's jobs: a set's faces, and their double-size twins.
constexpr int kFacesJob = 0;
constexpr int kFaces2xJob = 1;
constexpr const char* kSetMissing = QT_TRANSLATE_NOOP(
    "gemino", "Some picture files are missing.Pls reinstall application.Aborting ...");

// Seen on dark backs and light faces alike.
constexpr COLORREF kFocusColour = RGB(255, 110, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
// From this many device pixels per design pixel on, the double-size pictures are drawn.
constexpr double kDoubleSizeFrom = 1.5;

std::string FaceFileName(int nSet, int n) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", n);
  return std::string(kCardSets[nSet].directory) + number + kCardSets[nSet].extension;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBoardWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_READ_FACES, &CBoardWnd::OnReadFaces)
END_MESSAGE_MAP()

CBoardWnd::CBoardWnd() {
  // The gaps between the cells are painted only after a resize: the board has no background.
  SetBackgroundColor(false);
  // Every card lies face down until a game is under way, so the board's first picture needs no
  // face: decoding the set waits until the board is on the screen, and the window shows that much
  // sooner. Files missing from the set are told at once, as before any window shows.
  m_nCardSet = CARD_SET_CARTOON;
  std::string directory;
  if (!GetCurrentDirectory(directory)) directory.clear();
  const std::vector<std::string> absent = AbsentFaceFiles(CARD_SET_CARTOON, directory);
  if (absent.empty()) {
    m_nPendingSet = CARD_SET_CARTOON;
  } else {
    // The quit is requested with the box, so the faces that are there are not decoded at all.
    m_pCardSet = std::make_unique<DibImage[]>(CARD_PAIRS);
    m_bFaceArrived.fill(true);
    ReportMissingPicture(kSetMissing, directory, absent);
  }
  LoadFixedPicture(m_imgBack, "back.png",
                   QT_TRANSLATE_NOOP("gemino", "Can't find file:Back.png.Aborting..."));
  LoadFixedPicture(m_imgLogo, "lo.png",
                   QT_TRANSLATE_NOOP("gemino", "Can't find file:lo.png.Aborting..."));
  LoadFixedPicture(m_imgEmpty, "empty.png",
                   QT_TRANSLATE_NOOP("gemino", "Can't find file:empty.png.Aborting..."));
  ClearBoard();
  std::copy(std::begin(m_nState), std::end(m_nState), std::begin(m_nToldState));
}

CBoardWnd::~CBoardWnd() {
  UnregisterBoardAccessible(*this);
  m_loader.Cancel();
  // The faces go first, then the fixed pictures in reverse order of loading.
  m_pCardSet2x.reset();
  m_pCardSet.reset();
  m_imgEmpty2x.Free();
  m_imgLogo2x.Free();
  m_imgBack2x.Free();
  m_imgEmpty.Free();
  m_imgLogo.Free();
  m_imgBack.Free();
}

int CBoardWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A board created at another size than the design's is laid out for it from the start.
  if (lpCreateStruct != nullptr && lpCreateStruct->cx > 0) {
    m_layout = BoardLayout(std::max(1, lpCreateStruct->cx / BOARD_COLS));
  }
  RegisterBoardAccessible(*this);
  // A maximised board is most of the screen: painted where the screen shows it, it costs no copy
  // of a surface at each step of a drag. The board draws only in its paint.
  EnableDirectPaint();
  return 0;
}

void CBoardWnd::OnDestroy() {
  UnregisterBoardAccessible(*this);
  CWnd::OnDestroy();
}

void CBoardWnd::ReportMissingPicture(const char* text, const std::string& directory,
                                     const std::vector<std::string>& files) {
  const std::string message = MissingPicturesText(text, directory, files);
  // While the board is being built its window does not exist yet, so the box has no owner.
  PlatformMessageBox(GetSafeHwnd(), message.c_str(), nullptr, MB_OK);
  PostQuitMessage(EXIT_MISSING_PICTURE);
}

void CBoardWnd::LoadFixedPicture(DibImage& image, const char* file, const char* message) {
  if (image.LoadPng(file)) return;
  std::string directory;
  if (!GetCurrentDirectory(directory)) directory.clear();
  ReportMissingPicture(message, directory, {file});
}

std::vector<std::string> CBoardWnd::AbsentFaceFiles(int nSet, const std::string& directory) {
  std::vector<std::string> absent;
  for (int n = 1; n <= CARD_PAIRS; ++n) {
    struct stat st {};
    const std::string name = FaceFileName(nSet, n);
    const std::string path = directory + "/" + name;
    if (directory.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      absent.push_back(name);
    }
  }
  return absent;
}

void CBoardWnd::ReadPendingFaces() {
  if (m_nPendingSet < 0) return;
  LoadCardSet(m_nPendingSet);
}

LRESULT CBoardWnd::OnReadFaces(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  ReadPendingFaces();
  if (m_bDoubleSizeWanted) LoadDoubleSizeFaces();
  return 0;
}

bool CBoardWnd::LoadCardSet(int nSet) {
  m_nPendingSet = -1;
  // Nothing of the set this one replaces reaches the board any more, and its faces are released
  // before the new ones are read, so two sets never sit in memory.
  m_loader.Cancel();
  m_bFacesPending = false;
  m_bFaces2xPending = false;
  m_pCardSet2x.reset();
  m_nCardSet2x = -2;
  m_pCardSet.reset();
  m_pCardSet = std::make_unique<DibImage[]>(CARD_PAIRS);
  m_nCardSet = nSet;
  m_missingFaces.clear();
  m_strSetDirectory.clear();
  m_bFaceArrived.fill(true);
  if (nSet < 0 || nSet >= CARD_SET_COUNT) return true;

  // An unreadable working directory makes every face of the set missing, with nothing to decode.
  if (!GetCurrentDirectory(m_strSetDirectory)) {
    m_strSetDirectory.clear();
    for (int n = 1; n <= CARD_PAIRS; ++n) m_missingFaces.push_back(FaceFileName(nSet, n));
    ReportMissingPicture(kSetMissing, m_strSetDirectory, m_missingFaces);
    return false;
  }
  std::vector<FaceLoader::Picture> faces;
  for (int n = 1; n <= CARD_PAIRS; ++n) {
    faces.push_back({m_strSetDirectory + "/" + FaceFileName(nSet, n), kCardSets[nSet].jpeg});
  }
  m_bFaceArrived.fill(false);
  m_bFacesPending = true;
  m_loader.Queue(kFacesJob, std::move(faces));
  return true;
}

void CBoardWnd::OnFaceDecoded(FaceLoader::Result& result) {
  if (result.job == kFaces2xJob) {
    if (result.index < 0) {
      m_bFaces2xPending = false;
    } else if (m_pCardSet2x) {
      m_pCardSet2x[result.index] = std::move(*result.image);
      InvalidateFace(result.index);
    }
    return;
  }
  if (result.index >= 0) {
    DibImage& face = m_pCardSet[result.index];
    face = std::move(*result.image);
    m_bFaceArrived[static_cast<size_t>(result.index)] = true;
    // Named as the player finds it inside the folder the box names.
    if (!face.m_bLoaded) m_missingFaces.push_back(FaceFileName(m_nCardSet, result.index + 1));
    InvalidateFace(result.index);
    return;
  }
  m_bFacesPending = false;
  if (!m_missingFaces.empty()) {
    ReportMissingPicture(kSetMissing, m_strSetDirectory, m_missingFaces);
  }
}

void CBoardWnd::InvalidateFace(int nCard) {
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (IsCardCell(col, row) && GetState(col, row) == CARD_UP && GetCard(col, row) == nCard) {
        InvalidateCell(col, row);
      }
    }
  }
}

void CBoardWnd::LoadDoubleSize() {
  if (m_bFixed2xRead) return;
  m_bFixed2xRead = true;
  const std::string folder = DOUBLE_SIZE_FOLDER;
  // Each is optional: a picture without its twin is scaled from the design's size.
  m_imgBack2x.LoadPng((folder + "back.png").c_str());
  m_imgLogo2x.LoadPng((folder + "lo.png").c_str());
  m_imgEmpty2x.LoadPng((folder + "empty.png").c_str());
}

void CBoardWnd::LoadDoubleSizeFaces() {
  if (m_nCardSet2x == m_nCardSet) return;
  m_nCardSet2x = m_nCardSet;
  m_pCardSet2x = std::make_unique<DibImage[]>(CARD_PAIRS);
  if (m_nCardSet < 0 || m_nCardSet >= CARD_SET_COUNT || m_strSetDirectory.empty()) return;
  // Optional too, so none is reported; they follow the set's own faces.
  std::vector<FaceLoader::Picture> faces;
  for (int n = 1; n <= CARD_PAIRS; ++n) {
    faces.push_back({m_strSetDirectory + "/" + DOUBLE_SIZE_FOLDER + FaceFileName(m_nCardSet, n),
                     kCardSets[m_nCardSet].jpeg});
  }
  m_bFaces2xPending = true;
  m_loader.Queue(kFaces2xJob, std::move(faces));
}

void CBoardWnd::DrawCell(CDC* pDC, int x, int y, int nPicture) {
  if (nPicture >= 0 && nPicture < CARD_PAIRS) ReadPendingFaces();
  if (nPicture == PIC_BACK) {
    m_imgBack.Draw(pDC, x, y);
  } else if (nPicture == PIC_EMPTY) {
    m_imgEmpty.Draw(pDC, x, y);
  } else if (nPicture >= 0 && nPicture < CARD_PAIRS && m_pCardSet) {
    // A face still on its way shows the back meanwhile.
    if (m_bFaceArrived[static_cast<size_t>(nPicture)]) {
      m_pCardSet[nPicture].Draw(pDC, x, y);
    } else {
      m_imgBack.Draw(pDC, x, y);
    }
  }
}

void CBoardWnd::DrawPicture(CDC* pDC, const CRect& slot, int nCol, int nRow, DibImage& image,
                            DibImage& image2x, double scale) {
  // Nothing is erased under the board (that would fill the whole window at every step of a
  // drag): what the picture leaves of its place is filled with paper, a missing picture's whole
  // place included.
  if (!image.m_bLoaded) {
    pDC->FillSolidRect(slot, kPaper);
    return;
  }
  const CRect rect = m_layout.PictureRect(nCol, nRow, image.m_nWidth, image.m_nHeight);
  if (rect.left > slot.left || rect.top > slot.top || rect.right < slot.right ||
      rect.bottom < slot.bottom) {
    pDC->FillSolidRect(CRect(slot.left, slot.top, slot.right, rect.top), kPaper);
    pDC->FillSolidRect(CRect(slot.left, rect.bottom, slot.right, slot.bottom), kPaper);
    pDC->FillSolidRect(CRect(slot.left, rect.top, rect.left, rect.bottom), kPaper);
    pDC->FillSolidRect(CRect(rect.right, rect.top, slot.right, rect.bottom), kPaper);
  }
  const DibImage& source = scale >= kDoubleSizeFrom && image2x.m_bLoaded &&
                                   image2x.m_nWidth == 2 * image.m_nWidth &&
                                   image2x.m_nHeight == 2 * image.m_nHeight
                               ? image2x
                               : image;
  // At the design's size and one device pixel per pixel this is a straight copy; at a size in
  // between it is scaled smoothly, once per size.
  StretchDIBits(*pDC, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, source.m_nWidth,
                source.m_nHeight, source.m_pBits,
                reinterpret_cast<const BITMAPINFO*>(source.m_pInfo), DIB_RGB_COLORS, SRCCOPY);
}

void CBoardWnd::PaintBoard(CDC* pDC) {
  // Device pixels per design pixel: the ratio of the screen times the board's own scale.
  const double scale =
      pDC->GetDeviceScale() * m_layout.Pitch() / static_cast<double>(BoardLayout::BASE_PITCH);
  if (scale >= kDoubleSizeFrom) {
    LoadDoubleSize();
    // Faces whose decoding waits for the first paint to be on the screen wait with their twins.
    if (m_nPendingSet < 0) {
      LoadDoubleSizeFaces();
    } else {
      m_bDoubleSizeWanted = true;
    }
  }
  static DibImage none;
  pDC->SetStretchBltMode(HALFTONE);
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (!IsCardCell(col, row)) continue;  // under the logo
      const CRect slot = m_layout.PictureRect(col, row, CARD_HIT_SIZE, CARD_HIT_SIZE);
      const int card = GetCard(col, row);
      switch (GetState(col, row)) {
        case CARD_DOWN:
          DrawPicture(pDC, slot, col, row, m_imgBack, m_imgBack2x, scale);
          break;
        case CARD_UP:
          ReadPendingFaces();
          if (scale >= kDoubleSizeFrom) LoadDoubleSizeFaces();
          if (card >= 0 && card < CARD_PAIRS && m_pCardSet &&
              !m_bFaceArrived[static_cast<size_t>(card)]) {
            // Its picture is still being decoded: the back shows until it arrives.
            DrawPicture(pDC, slot, col, row, m_imgBack, m_imgBack2x, scale);
          } else if (card >= 0 && card < CARD_PAIRS && m_pCardSet) {
            DrawPicture(pDC, slot, col, row, m_pCardSet[card],
                        m_pCardSet2x ? m_pCardSet2x[card] : none, scale);
          } else {
            DrawPicture(pDC, slot, col, row, none, none, scale);
          }
          break;
        case CARD_TAKEN:
          DrawPicture(pDC, slot, col, row, m_imgEmpty, m_imgEmpty2x, scale);
          break;
        default:
          DrawPicture(pDC, slot, col, row, none, none, scale);
          break;
      }
    }
  }
  const CPoint logo = m_layout.CellOrigin(LAST_ROW_CARD_COLS, LAST_ROW);
  DrawPicture(pDC, CRect(logo.x, logo.y, m_layout.BoardWidth(), m_layout.BoardHeight()),
              LAST_ROW_CARD_COLS, LAST_ROW, m_imgLogo, m_imgLogo2x, scale);
  if (m_bFocused) DrawFocusFrame(pDC);
}

void CBoardWnd::DrawFocusFrame(CDC* pDC) {
  const CRect r =
      m_layout.PictureRect(m_nFocusCol, m_nFocusRow, CARD_HIT_SIZE + 1, CARD_HIT_SIZE + 1);
  const int w = std::max(2, m_layout.Scale(3));
  pDC->FillSolidRect(CRect(r.left, r.top, r.right, r.top + w), kFocusColour);
  pDC->FillSolidRect(CRect(r.left, r.bottom - w, r.right, r.bottom), kFocusColour);
  pDC->FillSolidRect(CRect(r.left, r.top, r.left + w, r.bottom), kFocusColour);
  pDC->FillSolidRect(CRect(r.right - w, r.top, r.right, r.bottom), kFocusColour);
}

void CBoardWnd::OnPaint() {
  CPaintDC dc(this);
  PaintBoard(&dc);
  // Posted, so the faces are read after this paint has reached the screen.
  if (m_nPendingSet >= 0 && !m_bReadPosted) m_bReadPosted = PostMessage(WM_READ_FACES);
  // Screen readers hear of the cells whose state the paint shows changed.
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      const int i = CellIndex(col, row);
      if (m_nToldState[i] == m_nState[i]) continue;
      m_nToldState[i] = m_nState[i];
      NotifyBoardCellChanged(*this, col, row);
    }
  }
}

void CBoardWnd::OnSize(UINT /*nType*/, int cx, int /*cy*/) {
  if (cx <= 0) return;
  m_layout = BoardLayout(std::max(1, cx / BOARD_COLS));
}

bool CBoardWnd::OnEraseBkgnd(CDC* pDC) {
  // The background is what the pictures leave: the gaps between them and the window beyond the
  // last cell. Erasing under the pictures too would fill the whole window at every step of a
  // drag, only to cover it again.
  const int pitch = m_layout.Pitch();
  const int cardSize = m_layout.Scale(CARD_HIT_SIZE);
  for (int k = 0; k < std::max(BOARD_COLS, BOARD_ROWS); ++k) {
    const int gapFrom = k * pitch + cardSize;
    const int gapTo = (k + 1) * pitch;
    if (k < BOARD_COLS) {
      pDC->FillSolidRect(CRect(gapFrom, 0, gapTo, m_layout.BoardHeight()), kPaper);
    }
    if (k < BOARD_ROWS) {
      pDC->FillSolidRect(CRect(0, gapFrom, m_layout.BoardWidth(), gapTo), kPaper);
    }
  }
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(CRect(m_layout.BoardWidth(), 0, client.right, client.bottom), kPaper);
  pDC->FillSolidRect(CRect(0, m_layout.BoardHeight(), m_layout.BoardWidth(), client.bottom),
                     kPaper);
  return true;
}

int CBoardWnd::HitTestAxis(int coord, int nSteps) {
  return BoardLayout().HitTestAxis(coord, nSteps);
}

void CBoardWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  int col = 0;
  int row = 0;
  if (!m_layout.HitTest(point, col, row)) return;
  // The board knows nothing of the game: the controller and the board model judge the cell.
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_CELL_CLICKED, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
  }
}

// ---- keyboard ----

bool CBoardWnd::IsFocusable(int nCol, int nRow) const {
  return IsCardCell(nCol, nRow) && GetState(nCol, nRow) != CARD_TAKEN;
}

void CBoardWnd::StepFocus(int dCol, int dRow, int& nCol, int& nRow) const {
  nCol = m_nFocusCol;
  nRow = m_nFocusRow;
  if (dCol != 0) {
    // Left and right run through the cards in reading order, from the last to the first.
    const int start = nRow * BOARD_COLS + nCol;
    for (int k = 1; k < BOARD_CELLS; ++k) {
      const int i = ((start + dCol * k) % BOARD_CELLS + BOARD_CELLS) % BOARD_CELLS;
      if (IsFocusable(i % BOARD_COLS, i / BOARD_COLS)) {
        nCol = i % BOARD_COLS;
        nRow = i / BOARD_COLS;
        return;
      }
    }
    return;
  }
  for (int k = 1; k < BOARD_ROWS; ++k) {
    const int r = ((nRow + dRow * k) % BOARD_ROWS + BOARD_ROWS) % BOARD_ROWS;
    if (IsFocusable(nCol, r)) {
      nRow = r;
      return;
    }
  }
}

void CBoardWnd::InvalidateCell(int nCol, int nRow) {
  const CPoint origin = m_layout.CellOrigin(nCol, nRow);
  const CRect r(origin.x, origin.y, origin.x + m_layout.Pitch(), origin.y + m_layout.Pitch());
  InvalidateRect(&r, false);
}

void CBoardWnd::MoveFocus(int nCol, int nRow) {
  InvalidateCell(m_nFocusCol, m_nFocusRow);
  m_nFocusCol = nCol;
  m_nFocusRow = nRow;
  InvalidateCell(m_nFocusCol, m_nFocusRow);
  if (m_bFocused) NotifyBoardFocus(*this);
}

void CBoardWnd::ResetFocusCell() {
  int col = 0;
  int row = 0;
  // The first card still on the board; the top-left one in a new game.
  for (int i = 0; i < BOARD_CELLS; ++i) {
    if (IsFocusable(i % BOARD_COLS, i / BOARD_COLS)) {
      col = i % BOARD_COLS;
      row = i / BOARD_COLS;
      break;
    }
  }
  MoveFocus(col, row);
}

bool CBoardWnd::SetFocusCell(int nCol, int nRow) {
  if (!IsCardCell(nCol, nRow)) return false;
  MoveFocus(nCol, nRow);
  return true;
}

void CBoardWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  int col = m_nFocusCol;
  int row = m_nFocusRow;
  switch (nChar) {
    case VK_LEFT:
      StepFocus(-1, 0, col, row);
      break;
    case VK_RIGHT:
      StepFocus(1, 0, col, row);
      break;
    case VK_UP:
      StepFocus(0, -1, col, row);
      break;
    case VK_DOWN:
      StepFocus(0, 1, col, row);
      break;
    case VK_HOME:
    case VK_END:
      for (int k = 0; k < BOARD_CELLS; ++k) {
        const int i = nChar == VK_HOME ? k : BOARD_CELLS - 1 - k;
        if (IsFocusable(i % BOARD_COLS, i / BOARD_COLS)) {
          col = i % BOARD_COLS;
          row = i / BOARD_COLS;
          break;
        }
      }
      break;
    case VK_SPACE:
    case VK_RETURN:
      // The road of a click: the controller judges the turn exactly as it judges a click.
      if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_CELL_CLICKED, static_cast<WPARAM>(m_nFocusCol),
                            static_cast<LPARAM>(m_nFocusRow));
      }
      return;
    default:
      return;
  }
  MoveFocus(col, row);
}

void CBoardWnd::OnSetFocus(CWnd* /*pOldWnd*/) {
  m_bFocused = true;
  InvalidateCell(m_nFocusCol, m_nFocusRow);
  NotifyBoardFocus(*this);
}

void CBoardWnd::OnKillFocus(CWnd* /*pNewWnd*/) {
  m_bFocused = false;
  InvalidateCell(m_nFocusCol, m_nFocusRow);
}

// ---- screen readers ----

std::string CBoardWnd::FaceName(int nCard) const {
  return gemino::FaceName(m_nCardSet, nCard).toStdString();
}

std::string CBoardWnd::CellName(int nCol, int nRow) const {
  return gemino::CellName(*this, m_nCardSet, nCol, nRow).toStdString();
}

void CBoardWnd::Announce(const std::string& strText) {
  m_strAnnouncement = strText;
  NotifyBoardAnnouncement(*this);
}
