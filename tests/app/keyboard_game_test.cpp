// Playing without a mouse and with a screen reader: whole games by keyboard, the keys the game
// ignores, what is announced, and the board at window sizes from a small screen to a large one.
#include "game_fixture.h"

#include "display/board_layout.h"
#include "res/game_resources.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gemino::test {
namespace {

// What the game last said to screen readers: the board's accessible description, which every
// announcement's alert points them to.
std::string LastSaid(CBoardWnd& board) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
  return table ? table->text(QAccessible::Description).toStdString() : std::string("(none)");
}

class KeyboardGameTest : public GameFixture {
 protected:
  // Through the window, to whichever widget has the keyboard: the board takes it first.
  void Press(int key) { platform::test::PressKey(BoardWnd(), key); }

  // Moves the frame to a cell as a player would: Home, then Right over the cards before it.
  void GoTo(Cell cell) {
    Press(Qt::Key_Home);
    const int target = cell.second * BOARD_COLS + cell.first;
    for (int presses = 0; presses < BOARD_CELLS; ++presses) {
      if (BoardWnd().GetFocusRow() * BOARD_COLS + BoardWnd().GetFocusCol() >= target) break;
      Press(Qt::Key_Right);
    }
    ASSERT_EQ(Cell(BoardWnd().GetFocusCol(), BoardWnd().GetFocusRow()), cell);
  }

  CardState State(Cell cell) { return Board().GetState(cell.first, cell.second); }

  // A click on the window at a point of the view: the window finds the widget under it.
  void ClickInWindow(QPoint inView) {
    QTest::mouseClick(m_pFrame->windowHandle(), Qt::LeftButton, {},
                      View().mapTo(m_pFrame.data(), inView));
  }
};

TEST_F(KeyboardGameTest, AWholeGameIsPlayedWithTheKeyboardAlone) {
  StartGame();
  // The board has the keyboard and the frame sits on the top-left card.
  EXPECT_EQ(BoardWnd().window()->focusWidget(), &BoardWnd());
  EXPECT_EQ(Cell(BoardWnd().GetFocusCol(), BoardWnd().GetFocusRow()), Cell(0, 0));

  // A mismatch first, so both players move; then every pair in order.
  const Cell a = CellsOf(0).first;
  const Cell b = CellsOf(1).first;
  GoTo(a);
  Press(Qt::Key_Space);
  GoTo(b);
  Press(Qt::Key_Return);
  EXPECT_EQ(State(a), CardState::Up);
  EXPECT_EQ(State(b), CardState::Up);
  Wait(gemino::CGameController::kRevealDelayMs);
  ASSERT_EQ(View().Controller().Current(), 1);

  AnswerNextBox(platform::Answer::No);
  for (int card = 0; card < CARD_PAIRS; ++card) {
    GoTo(CellsOf(card).first);
    Press(Qt::Key_Space);
    GoTo(CellsOf(card).second);
    Press(Qt::Key_Enter);
    Wait(gemino::CGameController::kRevealDelayMs);
    ASSERT_EQ(State(CellsOf(card).second), CardState::Taken) << card;
  }
  EXPECT_EQ(View().Controller().Score(1).groups, 32);
  EXPECT_EQ(View().Controller().Score(0).moves, 1);
  ASSERT_FALSE(m_boxes.empty());
  EXPECT_EQ(m_boxes.back().text, "Human2 wins.Do you want play again ?");
}

TEST_F(KeyboardGameTest, KeysTurnNothingWhileThePairIsShown) {
  StartGame();
  const Cell a = CellsOf(4).first;
  const Cell b = CellsOf(5).first;
  const Cell c = CellsOf(6).first;
  GoTo(a);
  Press(Qt::Key_Space);
  GoTo(b);
  Press(Qt::Key_Space);
  ASSERT_TRUE(View().IsRevealPending());
  // The frame still moves; the card under it does not turn.
  GoTo(c);
  Press(Qt::Key_Space);
  Press(Qt::Key_Return);
  EXPECT_EQ(State(c), CardState::Down);
  Wait(gemino::CGameController::kRevealDelayMs);
  EXPECT_EQ(State(a), CardState::Down);
  EXPECT_EQ(View().Controller().Score(0).moves, 1);
  // Once resolved, the next player turns by keyboard again.
  Press(Qt::Key_Space);
  EXPECT_EQ(State(c), CardState::Up);
}

TEST_F(KeyboardGameTest, TheGameIsToldAsItGoesOnAndCellsSayTheirState) {
  StartGame();
  EXPECT_EQ(LastSaid(BoardWnd()), "Human1 moves.");
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(&BoardWnd())->tableInterface();
  ASSERT_NE(table, nullptr);
  const auto nameOf = [&](Cell c) {
    return table->cellAt(c.second, c.first)->text(QAccessible::Name).toStdString();
  };
  const auto place = [](Cell c) {
    return "Row " + std::to_string(c.second + 1) + ", column " + std::to_string(c.first + 1) + ", ";
  };

  const Cell a = CellsOf(2).first;
  const Cell b = CellsOf(3).first;
  EXPECT_EQ(nameOf(a), place(a) + "face down");
  GoTo(a);
  Press(Qt::Key_Space);
  EXPECT_EQ(nameOf(a), place(a) + BoardWnd().FaceName(2));
  GoTo(b);
  Press(Qt::Key_Space);
  Wait(gemino::CGameController::kRevealDelayMs);
  EXPECT_EQ(LastSaid(BoardWnd()), "No pair. Human2 moves.");
  EXPECT_EQ(nameOf(a), place(a) + "face down");

  ClickCell(CellsOf(2).first);
  ClickCell(CellsOf(2).second);
  Wait(gemino::CGameController::kRevealDelayMs);
  EXPECT_EQ(LastSaid(BoardWnd()), "Human2 found a pair: " + BoardWnd().FaceName(2) + ".");
  EXPECT_EQ(nameOf(a), place(a) + "taken");

  // The score panel reads as its text.
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&View().GetScorePanel());
  ASSERT_NE(panel, nullptr);
  const std::string text = panel->text(QAccessible::Name).toStdString();
  EXPECT_NE(text.find("Player 2: Human2\nPairs:  1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Moving: Human2"), std::string::npos) << text;

  // The end, and who won.
  AnswerNextBox(platform::Answer::No);
  for (int card = 0; card < CARD_PAIRS; ++card) {
    if (card == 2) continue;
    ClickCell(CellsOf(card).first);
    ClickCell(CellsOf(card).second);
    Wait(gemino::CGameController::kRevealDelayMs);
  }
  EXPECT_EQ(LastSaid(BoardWnd()), "Game over. Human2 wins.");
}

TEST_F(KeyboardGameTest, BoardAndPanelFillTheWindowCentredAndClicksHitTheCellShown) {
  StartGame();
  // From a window that fits an 800 x 600 screen to a maximised 4K one.
  for (const auto& [width, height] :
       {std::pair{640, 480}, {800, 600}, {1920, 1080}, {3840, 2160}}) {
    // The size is the outer one: the window's frame is part of it.
    m_pFrame->resize(QSize(width, height) - (m_pFrame->frameGeometry().size() - m_pFrame->size()));
    platform::test::ProcessEvents();
    ASSERT_EQ(m_pFrame->frameGeometry().size(), QSize(width, height));
    // Inside the view's sunken edge, in the view's own coordinates.
    const QRect view = View().contentsRect();
    const int pitch = BoardLayout::FitPitch(view.width(), view.height());
    const BoardLayout layout(pitch);
    const QRect board = BoardWnd().geometry();
    const QRect panel = View().GetScorePanel().geometry();
    EXPECT_EQ(board.size(), QSize(10 * pitch, 7 * pitch)) << width;
    // Centred, and the panel beside the board, whole.
    EXPECT_LE(std::abs((view.width() - layout.ContentWidth()) - 2 * (board.left() - view.left())),
              1)
        << width;
    EXPECT_LE(std::abs((view.height() - board.height()) - 2 * (board.top() - view.top())), 1)
        << width;
    EXPECT_TRUE(view.contains(panel)) << width;
    EXPECT_GE(panel.width(), layout.Scale(125) - 1) << width;
    // The panel's lines grow with it.
    EXPECT_EQ(
        PanelLine(View().GetScorePanel().LineY(CScorePanel::Y_MOVING)).rfind("Moving: Human", 0),
        0u);

    // A click in the middle of a face-down card turns it; turned back by a second, mismatched one.
    const Cell cell = CellsOf(9).first;
    const Cell other = CellsOf(10).first;
    // Clicked on the window where the view shows the board, as the mouse would.
    ClickInWindow(board.topLeft() +
                  QPoint(pitch * cell.first + pitch / 3, pitch * cell.second + pitch / 2));
    EXPECT_EQ(State(cell), CardState::Up) << width;
    ClickInWindow(board.topLeft() + QPoint(pitch * other.first + pitch * 74 / 80,
                                           pitch * other.second + pitch * 74 / 80));
    EXPECT_EQ(State(other), CardState::Up) << width;
    Wait(gemino::CGameController::kRevealDelayMs);
  }
}

// Six seats at boards of any size in a window of an 800 x 600 screen: the board beside a panel
// that shows every seat's lines, each whole or cut short with the whole line in its tooltip, and
// marks whose turn it is.
TEST_F(KeyboardGameTest, SixSeatsAtAnyBoardFitAWindowOfASmallScreenWithTheMoverMarked) {
  m_pFrame->resize(QSize(800, 600) - (m_pFrame->frameGeometry().size() - m_pFrame->size()));
  platform::test::ProcessEvents();
  const std::vector<std::string> names = {
      "Alena", "Bohumil Novák-Dvořák ze Lhoty", "Cyril", "Dana", "Emil", "Filoména Veliká"};
  CScorePanel& panel = View().GetScorePanel();
  const struct {
    BoardSize size;
    int groupSize;
  } tables[] = {{{4, 3}, 3}, {{6, 5}, 2}, {{10, 7}, 4}, {{10, 7}, 2}};
  for (const auto& table : tables) {
    const std::string what = std::to_string(table.size.columns) + "x" +
                             std::to_string(table.size.rows) + " in groups of " +
                             std::to_string(table.groupSize);
    GameSetup setup;
    for (const std::string& name : names) setup.seats.push_back({SeatKind::Person, name});
    setup.seed = kSeed;
    setup.board = table.size;
    setup.groupSize = table.groupSize;
    View().Controller().Start(setup);
    platform::test::ProcessEvents();

    const QRect view = View().contentsRect();
    const QRect board = BoardWnd().geometry();
    const QRect panelAt = panel.geometry();
    EXPECT_TRUE(view.contains(board)) << what;
    EXPECT_TRUE(view.contains(panelAt)) << what;
    EXPECT_FALSE(board.intersects(panelAt)) << what;
    const int pitch = BoardWnd().GetLayout().Pitch();
    EXPECT_EQ(board.size(), QSize(table.size.columns * pitch, table.size.rows * pitch)) << what;

    const int height = QFontMetrics(panel.font()).height();
    const std::vector<CScorePanel::Line> lines = panel.Lines();
    ASSERT_EQ(lines.size(), 25u) << what;
    for (std::size_t seat = 0; seat < names.size(); ++seat)
      EXPECT_NE(lines[4 * seat].text.find(names[seat]), std::string::npos) << what;
    EXPECT_EQ(lines[1].text.rfind(table.groupSize == 2   ? "Pairs: "
                                  : table.groupSize == 3 ? "Triples: "
                                                         : "Quartets: ",
                                  0),
              0u)
        << lines[1].text;
    for (const CScorePanel::Line& line : lines) {
      EXPECT_LE(line.y + height, panel.height()) << what << ": " << line.text;
      const QString whole = QString::fromStdString(line.text);
      const QString shown = panel.ShownText(line.text);
      if (shown == whole) continue;
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_EQ(panel.ToolTipAt(QPoint(2, line.y + height / 2)), whole) << what;
    }
  }

  // The first seat's mismatch passes the turn to the second: the mark follows it.
  const auto markedAt = [&](std::size_t seat) {
    const QImage image = panel.grab().toImage();
    const int y = panel.Lines()[4 * seat + 1].y + 2;
    return image.pixelColor(image.width() - 1, y) == CScorePanel::TurnColour();
  };
  EXPECT_TRUE(markedAt(0));
  EXPECT_FALSE(markedAt(1));
  Cell first(0, 0);
  Cell other(1, 0);
  while (Board().GetCard(other.first, other.second) == Board().GetCard(0, 0)) ++other.first;
  View().Controller().ChooseCell(first.first, first.second);
  View().Controller().ChooseCell(other.first, other.second);
  Wait(CGameController::kRevealDelayMs);
  platform::test::ProcessEvents();
  EXPECT_EQ(panel.Current(), 1);
  EXPECT_FALSE(markedAt(0));
  EXPECT_TRUE(markedAt(1));
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&panel);
  ASSERT_NE(reader, nullptr);
  EXPECT_NE(reader->text(QAccessible::Name).toStdString().find("Moving: " + names[1]),
            std::string::npos);
}

}  // namespace
}  // namespace gemino::test
