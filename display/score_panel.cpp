// The score panel: the paint of its lines, names cut short to its width with the whole one in a
// tooltip, and the repaints of the clocks and the turn mark alone.
#include "display/score_panel.h"

#include "display/board_accessible.h"
#include "display/board_layout.h"
#include "platform/text.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cstdio>

namespace gemino {
namespace {

const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
// Light enough for black type on it, strong enough to find the mover at a glance.
const QColor kTurn(255, 214, 128);

// The labels a player's name or a number follows.
constexpr const char* kPlayer1Label = QT_TRANSLATE_NOOP("gemino", "Player 1: ");
constexpr const char* kPlayer2Label = QT_TRANSLATE_NOOP("gemino", "Player 2: ");
// Seats from the third on.
constexpr const char* kPlayerNLabel = QT_TRANSLATE_NOOP("gemino", "Player %1: ");
// The one player of a game alone.
constexpr const char* kPlayerLabel = QT_TRANSLATE_NOOP("gemino", "Player: ");
constexpr const char* kPairsLabel = QT_TRANSLATE_NOOP("gemino", "Pairs: ");
constexpr const char* kTriplesLabel = QT_TRANSLATE_NOOP("gemino", "Triples: ");
constexpr const char* kQuartetsLabel = QT_TRANSLATE_NOOP("gemino", "Quartets: ");
constexpr const char* kMovingLabel = QT_TRANSLATE_NOOP("gemino", "Moving: ");
constexpr const char* kMovesLine = QT_TRANSLATE_NOOP("gemino", "Moves: %d");
constexpr const char* kClockLine = QT_TRANSLATE_NOOP("gemino", "Time:       %02d:%02d:%02d");

// A seat's lines at the design's size, from its first: name, groups, time, moves.
constexpr int kLineStep = 20;
constexpr int kSeatLines = 4;
// Two seats stand 200 pixels apart with the "Moving: " line at 400; from three on the seats share
// the panel's height down to the "Moving: " line at 540, which six fill with 10 pixels between.
constexpr int kTwoSeatStep = 200;
constexpr int kManySeatsMovingY = 540;

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string GroupsLine(std::int32_t nGroups, int nGroupSize) {
  char number[16];
  std::snprintf(number, sizeof number, "%2d", static_cast<int>(nGroups));
  const char* label = nGroupSize == 3   ? kTriplesLabel
                      : nGroupSize == 4 ? kQuartetsLabel
                                        : kPairsLabel;
  return Tr(label) + number;
}

std::string MovesLine(std::int32_t nMoves) {
  return TrArgs(kMovesLine, {std::to_string(nMoves)});
}

std::string SeatLabel(int nSeat, int nSeats) {
  if (nSeats == 1) return Tr(kPlayerLabel);
  if (nSeat == 0) return Tr(kPlayer1Label);
  if (nSeat == 1) return Tr(kPlayer2Label);
  return TrQ(kPlayerNLabel).arg(nSeat + 1).toStdString();
}

}  // namespace

std::string FormatClockLine(std::int32_t nMilliseconds) {
  const int hours = nMilliseconds / 3600000;
  const int minutes = (nMilliseconds % 3600000) / 60000;
  const int seconds = (nMilliseconds % 60000) / 1000;
  return TrArgs(kClockLine, {TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)});
}

CScorePanel::CScorePanel(QWidget* parent) : QWidget(parent), m_seats(2) {
  // The panel paints its whole area, white where no line is, so a shorter line drawn where a
  // longer one was leaves nothing of it behind.
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallBoardAccessible();
}

CScorePanel::~CScorePanel() = default;

void CScorePanel::SetPitch(int nPitch) {
  if (nPitch <= 0 || nPitch == m_nPitch) return;
  m_nPitch = nPitch;
  // The type grows with the board from the desktop's own size at the design's pitch.
  QFont font = QApplication::font(this);
  if (m_nPitch != BoardLayout::BASE_PITCH) {
    const int base = QFontInfo(font).pixelSize();
    font.setPixelSize(std::max(6, BoardLayout(m_nPitch).Scale(base)));
  }
  setFont(font);
  update();
}

int CScorePanel::LineY(int nY) const {
  return BoardLayout(m_nPitch).Scale(nY);
}

int CScorePanel::SeatY(int nSeat) const {
  const int seats = Players();
  return nSeat * (seats <= 2 ? kTwoSeatStep : kManySeatsMovingY / seats);
}

int CScorePanel::MovingY() const {
  const int seats = Players();
  return seats == 1 ? -1 : seats == 2 ? Y_MOVING : kManySeatsMovingY;
}

std::vector<CScorePanel::Line> CScorePanel::Lines() const {
  std::vector<Line> lines;
  const int seats = Players();
  for (int seat = 0; seat < seats; ++seat) {
    const PanelSeat& one = m_seats[static_cast<std::size_t>(seat)];
    const int top = SeatY(seat);
    // Names are shown as text only: they are joined to their label, never used as a format.
    lines.push_back({top, SeatLabel(seat, seats) + one.name});
    lines.push_back({top + kLineStep, GroupsLine(one.groups, m_nGroupSize)});
    lines.push_back({top + 2 * kLineStep, FormatClockLine(one.elapsedMs)});
    lines.push_back({top + 3 * kLineStep, MovesLine(one.moves)});
  }
  if (seats > 1) {
    lines.push_back(
        {MovingY(), Tr(kMovingLabel) + m_seats[static_cast<std::size_t>(m_nCurrent)].name});
  }
  for (Line& line : lines) line.y = LineY(line.y);
  return lines;
}

std::string CScorePanel::GetText() const {
  std::string text;
  for (const Line& line : Lines()) text += (text.empty() ? "" : "\n") + line.text;
  return text;
}

void CScorePanel::SetScores(const std::vector<PanelSeat>& seats, int nCurrent, int nGroupSize) {
  m_seats.assign(seats.begin(), seats.begin() + std::min<std::size_t>(seats.size(), MAX_SEATS));
  if (m_seats.empty()) m_seats.resize(1);
  m_nCurrent = std::clamp(nCurrent, 0, Players() - 1);
  m_nGroupSize = nGroupSize;
  update();
  NotifyPanelChanged(*this);
}

QRect CScorePanel::TurnBandOf(int nSeat) const {
  if (Players() < 2 || nSeat < 0 || nSeat >= Players()) return {};
  const int top = LineY(SeatY(nSeat));
  // Down to the last line's foot, whatever the type's height.
  const int bottom =
      std::max(LineY(SeatY(nSeat) + kSeatLines * kLineStep),
               LineY(SeatY(nSeat) + (kSeatLines - 1) * kLineStep) + QFontMetrics(font()).height());
  return QRect(0, top, width(), bottom - top);
}

QRect CScorePanel::TurnBand() const {
  return TurnBandOf(m_nCurrent);
}

QColor CScorePanel::TurnColour() {
  return kTurn;
}

QString CScorePanel::ShownText(const std::string& text) const {
  return QFontMetrics(font()).elidedText(QString::fromStdString(text), Qt::ElideRight, width());
}

QString CScorePanel::ToolTipAt(const QPoint& pos) const {
  const int height = QFontMetrics(font()).height();
  for (const Line& line : Lines()) {
    if (pos.y() < line.y || pos.y() >= line.y + height) continue;
    const QString whole = QString::fromStdString(line.text);
    return ShownText(line.text) == whole ? QString() : whole;
  }
  return {};
}

bool CScorePanel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = ToolTipAt(help->pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, this);
  }
  return true;
}

void CScorePanel::UpdateLine(int nY) {
  update(0, LineY(nY), width(), QFontMetrics(font()).height());
}

void CScorePanel::UpdateClocks(const std::vector<std::int32_t>& times) {
  // Once a second while a game runs: the rest of the panel stays as painted.
  for (std::size_t seat = 0; seat < times.size() && seat < m_seats.size(); ++seat) {
    m_seats[seat].elapsedMs = times[seat];
    UpdateLine(SeatY(static_cast<int>(seat)) + 2 * kLineStep);
  }
}

void CScorePanel::ShowMoving(int nSeat) {
  if (nSeat < 0 || nSeat >= Players()) return;
  update(TurnBandOf(m_nCurrent));
  m_nCurrent = nSeat;
  update(TurnBandOf(m_nCurrent));
  if (MovingY() >= 0) UpdateLine(MovingY());
  NotifyPanelChanged(*this);
}

void CScorePanel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), kPaper);
  // Whose turn it is shows behind that seat's lines, not only on the "Moving: " line.
  const QRect band = TurnBand();
  if (!band.isEmpty()) p.fillRect(band.intersected(event->rect()), kTurn);
  p.setPen(kInk);
  p.setFont(font());
  const QFontMetrics metrics(font());
  for (const Line& line : Lines()) {
    const QRect lineBand(0, line.y, width(), metrics.height());
    if (!lineBand.intersects(event->rect())) continue;
    // A name longer than the panel is cut short with "…" rather than clipped mid-letter.
    p.drawText(0, line.y + metrics.ascent(), ShownText(line.text));
  }
}

}  // namespace gemino
