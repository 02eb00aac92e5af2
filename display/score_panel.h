// The score panel beside the board: names, pairs, clocks and moves of both players, and who moves.
#pragma once

#include "platform/wnd.h"

#include <cstdint>
#include <string>
#include <vector>

// The clock line of t milliseconds, "Time:       hh:mm:ss"; hours are not wrapped.
std::string FormatClockLine(std::int32_t nMilliseconds);

class CScorePanel : public CWnd {
 public:
  CScorePanel();
  ~CScorePanel() override;

  // Stores the nine values for the next full paint; draws nothing.
  void SetScores(const std::string& strName1, std::int32_t nPairs1, std::int32_t nTime1,
                 std::int32_t nMoves1, const std::string& strName2, std::int32_t nPairs2,
                 std::int32_t nTime2, std::int32_t nMoves2, const std::string& strMoving);
  // Stores both times and redraws the two clock lines at once, without a paint message.
  void UpdateClocks(std::int32_t nTime1, std::int32_t nTime2);
  // Redraws the "Moving: " line at once for player 1 (true) or player 2 (false).
  void ShowMoving(bool bPlayer1);

  // Lays the lines out for a board of this cell pitch: positions and type grow with the board.
  void SetPitch(int nPitch);
  // The panel's lines as one text, for screen readers.
  std::string GetText() const;
  // Where a line of the design's position nY lies at the present pitch.
  int LineY(int nY) const;

  // Line positions at the design's size (pixels from the top; every line starts at x = 0).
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
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();

  DECLARE_MESSAGE_MAP()

 private:
  // The nine lines a full paint shows, at their design positions; screen readers read the same.
  struct Line {
    int y;
    std::string text;
  };
  std::vector<Line> Lines() const;

  int m_nPitch = 80;
  std::string m_strName1;
  std::string m_strName2;
  std::int32_t m_nTime1 = 0;
  std::string m_strTime1;  // the clock lines exactly as last drawn, which the next refresh
  std::string m_strTime2;  // overwrites white on white
  std::int32_t m_nTime2 = 0;
  std::int32_t m_nPairs1 = 0;
  std::int32_t m_nPairs2 = 0;
  std::string m_strMoving;
  std::int32_t m_nMoves1 = 0;
  std::int32_t m_nMoves2 = 0;
};
