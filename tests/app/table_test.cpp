// Tables of every kind through the main frame: the board, group and seats chosen in New Game come
// back through OK, the next New Game and a restart, and a game of six seats plays to its end.
#include "core/match.h"
#include "game/computer_player.h"
#include "game/new_game_dlg.h"
#include "game_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

int BoardIndex(BoardSize board) {
  const auto boards = Rules::BoardSizes();
  return static_cast<int>(std::find(boards.begin(), boards.end(), board) - boards.begin());
}

// Against the computer at Easy on a 6 x 5 board of fours, with three seats more: a person, the
// computer at Hard and at Easy; the fourth seat, not in play, keeps a name for later.
void ChooseTable(CNewGameDlg& dlg) {
  GameFixture::ChooseMode(dlg, GameMode::Computer);
  dlg.Levels().setCurrentIndex(static_cast<int>(ComputerLevel::Easy));
  dlg.Player1Name().setText("Zoë");
  dlg.Boards().setCurrentIndex(BoardIndex({6, 5}));
  dlg.GroupSizes().setCurrentIndex(2);
  dlg.MoreSeatsCount().setValue(3);
  dlg.SeatName(0).setText("Olga");
  dlg.SeatKind(1).setCurrentIndex(1 + static_cast<int>(ComputerLevel::Hard));
  dlg.SeatKind(2).setCurrentIndex(1 + static_cast<int>(ComputerLevel::Easy));
  dlg.SeatName(3).setText("Later");
  GameFixture::ConfirmDialog(dlg);
}

void ExpectTableInDialog(CNewGameDlg& dlg) {
  EXPECT_TRUE(dlg.ModeButton(GameMode::Computer).isChecked());
  EXPECT_EQ(dlg.Levels().currentIndex(), static_cast<int>(ComputerLevel::Easy));
  EXPECT_EQ(dlg.Player1Name().text().toStdString(), "Zoë");
  EXPECT_EQ(dlg.Boards().currentIndex(), BoardIndex({6, 5}));
  EXPECT_EQ(dlg.Boards().currentText().toStdString(), "6 × 5 (28 cards)");
  EXPECT_EQ(dlg.GroupSizes().currentText().toStdString(), "Fours");
  EXPECT_EQ(dlg.MoreSeatsCount().value(), 3);
  EXPECT_EQ(dlg.SeatName(0).text().toStdString(), "Olga");
  EXPECT_EQ(dlg.SeatKind(0).currentIndex(), 0);
  EXPECT_EQ(dlg.SeatKind(1).currentIndex(), 1 + static_cast<int>(ComputerLevel::Hard));
  EXPECT_EQ(dlg.SeatKind(2).currentIndex(), 1 + static_cast<int>(ComputerLevel::Easy));
  EXPECT_FALSE(dlg.SeatName(1).isEnabled()) << "the computer names itself";
  EXPECT_TRUE(dlg.SeatName(2).isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.SeatName(3).isVisibleTo(&dlg)) << "a seat not in play shows no row";
  EXPECT_EQ(dlg.SeatName(3).text().toStdString(), "Later");
}

class TableTest : public GameFixture {
 protected:
  const CGameController& Controller() { return View().Controller(); }

  // The game running: its board and group, and each seat as kind, name and a computer's level.
  void ExpectTableInGame() {
    ASSERT_TRUE(Controller().HasGame());
    const Rules& rules = Controller().GetMatch()->GetRules();
    EXPECT_EQ(rules.Size(), (BoardSize{6, 5}));
    EXPECT_EQ(rules.groupSize, 4);
    const struct {
      SeatKind kind;
      const char* name;
      int level;  // -1 for a person
    } seats[] = {{SeatKind::Person, "Zoë", -1},
                 {SeatKind::Computer, "Computer 1", static_cast<int>(ComputerLevel::Easy)},
                 {SeatKind::Person, "Olga", -1},
                 {SeatKind::Computer, "Computer 2", static_cast<int>(ComputerLevel::Hard)},
                 {SeatKind::Computer, "Computer 3", static_cast<int>(ComputerLevel::Easy)}};
    ASSERT_EQ(Controller().Seats(), 5);
    for (int i = 0; i < 5; ++i) {
      const auto& want = seats[i];
      EXPECT_EQ(Controller().GetMatch()->Seats()[static_cast<std::size_t>(i)].kind, want.kind) << i;
      EXPECT_EQ(Controller().Score(i).name, want.name) << i;
      const CComputerPlayer* computer = Controller().GetComputer(i);
      EXPECT_EQ(computer != nullptr ? static_cast<int>(computer->GetLevel()) : -1, want.level) << i;
    }
  }

  // A click on the middle of a cell, wherever the board lays it out.
  void ClickOn(int col, int row) {
    const BoardLayout& layout = BoardWnd().GetLayout();
    const QPoint middle =
        layout.CellOrigin(col, row) + QPoint(layout.Pitch() / 2, layout.Pitch() / 2);
    QTest::mouseClick(&BoardWnd(), Qt::LeftButton, {}, middle);
  }
};

TEST_F(TableTest, TheChosenTableComesBackAfterOkInTheNextNewGameAndAfterARestart) {
  StartGame(ChooseTable);
  ExpectTableInGame();

  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog([](CNewGameDlg& dlg) {
    ExpectTableInDialog(dlg);
    ConfirmDialog(dlg);
  });
  PressCtrlN();
  ExpectTableInGame();

  // A restart opens on the remembered table, as the program's start does.
  delete m_pFrame.data();
  OpenFrame();
  View().StartRememberedGame();
  ExpectTableInGame();
  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog([](CNewGameDlg& dlg) {
    ExpectTableInDialog(dlg);
    CancelDialog(dlg);
  });
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 3);
}

// Two persons and four computers of every level on a 4 x 4 board of pairs: the persons' cards are
// clicked on the board, the computers play on the test clock, and the game ends with its winners.
TEST_F(TableTest, SixSeatsOfPersonsAndComputersPlayToTheEnd) {
  StartGame([](CNewGameDlg& dlg) {
    dlg.Player1Name().setText("Anna");
    dlg.Player2Name().setText("Bert");
    dlg.Boards().setCurrentIndex(BoardIndex({4, 4}));
    dlg.MoreSeatsCount().setValue(4);
    const ComputerLevel levels[] = {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard,
                                    ComputerLevel::Easy};
    for (int i = 0; i < 4; ++i) dlg.SeatKind(i).setCurrentIndex(1 + static_cast<int>(levels[i]));
    ConfirmDialog(dlg);
  });
  ASSERT_EQ(Controller().Seats(), 6);
  const CMatch& match = *Controller().GetMatch();
  ASSERT_EQ(match.GetRules().Groups(), 8);

  // The persons turn the first two cards face down in reading order; each move is one turn.
  std::vector<int> movers;
  for (int steps = 0; match.GetPhase() != Phase::Over && steps < 20000; ++steps) {
    const int seat = Controller().Current();
    if (movers.empty() || movers.back() != seat) movers.push_back(seat);
    if (match.Seats()[static_cast<std::size_t>(seat)].kind == SeatKind::Person &&
        View().IsInputEnabled()) {
      int clicked = 0;
      for (int row = 0; row < Rules::kMaxRows && clicked < 2; ++row) {
        for (int col = 0; col < Rules::kMaxColumns && clicked < 2; ++col) {
          if (Board().IsCardCell(col, row) && Board().GetState(col, row) == CardState::Down) {
            ClickOn(col, row);
            ++clicked;
          }
        }
      }
      ASSERT_EQ(clicked, 2);
      ASSERT_TRUE(Controller().IsRevealPending()) << "both clicks turned a card";
      Wait(CGameController::kRevealDelayMs);
    } else {
      Wait(50);
    }
  }
  ASSERT_EQ(match.GetPhase(), Phase::Over);

  // Every seat had its turn, in the order of the table.
  for (std::size_t i = 0; i < std::min<std::size_t>(movers.size(), 6); ++i) {
    EXPECT_EQ(movers[i], static_cast<int>(i));
  }
  int groups = 0;
  int most = 0;
  for (int seat = 0; seat < 6; ++seat) {
    EXPECT_GT(Controller().Score(seat).moves, 0) << seat;
    groups += Controller().Score(seat).groups;
    most = std::max(most, Controller().Score(seat).groups);
  }
  EXPECT_EQ(groups, 8);
  std::vector<std::string> winners;
  for (int seat = 0; seat < 6; ++seat) {
    if (Controller().Score(seat).groups == most) winners.push_back(Controller().Score(seat).name);
  }
  // A table of six names its winners alone: no best result is counted for it.
  ASSERT_FALSE(m_boxes.empty());
  const std::string& end = m_boxes.back().text;
  if (winners.size() == 1) {
    EXPECT_EQ(end, winners[0] + " wins.Do you want play again ?");
  } else {
    for (const std::string& name : winners) EXPECT_NE(end.find(name), std::string::npos) << end;
    EXPECT_EQ(end.rfind("Draw between ", 0), 0u) << end;
  }
}

}  // namespace
}  // namespace gemino::test
