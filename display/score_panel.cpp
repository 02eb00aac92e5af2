// The score panel: full paint of its nine lines, and the at-once redraws of the clocks and the turn
// mark.
#include "display/score_panel.h"

#include "display/board_accessible.h"
#include "display/board_layout.h"
#include "platform/text.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// The labels a player's name or a number follows.
constexpr const char* kPlayer1Label = QT_TRANSLATE_NOOP("gemino", "Player 1: ");
constexpr const char* kPlayer2Label = QT_TRANSLATE_NOOP("gemino", "Player 2: ");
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

BEGIN_MESSAGE_MAP(CScorePanel, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CScorePanel::CScorePanel() {
  // Erasing fills the panel white, the colour the view beneath it shows, so a shorter line
  // drawn over a longer one leaves nothing of the old text behind.
  SetBackgroundColor(true, kPaper);
}

CScorePanel::~CScorePanel() {
  UnregisterPanelAccessible(*this);
}

int CScorePanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  RegisterPanelAccessible(*this);
  return 0;
}

void CScorePanel::OnDestroy() {
  UnregisterPanelAccessible(*this);
  CWnd::OnDestroy();
}

void CScorePanel::SetPitch(int nPitch) {
  if (nPitch <= 0 || nPitch == m_nPitch) return;
  m_nPitch = nPitch;
  if (QWidget* widget = GetWidget()) {
    // The type grows with the board from the desktop's own size at the design's pitch.
    QFont font = QApplication::font(widget);
    if (m_nPitch != BoardLayout::BASE_PITCH) {
      const int base = QFontInfo(font).pixelSize();
      font.setPixelSize(std::max(6, BoardLayout(m_nPitch).Scale(base)));
    }
    widget->setFont(font);
  }
  Invalidate();
}

int CScorePanel::LineY(int nY) const {
  return BoardLayout(m_nPitch).Scale(nY);
}

std::vector<CScorePanel::Line> CScorePanel::Lines() const {
  // Names are shown as text only: they are joined to their label, never used as a format.
  return {
      {Y_NAME1, Tr(kPlayer1Label) + m_strName1},  {Y_PAIRS1, PairsLine(m_nPairs1)},
      {Y_TIME1, FormatClockLine(m_nTime1)},       {Y_MOVES1, MovesLine(m_nMoves1)},
      {Y_NAME2, Tr(kPlayer2Label) + m_strName2},  {Y_PAIRS2, PairsLine(m_nPairs2)},
      {Y_TIME2, FormatClockLine(m_nTime2)},       {Y_MOVES2, MovesLine(m_nMoves2)},
      {Y_MOVING, Tr(kMovingLabel) + m_strMoving},
  };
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
  NotifyPanelChanged(*this);
}

void CScorePanel::OnPaint() {
  CPaintDC dc(this);
  m_strTime1 = FormatClockLine(m_nTime1);
  m_strTime2 = FormatClockLine(m_nTime2);
  for (const Line& line : Lines()) dc.TextOut(0, LineY(line.y), line.text);
}

void CScorePanel::UpdateClocks(std::int32_t nTime1, std::int32_t nTime2) {
  CClientDC dc(this);
  m_nTime1 = nTime1;
  m_nTime2 = nTime2;
  // The old lines are drawn again white on white: that is what clears them.
  dc.SetTextColor(kPaper);
  dc.TextOut(0, LineY(Y_TIME1), m_strTime1);
  dc.TextOut(0, LineY(Y_TIME2), m_strTime2);
  dc.SetTextColor(kInk);
  m_strTime1 = FormatClockLine(m_nTime1);
  dc.TextOut(0, LineY(Y_TIME1), m_strTime1);
  m_strTime2 = FormatClockLine(m_nTime2);
  dc.TextOut(0, LineY(Y_TIME2), m_strTime2);
}

void CScorePanel::ShowMoving(bool bPlayer1) {
  CClientDC dc(this);
  const std::string& strOther = bPlayer1 ? m_strName2 : m_strName1;
  const std::string& strMover = bPlayer1 ? m_strName1 : m_strName2;
  dc.SetTextColor(kPaper);
  dc.TextOut(0, LineY(Y_MOVING), Tr(kMovingLabel) + strOther);
  dc.SetTextColor(kInk);
  dc.TextOut(0, LineY(Y_MOVING), Tr(kMovingLabel) + strMover);
}
