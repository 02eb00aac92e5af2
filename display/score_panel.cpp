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

// The labels a player's name or a number follows.
constexpr const char* kPlayer1Label = QT_TRANSLATE_NOOP("gemino", "Player 1: ");
constexpr const char* kPlayer2Label = QT_TRANSLATE_NOOP("gemino", "Player 2: ");
// The one player of a game alone.
constexpr const char* kPlayerLabel = QT_TRANSLATE_NOOP("gemino", "Player: ");
constexpr const char* kPairsLabel = QT_TRANSLATE_NOOP("gemino", "Pairs: ");
constexpr const char* kMovingLabel = QT_TRANSLATE_NOOP("gemino", "Moving: ");
constexpr const char* kMovesLine = QT_TRANSLATE_NOOP("gemino", "Moves: %d");
constexpr const char* kClockLine = QT_TRANSLATE_NOOP("gemino", "Time:       %02d:%02d:%02d");

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string PairsLine(std::int32_t nPairs) {
  char number[16];
  std::snprintf(number, sizeof number, "%2d", static_cast<int>(nPairs));
  return Tr(kPairsLabel) + number;
}

std::string MovesLine(std::int32_t nMoves) {
  return TrArgs(kMovesLine, {std::to_string(nMoves)});
}

}  // namespace

std::string FormatClockLine(std::int32_t nMilliseconds) {
  const int hours = nMilliseconds / 3600000;
  const int minutes = (nMilliseconds % 3600000) / 60000;
  const int seconds = (nMilliseconds % 60000) / 1000;
  return TrArgs(kClockLine, {TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)});
}

CScorePanel::CScorePanel(QWidget* parent) : QWidget(parent) {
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

std::vector<CScorePanel::Line> CScorePanel::Lines() const {
  // Names are shown as text only: they are joined to their label, never used as a format.
  std::vector<Line> lines = {
      {Y_NAME1, Tr(m_nPlayers == 1 ? kPlayerLabel : kPlayer1Label) + m_strName1},
      {Y_PAIRS1, PairsLine(m_nPairs1)},
      {Y_TIME1, FormatClockLine(m_nTime1)},
      {Y_MOVES1, MovesLine(m_nMoves1)},
  };
  if (m_nPlayers != 1) {
    lines.insert(lines.end(), {
                                  {Y_NAME2, Tr(kPlayer2Label) + m_strName2},
                                  {Y_PAIRS2, PairsLine(m_nPairs2)},
                                  {Y_TIME2, FormatClockLine(m_nTime2)},
                                  {Y_MOVES2, MovesLine(m_nMoves2)},
                                  {Y_MOVING, Tr(kMovingLabel) + m_strMoving},
                              });
  }
  std::vector<Line> placed;
  for (const Line& line : lines) placed.push_back({LineY(line.y), line.text});
  return placed;
}

std::string CScorePanel::GetText() const {
  std::string text;
  for (const Line& line : Lines()) text += (text.empty() ? "" : "\n") + line.text;
  return text;
}

void CScorePanel::SetScores(const std::string& strName1, std::int32_t nPairs1, std::int32_t nTime1,
                            std::int32_t nMoves1, const std::string& strName2, std::int32_t nPairs2,
                            std::int32_t nTime2, std::int32_t nMoves2,
                            const std::string& strMoving) {
  m_strName1 = strName1;
  m_nPairs1 = nPairs1;
  m_nTime1 = nTime1;
  m_nMoves1 = nMoves1;
  m_strName2 = strName2;
  m_nPairs2 = nPairs2;
  m_nTime2 = nTime2;
  m_nMoves2 = nMoves2;
  m_strMoving = strMoving;
  update();
  NotifyPanelChanged(*this);
}

void CScorePanel::SetPlayers(int nPlayers) {
  nPlayers = nPlayers == 1 ? 1 : 2;
  if (nPlayers == m_nPlayers) return;
  m_nPlayers = nPlayers;
  update();
  NotifyPanelChanged(*this);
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

void CScorePanel::UpdateClocks(std::int32_t nTime1, std::int32_t nTime2) {
  // Once a second while a game runs: the rest of the panel stays as painted.
  m_nTime1 = nTime1;
  m_nTime2 = nTime2;
  UpdateLine(Y_TIME1);
  UpdateLine(Y_TIME2);
}

void CScorePanel::ShowMoving(bool bPlayer1) {
  m_strMoving = bPlayer1 ? m_strName1 : m_strName2;
  UpdateLine(Y_MOVING);
  NotifyPanelChanged(*this);
}

void CScorePanel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), kPaper);
  p.setPen(kInk);
  p.setFont(font());
  const QFontMetrics metrics(font());
  for (const Line& line : Lines()) {
    const QRect band(0, line.y, width(), metrics.height());
    if (!band.intersects(event->rect())) continue;
    // A name longer than the panel is cut short with "…" rather than clipped mid-letter.
    p.drawText(0, line.y + metrics.ascent(), ShownText(line.text));
  }
}

}  // namespace gemino
