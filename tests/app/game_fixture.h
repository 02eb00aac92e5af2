// A running main frame on a picture folder, with a test clock, a fixed deal seed and scripted boxes
// and dialogs.
#pragma once

#include "app/about_dlg.h"
#include "app/how_to_play_dlg.h"
#include "app/main_frame.h"
#include "display/card_store.h"
#include "core/board_model.h"
#include "game/best_results_dlg.h"
#include "game/statistics_dlg.h"
#include "game/new_game_dlg.h"
#include "game/preferences_dlg.h"
#include "net/address_dlg.h"
#include "picture_folder.h"
#include "platform/prompts.h"
#include "platform/testing.h"
#include "shown_boxes.h"

// The New Game dialog's fields, for the scripts that fill them in.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gemino::test {

using Cell = std::pair<int, int>;  // column, row

// The calendar time every game of these tests is dealt from.
constexpr std::uint32_t kSeed = 1;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The roads a player takes.
  void PressCtrlN();
  void ClickCell(Cell cell);
  void Wait(std::uint32_t ms) { platform::test::AdvanceClock(ms); }

  // What the New Game dialog does when it opens next: by default it is confirmed as it stands.
  // Scripts are used in order; once they run out, OK is pressed.
  void OnNextNewGameDialog(std::function<void(CNewGameDlg&)> script) {
    m_dialogScripts.push_back(std::move(script));
  }

 public:
  static void ConfirmDialog(CNewGameDlg& dlg);
  static void CancelDialog(CNewGameDlg& dlg);
  static void ChooseMode(CNewGameDlg& dlg, GameMode mode);

 protected:
  // Answers for the message boxes to come, in order; once they run out, No (or OK) is answered.
  void AnswerNextBox(platform::Answer answer) { m_answers.push_back(answer); }
  // The next scripted answer, else the one a box without a script gets.
  platform::Answer NextAnswer(platform::Answer unscripted);

  // Opens the program's window on the card store and shows it, as the program starts.
  void OpenFrame();

  // Starts a two-player game of the default dialog values through Ctrl+N.
  void StartGame(std::function<void(CNewGameDlg&)> script = ConfirmDialog);

  CGameView& View() { return m_pFrame->GetView(); }
  // The game's cells, and the widget that shows them.
  const CBoardModel& Board() { return View().GetBoard(); }
  CBoardWnd& BoardWnd() { return View().GetBoardWnd(); }
  // The score panel's line at pixel row y as a paint shows it now, or empty.
  std::string PanelLine(int y);

  // The two cells of each card of the fixed seed's deal.
  const std::pair<Cell, Cell>& CellsOf(int nCard) const {
    return m_cells[static_cast<std::size_t>(nCard)];
  }

  PictureFolder m_folder;
  // The card pictures of the program, made as the application makes them.
  std::unique_ptr<CCardStore> m_pCards;
  // The player's data folder of this test (XDG_DATA_HOME): the best results start empty.
  QTemporaryDir m_dataHome;
  QByteArray m_previousDataHome;
  int m_nExpectedExit = -1;       // the exit code of the quit request the test causes; -1 for none
  QPointer<CMainFrame> m_pFrame;  // closed, it deletes itself
  std::vector<ShownBox> m_boxes;
  std::deque<platform::Answer> m_answers;
  std::deque<std::function<void(CNewGameDlg&)>> m_dialogScripts;
  int m_nNewGameDialogs = 0;
  int m_nAboutBoxes = 0;
  std::function<void(CAboutDlg&)> m_aboutScript;
  int m_nBestResultsDialogs = 0;
  std::function<void(CBestResultsDlg&)>
      m_bestResultsScript;  // runs in Best Results before it closes
  int m_nStatisticsDialogs = 0;
  std::function<void(CStatisticsDlg&)> m_statisticsScript;  // runs in Statistics before it closes
  int m_nHowToPlayDialogs = 0;
  std::function<void(CHowToPlayDlg&)> m_howToPlayScript;  // runs in How to Play before it closes
  int m_nAddressDialogs = 0;
  std::function<void(CAddressDlg&)> m_addressScript;  // runs in Show IP Address before it closes
  int m_nPreferencesDialogs = 0;
  // Runs in Preferences, which is then cancelled unless the script pressed OK.
  std::function<void(CPreferencesDlg&)> m_preferencesScript;

 private:
  std::vector<std::pair<Cell, Cell>> m_cells;
};

}  // namespace gemino::test
