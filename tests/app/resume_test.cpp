// Closing the window keeps a game alone or against the computer; the next start offers it back,
// and a kept game that is damaged is set aside and told while the start goes on.
#include "game_fixture.h"

#include "game/saved_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace gemino::test {
namespace {

// What the board and the panel show of a game.
struct GameLook {
  std::vector<CardState> states;
  std::vector<SeatScore> scores;
  int current = -1;
  bool revealPending = false;

  bool operator==(const GameLook& other) const {
    if (scores.size() != other.scores.size()) return false;
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const SeatScore& a = scores[i];
      const SeatScore& b = other.scores[i];
      if (a.name != b.name || a.groups != b.groups || a.moves != b.moves ||
          a.elapsedMs != b.elapsedMs) {
        return false;
      }
    }
    return states == other.states && current == other.current &&
           revealPending == other.revealPending;
  }
};

class ResumeTest : public GameFixture {
 protected:
  GameLook Look() {
    GameLook look;
    const CGameController& game = View().Controller();
    for (int col = 0; col < BOARD_COLS; ++col)
      for (int row = 0; row < BOARD_ROWS; ++row) look.states.push_back(Board().GetState(col, row));
    for (int seat = 0; seat < game.Seats(); ++seat) look.scores.push_back(game.Score(seat));
    look.current = game.Current();
    look.revealPending = game.IsRevealPending();
    return look;
  }

  // A game of the mode with a pair taken, a miss and a card of the next move up, then the window
  // closed; what it showed last.
  GameLook PlayAndClose(GameMode mode) {
    StartGame([mode](CNewGameDlg& dlg) {
      ChooseMode(dlg, mode);
      ConfirmDialog(dlg);
    });
    ClickCell(CellsOf(0).first);
    ClickCell(CellsOf(0).second);
    Wait(1000);
    ClickCell(CellsOf(1).first);
    ClickCell(CellsOf(2).first);
    Wait(1000);
    // Alone the player moves again; the computer has turned a card of its move by now.
    if (mode == GameMode::OnePlayer) ClickCell(CellsOf(3).first);
    Wait(1100);
    const GameLook look = Look();
    m_boxes.clear();
    m_pFrame->close();
    platform::test::ProcessEvents();
    EXPECT_TRUE(m_pFrame.isNull());
    return look;
  }

  void Reopen() {
    OpenFrame();
    m_pFrame->StartFirstGame();
  }

  CSavedGameFile m_saved;
};

TEST_F(ResumeTest, ClosingKeepsTheGameAndTheNextStartGoesOnWithIt) {
  for (const GameMode mode : {GameMode::OnePlayer, GameMode::Computer}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const GameLook left = PlayAndClose(mode);
    EXPECT_TRUE(m_boxes.empty()) << "nothing is lost, so nothing is asked";
    ASSERT_TRUE(QFileInfo::exists(m_saved.FilePath()));
    if (mode == GameMode::Computer) {
      EXPECT_EQ(left.current, 1) << "left in the computer's turn";
      EXPECT_EQ(std::count(left.states.begin(), left.states.end(), CardState::Up), 1);
    }

    AnswerNextBox(platform::Answer::Yes);
    Reopen();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Continue the last game?");
    EXPECT_TRUE(m_boxes[0].yesNo);
    EXPECT_EQ(m_boxes[0].parent, m_pFrame.data());
    EXPECT_TRUE(Look() == left);
    EXPECT_EQ(m_nNewGameDialogs, 1) << "only the first game's";
    EXPECT_TRUE(QFileInfo::exists(m_saved.FilePath())) << "kept until another game takes over";

    // A new game replaces it: nothing is offered at the next start.
    AnswerNextBox(platform::Answer::Yes);  // restart the game in progress
    PressCtrlN();
    EXPECT_FALSE(QFileInfo::exists(m_saved.FilePath()));
    delete m_pFrame.data();
    m_boxes.clear();
    m_nNewGameDialogs = 0;
    Reopen();
    EXPECT_TRUE(m_boxes.empty());
    delete m_pFrame.data();
    OpenFrame();
  }
}

TEST_F(ResumeTest, AResumedGamePlayedToItsEndIsForgotten) {
  PlayAndClose(GameMode::OnePlayer);
  AnswerNextBox(platform::Answer::Yes);
  Reopen();
  // The move left with the first card of pair 3 up is finished first.
  ClickCell(CellsOf(3).second);
  Wait(1000);
  for (int card = 1; card < CARD_PAIRS; ++card) {
    if (card == 3) continue;
    ClickCell(CellsOf(card).first);
    ClickCell(CellsOf(card).second);
    Wait(1000);
    EXPECT_EQ(QFileInfo::exists(m_saved.FilePath()), card + 1 < CARD_PAIRS) << card;
  }
  EXPECT_EQ(View().Controller().Score(0).groups, CARD_PAIRS);
}

TEST_F(ResumeTest, NoStartsTheRememberedGameAndForgetsTheKeptOne) {
  const GameLook left = PlayAndClose(GameMode::OnePlayer);
  AnswerNextBox(platform::Answer::No);
  Reopen();
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(m_saved.FilePath()));
  const GameLook fresh = Look();
  EXPECT_EQ(std::count(fresh.states.begin(), fresh.states.end(), CardState::Taken), 0);
  ASSERT_EQ(fresh.scores.size(), 1u) << "the remembered game alone";
  EXPECT_EQ(fresh.scores[0].moves, 0);
  EXPECT_TRUE(View().IsInputEnabled());
}

TEST_F(ResumeTest, ADamagedKeptGameIsSetAsideAndToldAndTheStartGoesOn) {
  delete m_pFrame.data();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(m_saved.FilePath()).path()));
  QFile file(m_saved.FilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"format\":\"gemino saved game\",\"version\":1,\"columns\":");
  file.close();
  Reopen();
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "The saved game in " + m_saved.FilePath().toStdString() +
                                 " could not be read (not a saved game). The file was set aside "
                                 "as " +
                                 m_saved.FilePath().toStdString() +
                                 ".unreadable and a new game starts.");
  EXPECT_EQ(m_boxes[0].kind, platform::MessageKind::Warning);
  EXPECT_FALSE(QFileInfo::exists(m_saved.FilePath()));
  EXPECT_TRUE(QFileInfo::exists(m_saved.FilePath() + ".unreadable"));
  EXPECT_TRUE(View().Controller().HasGame());
  EXPECT_TRUE(View().IsInputEnabled());
}

// People taking turns at one machine cannot be kept: closing still asks, and keeps nothing.
TEST_F(ResumeTest, AGameOfTwoPeopleIsNotKept) {
  StartGame();
  ClickCell(CellsOf(0).first);
  AnswerNextBox(platform::Answer::Yes);
  m_pFrame->close();
  platform::test::ProcessEvents();
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "A game is in progress. Quit anyway? The game will be lost.");
  EXPECT_FALSE(QFileInfo::exists(m_saved.FilePath()));
}

}  // namespace
}  // namespace gemino::test
