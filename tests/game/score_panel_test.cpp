// Score panel: the nine lines of a full paint, the clock line format, and the at-once clock and
// turn redraws.
#include "display/score_panel.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace gemino::test {
namespace {

using ::platform::test::SurfaceTextAt;

class ScorePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_panel.Create(nullptr, "score host", WS_VISIBLE, CRect(0, 0, 125, 600), nullptr, 0);
  }
  void TearDown() override { m_panel.DestroyWindow(); }

  void Repaint() {
    m_panel.Invalidate();
    m_panel.UpdateWindow();
  }
  std::string Line(int y) const { return SurfaceTextAt(m_panel, 0, y); }

  CScorePanel m_panel;
};

TEST(ClockLine, HoursMinutesSecondsTruncatedAndHoursNotWrapped) {
  const struct {
    std::int32_t ms;
    const char* line;
  } cases[] = {
      {0, "Time:       00:00:00"},          {999, "Time:       00:00:00"},
      {59999, "Time:       00:00:59"},      {60000, "Time:       00:01:00"},
      {3723000, "Time:       01:02:03"},    {3599999, "Time:       00:59:59"},
      {360000000, "Time:       100:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatClockLine(c.ms), c.line) << c.ms;
}

TEST_F(ScorePanelTest, FullPaintDrawsTheNineLines) {
  m_panel.SetScores("Alena", 5, 3723000, 0, "Bohouš", 32, 59999, 17, "Bohouš");
  Repaint();
  EXPECT_EQ(Line(0), "Player 1: Alena");
  EXPECT_EQ(Line(20), "Pairs:  5");
  EXPECT_EQ(Line(40), "Time:       01:02:03");
  EXPECT_EQ(Line(60), "Moves: 0");
  EXPECT_EQ(Line(200), "Player 2: Bohouš");
  EXPECT_EQ(Line(220), "Pairs: 32");
  EXPECT_EQ(Line(240), "Time:       00:00:59");
  EXPECT_EQ(Line(260), "Moves: 17");
  EXPECT_EQ(Line(400), "Moving: Bohouš");
  // Nothing else is drawn.
  EXPECT_EQ(::platform::test::SurfaceText(m_panel).size(), 9u);
}

TEST_F(ScorePanelTest, NamesAreShownAsTextNeverAsFormats) {
  m_panel.SetScores("%s%n%d", 0, 0, 0, "100%", 0, 0, 0, "%x%x");
  Repaint();
  EXPECT_EQ(Line(0), "Player 1: %s%n%d");
  EXPECT_EQ(Line(200), "Player 2: 100%");
  EXPECT_EQ(Line(400), "Moving: %x%x");
}

TEST_F(ScorePanelTest, SetScoresAloneDrawsNothing) {
  Repaint();
  m_panel.SetScores("A", 1, 2000, 3, "B", 4, 5000, 6, "A");
  EXPECT_EQ(Line(0), "Player 1: ");
  Repaint();
  EXPECT_EQ(Line(0), "Player 1: A");
}

TEST_F(ScorePanelTest, ShorterLinesLeaveNothingOfLongerOnes) {
  m_panel.SetScores("A very long name indeed", 0, 0, 0, "B", 0, 0, 0, "A very long name indeed");
  Repaint();
  m_panel.SetScores("A", 0, 0, 0, "B", 0, 0, 0, "A");
  Repaint();
  EXPECT_EQ(Line(0), "Player 1: A");
  EXPECT_EQ(Line(400), "Moving: A");
  const QImage surface = ::platform::test::SurfaceImage(m_panel);
  // Far right of the old long line, past anything "Player 1: A" covers, is white again.
  for (int x = 100; x < 125; ++x) {
    EXPECT_EQ(surface.pixelColor(x, 5), QColor(255, 255, 255)) << x;
  }
}

TEST_F(ScorePanelTest, UpdateClocksRedrawsOnlyTheTwoClocksAtOnce) {
  // Before any paint: the two empty old lines are overwritten, then the new clocks drawn.
  m_panel.UpdateClocks(5000, 0);
  EXPECT_EQ(Line(40), "Time:       00:00:05");
  EXPECT_EQ(Line(240), "Time:       00:00:00");
  EXPECT_EQ(Line(0), "");

  m_panel.SetScores("A", 1, 1000, 2, "B", 0, 0, 0, "A");
  Repaint();
  m_panel.UpdateClocks(61000, 3723000);
  EXPECT_EQ(Line(40), "Time:       00:01:01");
  EXPECT_EQ(Line(240), "Time:       01:02:03");
  EXPECT_EQ(Line(0), "Player 1: A");
  // The clock lines are the only black text at their places: the old clocks are gone.
  int clocksAt40 = 0;
  for (const auto& run : ::platform::test::SurfaceText(m_panel)) {
    if (run.y == 40 && run.color == RGB(0, 0, 0)) ++clocksAt40;
  }
  EXPECT_EQ(clocksAt40, 1);
  // A later full paint shows the times the clocks were given.
  Repaint();
  EXPECT_EQ(Line(40), "Time:       00:01:01");
}

TEST_F(ScorePanelTest, ShowMovingNamesThePlayerUntilTheNextFullPaintShowsTheStoredName) {
  m_panel.SetScores("Alena", 0, 0, 0, "Bohouš", 0, 0, 0, "Alena");
  Repaint();
  m_panel.ShowMoving(false);
  EXPECT_EQ(Line(400), "Moving: Bohouš");
  m_panel.ShowMoving(true);
  EXPECT_EQ(Line(400), "Moving: Alena");
  m_panel.ShowMoving(false);
  Repaint();
  EXPECT_EQ(Line(400), "Moving: Alena");  // what SetScores stored
}

}  // namespace
}  // namespace gemino::test
