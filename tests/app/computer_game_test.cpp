// Games against the computer played through the main frame on the test clock, and the best
// results they and games alone leave.
#include "game/best_results_dlg.h"
#include "game/computer_player.h"
#include "game/new_game_dlg.h"
#include "game_fixture.h"
#include "res/game_resources.h"

#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

constexpr const char* kComputerWins = "Computer wins.Do you want play again ?";
constexpr const char* kHumanWins = "Human1 wins.Do you want play again ?";

void ChooseComputer(CNewGameDlg& dlg, ComputerLevel level) {
  GameFixture::ChooseMode(dlg, GameMode::Computer);
  dlg.Levels().setCurrentIndex(static_cast<int>(level));
  GameFixture::ConfirmDialog(dlg);
}

class ComputerGameTest : public GameFixture {
 protected:
  void StartAgainst(ComputerLevel level) {
    StartGame([level](CNewGameDlg& dlg) { ChooseComputer(dlg, level); });
  }

  std::vector<Cell> CellsIn(CardState state) {
    std::vector<Cell> cells;
    for (int col = 0; col < BOARD_COLS; ++col) {
      for (int row = 0; row < BOARD_ROWS; ++row) {
        if (Board().IsCardCell(col, row) && Board().GetState(col, row) == state) {
          cells.push_back({col, row});
        }
      }
    }
    return cells;
  }

  // The player's move: two different cards while there are any, which hands the turn over and
  // shows the computer both; the last pair otherwise.
  void MissOnPurpose() {
    const std::vector<Cell> down = CellsIn(CardState::Down);
    ASSERT_GE(down.size(), 2u);
    Cell a = down[0];
    Cell b = down[1];
    for (const Cell& c : down) {
      if (Board().GetCard(c.first, c.second) != Board().GetCard(a.first, a.second)) b = c;
    }
    ClickCell(a);
    ClickCell(b);
    Wait(gemino::CGameController::kRevealDelayMs);
  }

  // Steps the clock until the computer's next card shows; checks its pause and that a click of
  // the player meanwhile is ignored. Returns the cell.
  Cell AwaitComputerCard() {
    const std::vector<Cell> upBefore = CellsIn(CardState::Up);
    const std::vector<Cell> down = CellsIn(CardState::Down);
    ClickCell(down.front());
    EXPECT_EQ(Board().GetState(down.front().first, down.front().second), CardState::Down);
    std::uint32_t waited = 0;
    while (CellsIn(CardState::Up) == upBefore && waited <= 2 * COMPUTER_PAUSE_MIN_MS) {
      Wait(10);
      waited += 10;
    }
    EXPECT_GE(waited, COMPUTER_PAUSE_MIN_MS);
    EXPECT_LE(waited, COMPUTER_PAUSE_MIN_MS + COMPUTER_PAUSE_SPREAD_MS);
    for (const Cell& c : CellsIn(CardState::Up)) {
      if (std::find(upBefore.begin(), upBefore.end(), c) == upBefore.end()) return c;
    }
    ADD_FAILURE() << "the computer turned no card";
    return {-1, -1};
  }

  // Plays until the winner's question: the player misses on purpose, the computer plays on.
  // Returns the computer's cards in order.
  std::vector<Cell> PlayToTheQuestion() {
    std::vector<Cell> computerCards;
    const std::size_t boxesBefore = m_boxes.size();
    for (int turn = 0; turn < 2000 && m_boxes.size() == boxesBefore; ++turn) {
      if (View().Controller().Current() == 0) {
        MissOnPurpose();
        continue;
      }
      for (int card = 0; card < 2; ++card) {
        const Cell c = AwaitComputerCard();
        if (c.first < 0 || HasFailure()) return computerCards;
        computerCards.push_back(c);
      }
      Wait(gemino::CGameController::kRevealDelayMs);
    }
    return computerCards;
  }
};

// A card turned behind a window over the board would be a move the player never saw.
TEST_F(ComputerGameTest, TheComputerWaitsWhileAnyWindowOfTheGameIsOpen) {
  StartAgainst(ComputerLevel::Normal);
  MissOnPurpose();
  ASSERT_EQ(View().Controller().Current(), 1);
  ASSERT_TRUE(CellsIn(CardState::Up).empty());
  int opened = 0;
  const auto lookAway = [this, &opened](auto&) {
    ++opened;
    Wait(5 * (COMPUTER_PAUSE_MIN_MS + COMPUTER_PAUSE_SPREAD_MS));
    EXPECT_TRUE(CellsIn(CardState::Up).empty());
    EXPECT_EQ(View().Controller().Score(1).moves, 0);
  };
  m_aboutScript = lookAway;
  m_bestResultsScript = lookAway;
  m_addressScript = lookAway;
  for (const Command command : {Command::About, Command::BestResults, Command::ShowAddress}) {
    m_pFrame->Action(command).trigger();
  }
  EXPECT_EQ(opened, 3);
  EXPECT_TRUE(m_boxes.empty());

  // Closed, the game goes on where it was.
  Wait(COMPUTER_PAUSE_MIN_MS + COMPUTER_PAUSE_SPREAD_MS);
  EXPECT_FALSE(CellsIn(CardState::Up).empty());
}

// The next New Game offers the computer at its level again: the one of "play again" and the one
// after a restart.
TEST_F(ComputerGameTest, TheComputerAndItsLevelAreOfferedAgainAfterPlayAgainAndARestart) {
  const auto expectHard = [](CNewGameDlg& dlg) {
    EXPECT_TRUE(dlg.ModeButton(GameMode::Computer).isChecked());
    EXPECT_FALSE(dlg.ModeButton(GameMode::TwoPlayers).isChecked());
    EXPECT_EQ(dlg.Levels().currentIndex(), static_cast<int>(ComputerLevel::Hard));
    EXPECT_TRUE(dlg.Levels().isEnabled());
    ConfirmDialog(dlg);
  };
  StartAgainst(ComputerLevel::Hard);
  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog(expectHard);
  PlayToTheQuestion();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(m_nNewGameDialogs, 2);

  // A restart: the program's window is made anew and reads the settings again.
  delete m_pFrame.data();
  OpenFrame();
  OnNextNewGameDialog(expectHard);
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 3);
  ASSERT_NE(View().Controller().GetComputer(), nullptr);
  EXPECT_EQ(View().Controller().GetComputer()->GetLevel(), ComputerLevel::Hard);
}

class ComputerLevelTest : public ComputerGameTest,
                          public ::testing::WithParamInterface<ComputerLevel> {};

TEST_P(ComputerLevelTest, AWholeGamePlaysToTheWinnersQuestionAndReplaysFromItsSeed) {
  const ComputerLevel level = GetParam();
  StartAgainst(level);
  ASSERT_NE(View().Controller().GetComputer(), nullptr);
  EXPECT_EQ(View().Controller().GetMatch()->Seats()[1].kind, gemino::SeatKind::Computer);
  EXPECT_EQ(View().Controller().Score(1).name, "Computer");
  EXPECT_EQ(View().Controller().GetComputer()->GetLevel(), level);
  EXPECT_EQ(View().Controller().Current(), 0);

  // Yes to the question: the same calendar second deals the same board, and the computer
  // plays it the same way.
  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog([level](CNewGameDlg& dlg) { ChooseComputer(dlg, level); });
  const std::vector<Cell> first = PlayToTheQuestion();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, kComputerWins);
  EXPECT_GT(first.size(), 2u * 25);  // it took most pairs itself
  EXPECT_EQ(m_nNewGameDialogs, 2);

  const std::vector<Cell> second = PlayToTheQuestion();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(m_boxes.size(), 2u);
  EXPECT_TRUE(Board().AllTaken());
  EXPECT_EQ(second, first);
  // A lost game is no result.
  EXPECT_TRUE(View().Controller().GetBestResults().All().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, ComputerLevelTest,
                         ::testing::Values(ComputerLevel::Easy, ComputerLevel::Normal,
                                           ComputerLevel::Hard),
                         [](const auto& info) { return LevelName(static_cast<int>(info.param)); });

TEST_F(ComputerGameTest, AWonGameIsABestResultOfItsLevelListedAndClearedInBestResults) {
  StartAgainst(ComputerLevel::Hard);
  for (int card = 0; card < CARD_PAIRS; ++card) {
    Wait(500);
    ClickCell(CellsOf(card).first);
    ClickCell(CellsOf(card).second);
    Wait(gemino::CGameController::kRevealDelayMs);
  }
  ASSERT_EQ(m_boxes.size(), 1u);
  const std::int32_t ms = View().Controller().Score(0).elapsedMs;
  EXPECT_EQ(m_boxes[0].text, "New best: fewest moves (32) and shortest time (" +
                                 FormatGameTime(ms) + ").\n" + kHumanWins);
  const auto& all = View().Controller().GetBestResults().All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.begin()->first, (BestKey{CARD_SET_CARTOON, static_cast<int>(ComputerLevel::Hard)}));
  EXPECT_TRUE(QFile::exists(View().Controller().GetBestResults().FilePath()));

  ASSERT_TRUE(m_pFrame->Action(Command::BestResults).isEnabled());
  // Each record with who set it and the day of the game (the test's calendar: its seed).
  const std::string day = FormatRecordDay(
      QDateTime::fromSecsSinceEpoch(kSeed).date().toString(Qt::ISODate).toStdString());
  ASSERT_FALSE(day.empty());
  const std::string line = "Cartoon, against the computer (Hard): fewest moves 32 (Human1, " + day +
                           "), shortest time 0:47 (Human1, " + day + ")";
  m_bestResultsScript = [&](CBestResultsDlg& dlg) {
    ASSERT_EQ(dlg.Results().count(), 1);
    EXPECT_EQ(dlg.Results().item(0)->text().toStdString(), line);
  };
  m_pFrame->Action(Command::BestResults).trigger();
  EXPECT_EQ(m_nBestResultsDialogs, 1);

  // The statistics count the game of its kind, with the same best, and Game → Statistics shows it.
  m_statisticsScript = [&](CStatisticsDlg& dlg) {
    const QAbstractItemModel& model = *dlg.Table().model();
    ASSERT_EQ(model.rowCount(), 1);
    const auto cell = [&](int column) { return model.index(0, column).data().toString(); };
    EXPECT_EQ(cell(CStatisticsDlg::kCardSet), "Cartoon");
    EXPECT_EQ(cell(CStatisticsDlg::kBoard), "10 x 7");
    EXPECT_EQ(cell(CStatisticsDlg::kGroup), "2");
    EXPECT_EQ(cell(CStatisticsDlg::kOpponent), "Computer (Hard)");
    EXPECT_EQ(cell(CStatisticsDlg::kPlayed), "1");
    EXPECT_EQ(cell(CStatisticsDlg::kWon), "1");
    EXPECT_EQ(cell(CStatisticsDlg::kCurrentStreak), "1");
    EXPECT_EQ(cell(CStatisticsDlg::kFewestMoves).toStdString(), "32 (Human1, " + day + ")");
  };
  m_pFrame->Action(Command::Statistics).trigger();
  EXPECT_EQ(m_nStatisticsDialogs, 1);

  // Clear asks first: No keeps them, Yes clears them and the file says so.
  AnswerNextBox(platform::Answer::No);
  AnswerNextBox(platform::Answer::Yes);
  m_bestResultsScript = [&](CBestResultsDlg& dlg) {
    QListWidget& list = dlg.Results();
    dlg.ClearButton().click();
    EXPECT_EQ(list.item(0)->text().toStdString(), line);
    dlg.ClearButton().click();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text().toStdString(), "No results yet.");
    EXPECT_FALSE(dlg.ClearButton().isEnabled());
  };
  m_pFrame->Action(Command::BestResults).trigger();
  ASSERT_EQ(m_boxes.size(), 3u);
  for (const ShownBox& question : {m_boxes[1], m_boxes[2]}) {
    EXPECT_EQ(question.text, "Clear all best results? This cannot be undone.");
    EXPECT_EQ(question.caption, "Best Results");
    EXPECT_TRUE(question.yesNo);
    EXPECT_NE(question.parent, nullptr);
  }
  CBestResults reread(QFileInfo(View().Controller().GetBestResults().FilePath()).path());
  EXPECT_EQ(reread.Load(), "");
  EXPECT_TRUE(reread.All().empty());
}

TEST_F(ComputerGameTest, TheComputerWaitsWhileTheRestartQuestionIsOpen) {
  StartAgainst(ComputerLevel::Normal);
  MissOnPurpose();
  ASSERT_EQ(View().Controller().Current(), 1);
  bool asked = false;
  platform::test::SetMessageHandler([&](const platform::Message& message) {
    asked = true;
    EXPECT_EQ(message.text, "Game already in progress.Do you want restart the game ?");
    Wait(3000);
    EXPECT_TRUE(CellsIn(CardState::Up).empty());
    return platform::Answer::No;
  });
  PressCtrlN();
  EXPECT_TRUE(asked);
  // No: the computer goes on with its turn.
  Wait(COMPUTER_PAUSE_MIN_MS + COMPUTER_PAUSE_SPREAD_MS);
  EXPECT_FALSE(CellsIn(CardState::Up).empty());
}

TEST_F(ComputerGameTest, AnUnwritableDataFolderIsReportedAndTheGameGoesOn) {
  // The data folder's place is taken by a file, so no folder can be made there.
  QFile blocker(m_dataHome.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("XDG_DATA_HOME", blocker.fileName().toLocal8Bit());

  StartGame([](CNewGameDlg& dlg) {
    ChooseMode(dlg, GameMode::OnePlayer);
    ConfirmDialog(dlg);
  });
  AnswerNextBox(platform::Answer::Ok);
  AnswerNextBox(platform::Answer::Yes);
  for (int card = 0; card < CARD_PAIRS; ++card) {
    ClickCell(CellsOf(card).first);
    ClickCell(CellsOf(card).second);
    Wait(gemino::CGameController::kRevealDelayMs);
  }
  ASSERT_EQ(m_boxes.size(), 2u);
  EXPECT_NE(m_boxes[0].text.find("could not be saved"), std::string::npos) << m_boxes[0].text;
  EXPECT_FALSE(m_boxes[0].yesNo);
  EXPECT_EQ(m_boxes[0].kind, platform::MessageKind::Warning);
  // The result still counts for this session, and Yes starts the next game.
  EXPECT_NE(m_boxes[1].text.find("New best: fewest moves (32)"), std::string::npos);
  EXPECT_EQ(m_nNewGameDialogs, 2);
  EXPECT_TRUE(View().IsInputEnabled());
}

TEST_F(ComputerGameTest, ACorruptFileIsReportedOnceAndSetAside) {
  const QString path = View().Controller().GetBestResults().FilePath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"format\": \"gemino best res");
  file.close();

  for (int game = 0; game < 2; ++game) {
    StartGame([](CNewGameDlg& dlg) {
      ChooseMode(dlg, GameMode::OnePlayer);
      ConfirmDialog(dlg);
    });
    for (int card = 0; card < CARD_PAIRS; ++card) {
      ClickCell(CellsOf(card).first);
      ClickCell(CellsOf(card).second);
      Wait(gemino::CGameController::kRevealDelayMs);
    }
  }
  // The report, the first game's question with its best, the second game's question: a finished
  // game is not restarted with a question.
  ASSERT_EQ(m_boxes.size(), 3u);
  EXPECT_NE(m_boxes[0].text.find("could not be read"), std::string::npos) << m_boxes[0].text;
  EXPECT_NE(m_boxes[1].text.find("New best"), std::string::npos);
  EXPECT_EQ(m_boxes[2].text.rfind("You found all 32 pairs in 32 moves", 0), 0u) << m_boxes[2].text;
  EXPECT_NE(m_boxes[2].text.find("No new best"), std::string::npos) << m_boxes[2].text;
  QFile aside(path + ".unreadable");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("{\"format\": \"gemino best res"));
}

}  // namespace
}  // namespace gemino::test
