// The score panel beside the board: names, groups, clocks and moves of each seat, and whose turn
// it is.
#pragma once

#include <QColor>
#include <QRect>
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

// What the panel shows of one seat.
struct PanelSeat {
  std::string name;  // UTF-8, shown as typed
  std::int32_t groups = 0;
  std::int32_t moves = 0;
  std::int32_t elapsedMs = 0;
};

class CScorePanel : public QWidget {
  Q_OBJECT

 public:
  // The most seats a table has; the panel shows no more.
  static constexpr int MAX_SEATS = 6;

  explicit CScorePanel(QWidget* parent = nullptr);
  ~CScorePanel() override;

  // Stores the seats (one to six, in turn order), the seat whose turn it is and the cards of a
  // group, and repaints the panel. A game alone shows its one seat's lines; a table of more marks
  // whose turn it is.
  void SetScores(const std::vector<PanelSeat>& seats, int nCurrent, int nGroupSize = 2);
  // Stores the seats' times, in seat order, and repaints the clock lines alone.
  void UpdateClocks(const std::vector<std::int32_t>& times);
  // Moves the turn's mark to a seat and names it on the "Moving: " line; repaints those alone.
  void ShowMoving(int nSeat);
  int Players() const { return static_cast<int>(m_seats.size()); }
  int Current() const { return m_nCurrent; }

  // Lays the lines out for a board of this cell pitch: positions and type grow with the board.
  void SetPitch(int nPitch);
  // The panel's lines as one text, for screen readers.
  std::string GetText() const;
  // Where a line of the design's position nY lies at the present pitch.
  int LineY(int nY) const;
  // The design's positions, for the present number of seats, of a seat's first line and of the
  // "Moving: " line (-1 with one seat, which has none).
  int SeatY(int nSeat) const;
  int MovingY() const;
  // The band marking whose turn it is, behind that seat's lines; empty in a game alone.
  QRect TurnBand() const;
  static QColor TurnColour();

  // A line as a paint shows it: its top at the present pitch (every line starts at x = 0).
  struct Line {
    int y;
    std::string text;
  };
  // The lines of the panel, whole: four for each seat and, with more than one, the "Moving: "
  // line. Screen readers read them.
  std::vector<Line> Lines() const;
  // A line as a paint shows it: whole where it fits the panel's width, else cut short with "…".
  QString ShownText(const std::string& text) const;
  // The whole line under a point of the panel when the paint had to cut it short, else empty.
  QString ToolTipAt(const QPoint& pos) const;

  // Line positions of a game of two at the design's size (pixels from the top).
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
  QRect TurnBandOf(int nSeat) const;

  int m_nPitch = 80;
  std::vector<PanelSeat> m_seats;
  int m_nCurrent = 0;
  int m_nGroupSize = 2;
};

}  // namespace gemino
