// The New Game dialog remembers the last confirmed choice: in the next dialog, after a restart of
// the program, and whatever state the settings file is in.
#include "game_fixture.h"

#include "storage/profile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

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

// What the player chooses: one player, after the client role of a network game, own names, an
// address and the flags.
void Choose(CNewGameDlg& dlg) {
  GameFixture::ChooseMode(dlg, GameMode::Network);
  dlg.RoleButton(Role::Client).click();
  GameFixture::ChooseMode(dlg, GameMode::OnePlayer);
  dlg.Player1Name().setText("Zoë");
  dlg.Player2Name().setText("Bob");
  dlg.ServerAddress().setText("10.1.2.3");
  dlg.CardSets().setCurrentIndex(2);
  GameFixture::ConfirmDialog(dlg);
}

void ExpectChosen(CNewGameDlg& dlg) {
  EXPECT_TRUE(dlg.ModeButton(GameMode::OnePlayer).isChecked());
  EXPECT_FALSE(dlg.ModeButton(GameMode::TwoPlayers).isChecked());
  EXPECT_TRUE(dlg.RoleButton(Role::Client).isChecked());
  EXPECT_FALSE(dlg.RoleButton(Role::Server).isChecked());
  EXPECT_EQ(dlg.Player1Name().text().toStdString(), "Zoë");
  EXPECT_EQ(dlg.Player2Name().text().toStdString(), "Bob");
  EXPECT_EQ(dlg.ServerAddress().text().toStdString(), "10.1.2.3");
  EXPECT_EQ(dlg.CardSets().currentIndex(), 2);
}

void ExpectFirstValues(CNewGameDlg& dlg) {
  EXPECT_TRUE(dlg.ModeButton(GameMode::TwoPlayers).isChecked());
  EXPECT_TRUE(dlg.RoleButton(Role::Server).isChecked());
  EXPECT_EQ(dlg.Player1Name().text().toStdString(), "Human1");
  EXPECT_EQ(dlg.Player2Name().text().toStdString(), "Human2");
  EXPECT_EQ(dlg.ServerAddress().text().toStdString(), "127.0.0.1");
  EXPECT_EQ(dlg.CardSets().currentIndex(), 1);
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
  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog([](CNewGameDlg& dlg) {
    ExpectChosen(dlg);
    ChooseMode(dlg, GameMode::TwoPlayers);
    dlg.Player1Name().setText("Someone else");
    CancelDialog(dlg);
  });
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 3);

  // A restart: the program's window is made anew and reads the file again.
  delete m_pFrame.data();
  OpenFrame();
  OnNextNewGameDialog([](CNewGameDlg& dlg) {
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

  OnNextNewGameDialog([](CNewGameDlg& dlg) {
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
  AnswerNextBox(platform::Answer::Yes);
  OnNextNewGameDialog([](CNewGameDlg& dlg) {
    ExpectChosen(dlg);
    CancelDialog(dlg);
  });
  PressCtrlN();
}

}  // namespace
}  // namespace gemino::test
