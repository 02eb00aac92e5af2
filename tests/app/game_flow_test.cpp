// Games played through the main frame as a player plays them: Ctrl+N, clicks on the board, the
// clock.
#include "display/score_panel.h"
#include "game/best_results_dlg.h"
#include "game/new_game_dlg.h"
#include "game_fixture.h"
#include "res/game_resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

constexpr const char* kRestartQuestion = "Game already in progress.Do you want restart the game ?";

// One move: the two cards turned. The same card twice is a match (both its cells); two different
// cards are a mismatch (the first cell of each).
struct Move {
  int cardA;
  int cardB;
};
Move Match(int card) {
  return {card, card};
}
Move Mismatch(int cardA, int cardB) {
  return {cardA, cardB};
}
std::vector<Move> Matches(int first, int last) {
  std::vector<Move> moves;
  for (int card = first; card <= last; ++card) moves.push_back(Match(card));
  return moves;
}
std::vector<Move> operator+(std::vector<Move> a, const std::vector<Move>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string PairsLine(int pairs) {
  char line[32];
  std::snprintf(line, sizeof line, "Pairs: %2d", pairs);
  return line;
}

class GameFlowTest : public GameFixture {
 protected:
  // What the test expects of each player, kept by the rules as a player knows them.
  struct Tally {
    int pairs = 0;
    int moves = 0;
    std::int32_t ms = 0;
    bool running = false;
  };

  void StartTallies(bool bSinglePlayer, std::array<std::string, 2> names) {
    // No clock runs before the first card is turned.
    m_tally = {};
    m_mover = 0;
    m_bSingle = bSinglePlayer;
    m_names = std::move(names);
    ExpectState("at the start");
  }

  // Time passes: only the stopwatch of the player to move counts it.
  void Think(std::uint32_t ms) {
    Wait(ms);
    if (m_tally[m_mover].running) m_tally[m_mover].ms += static_cast<std::int32_t>(ms);
  }

  // A cell still face down that is neither of the given ones, or (-1, -1).
  Cell OtherDownCell(Cell a, Cell b) {
    for (int col = 0; col < BOARD_COLS; ++col) {
      for (int row = 0; row < BOARD_ROWS; ++row) {
        const Cell c{col, row};
        if (c != a && c != b && Rules::Classic(1).IsCardCell(col, row) &&
            Board().GetState(col, row) == CardState::Down) {
          return c;
        }
      }
    }
    return {-1, -1};
  }

  void PlayMove(const Move& move) {
    const bool bMatch = move.cardA == move.cardB;
    const Cell first = CellsOf(move.cardA).first;
    const Cell second = bMatch ? CellsOf(move.cardA).second : CellsOf(move.cardB).first;

    Think(2000);
    ClickCell(first);
    ASSERT_EQ(Board().GetState(first.first, first.second), CardState::Up);
    // The game's first card starts the mover's clock; it runs on through the turn.
    m_tally[m_mover].running = true;
    Think(1000);
    ClickCell(second);
    ASSERT_EQ(Board().GetState(second.first, second.second), CardState::Up);
    EXPECT_FALSE(View().IsInputEnabled());

    // During the reveal nothing else turns, and the move is not resolved before a second is up.
    const Cell other = OtherDownCell(first, second);
    if (other.first >= 0) {
      ClickCell(other);
      EXPECT_EQ(Board().GetState(other.first, other.second), CardState::Down);
    }
    Think(999);
    EXPECT_EQ(Board().GetState(first.first, first.second), CardState::Up);
    Think(1);

    Tally& mover = m_tally[m_mover];
    mover.moves += 1;
    const CardState expectedState = bMatch ? CardState::Taken : CardState::Down;
    EXPECT_EQ(Board().GetState(first.first, first.second), expectedState);
    EXPECT_EQ(Board().GetState(second.first, second.second), expectedState);
    if (bMatch) {
      mover.pairs += 1;
    } else if (!m_bSingle) {
      mover.running = false;
      m_mover = 1 - m_mover;
      m_tally[m_mover].running = true;
    }
  }

  // Plays the moves one by one and checks the players and the score panel after each.
  void Play(const std::vector<Move>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
      PlayMove(moves[i]);
      if (HasFatalFailure()) return;
      ExpectState("after move " + std::to_string(i + 1));
    }
  }

  void ExpectState(const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(View().Controller().HasGame());
    EXPECT_EQ(View().Controller().Current(), m_mover);
    const int lineBase[2] = {CScorePanel::Y_NAME1, CScorePanel::Y_NAME2};
    if (m_bSingle) {
      // A game alone has one player's lines: no second player and no turn to mark.
      EXPECT_EQ(View().GetScorePanel().Lines().size(), 4u);
      EXPECT_EQ(PanelLine(CScorePanel::Y_NAME1), "Player: " + m_names[0]);
    }
    for (int p = 0; p < (m_bSingle ? 1 : 2); ++p) {
      const gemino::SeatScore score = View().Controller().Score(p);
      EXPECT_EQ(score.name, m_names[p]);
      EXPECT_EQ(score.groups, m_tally[p].pairs) << "player " << p + 1;
      EXPECT_EQ(score.moves, m_tally[p].moves) << "player " << p + 1;
      EXPECT_EQ(score.elapsedMs, m_tally[p].ms) << "player " << p + 1;
      const int y = lineBase[p];
      if (!m_bSingle) {
        EXPECT_EQ(PanelLine(y), "Player " + std::to_string(p + 1) + ": " + m_names[p]);
      }
      EXPECT_EQ(PanelLine(y + 20), PairsLine(m_tally[p].pairs));
      EXPECT_EQ(PanelLine(y + 40), FormatClockLine(m_tally[p].ms));
      EXPECT_EQ(PanelLine(y + 60), "Moves: " + std::to_string(m_tally[p].moves));
    }
    if (!m_bSingle) {
      EXPECT_EQ(PanelLine(CScorePanel::Y_MOVING), "Moving: " + m_names[m_mover]);
    }
  }

  void ExpectFreshGame() {
    for (int col = 0; col < BOARD_COLS; ++col) {
      for (int row = 0; row < BOARD_ROWS; ++row) {
        if (Rules::Classic(1).IsCardCell(col, row)) {
          EXPECT_EQ(Board().GetState(col, row), CardState::Down) << col << "," << row;
        }
      }
    }
    EXPECT_EQ(View().Controller().Score(0).groups + View().Controller().Score(1).groups, 0);
    EXPECT_EQ(View().Controller().Score(0).moves + View().Controller().Score(1).moves, 0);
    EXPECT_EQ(View().Controller().Current(), 0);
    EXPECT_TRUE(View().IsInputEnabled());
  }

  std::array<Tally, 2> m_tally{};
  int m_mover = 0;
  bool m_bSingle = false;
  std::array<std::string, 2> m_names;
};

// ---- whole games ------------------------------------------------------------------------------

TEST_F(GameFlowTest, TwoPlayersTakeTurnsOnMismatchesAndTheOneHoldingMorePairsWins) {
  StartGame();
  EXPECT_EQ(m_nNewGameDialogs, 1);
  EXPECT_EQ(View().GetSeed(), kSeed);
  StartTallies(false, {"Human1", "Human2"});

  // Player 1 misses; player 2's clock starts from zero, takes a pair, keeps the turn, misses;
  // player 1 takes 17 pairs, misses; player 2 takes the last 14 and with them the last pair.
  Play({Mismatch(0, 1), Match(0), Mismatch(1, 2)});
  Play(Matches(1, 17) + std::vector<Move>{Mismatch(18, 19)} + Matches(18, 31));
  ASSERT_FALSE(HasFailure());

  EXPECT_EQ(m_tally[0].pairs, 17);
  EXPECT_EQ(m_tally[1].pairs, 15);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "Human1 wins.Do you want play again ?");
  EXPECT_EQ(m_boxes[0].caption, "Gemino");
  EXPECT_TRUE(m_boxes[0].yesNo);

  // No: the finished board stays; the clocks are no longer refreshed.
  const std::string clock2 = PanelLine(CScorePanel::Y_TIME2);
  Wait(5000);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME2), clock2);
  EXPECT_TRUE(Board().AllTaken());
  EXPECT_EQ(m_nNewGameDialogs, 1);

  // The game has ended: its board takes no clicks, and New Game opens the dialog at once, with
  // no question whether to restart it.
  EXPECT_FALSE(View().IsInputEnabled());
  ClickCell(CellsOf(0).first);
  EXPECT_EQ(m_boxes.size(), 1u);
  PressCtrlN();
  EXPECT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_nNewGameDialogs, 2);
  ExpectFreshGame();
}

TEST_F(GameFlowTest, TheEndNamesWhoeverHoldsMorePairsOrADraw) {
  struct Case {
    const char* name;
    std::vector<Move> moves;
    const char* question;
  };
  const Case cases[] = {
      {"player 2 takes all", std::vector<Move>{Mismatch(0, 1)} + Matches(0, 31),
       "Human2 wins.Do you want play again ?"},
      {"sixteen each", Matches(0, 15) + std::vector<Move>{Mismatch(16, 17)} + Matches(16, 31),
       "Draw.Do you want play again ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int dialogsBefore = m_nNewGameDialogs;
    // The round before has ended: no question whether to restart it.
    StartGame();
    m_boxes.clear();
    StartTallies(false, {"Human1", "Human2"});
    Play(c.moves);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, c.question);
    EXPECT_EQ(m_nNewGameDialogs, dialogsBefore + 1);
  }
}

TEST_F(GameFlowTest, YesToPlayAgainOpensTheDialogWithoutTheRestartQuestion) {
  StartGame();
  StartTallies(false, {"Human1", "Human2"});
  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog([](CNewGameDlg& dlg) {
    dlg.Player1Name().setText("Ann");
    ConfirmDialog(dlg);
  });
  Play(Matches(0, 30));
  // The last pair: the question, Yes, and the dialog come at the reveal.
  ClickCell(CellsOf(31).first);
  ClickCell(CellsOf(31).second);
  Wait(1000);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "Human1 wins.Do you want play again ?");
  EXPECT_EQ(m_nNewGameDialogs, 2);
  ExpectFreshGame();
  EXPECT_EQ(View().Controller().Score(0).name, "Ann");
}

TEST_F(GameFlowTest, AGameAloneShowsOnePlayerAndEndsWithWhatThePlayerDid) {
  StartGame([](CNewGameDlg& dlg) {
    ChooseMode(dlg, GameMode::OnePlayer);
    ConfirmDialog(dlg);
  });
  StartTallies(true, {"Human1", ""});
  Play({Mismatch(0, 1), Mismatch(2, 3), Match(5), Mismatch(4, 6)});
  Play(Matches(0, 4) + Matches(6, 31));
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(m_tally[0].moves, 35);
  EXPECT_EQ(View().Controller().Score(1).moves, 0);
  EXPECT_EQ(View().Controller().Score(1).elapsedMs, 0);
  ASSERT_EQ(m_boxes.size(), 1u);
  // Nobody won: the end says what the player did, and that the first game alone is a best
  // result in both counts.
  const std::string time = FormatGameTime(m_tally[0].ms);
  EXPECT_EQ(m_boxes[0].text, "You found all 32 pairs in 35 moves and " + time +
                                 ".\nNew best: fewest moves (35) and shortest time (" + time +
                                 ").\nDo you want to play again?");
}

TEST_F(GameFlowTest, ClocksTickOncePerSecondOnThePanel) {
  StartGame();
  // The clock waits for the game's first card.
  Wait(5000);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:00");
  ClickCell(CellsOf(0).first);
  Wait(3000);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:03");
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME2), "Time:       00:00:00");
  Wait(999);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:03");
  Wait(1);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:04");
}

// ---- New Game during a game -----------------------------------------------------------------

TEST_F(GameFlowTest, RestartDeclinedOrDialogCancelledLeavesTheGameAsItWas) {
  struct Case {
    const char* name;
    platform::Answer answer;
    int dialogsOpened;
  };
  const Case cases[] = {{"restart answered No", platform::Answer::No, 0},
                        {"dialog cancelled", platform::Answer::Yes, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.clear();
    m_answers.clear();
    if (View().Controller().HasGame()) AnswerNextBox(platform::Answer::Yes);
    StartGame();
    StartTallies(false, {"Human1", "Human2"});
    Play({Mismatch(0, 1)});
    const Cell up = CellsOf(2).first;
    ClickCell(up);
    Wait(1500);
    m_tally[1].ms += 1500;

    m_boxes.clear();
    const int dialogsBefore = m_nNewGameDialogs;
    AnswerNextBox(c.answer);
    OnNextNewGameDialog([](CNewGameDlg& dlg) {
      dlg.Player1Name().setText("Somebody else");
      CancelDialog(dlg);
    });
    PressCtrlN();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kRestartQuestion);
    EXPECT_EQ(m_boxes[0].caption, "Gemino");
    EXPECT_TRUE(m_boxes[0].yesNo);
    EXPECT_EQ(m_nNewGameDialogs, dialogsBefore + c.dialogsOpened);
    m_dialogScripts.clear();

    // The same game goes on: the card still up is the first of player 2's move.
    ExpectState("after New Game was given up");
    EXPECT_EQ(Board().GetState(up.first, up.second), CardState::Up);
    ClickCell(CellsOf(2).second);
    Wait(1000);
    m_tally[1].ms += 1000;
    m_tally[1].pairs += 1;
    m_tally[1].moves += 1;
    ExpectState("after player 2 completed the pair");
  }
}

TEST_F(GameFlowTest, NewGameWhileOneCardIsUpStartsClean) {
  StartGame();
  ClickCell(CellsOf(0).first);
  AnswerNextBox(platform::Answer::Yes);
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 2);
  ExpectFreshGame();
  // The first click of the new game is a first card, not the second of the old move.
  ClickCell(CellsOf(3).first);
  EXPECT_TRUE(View().IsInputEnabled());
  ClickCell(CellsOf(3).second);
  EXPECT_FALSE(View().IsInputEnabled());
  Wait(1000);
  EXPECT_EQ(View().Controller().Score(0).groups, 1);
}

TEST_F(GameFlowTest, NewGameDuringTheRevealDoesNotLetTheOldMoveJudgeTheNewBoard) {
  StartGame();
  ClickCell(CellsOf(0).first);
  ClickCell(CellsOf(1).first);
  ASSERT_FALSE(View().IsInputEnabled());
  m_boxes.clear();
  PressCtrlN();  // no game is taking moves, so nothing is asked
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(m_nNewGameDialogs, 2);
  Wait(2000);
  ExpectFreshGame();
}

TEST_F(GameFlowTest, LastPairTakenWhileTheDialogIsOpenOpensNoSecondDialog) {
  StartGame();
  StartTallies(false, {"Human1", "Human2"});
  Play(Matches(0, 30));
  ClickCell(CellsOf(31).first);
  ClickCell(CellsOf(31).second);
  m_boxes.clear();
  AnswerNextBox(platform::Answer::Yes);
  // The reveal ends while the dialog is open: the question is asked, and Yes is answered by the
  // dialog that is already there.
  OnNextNewGameDialog([this](CNewGameDlg& dlg) {
    Wait(1000);
    ConfirmDialog(dlg);
  });
  PressCtrlN();
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "Human1 wins.Do you want play again ?");
  EXPECT_EQ(m_nNewGameDialogs, 2);
  ExpectFreshGame();
}

// The game the program starts with waits for its player: its clock runs from the first card, and
// New Game replaces it, untouched, without asking.
TEST_F(GameFlowTest, TheFirstGameIsReadyAndItsClockStartsWithItsFirstCard) {
  View().StartRememberedGame();
  ASSERT_TRUE(View().IsInputEnabled());
  Wait(60000);
  ClickCell(CellsOf(0).first);
  Wait(3000);
  EXPECT_EQ(View().Controller().Score(0).elapsedMs, 3000);
  EXPECT_EQ(Board().GetState(CellsOf(0).first.first, CellsOf(0).first.second), CardState::Up);

  // Another first game, untouched: New Game opens the dialog at once.
  delete m_pFrame.data();
  OpenFrame();
  View().StartRememberedGame();
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 1);
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(GameFlowTest, ClicksBeforeAnyGameAreIgnored) {
  for (int col = 0; col < BOARD_COLS; ++col) ClickCell({col, 0});
  Wait(2000);
  EXPECT_FALSE(View().Controller().HasGame());
  EXPECT_FALSE(View().IsInputEnabled());
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(m_nNewGameDialogs, 0);
}

TEST_F(GameFlowTest, ClicksOnTheLogoATakenCardOrTheSameCardTurnNothing) {
  StartGame();
  StartTallies(false, {"Human1", "Human2"});
  Play({Match(0)});
  const Cell first = CellsOf(1).first;
  ClickCell(first);
  ClickCell(first);             // the card just turned
  ClickCell(CellsOf(0).first);  // a taken card
  ClickCell({6, 6});            // the logo
  EXPECT_TRUE(View().IsInputEnabled());
  ClickCell(CellsOf(1).second);
  EXPECT_FALSE(View().IsInputEnabled());
  Wait(1000);
  EXPECT_EQ(View().Controller().Score(0).groups, 2);
}

// ---- pictures missing when a game starts ------------------------------------------------------

TEST_F(GameFlowTest, MissingFaceOfTheChosenSetIsReportedAndTheGameGoesOn) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  m_folder.Remove(PictureFolder::FaceFile(0, 4));
  StartGame([](CNewGameDlg& dlg) {
    dlg.CardSets().setCurrentIndex(0);
    ConfirmDialog(dlg);
  });
  // Told once the whole set has been tried, while the game is already on the board.
  ASSERT_TRUE(platform::test::WaitUntil([this] { return m_pCards->FacesReady(); }));
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text.substr(0, m_boxes[0].text.find('\n')),
            "Some picture files are missing.Pls reinstall application.Aborting ...");
  EXPECT_NE(m_boxes[0].text.find("files: cars/05.jpg\n"), std::string::npos);
  EXPECT_EQ(m_boxes[0].caption, "gemino");
  // The game runs until the quit request is reached; the missing face shows nothing.
  ClickCell(CellsOf(4).first);
  ClickCell(CellsOf(4).second);
  Wait(1000);
  EXPECT_EQ(View().Controller().Score(0).groups, 1);
}

}  // namespace
}  // namespace gemino::test
