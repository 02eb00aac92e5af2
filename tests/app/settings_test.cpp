// The New Game dialog remembers the last confirmed choice: in the next dialog, after a restart of
// the program, and whatever state the settings file is in.
#include "game_fixture.h"
#include "res/game_resources.h"

#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace gemino::test {
namespace {

QString SettingsFile() {
  return CProfile::FilePath();
}

QByteArray ReadSettingsFile() {
  QFile file(SettingsFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Checked(CDialog& dlg, int nID) {
  return dlg.GetDlgItem(nID)->SendMessage(BM_GETCHECK) == BST_CHECKED;
}
std::string Text(CDialog& dlg, int nID) {
  return dlg.GetDlgItem(nID)->GetWindowText();
}

// What the player chooses: one player, the client role, own names, an address and the flags.
void Choose(CDialog& dlg) {
  GameFixture::ChooseMode(dlg, IDC_MODE_ONE_PLAYER);
  dlg.GetDlgItem(IDC_ROLE_CLIENT)->SendMessage(BM_CLICK);
  dlg.GetDlgItem(IDC_PLAYER1_NAME)->SetWindowText("Zoë");
  dlg.GetDlgItem(IDC_PLAYER2_NAME)->SetWindowText("Bob");
  dlg.GetDlgItem(IDC_SERVER_ADDRESS)->SetWindowText("10.1.2.3");
  dlg.GetDlgItem(IDC_CARD_SET)->SendMessage(CB_SETCURSEL, 2);
  GameFixture::ConfirmDialog(dlg);
}

void ExpectChosen(CDialog& dlg) {
  EXPECT_TRUE(Checked(dlg, IDC_MODE_ONE_PLAYER));
  EXPECT_FALSE(Checked(dlg, IDC_MODE_TWO_PLAYERS));
  EXPECT_TRUE(Checked(dlg, IDC_ROLE_CLIENT));
  EXPECT_FALSE(Checked(dlg, IDC_ROLE_SERVER));
  EXPECT_EQ(Text(dlg, IDC_PLAYER1_NAME), "Zoë");
  EXPECT_EQ(Text(dlg, IDC_PLAYER2_NAME), "Bob");
  EXPECT_EQ(Text(dlg, IDC_SERVER_ADDRESS), "10.1.2.3");
  EXPECT_EQ(dlg.GetDlgItem(IDC_CARD_SET)->SendMessage(CB_GETCURSEL), 2);
}

void ExpectFirstValues(CDialog& dlg) {
  EXPECT_TRUE(Checked(dlg, IDC_MODE_TWO_PLAYERS));
  EXPECT_TRUE(Checked(dlg, IDC_ROLE_SERVER));
  EXPECT_EQ(Text(dlg, IDC_PLAYER1_NAME), "Human1");
  EXPECT_EQ(Text(dlg, IDC_PLAYER2_NAME), "Human2");
  EXPECT_EQ(Text(dlg, IDC_SERVER_ADDRESS), "127.0.0.1");
  EXPECT_EQ(dlg.GetDlgItem(IDC_CARD_SET)->SendMessage(CB_GETCURSEL), 1);
}

using SettingsTest = GameFixture;

TEST_F(SettingsTest, TheLastConfirmedChoiceComesBackNextTimeAndAfterARestart) {
  // Cancel remembers nothing.
  OnNextNewGameDialog(CancelDialog);
  PressCtrlN();
  EXPECT_FALSE(QFileInfo::exists(SettingsFile()));

  StartGame(Choose);
  EXPECT_EQ(View().Controller().Score(0).name, "Zoë");
  EXPECT_TRUE(ReadSettingsFile().contains("10.1.2.3"));

  // The next New Game of this run, which the player cancels after changing everything.
  AnswerNextBox(IDYES);
  OnNextNewGameDialog([](CDialog& dlg) {
    ExpectChosen(dlg);
    ChooseMode(dlg, IDC_MODE_TWO_PLAYERS);
    dlg.GetDlgItem(IDC_PLAYER1_NAME)->SetWindowText("Someone else");
    CancelDialog(dlg);
  });
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 3);

  // A restart: the program's window is made anew and reads the file again.
  m_pFrame->DestroyWindow();
  m_pFrame = new CMainFrame;
  ASSERT_TRUE(m_pFrame->LoadFrame(res::kMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  m_pFrame->ShowWindow(SW_SHOW);
  OnNextNewGameDialog([](CDialog& dlg) {
    ExpectChosen(dlg);
    CancelDialog(dlg);
  });
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 4);
}

TEST_F(SettingsTest, ACorruptFileOpensTheFirstValuesAndStaysUntilAChoiceIsConfirmed) {
  const QByteArray corrupt("[NewGame]\nGameMode=9\nPlayer1Name\n\x01\xff=\n[Other]\nKeep=this\n");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFile()).path()));
  {
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(corrupt);
  }

  OnNextNewGameDialog([](CDialog& dlg) {
    ExpectFirstValues(dlg);
    CancelDialog(dlg);
  });
  PressCtrlN();
  EXPECT_EQ(ReadSettingsFile(), corrupt);

  StartGame(Choose);
  const QByteArray written = ReadSettingsFile();
  EXPECT_TRUE(written.contains("10.1.2.3"));
  // What could be read of the old file is kept beside the new choice.
  EXPECT_TRUE(written.contains("Keep=this"));
  AnswerNextBox(IDYES);
  OnNextNewGameDialog([](CDialog& dlg) {
    ExpectChosen(dlg);
    CancelDialog(dlg);
  });
  PressCtrlN();
}

}  // namespace
}  // namespace gemino::test
