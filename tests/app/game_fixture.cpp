// A running main frame on a picture folder, with a test clock, a fixed deal seed and scripted boxes
// and dialogs.
#include "game_fixture.h"

#include "app/picture_report.h"
#include "app/about_dlg.h"
#include "core/calendar.h"
#include "game/new_game_dlg.h"
#include "platform/prompts.h"
#include "quit_request.h"

#include <QTest>
#include <QWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtCore/qnamespace.h>

namespace gemino::test {

namespace {
// The calendar source hands back kSeed, so a deal taken from the calendar uses the same seed as
// the reference board that SetUp deals below.
std::uint32_t FixedSeed() {
  return kSeed;
}
}  // namespace

void GameFixture::SetUp() {
  ASSERT_TRUE(m_dataHome.isValid());
  // Kept so that TearDown can put the player's data folder back once the test is done.
  m_previousDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
  platform::test::UseVirtualClock(1000);
  SetCalendarSource(&FixedSeed);
  // Each box is recorded before it is answered. Queued answers are used oldest first, and once
  // they run out the box gets its default answer.
  platform::test::SetMessageHandler([this](const platform::Message& message) {
    m_boxes.push_back(Shown(message));
    return NextAnswer(DefaultAnswer(m_boxes.back()));
  });
  // Dialogs are told apart by dynamic type. Each kind bumps its counter, runs its optional script
  // and then closes if the script left it open: Preferences and New Game are rejected, the others
  // accepted.
  platform::test::SetDialogScript([this](QDialog& dlg) {
    if (auto* about = dynamic_cast<CAboutDlg*>(&dlg)) {
      ++m_nAboutBoxes;
      if (m_aboutScript) m_aboutScript(*about);
      if (dlg.isVisible()) dlg.accept();
      return;
    }
    if (auto* rules = dynamic_cast<CHowToPlayDlg*>(&dlg)) {
      ++m_nHowToPlayDialogs;
      if (m_howToPlayScript) m_howToPlayScript(*rules);
      if (dlg.isVisible()) dlg.accept();
      return;
    }
    if (auto* address = dynamic_cast<CAddressDlg*>(&dlg)) {
      ++m_nAddressDialogs;
      if (m_addressScript) m_addressScript(*address);
      if (dlg.isVisible()) dlg.accept();
      return;
    }
    if (auto* newGame = dynamic_cast<CNewGameDlg*>(&dlg)) {
      ++m_nNewGameDialogs;
      // Queued scripts are used one per New Game dialog, oldest first. With none queued, the
      // dialog is confirmed as it stands.
      std::function<void(CNewGameDlg&)> script = ConfirmDialog;
      if (!m_dialogScripts.empty()) {
        script = std::move(m_dialogScripts.front());
        m_dialogScripts.pop_front();
      }
      script(*newGame);
      // A script that stopped early (a failed assertion) must not leave the test in a modal run.
      if (dlg.isVisible()) dlg.reject();
      return;
    }
    if (auto* prefs = dynamic_cast<CPreferencesDlg*>(&dlg)) {
      ++m_nPreferencesDialogs;
      if (m_preferencesScript) m_preferencesScript(*prefs);
      if (dlg.isVisible()) dlg.reject();
      return;
    }
    if (auto* best = dynamic_cast<CBestResultsDlg*>(&dlg)) {
      ++m_nBestResultsDialogs;
      if (m_bestResultsScript) m_bestResultsScript(*best);
      if (dlg.isVisible()) dlg.accept();
      return;
    }
    if (auto* statistics = dynamic_cast<CStatisticsDlg*>(&dlg)) {
      ++m_nStatisticsDialogs;
      if (m_statisticsScript) m_statisticsScript(*statistics);
      if (dlg.isVisible()) dlg.accept();
      return;
    }
    // Any other dialog fails the test and is rejected so that no modal loop stays open.
    ADD_FAILURE() << "an unexpected dialog: " << dlg.windowTitle().toStdString();
    dlg.reject();
  });

  CBoardModel reference;
  reference.Deal(kSeed);
  // The {-1, -1} in first marks a card whose first cell has not been found yet.
  m_cells.assign(CARD_PAIRS, {{-1, -1}, {-1, -1}});
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      const int card = reference.GetCard(col, row);
      if (card == NO_CARD) continue;
      // Cells are visited column by column, so first is the one with the lower column, or the
      // lower row in the same column.
      auto& cells = m_cells[static_cast<std::size_t>(card)];
      (cells.first.first < 0 ? cells.first : cells.second) = {col, row};
    }
  }

  // The store is made before the frame, which is given its raw pointer.
  m_pCards = OpenCardStore();
  OpenFrame();
}

void GameFixture::OpenFrame() {
  m_pFrame = new CMainFrame(m_pCards.get());
  m_pFrame->show();
  // The test platform's screen is 800 x 600, so the window opens to fit it; the games are played
  // on the board at its full size, as on a larger screen.
  platform::test::ProcessEvents();
  // Adds the gap between the target and the current outer size to the client size. For example, a
  // 790 x 570 client in an 800 x 600 frame gets a client 10 x 30 smaller than the target.
  m_pFrame->resize(m_pFrame->size() + QSize(FRAME_WIDTH, FRAME_HEIGHT) -
                   m_pFrame->frameGeometry().size());
  platform::test::ProcessEvents();
}

// The frame is deleted before the card store it points at. A frame that closed itself leaves the
// QPointer null, and deleting null does nothing.
void GameFixture::TearDown() {
  delete m_pFrame.data();
  m_pCards.reset();
  platform::test::SetDialogScript(nullptr);
  platform::test::SetMessageHandler(nullptr);
  SetCalendarSource(nullptr);
  platform::test::UseRealClock();
  qputenv("XDG_DATA_HOME", m_previousDataHome);
  // -1 is expected when the test causes no quit request.
  EXPECT_EQ(TakeQuitRequest(), m_nExpectedExit);
}

platform::Answer GameFixture::NextAnswer(platform::Answer unscripted) {
  if (m_answers.empty()) return unscripted;
  const platform::Answer answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

void GameFixture::PressCtrlN() {
  platform::test::PressKey(*m_pFrame, (Qt::CTRL | Qt::Key_N).toCombined());
}

void GameFixture::ClickCell(Cell cell) {
  // Clicks the middle of an 80-pixel cell: column 2, row 3 lands on (200, 280).
  QTest::mouseClick(&BoardWnd(), Qt::LeftButton, {},
                    QPoint(80 * cell.first + 40, 80 * cell.second + 40));
}

void GameFixture::ConfirmDialog(CNewGameDlg& dlg) {
  dlg.OkButton().click();
}

void GameFixture::CancelDialog(CNewGameDlg& dlg) {
  dlg.CancelButton().click();
}

void GameFixture::ChooseMode(CNewGameDlg& dlg, GameMode mode) {
  dlg.ModeButton(mode).click();
}

void GameFixture::StartGame(std::function<void(CNewGameDlg&)> script) {
  OnNextNewGameDialog(std::move(script));
  PressCtrlN();
  // The dialog runs inside the key press, so by this point the new game must already take clicks.
  ASSERT_TRUE(View().IsInputEnabled());
}

std::string GameFixture::PanelLine(int y) {
  // The first line at exactly pixel row y wins. An absent line gives an empty string.
  for (const CScorePanel::Line& line : View().GetScorePanel().Lines()) {
    if (line.y == y) return line.text;
  }
  return {};
}

}  // namespace gemino::test
