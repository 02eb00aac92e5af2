// The card board widget: painting of the cells and the logo at any size and device pixel ratio,
// the click hit test, the keyboard's focus frame and the cells' spoken names.
#include "display/board_wnd.h"

#include "display/board_accessible.h"
#include "display/card_names.h"
#include "platform/text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QTimer>

#include <algorithm>

namespace gemino {
namespace {

// Seen on dark backs and light faces alike.
const QColor kFocusColour(255, 110, 0);
const QColor kPaper(255, 255, 255);
// From this many device pixels per design pixel on, the double-size pictures are drawn.
constexpr double kDoubleSizeFrom = 1.5;

// The places of the store's pictures among the prepared ones.
constexpr std::size_t kBackPlace = 0;
constexpr std::size_t kLogoPlace = 1;
constexpr std::size_t kEmptyPlace = 2;
constexpr std::size_t kFirstFacePlace = 3;
constexpr std::size_t kPlaces = kFirstFacePlace + CARD_PAIRS;

const QImage kNoPicture;

}  // namespace

// ---- prepared tiles ---------------------------------------------------------------------------

const QImage& CBoardWnd::PreparedTiles::Get(std::size_t place, const QImage& source, QSize tile,
                                            QSize picture, qreal ratio) {
  Entry& entry = m_entries[place];
  if (entry.source != source.cacheKey() || entry.ratio != ratio) {
    entry.source = source.cacheKey();
    entry.ratio = ratio;
    entry.tiles.clear();
  }
  for (const Tile& made : entry.tiles) {
    if (made.tile == tile && made.picture == picture) return made.image;
  }
  // A handful at most; a new size of the cells (a resize) replaces them all in turn.
  constexpr std::size_t kSizesKept = 4;
  if (entry.tiles.size() >= kSizesKept) entry.tiles.erase(entry.tiles.begin());
  QImage image(tile, QImage::Format_RGB32);
  if (picture.width() < tile.width() || picture.height() < tile.height()) image.fill(kPaper);
  {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (picture == source.size()) {
      painter.drawImage(QPoint(0, 0), source);
    } else if (picture.width() >= source.width() && picture.height() >= source.height()) {
      // Enlarged: blending the nearest four pixels looks as good as averaging and costs a
      // fraction, which counts while a window's edge is dragged.
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRect(QPoint(0, 0), picture), source);
    } else {
      painter.drawImage(QPoint(0, 0),
                        source.scaled(picture, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
  }
  image.setDevicePixelRatio(ratio);
  entry.tiles.push_back({tile, picture, std::move(image)});
  return entry.tiles.back().image;
}

void CBoardWnd::PreparedTiles::DropFaces() {
  for (std::size_t twin : {std::size_t{0}, kPlaces}) {
    for (std::size_t i = kFirstFacePlace; i < kPlaces; ++i) m_entries[twin + i] = Entry();
  }
}

// ---- the widget -------------------------------------------------------------------------------

CBoardWnd::CBoardWnd(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted: the pictures, the gaps between them and the paper beyond the board.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  InstallBoardAccessible();
  RememberToldStates();
}

CBoardWnd::~CBoardWnd() = default;

void CBoardWnd::SetBoard(const CBoardModel* board) {
  m_pBoard = board;
  // A smaller board may have no card where the frame was.
  if (!GetBoard().IsCardCell(m_nFocusCol, m_nFocusRow)) {
    m_nFocusCol = 0;
    m_nFocusRow = 0;
  }
  RememberToldStates();
  update();
}

void CBoardWnd::SetCardStore(CCardStore* store) {
  if (m_pStore != nullptr) disconnect(m_pStore, nullptr, this, nullptr);
  m_pStore = store;
  m_prepared = PreparedTiles();
  m_bDecodePosted = false;
  if (m_pStore != nullptr) {
    connect(m_pStore, &CCardStore::faceArrived, this, &CBoardWnd::InvalidateFace);
    connect(m_pStore, &CCardStore::cardSetChanged, this, [this] {
      m_prepared.DropFaces();
      update();
    });
    connect(m_pStore, &QObject::destroyed, this, [this] { m_pStore = nullptr; });
  }
  update();
}

void CBoardWnd::RememberToldStates() {
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row)
      m_toldState[static_cast<std::size_t>(CBoardModel::CellIndex(col, row))] =
          GetBoard().GetState(col, row);
  }
}

void CBoardWnd::TellChangedCells() {
  const int columns = ShownColumns(GetBoard());
  const int rows = ShownRows(GetBoard());
  for (int col = 0; col < columns; ++col) {
    for (int row = 0; row < rows; ++row) {
      CardState& told = m_toldState[static_cast<std::size_t>(CBoardModel::CellIndex(col, row))];
      const CardState state = GetBoard().GetState(col, row);
      if (told == state) continue;
      told = state;
      NotifyBoardCellChanged(*this, col, row);
    }
  }
}

void CBoardWnd::InvalidateFace(int nCard) {
  const int columns = ShownColumns(GetBoard());
  const int rows = ShownRows(GetBoard());
  for (int col = 0; col < columns; ++col) {
    for (int row = 0; row < rows; ++row) {
      if (GetBoard().IsCardCell(col, row) && GetBoard().GetState(col, row) == CardState::Up &&
          GetBoard().GetCard(col, row) == nCard) {
        InvalidateCell(col, row);
      }
    }
  }
}

void CBoardWnd::InvalidateCell(int nCol, int nRow) {
  update(GetLayout().CellRect(nCol, nRow));
}

// ---- painting ---------------------------------------------------------------------------------

void CBoardWnd::PaintCell(QPainter& p, const QRect& area, std::size_t place, const QImage& image,
                          const QImage& image2x, double scale, qreal ratio) {
  if (image.isNull()) {
    p.fillRect(area, kPaper);
    return;
  }
  const bool twin =
      scale >= kDoubleSizeFrom && !image2x.isNull() && image2x.size() == 2 * image.size();
  // The cell's and the picture's edges on whole device pixels, so neighbours meet exactly.
  const QSize picture(GetLayout().Scale(image.width()), GetLayout().Scale(image.height()));
  const auto device = [ratio](int at) { return qRound(at * ratio); };
  const int left = device(area.x());
  const int top = device(area.y());
  const QSize tile(device(area.x() + area.width()) - left, device(area.y() + area.height()) - top);
  const QSize shown(device(area.x() + picture.width()) - left,
                    device(area.y() + picture.height()) - top);
  if (tile.isEmpty() || shown.isEmpty()) return;
  const QImage& prepared =
      m_prepared.Get(place + (twin ? kPlaces : 0), twin ? image2x : image, tile, shown, ratio);
  p.drawImage(QPointF(left / ratio, top / ratio), prepared);
}

void CBoardWnd::PaintFocusFrame(QPainter& p) {
  const BoardLayout& layout = GetLayout();
  const QRect r =
      layout.PictureRect(m_nFocusCol, m_nFocusRow, CARD_HIT_SIZE + 1, CARD_HIT_SIZE + 1);
  const int w = std::max(2, layout.Scale(3));
  p.fillRect(r.left(), r.top(), r.width(), w, kFocusColour);
  p.fillRect(r.left(), r.bottom() + 1 - w, r.width(), w, kFocusColour);
  p.fillRect(r.left(), r.top(), w, r.height(), kFocusColour);
  p.fillRect(r.right() + 1 - w, r.top(), w, r.height(), kFocusColour);
}

void CBoardWnd::paintEvent(QPaintEvent* event) {
  const BoardLayout& layout = GetLayout();
  const CBoardModel& board = GetBoard();
  // A face up needs the faces now; otherwise they wait until this paint is on the screen.
  const int columns = layout.Columns();
  const int rows = layout.Rows();
  if (m_pStore != nullptr && m_pStore->HasPendingFaces()) {
    for (int i = 0; i < columns * rows && m_pStore->HasPendingFaces(); ++i) {
      const int col = i % columns;
      const int row = i / columns;
      if (board.IsCardCell(col, row) && board.GetState(col, row) == CardState::Up)
        m_pStore->DecodePendingFaces();
    }
  }

  QPainter p(this);
  // The ratio of what is painted on: the screen's, or that of an image the widget is rendered into.
  const QPaintDevice* target = p.paintEngine() != nullptr ? p.paintEngine()->paintDevice() : this;
  const qreal ratio = target != nullptr ? target->devicePixelRatioF() : devicePixelRatioF();
  // Device pixels per design pixel: the ratio of the screen times the board's own scale.
  const double scale = ratio * layout.Pitch() / static_cast<double>(BoardLayout::BASE_PITCH);
  if (m_pStore != nullptr && scale >= kDoubleSizeFrom) m_pStore->WantDoubleSize();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Beyond the board, where the widget is wider or taller than its columns or rows of whole cells.
  if (width() > layout.BoardWidth())
    p.fillRect(layout.BoardWidth(), 0, width() - layout.BoardWidth(), height(), kPaper);
  if (height() > layout.BoardHeight())
    p.fillRect(0, layout.BoardHeight(), layout.BoardWidth(), height() - layout.BoardHeight(),
               kPaper);

  const auto picture = [this](CCardStore::Fixed which) -> const QImage& {
    return m_pStore != nullptr ? m_pStore->Picture(which) : kNoPicture;
  };
  const auto twin = [this](CCardStore::Fixed which) -> const QImage& {
    return m_pStore != nullptr ? m_pStore->Picture2x(which) : kNoPicture;
  };
  const QRect dirty = event->rect();
  const bool logo = ShowsLogo(board);
  for (int col = 0; col < columns; ++col) {
    for (int row = 0; row < rows; ++row) {
      const QRect cell = layout.CellRect(col, row);
      if (!dirty.intersects(cell)) continue;
      if (!board.IsCardCell(col, row)) {
        // Under the logo, or a cell left over where the logo does not fit: blank paper.
        if (!logo) p.fillRect(cell, kPaper);
        continue;
      }
      const int card = board.GetCard(col, row);
      const bool face = m_pStore != nullptr && card >= 0 && card < CARD_PAIRS;
      switch (board.GetState(col, row)) {
        case CardState::Down:
          PaintCell(p, cell, kBackPlace, picture(CCardStore::Fixed::Back),
                    twin(CCardStore::Fixed::Back), scale, ratio);
          break;
        case CardState::Up:
          if (face && !m_pStore->FaceArrived(card)) {
            // Its picture is still being decoded: the back shows until it arrives.
            PaintCell(p, cell, kBackPlace, picture(CCardStore::Fixed::Back),
                      twin(CCardStore::Fixed::Back), scale, ratio);
          } else if (face) {
            PaintCell(p, cell, kFirstFacePlace + static_cast<std::size_t>(card),
                      m_pStore->Face(card), m_pStore->Face2x(card), scale, ratio);
          } else {
            p.fillRect(cell, kPaper);
          }
          break;
        case CardState::Taken:
          PaintCell(p, cell, kEmptyPlace, picture(CCardStore::Fixed::Empty),
                    twin(CCardStore::Fixed::Empty), scale, ratio);
          break;
        default:
          p.fillRect(cell, kPaper);
          break;
      }
    }
  }
  const QPoint logoAt = layout.CellOrigin(board.GetRules().LastRowCardColumns(), rows - 1);
  const QRect logoPlace(logoAt.x(), logoAt.y(), layout.BoardWidth() - logoAt.x(),
                        layout.BoardHeight() - logoAt.y());
  if (logo && logoPlace.intersects(dirty)) {
    PaintCell(p, logoPlace, kLogoPlace, picture(CCardStore::Fixed::Logo),
              twin(CCardStore::Fixed::Logo), scale, ratio);
  }
  if (m_bFocused) PaintFocusFrame(p);
  p.end();

  // Posted, so the faces are decoded after this paint has reached the screen.
  if (m_pStore != nullptr && m_pStore->HasPendingFaces() && !m_bDecodePosted) {
    m_bDecodePosted = true;
    QTimer::singleShot(0, this, [this] {
      m_bDecodePosted = false;
      if (m_pStore != nullptr) m_pStore->DecodePendingFaces();
    });
  }
  TellChangedCells();
}

const BoardLayout& CBoardWnd::GetLayout() const {
  // Square cells, as large as the widget holds its columns and rows.
  const int columns = ShownColumns(GetBoard());
  const int rows = ShownRows(GetBoard());
  const int pitch = std::max(1, std::min(width() / columns, height() / rows));
  if (pitch != m_layout.Pitch() || columns != m_layout.Columns() || rows != m_layout.Rows())
    m_layout = BoardLayout(pitch, columns, rows);
  return m_layout;
}

// ---- mouse and keyboard -----------------------------------------------------------------------

int CBoardWnd::HitTestAxis(int coord, int nSteps) {
  return BoardLayout().HitTestAxis(coord, nSteps);
}

void CBoardWnd::mousePressEvent(QMouseEvent* event) {
  const BoardLayout& layout = GetLayout();
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  int col = 0;
  int row = 0;
  const QPoint at = event->position().toPoint();
  // The board knows nothing of the game: whoever owns it judges the cell.
  if (layout.HitTest(at, col, row)) emit cellChosen(col, row);
}

bool CBoardWnd::IsFocusable(int nCol, int nRow) const {
  return GetBoard().IsCardCell(nCol, nRow) && GetBoard().GetState(nCol, nRow) != CardState::Taken;
}

void CBoardWnd::StepFocus(int dCol, int dRow, int& nCol, int& nRow) const {
  nCol = m_nFocusCol;
  nRow = m_nFocusRow;
  const int columns = ShownColumns(GetBoard());
  const int rows = ShownRows(GetBoard());
  if (dCol != 0) {
    // Left and right run through the cards in reading order, from the last to the first.
    const int cells = columns * rows;
    const int start = nRow * columns + nCol;
    for (int k = 1; k < cells; ++k) {
      const int i = ((start + dCol * k) % cells + cells) % cells;
      if (IsFocusable(i % columns, i / columns)) {
        nCol = i % columns;
        nRow = i / columns;
        return;
      }
    }
    return;
  }
  for (int k = 1; k < rows; ++k) {
    const int r = ((nRow + dRow * k) % rows + rows) % rows;
    if (IsFocusable(nCol, r)) {
      nRow = r;
      return;
    }
  }
}

bool CBoardWnd::FirstFocusable(bool bFromStart, int& nCol, int& nRow) const {
  const int columns = ShownColumns(GetBoard());
  const int cells = columns * ShownRows(GetBoard());
  for (int k = 0; k < cells; ++k) {
    const int i = bFromStart ? k : cells - 1 - k;
    if (IsFocusable(i % columns, i / columns)) {
      nCol = i % columns;
      nRow = i / columns;
      return true;
    }
  }
  return false;
}

void CBoardWnd::MoveFocus(int nCol, int nRow) {
  InvalidateCell(m_nFocusCol, m_nFocusRow);
  m_nFocusCol = nCol;
  m_nFocusRow = nRow;
  InvalidateCell(m_nFocusCol, m_nFocusRow);
  if (m_bFocused) NotifyBoardFocus(*this);
}

void CBoardWnd::ResetFocusCell() {
  // The first card still on the board; the top-left one in a new game.
  int col = 0;
  int row = 0;
  FirstFocusable(true, col, row);
  MoveFocus(col, row);
}

bool CBoardWnd::SetFocusCell(int nCol, int nRow) {
  if (!GetBoard().IsCardCell(nCol, nRow)) return false;
  MoveFocus(nCol, nRow);
  return true;
}

void CBoardWnd::keyPressEvent(QKeyEvent* event) {
  int col = m_nFocusCol;
  int row = m_nFocusRow;
  switch (event->key()) {
    case Qt::Key_Left:
      StepFocus(-1, 0, col, row);
      break;
    case Qt::Key_Right:
      StepFocus(1, 0, col, row);
      break;
    case Qt::Key_Up:
      StepFocus(0, -1, col, row);
      break;
    case Qt::Key_Down:
      StepFocus(0, 1, col, row);
      break;
    case Qt::Key_Home:
    case Qt::Key_End:
      FirstFocusable(event->key() == Qt::Key_Home, col, row);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The road of a click: the owner judges the turn exactly as it judges a click.
      emit cellChosen(m_nFocusCol, m_nFocusRow);
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  MoveFocus(col, row);
}

void CBoardWnd::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  m_bFocused = true;
  InvalidateCell(m_nFocusCol, m_nFocusRow);
  NotifyBoardFocus(*this);
}

void CBoardWnd::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  m_bFocused = false;
  InvalidateCell(m_nFocusCol, m_nFocusRow);
}

// ---- screen readers ---------------------------------------------------------------------------

std::string CBoardWnd::FaceName(int nCard) const {
  return gemino::FaceName(m_pStore != nullptr ? m_pStore->CardSet() : -1, nCard).toStdString();
}

std::string CBoardWnd::CellName(int nCol, int nRow) const {
  return gemino::CellName(GetBoard(), m_pStore != nullptr ? m_pStore->CardSet() : -1, nCol, nRow)
      .toStdString();
}

void CBoardWnd::Announce(const std::string& strText) {
  m_strAnnouncement = strText;
  NotifyBoardAnnouncement(*this);
}

}  // namespace gemino
