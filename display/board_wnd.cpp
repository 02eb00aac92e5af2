// The card board window: card-set loading, painting of the cells and the logo, and the click hit
// test.
#include "display/board_wnd.h"

#include "platform/app.h"
#include "platform/text.h"
#include "res/app_messages.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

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

QString Translated(const char* text) {
  return QCoreApplication::translate("gemino", text);
}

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
      directory.empty() ? Translated(kUnreadableFolder) : QString::fromStdString(directory);
  return (QString::fromStdString(Tr(firstLine)) + QStringLiteral("\n\n") +
          Translated(kMissingFiles).arg(list) + QStringLiteral("\n") +
          Translated(kLookedIn).arg(folder))
      .toStdString();
}

struct CardSetFiles {
  const char* directory;
  const char* extension;
  bool jpeg;
};

constexpr CardSetFiles kCardSets[CARD_SET_COUNT] = {
    {"/cars/", ".jpg", true},
    {"/cartoon/", ".png", false},
    {"/flags/", ".png", false},
    {"/erotic/", ".jpg", true},
};

}  // namespace

BEGIN_MESSAGE_MAP(CBoardWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBoardWnd::CBoardWnd() {
  // The gaps between the cells are never painted: the board has no background of its own.
  SetBackgroundColor(false);
  LoadCardSet(CARD_SET_CARTOON);
  LoadFixedPicture(m_imgBack, "back.png",
                   QT_TRANSLATE_NOOP("gemino", "Can't find file:Back.png.Aborting..."));
  LoadFixedPicture(m_imgLogo, "lo.png",
                   QT_TRANSLATE_NOOP("gemino", "Can't find file:lo.png.Aborting..."));
  LoadFixedPicture(m_imgEmpty, "empty.png",
                   QT_TRANSLATE_NOOP("gemino", "Can't find file:empty.png.Aborting..."));
  ClearBoard();
}

CBoardWnd::~CBoardWnd() {
  // The faces go first, then the fixed pictures in reverse order of loading.
  m_pCardSet.reset();
  m_imgEmpty.Free();
  m_imgLogo.Free();
  m_imgBack.Free();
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

bool CBoardWnd::LoadCardSet(int nSet) {
  // The old faces are released before the new ones are read, so two sets never sit in memory.
  m_pCardSet.reset();
  m_pCardSet = std::make_unique<DibImage[]>(CARD_PAIRS);
  if (nSet < 0 || nSet >= CARD_SET_COUNT) return true;

  const CardSetFiles& set = kCardSets[nSet];
  std::string directory;
  // An unreadable working directory makes every face of the set missing.
  const bool haveDirectory = GetCurrentDirectory(directory);
  if (!haveDirectory) directory.clear();
  std::vector<std::string> missing;
  for (int n = 1; n <= CARD_PAIRS; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", n);
    // Named as the player finds it inside the folder the box names.
    const std::string name = std::string(set.directory + 1) + number + set.extension;
    DibImage& face = m_pCardSet[n - 1];
    const std::string path = directory + "/" + name;
    const bool loaded =
        haveDirectory && (set.jpeg ? face.LoadJpeg(path.c_str()) : face.LoadPng(path.c_str()));
    if (!loaded) missing.push_back(name);
  }
  if (!missing.empty()) {
    ReportMissingPicture(
        QT_TRANSLATE_NOOP("gemino",
                          "Some picture files are missing.Pls reinstall application.Aborting ..."),
        directory, missing);
    return false;
  }
  return true;
}

void CBoardWnd::DrawCell(CDC* pDC, int x, int y, int nPicture) {
  if (nPicture == PIC_BACK) {
    m_imgBack.Draw(pDC, x, y);
  } else if (nPicture == PIC_EMPTY) {
    m_imgEmpty.Draw(pDC, x, y);
  } else if (nPicture >= 0 && nPicture < CARD_PAIRS && m_pCardSet) {
    m_pCardSet[nPicture].Draw(pDC, x, y);
  }
}

void CBoardWnd::PaintBoard(CDC* pDC) {
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (!IsCardCell(col, row)) continue;  // under the logo
      const int x = CELL_PITCH * col;
      const int y = CELL_PITCH * row;
      switch (GetState(col, row)) {
        case CARD_DOWN:
          DrawCell(pDC, x, y, PIC_BACK);
          break;
        case CARD_UP:
          DrawCell(pDC, x, y, GetCard(col, row));
          break;
        case CARD_TAKEN:
          DrawCell(pDC, x, y, PIC_EMPTY);
          break;
        default:
          break;
      }
    }
  }
  m_imgLogo.Draw(pDC, LOGO_X, LOGO_Y);
}

void CBoardWnd::OnPaint() {
  CPaintDC dc(this);
  PaintBoard(&dc);
}

bool CBoardWnd::OnEraseBkgnd(CDC* pDC) {
  return CWnd::OnEraseBkgnd(pDC);
}

int CBoardWnd::HitTestAxis(int coord, int nSteps) {
  for (int k = 0; k < nSteps; ++k) {
    const int corner = CELL_PITCH * k;
    if (coord >= corner - CELL_GAP_BEFORE && coord <= corner) return -1;
    if (coord >= corner + 1 && coord <= corner + CARD_HIT_SIZE) return k;
  }
  return nSteps;
}

void CBoardWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  const int row = HitTestAxis(point.y, BOARD_ROWS);
  if (row < 0) return;
  const int col = HitTestAxis(point.x, BOARD_COLS);
  if (col < 0) return;
  // The board knows nothing of the game: the controller and the board model judge the cell.
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_CELL_CLICKED, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
  }
}
