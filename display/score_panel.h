// The score panel beside the board: names, pairs, clocks and moves of each player, and who moves.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QEvent;
class QPaintEvent;
class QPoint;

namespace gemino {

// The clock line of t milliseconds, "Time:       hh:mm:ss"; hours are not wrapped.
std::string FormatClockLine(std::int32_t nMilliseconds);

class CScorePanel : public QWidget {
  Q_OBJECT

 public:
  explicit CScorePanel(QWidget* parent = nullptr);
  ~CScorePanel() override;

  // Stores the nine values and repaints the panel.
  void SetScores(const std::string& strName1, std::int32_t nPairs1, std::int32_t nTime1,
                 std::int32_t nMoves1, const std::string& strName2, std::int32_t nPairs2,
                 std::int32_t nTime2, std::int32_t nMoves2, const std::string& strMoving);
  // Stores both times and repaints the two clock lines alone.
  void UpdateClocks(std::int32_t nTime1, std::int32_t nTime2);
  // Names player 1 (true) or player 2 (false) on the "Moving: " line and repaints that line alone.
  void ShowMoving(bool bPlayer1);
  // A game alone shows its one player's lines; a game of two both players' and who moves.
  void SetPlayers(int nPlayers);
  int Players() const { return m_nPlayers; }

  // Lays the lines out for a board of this cell pitch: positions and type grow with the board.
  void SetPitch(int nPitch);
  // The panel's lines as one text, for screen readers.
  std::string GetText() const;
  // Where a line of the design's position nY lies at the present pitch.
  int LineY(int nY) const;

  // A line as a paint shows it: its top at the present pitch (every line starts at x = 0).
  struct Line {
    int y;
    std::string text;
  };
  // The lines of the panel, whole: nine for two players, four for one. Screen readers read them.
  std::vector<Line> Lines() const;
  // A line as a paint shows it: whole where it fits the panel's width, else cut short with "…".
  QString ShownText(const std::string& text) const;
  // The whole line under a point of the panel when the paint had to cut it short, else empty.
  QString ToolTipAt(const QPoint& pos) const;

  // Line positions at the design's size (pixels from the top).
  static constexpr int Y_NAME1 = 0;
  static constexpr int Y_PAIRS1 = 20;
  static constexpr int Y_TIME1 = 40;
  static constexpr int Y_MOVES1 = 60;
  static constexpr int Y_NAME2 = 200;
  static constexpr int Y_PAIRS2 = 220;
  static constexpr int Y_TIME2 = 240;
  static constexpr int Y_MOVES2 = 260;
  static constexpr int Y_MOVING = 400;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Repaints the band of one line.
  void UpdateLine(int nY);

  int m_nPitch = 80;
  int m_nPlayers = 2;
  std::string m_strName1;
  std::string m_strName2;
  std::int32_t m_nTime1 = 0;
  std::int32_t m_nTime2 = 0;
  std::int32_t m_nPairs1 = 0;
  std::int32_t m_nPairs2 = 0;
  std::string m_strMoving;
  std::int32_t m_nMoves1 = 0;
  std::int32_t m_nMoves2 = 0;
};

}  // namespace gemino
