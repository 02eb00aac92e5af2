// Game → Preferences through the window: the choice reaches the game and the next run, and cards
// left up until the next click or key give way to the board's clicks and keys.
#include "game_fixture.h"

#include <QDoubleSpinBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace gemino::test {
namespace {

using PreferencesTest = GameFixture;

TEST_F(PreferencesTest, TheMenusChoiceAppliesToTheGameAndComesBackAfterARestart) {
  m_preferencesScript = [](CPreferencesDlg& dlg) {
    dlg.RevealSeconds().setValue(7.5);
    dlg.RevealUntilInput().click();
    dlg.OkButton().click();
  };
  m_pFrame->Action(Command::Preferences).trigger();
  EXPECT_EQ(m_nPreferencesDialogs, 1);
  const Preferences chosen{7500, true};
  EXPECT_EQ(View().Controller().GetPreferences(), chosen);

  // Cancel keeps what was chosen before, in the dialog it opened with too.
  m_preferencesScript = [&](CPreferencesDlg& dlg) {
    EXPECT_EQ(dlg.GetPreferences(), chosen);
    dlg.RevealTimed().click();
    dlg.CancelButton().click();
  };
  m_pFrame->Action(Command::Preferences).trigger();
  EXPECT_EQ(View().Controller().GetPreferences(), chosen);

  delete m_pFrame.data();
  OpenFrame();
  EXPECT_EQ(View().Controller().GetPreferences(), chosen);
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PreferencesTest, UntilTheNextClickOrKeyTheBoardsInputEndsTheReveal) {
  View().Controller().SetPreferences({1000, true});
  StartGame();
  const auto state = [this](Cell cell) { return Board().GetState(cell.first, cell.second); };
  const Cell a = CellsOf(0).first;
  const Cell b = CellsOf(1).first;
  ClickCell(a);
  ClickCell(b);
  Wait(600000);
  ASSERT_EQ(state(b), CardState::Up);

  // A modifier alone is not yet a key; an arrow key is, and moves the frame as well.
  platform::test::PressKey(BoardWnd(), Qt::Key_Shift);
  EXPECT_EQ(state(b), CardState::Up);
  const int focusCol = BoardWnd().GetFocusCol();
  platform::test::PressKey(BoardWnd(), Qt::Key_Right);
  EXPECT_EQ(state(a), CardState::Down);
  EXPECT_EQ(state(b), CardState::Down);
  EXPECT_NE(BoardWnd().GetFocusCol(), focusCol);

  // The second player misses; the first player's click ends it and turns the card clicked.
  ClickCell(CellsOf(2).first);
  ClickCell(CellsOf(3).first);
  ASSERT_TRUE(View().IsRevealPending());
  const Cell c = CellsOf(4).first;
  ClickCell(c);
  EXPECT_EQ(state(CellsOf(3).first), CardState::Down);
  EXPECT_EQ(state(c), CardState::Up);
  EXPECT_EQ(View().Controller().Current(), 0);
}

}  // namespace
}  // namespace gemino::test
