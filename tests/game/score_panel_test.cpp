// Score panel: the nine lines of a paint and where they stand at any pitch, the clock line format,
// and the clock and turn repaints that leave the rest of the panel alone.
#include "display/score_panel.h"
#include "paint_watch.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

class ScorePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { m_panel.resize(125, 600); }

  // The text of the line standing at pixel row y, or empty.
  std::string Line(int y) const {
    for (const CScorePanel::Line& line : m_panel.Lines()) {
      if (line.y == y) return line.text;
    }
    return {};
  }
  // What a paint of the whole panel shows.
  QImage Shown() {
    QImage image(m_panel.size(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    m_panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
  // The rows of the picture with dark pixels in them.
  static std::vector<bool> InkedRows(const QImage& image) {
    std::vector<bool> rows(static_cast<std::size_t>(image.height()), false);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) rows[static_cast<std::size_t>(y)] = true;
      }
    }
    return rows;
  }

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

TEST_F(ScorePanelTest, APaintShowsTheNineLinesAtTheirPlacesAndNothingElse) {
  m_panel.SetScores({{"Alena", 5, 0, 3723000}, {"Bohouš", 32, 17, 59999}}, 1);
  EXPECT_EQ(Line(0), "Player 1: Alena");
  EXPECT_EQ(Line(20), "Pairs:  5");
  EXPECT_EQ(Line(40), "Time:       01:02:03");
  EXPECT_EQ(Line(60), "Moves: 0");
  EXPECT_EQ(Line(200), "Player 2: Bohouš");
  EXPECT_EQ(Line(220), "Pairs: 32");
  EXPECT_EQ(Line(240), "Time:       00:00:59");
  EXPECT_EQ(Line(260), "Moves: 17");
  EXPECT_EQ(Line(400), "Moving: Bohouš");
  EXPECT_EQ(m_panel.Lines().size(), 9u);

  // Ink stands in each line's band and nowhere else; the rest of the panel is white.
  const QImage shown = Shown();
  const std::vector<bool> inked = InkedRows(shown);
  const int height = QFontMetrics(m_panel.font()).height();
  std::vector<bool> inBand(inked.size(), false);
  for (const CScorePanel::Line& line : m_panel.Lines()) {
    bool any = false;
    for (int y = line.y; y < line.y + height; ++y) {
      inBand[static_cast<std::size_t>(y)] = true;
      any = any || inked[static_cast<std::size_t>(y)];
    }
    EXPECT_TRUE(any) << "nothing drawn for " << line.text;
  }
  for (std::size_t y = 0; y < inked.size(); ++y) {
    EXPECT_FALSE(inked[y] && !inBand[y]) << "ink outside the lines at row " << y;
  }
  EXPECT_EQ(shown.pixelColor(120, 595), QColor(255, 255, 255));
}

TEST_F(ScorePanelTest, LinesGrowWithTheBoardsPitch) {
  m_panel.SetScores({{"A", 1, 2, 0}, {"B", 3, 4, 0}}, 0);
  m_panel.resize(250, 1200);
  const int small = QFontMetrics(m_panel.font()).height();
  m_panel.SetPitch(160);
  EXPECT_EQ(m_panel.LineY(CScorePanel::Y_MOVING), 800);
  EXPECT_EQ(Line(800), "Moving: A");
  EXPECT_EQ(Line(440), "Pairs:  3");
  EXPECT_GT(QFontMetrics(m_panel.font()).height(), small);
  const std::vector<bool> inked = InkedRows(Shown());
  EXPECT_TRUE(std::find(inked.begin() + 800, inked.begin() + 830, true) != inked.begin() + 830);
  EXPECT_FALSE(std::find(inked.begin() + 560, inked.begin() + 790, true) != inked.begin() + 790);
  // Back at the design's pitch the lines are where they were.
  m_panel.SetPitch(80);
  EXPECT_EQ(Line(400), "Moving: A");
  EXPECT_EQ(QFontMetrics(m_panel.font()).height(), small);
}

TEST_F(ScorePanelTest, NamesAreShownAsTextNeverAsFormats) {
  m_panel.SetScores({{"%s%n%d"}, {"100%"}}, 1);
  EXPECT_EQ(Line(0), "Player 1: %s%n%d");
  EXPECT_EQ(Line(200), "Player 2: 100%");
  EXPECT_EQ(Line(400), "Moving: 100%");
  // A third seat's label has a number of its own to fill; the name is not searched for one.
  m_panel.SetScores({{"%s%n%d"}, {"100%"}, {"%1%x"}}, 2);
  EXPECT_EQ(Line(360), "Player 3: %1%x");
  EXPECT_EQ(Line(540), "Moving: %1%x");
}

// At the design's width a long name is cut short with an ellipsis and shown whole in a tooltip; a
// name that fits is shown whole, with no tooltip.
TEST_F(ScorePanelTest, ALongNameIsCutShortWithAnEllipsisAndATooltip) {
  m_panel.SetScores({{"Server Samuel Novák-Dvořák"}, {"Ann"}}, 1);
  m_panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_panel));
  const int width = m_panel.width();
  const QFontMetrics metrics(m_panel.font());
  const QPoint onName1(5, CScorePanel::Y_NAME1 + metrics.height() / 2);
  const QPoint onName2(5, CScorePanel::Y_NAME2 + metrics.height() / 2);

  const QString shown = m_panel.ShownText(Line(0));
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith("Player 1: Server")) << shown.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(shown), width);
  EXPECT_EQ(m_panel.ToolTipAt(onName1).toStdString(), "Player 1: Server Samuel Novák-Dvořák");
  EXPECT_EQ(m_panel.ShownText(Line(200)).toStdString(), "Player 2: Ann");
  EXPECT_TRUE(m_panel.ToolTipAt(onName2).isEmpty());
  // Screen readers hear the whole name.
  EXPECT_NE(m_panel.GetText().find("Server Samuel Novák-Dvořák"), std::string::npos);

  // Hovering asks the panel itself: the tooltip shows over the cut name alone.
  QHelpEvent help(QEvent::ToolTip, onName1, m_panel.mapToGlobal(onName1));
  QApplication::sendEvent(&m_panel, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdString(), "Player 1: Server Samuel Novák-Dvořák");
  QHelpEvent away(QEvent::ToolTip, onName2, m_panel.mapToGlobal(onName2));
  QApplication::sendEvent(&m_panel, &away);
  // A tooltip fades out after a moment rather than at once.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));

  // Given room, the same name is whole.
  m_panel.resize(metrics.horizontalAdvance(QString::fromStdString(Line(0))) + 2, 600);
  EXPECT_EQ(m_panel.ShownText(Line(0)).toStdString(), "Player 1: Server Samuel Novák-Dvořák");
  EXPECT_TRUE(m_panel.ToolTipAt(onName1).isEmpty());
  m_panel.hide();
}

// A game alone shows its one player's lines: no second player and no turn to mark.
TEST_F(ScorePanelTest, AGameAloneShowsOnePlayer) {
  m_panel.SetScores({{"Anna", 3, 7, 61000}}, 0);
  EXPECT_EQ(m_panel.GetText(), "Player: Anna\nPairs:  3\nTime:       00:01:01\nMoves: 7");
  const std::vector<bool> inked = InkedRows(Shown());
  EXPECT_TRUE(std::find(inked.begin(), inked.begin() + 80, true) != inked.begin() + 80);
  EXPECT_FALSE(std::find(inked.begin() + 100, inked.end(), true) != inked.end())
      << "nothing below the one player's lines";
  m_panel.SetScores({{"Anna", 3, 7, 61000}, {}}, 0);
  EXPECT_EQ(Line(200), "Player 2: ");
  EXPECT_EQ(Line(0), "Player 1: Anna");
  EXPECT_EQ(m_panel.Lines().size(), 9u);
}

TEST_F(ScorePanelTest, ShorterLinesLeaveNothingOfLongerOnes) {
  m_panel.SetScores({{"A very long name indeed"}, {"B"}}, 0);
  const QImage before = Shown();
  m_panel.SetScores({{"A"}, {"B"}}, 0);
  EXPECT_EQ(Line(0), "Player 1: A");
  EXPECT_EQ(Line(400), "Moving: A");
  const QImage after = Shown();
  // Far right of the old long line, past anything "Player 1: A" covers, is the mover's band
  // again.
  bool inkBefore = false;
  const int height = QFontMetrics(m_panel.font()).height();
  ASSERT_TRUE(m_panel.TurnBand().contains(QRect(100, 0, 25, height)));
  for (int x = 100; x < 125; ++x) {
    for (int y = 0; y < height; ++y) {
      inkBefore = inkBefore || qGray(before.pixel(x, y)) < 128;
      EXPECT_EQ(after.pixelColor(x, y), CScorePanel::TurnColour()) << x << "," << y;
    }
  }
  EXPECT_TRUE(inkBefore) << "the long name did not reach the right edge";
}

TEST_F(ScorePanelTest, ClocksAndTheTurnRepaintTheirOwnLinesAlone) {
  m_panel.SetScores({{"Alena", 1, 2, 1000}, {"Bohouš"}}, 0);
  m_panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_panel));
  QApplication::processEvents();
  const int height = QFontMetrics(m_panel.font()).height();
  const auto band = [&](int y) { return QRegion(0, y, 125, height); };
  {
    PaintWatch watch(m_panel);
    m_panel.UpdateClocks({61000, 3723000});
    QApplication::processEvents();
    EXPECT_EQ(watch.painted, band(40) + band(240));
  }
  EXPECT_EQ(Line(40), "Time:       00:01:01");
  EXPECT_EQ(Line(240), "Time:       01:02:03");
  EXPECT_EQ(Line(0), "Player 1: Alena");
  {
    // The turn's line and the mark behind the seat that had the turn and the one that has it.
    const QRect markBefore = m_panel.TurnBand();
    PaintWatch watch(m_panel);
    m_panel.ShowMoving(1);
    QApplication::processEvents();
    EXPECT_EQ(watch.painted, band(400) + markBefore + m_panel.TurnBand());
    EXPECT_EQ(m_panel.TurnBand().top(), 200);
  }
  EXPECT_EQ(Line(400), "Moving: Bohouš");
  m_panel.ShowMoving(0);
  EXPECT_EQ(Line(400), "Moving: Alena");
  // New scores repaint the whole panel, with the mover they name.
  {
    PaintWatch watch(m_panel);
    m_panel.SetScores({{"Alena", 1, 2, 1000}, {"Bohouš"}}, 1);
    QApplication::processEvents();
    EXPECT_EQ(watch.painted, QRegion(m_panel.rect()));
  }
  EXPECT_EQ(Line(400), "Moving: Bohouš");
  m_panel.hide();
}

TEST_F(ScorePanelTest, ScreenReadersReadThePanelAsItsLines) {
  m_panel.SetScores({{"Alena", 5, 1, 0}, {"Bohouš", 2, 3, 0}}, 0);
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&m_panel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->role(), QAccessible::StaticText);
  EXPECT_EQ(panel->text(QAccessible::Name).toStdString(),
            "Player 1: Alena\nPairs:  5\nTime:       00:00:00\nMoves: 1\nPlayer 2: Bohouš\n"
            "Pairs:  2\nTime:       00:00:00\nMoves: 3\nMoving: Alena");
  m_panel.ShowMoving(1);
  EXPECT_NE(panel->text(QAccessible::Name).toStdString().find("Moving: Bohouš"), std::string::npos);
}

TEST_F(ScorePanelTest, TheCountNamesTheGroupsTheTableCollects) {
  const struct {
    int groupSize;
    const char* line;
  } cases[] = {{2, "Pairs:  4"}, {3, "Triples:  4"}, {4, "Quartets:  4"}};
  for (const auto& c : cases) {
    m_panel.SetScores({{"A", 4}, {"B", 12}}, 0, c.groupSize);
    EXPECT_EQ(Line(20), c.line);
    EXPECT_EQ(Line(220).substr(Line(220).size() - 3), " 12") << Line(220);
  }
}

TEST_F(ScorePanelTest, UpToSixSeatsStackInsideThePanelAndOnlyTheMoversLinesAreMarked) {
  m_panel.resize(125, 560);
  const int height = QFontMetrics(m_panel.font()).height();
  for (int seats = 3; seats <= CScorePanel::MAX_SEATS + 1; ++seats) {
    std::vector<PanelSeat> table;
    for (int seat = 0; seat < seats; ++seat)
      table.push_back({"S" + std::to_string(seat + 1), seat, 2 * seat, 1000 * seat});
    const int shown = std::min(seats, CScorePanel::MAX_SEATS);
    const int mover = shown - 1;
    m_panel.SetScores(table, mover);
    ASSERT_EQ(m_panel.Players(), shown);
    const std::vector<CScorePanel::Line> lines = m_panel.Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(4 * shown + 1));
    // Each line whole in its own band, one below the other, all inside the panel.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].y + height, m_panel.height()) << lines[i].text;
      if (i > 0) {
        EXPECT_GE(lines[i].y, lines[i - 1].y + height) << lines[i].text;
      }
    }
    for (int seat = 0; seat < shown; ++seat) {
      const std::size_t first = static_cast<std::size_t>(4 * seat);
      EXPECT_EQ(lines[first].text,
                "Player " + std::to_string(seat + 1) + ": S" + std::to_string(seat + 1));
      EXPECT_EQ(lines[first + 3].text, "Moves: " + std::to_string(2 * seat));
    }
    EXPECT_EQ(lines.back().text, "Moving: S" + std::to_string(shown));

    // The mark stands behind the mover's four lines and no one else's.
    const QImage image = Shown();
    for (int seat = 0; seat < shown; ++seat) {
      const std::size_t first = static_cast<std::size_t>(4 * seat);
      for (const std::size_t line : {first, first + 3}) {
        const QColor paper = image.pixelColor(m_panel.width() - 1, lines[line].y + height / 2);
        EXPECT_EQ(paper, seat == mover ? CScorePanel::TurnColour() : QColor(255, 255, 255))
            << seats << " seats, " << lines[line].text;
      }
    }
  }
  // The clocks of all six seats, and the turn passing to the first seat.
  m_panel.UpdateClocks({1000, 2000, 3000, 4000, 5000, 61000});
  EXPECT_EQ(m_panel.Lines()[4 * 5 + 2].text, "Time:       00:01:01");
  m_panel.ShowMoving(0);
  EXPECT_EQ(m_panel.Lines().back().text, "Moving: S1");
  EXPECT_EQ(m_panel.TurnBand().top(), 0);
  EXPECT_NE(m_panel.GetText().find("Player 6: S6\n"), std::string::npos);
}

}  // namespace
}  // namespace gemino::test
