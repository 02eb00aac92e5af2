// The main frame: command routes (menu, accelerator, tool bar), its bars, its size, title and icon,
// the About box, and what the program's start does.
#include "game_fixture.h"
#include "game/new_game_choice.h"
#include "platform/text.h"
#include "platform/prompts.h"
#include "res/game_resources.h"
#include "storage/profile.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

using FrameTest = GameFixture;

// The program's icon as its PNG holds it.
QImage ProgramIcon() {
  const std::span<const unsigned char> png = res::IconPng();
  return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
      .convertToFormat(QImage::Format_ARGB32);
}

TEST_F(FrameTest, OpensWithTitleAndIconAndShrinksToFitASmallScreen) {
  EXPECT_EQ(m_pFrame->windowTitle().toStdString(), "gemino");
  const QImage icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(
      m_pFrame->windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32),
      icon);
  // Sizes are outer ones, the window's frame included. At the fixture's full size the board fits
  // between the tool bar and the status bar.
  EXPECT_EQ(m_pFrame->frameGeometry().size(), QSize(960, 655));
  EXPECT_GE(View().contentsRect().width(), 930);
  EXPECT_GE(View().contentsRect().height(), 560);
  // Dragged smaller than an 800 x 600 screen, it stops at its smallest size.
  m_pFrame->resize(100, 100);
  platform::test::ProcessEvents();
  EXPECT_EQ(m_pFrame->frameGeometry().size(), QSize(480, 360));
}

// The test platform's screen is 800 x 600: the window opens inside its available area, the panel
// and the bottom row on the screen, as large as the area allows.
TEST_F(FrameTest, OpensInsideTheScreensAvailableAreaOfASmallScreen) {
  delete m_pFrame.data();
  m_pFrame = new CMainFrame(m_pCards.get());
  m_pFrame->show();
  platform::test::ProcessEvents();
  const QRect area = m_pFrame->screen()->availableGeometry();
  ASSERT_LT(area.width(), 960) << "the test needs a screen smaller than the window's design size";
  EXPECT_TRUE(area.contains(m_pFrame->frameGeometry()))
      << m_pFrame->frameGeometry().width() << "x" << m_pFrame->frameGeometry().height();
  EXPECT_EQ(m_pFrame->frameGeometry().size(), QSize(960, 655).boundedTo(area.size()));
  EXPECT_TRUE(View().GetScorePanel().isVisible());
  const QRect panel(View().GetScorePanel().mapTo(m_pFrame, QPoint(0, 0)),
                    View().GetScorePanel().size());
  EXPECT_TRUE(m_pFrame->rect().contains(panel));
}

// Size and maximised state come back at the next start; a size remembered from a larger screen is
// fitted into this one.
TEST_F(FrameTest, RemembersItsSizeAndMaximisedStateForTheNextStart) {
  const auto reopen = [this] {
    m_pFrame->close();
    platform::test::ProcessEvents();
    ASSERT_TRUE(m_pFrame.isNull());
    m_pFrame = new CMainFrame(m_pCards.get());
    m_pFrame->show();
    platform::test::ProcessEvents();
  };
  m_pFrame->resize(700, 500);
  platform::test::ProcessEvents();
  const QSize chosen = m_pFrame->frameGeometry().size();
  reopen();
  EXPECT_EQ(m_pFrame->frameGeometry().size(), chosen);
  EXPECT_FALSE(m_pFrame->isMaximized());

  m_pFrame->showMaximized();
  platform::test::ProcessEvents();
  reopen();
  EXPECT_TRUE(m_pFrame->isMaximized());
  // Back from maximised, it has the size it had before.
  m_pFrame->showNormal();
  platform::test::ProcessEvents();
  EXPECT_EQ(m_pFrame->frameGeometry().size(), chosen);

  m_pFrame->resize(2000, 1500);
  reopen();
  EXPECT_TRUE(m_pFrame->screen()->availableGeometry().contains(m_pFrame->frameGeometry()));
}

// F1 shows the rules, in the player's language; F11 puts the game on the whole screen and back.
TEST_F(FrameTest, F1ShowsHowToPlayAndF11TogglesFullScreen) {
  std::string title;
  std::string rules;
  m_howToPlayScript = [&](CHowToPlayDlg& dlg) {
    title = dlg.windowTitle().toStdString();
    rules = dlg.Rules().text().toStdString();
  };
  platform::test::PressKey(*m_pFrame, Qt::Key_F1);
  EXPECT_EQ(m_nHowToPlayDialogs, 1);
  EXPECT_EQ(title, "How to Play");
  EXPECT_NE(rules.find("32 pairs"), std::string::npos) << rules;
  ASSERT_TRUE(InstallUiLanguage("cs"));
  platform::test::PressKey(*m_pFrame, Qt::Key_F1);
  InstallUiLanguage("");
  EXPECT_EQ(m_nHowToPlayDialogs, 2);
  EXPECT_EQ(title, "Jak hrát");
  EXPECT_NE(rules.find("32 dvojic"), std::string::npos) << rules;

  EXPECT_FALSE(m_pFrame->isFullScreen());
  platform::test::PressKey(*m_pFrame, Qt::Key_F11);
  EXPECT_TRUE(m_pFrame->isFullScreen());
  EXPECT_TRUE(m_pFrame->Action(Command::FullScreen).isChecked());
  platform::test::PressKey(*m_pFrame, Qt::Key_F11);
  EXPECT_FALSE(m_pFrame->isFullScreen());
  EXPECT_FALSE(m_pFrame->Action(Command::FullScreen).isChecked());
}

// Every box, with a title of its own or without one, and the main window carry the one name.
TEST_F(FrameTest, BoxesAndTheWindowAreTitledWithTheOneNameInEveryLanguage) {
  for (const char* code : {"en", "cs"}) {
    ASSERT_TRUE(InstallUiLanguage(code)) << code;
    EXPECT_EQ(platform::ApplicationTitle().toStdString(), "Gemino") << code;
    EXPECT_EQ(TrQ("Gemino").toStdString(), "Gemino") << code;
    CMainFrame frame(m_pCards.get());
    EXPECT_EQ(frame.windowTitle().toStdString(), "Gemino") << code;
  }
  InstallUiLanguage("");
}

TEST_F(FrameTest, ViewHoldsTheBoardAndThePanelAtTheirDesignSizeSideBySide) {
  const QRect boardAt = BoardWnd().geometry();
  const QRect panelAt = View().GetScorePanel().geometry();
  EXPECT_EQ(boardAt.size(), QSize(800, 560));
  // The panel is at least its design's width and takes the view's room to its right.
  EXPECT_GE(panelAt.width(), 125);
  EXPECT_EQ(panelAt.height(), 560);
  EXPECT_EQ(panelAt.right(), View().contentsRect().right());
  EXPECT_EQ(panelAt.left() - boardAt.left(), 805);
  EXPECT_EQ(panelAt.top(), boardAt.top());
  // Both are the view's own, shown, and the board is in the tab order; the view fills the frame
  // between its bars.
  EXPECT_EQ(BoardWnd().parentWidget(), &View());
  EXPECT_EQ(View().GetScorePanel().parentWidget(), &View());
  EXPECT_TRUE(BoardWnd().isVisible());
  EXPECT_TRUE(View().GetScorePanel().isVisible());
  EXPECT_EQ(BoardWnd().focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(m_pFrame->centralWidget(), &View());
}

TEST_F(FrameTest, EveryMenuAndMenuItemHasAnAccessKeyOfItsOwn) {
  const auto keysOf = [](const QList<QAction*>& actions, const std::string& where) {
    std::set<QChar> keys;
    for (QAction* action : actions) {
      if (action->isSeparator()) continue;
      const QString text = action->text();
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      EXPECT_TRUE(amp >= 0 && amp + 1 < text.size()) << where << ": " << text.toStdString();
      if (amp < 0 || amp + 1 >= text.size()) continue;
      EXPECT_TRUE(keys.insert(text[amp + 1].toLower()).second)
          << where << ": " << text.toStdString() << " repeats a key";
    }
  };
  const QList<QAction*> menus = m_pFrame->menuBar()->actions();
  ASSERT_FALSE(menus.empty());
  keysOf(menus, "menu bar");
  for (QAction* menu : menus) {
    ASSERT_NE(menu->menu(), nullptr);
    keysOf(menu->menu()->actions(), menu->text().toStdString());
  }
}

TEST_F(FrameTest, MenusHoldTheGamesCommandsEachEnabled) {
  struct Menu {
    std::string title;
    std::vector<Command> items;
  };
  const std::vector<Menu> expected = {
      {"&Game",
       {Command::NewGame, Command::BestResults, Command::Statistics, Command::Preferences,
        Command::Exit}},
      {"&View", {Command::Chat, Command::FullScreen}},
      {"&Help", {Command::HowToPlay, Command::ShowAddress, Command::About}},
  };
  const QList<QAction*> menus = m_pFrame->menuBar()->actions();
  ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(menus[static_cast<qsizetype>(i)]->text().toStdString(), expected[i].title);
    std::vector<QAction*> items;
    for (QAction* item : menus[static_cast<qsizetype>(i)]->menu()->actions()) {
      if (!item->isSeparator()) items.push_back(item);
    }
    ASSERT_EQ(items.size(), expected[i].items.size()) << expected[i].title;
    for (std::size_t j = 0; j < items.size(); ++j) {
      EXPECT_EQ(items[j], &m_pFrame->Action(expected[i].items[j])) << expected[i].title << " " << j;
      EXPECT_TRUE(items[j]->isEnabled()) << items[j]->text().toStdString();
    }
  }
}

TEST_F(FrameTest, NewGameComesThroughTheMenuCommandAndTheAccelerator) {
  m_pFrame->Action(Command::NewGame).trigger();
  EXPECT_EQ(m_nNewGameDialogs, 1);
  EXPECT_TRUE(View().IsInputEnabled());
  AnswerNextBox(platform::Answer::Yes);
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 2);
  EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(FrameTest, OnlyTheAboutButtonOfTheToolBarIsEnabled) {
  QToolBar& bar = m_pFrame->GetToolBar();
  EXPECT_TRUE(bar.isVisible());
  for (Command command : {Command::Cut, Command::Copy, Command::Paste, Command::Print}) {
    QWidget* button = bar.widgetForAction(&m_pFrame->Action(command));
    ASSERT_NE(button, nullptr) << static_cast<int>(command);
    EXPECT_TRUE(button->isVisible()) << static_cast<int>(command);
    EXPECT_FALSE(button->isEnabled()) << static_cast<int>(command);
  }
  QWidget* about = bar.widgetForAction(&m_pFrame->Action(Command::About));
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isEnabled());
}

TEST_F(FrameTest, AboutOpensFromTheMenuAndTheToolBarWhileTheClockGoesOn) {
  StartGame();
  ClickCell(CellsOf(0).first);  // the clock starts at the first card
  m_aboutScript = [this](CAboutDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle(), "About gemino");
    Wait(3000);  // a running clock keeps counting while the box is open
  };
  m_pFrame->Action(Command::About).trigger();
  EXPECT_EQ(m_nAboutBoxes, 1);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:03");
  QWidget* button = m_pFrame->GetToolBar().widgetForAction(&m_pFrame->Action(Command::About));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(m_nAboutBoxes, 2);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:06");
}

// The version is the project's, in the source texts and under each catalogue alike.
TEST_F(FrameTest, AboutNamesTheProjectVersionInEveryLanguage) {
  for (const char* code : {"", "en", "cs"}) {
    if (!InstallUiLanguage(code)) {
      ADD_FAILURE() << "no catalogue '" << code << "'";
      continue;
    }
    std::vector<std::string> lines;
    m_aboutScript = [&lines](CAboutDlg& dlg) {
      for (const QLabel* label : dlg.findChildren<QLabel*>())
        lines.push_back(label->text().toStdString());
    };
    m_pFrame->Action(Command::About).trigger();
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const std::string& line) { return line.ends_with(" " GEMINO_PROJECT_VERSION); }))
        << "language '" << code << "': no line ends in the version " GEMINO_PROJECT_VERSION;
  }
  InstallUiLanguage("");
}

TEST_F(FrameTest, StatusBarShowsReadyOrThePromptOfTheItemPointedAt) {
  EXPECT_EQ(m_pFrame->PaneText(StatusPane::Message).toStdString(), "Ready");
  // The Help menu walked with the keyboard: an item without a prompt leaves "Ready".
  QMenu* help = m_pFrame->menuBar()->actions().back()->menu();
  ASSERT_NE(help, nullptr);
  help->popup(m_pFrame->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  QTest::keyClick(help, Qt::Key_Down);
  ASSERT_EQ(help->activeAction(), &m_pFrame->Action(Command::HowToPlay));
  EXPECT_EQ(m_pFrame->PaneText(StatusPane::Message).toStdString(), "Show the rules of the game");
  QTest::keyClick(help, Qt::Key_Down);
  ASSERT_EQ(help->activeAction(), &m_pFrame->Action(Command::ShowAddress));
  EXPECT_EQ(m_pFrame->PaneText(StatusPane::Message).toStdString(), "Ready");
  QTest::keyClick(help, Qt::Key_Down);
  ASSERT_EQ(help->activeAction(), &m_pFrame->Action(Command::About));
  EXPECT_EQ(m_pFrame->PaneText(StatusPane::Message).toStdString(),
            "Display program information, version number and copyright");
  // Closed, the menu leaves the idle prompt.
  QTest::keyClick(help, Qt::Key_Escape);
  platform::test::ProcessEvents();
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(m_pFrame->PaneText(StatusPane::Message).toStdString(), "Ready");
  // Without a windowing system that tells the lock keys, no indicator claims one is on.
  for (StatusPane pane : {StatusPane::CapsLock, StatusPane::NumLock, StatusPane::ScrollLock})
    EXPECT_EQ(m_pFrame->PaneText(pane).toStdString(), "") << static_cast<int>(pane);
}

TEST_F(FrameTest, ExitClosesTheWindowAtOnceWithoutAGame) {
  m_pFrame->Action(Command::Exit).trigger();
  platform::test::ProcessEvents();
  EXPECT_TRUE(m_pFrame.isNull());
  EXPECT_TRUE(m_boxes.empty());
}

// Quitting loses the game in progress: the player is asked first, and No keeps the game going.
TEST_F(FrameTest, ClosingDuringAGameAsksAndNoKeepsTheGame) {
  StartGame();
  View().Controller().ChooseCell(0, 0);
  for (const bool byExit : {true, false}) {
    m_boxes.clear();
    AnswerNextBox(platform::Answer::No);
    if (byExit) {
      m_pFrame->Action(Command::Exit).trigger();
    } else {
      m_pFrame->close();  // the title bar's close button, Alt+F4
    }
    platform::test::ProcessEvents();
    ASSERT_FALSE(m_pFrame.isNull()) << (byExit ? "Exit" : "close");
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_TRUE(View().IsInputEnabled());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "A game is in progress. Quit anyway? The game will be lost.");
    EXPECT_TRUE(m_boxes[0].yesNo);
    EXPECT_EQ(m_boxes[0].parent, m_pFrame.data());
  }
  AnswerNextBox(platform::Answer::Yes);
  m_pFrame->close();
  platform::test::ProcessEvents();
  EXPECT_TRUE(m_pFrame.isNull());
}

// Exit's prompt in the status bar says what it does: no documents, a question during a game.
TEST_F(FrameTest, ExitsPromptSaysItAsksDuringAGame) {
  const std::pair<const char*, const char*> expected[] = {
      {"en", "Quit the game; asks first while a game is in progress"},
      {"cs", "Ukončit hru; během rozehrané hry se nejdřív zeptá"},
  };
  for (const auto& [code, prompt] : expected) {
    ASSERT_TRUE(InstallUiLanguage(code)) << code;
    CMainFrame frame(m_pCards.get());
    EXPECT_EQ(frame.Action(Command::Exit).statusTip().toStdString(), prompt) << code;
  }
  InstallUiLanguage("");
}

// ---- the program's start and its exit code --------------------------------------------------

// What a run of the program showed, as the scripted copy of it tells: its boxes (over the window
// or over nothing), the window shown, and the code it ended with.
struct ProgramRun {
  int exitCode = -1;
  std::vector<std::string> lines;
};

ProgramRun RunProgram(const char* program, const QString& script) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // English, whatever language the machine speaks: the C locale shows the English catalogue.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  env.remove(QStringLiteral("LANGUAGE"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("GEMINO_SCRIPT"), script);
  process.setProcessEnvironment(env);
  process.start(QString::fromUtf8(program), {});
  ProgramRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the program did not end: " << process.readAllStandardError().toStdString();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
    if (!line.isEmpty()) run.lines.push_back(line.toStdString());
  }
  // Whatever the program said on its error stream, for the reader of a failure.
  run.lines.push_back("stderr: " + process.readAllStandardError().toStdString());
  return run;
}

constexpr const char* kShown[] = {"window shown", "desktop entry io.github.gemino.Gemino",
                                  "icon is the program's"};

// The exit code a missing picture asks for, as the system passes it on: its low eight bits.
constexpr int kMissingPictureStatus = EXIT_MISSING_PICTURE & 0xFF;

class StartupTest : public ::testing::Test {
 protected:
  PictureFolder m_folder;
};

TEST_F(StartupTest, ExitDuringAGameEndsTheProgramWithZeroOnceThePlayerConfirms) {
  const ProgramRun run = RunProgram(GEMINO_SCRIPTED_RUN, "exit");
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> expected(std::begin(kShown), std::end(kShown));
  expected.push_back("a game is on");
  expected.push_back("exit chosen");
  expected.push_back(
      "box over the window, titled Gemino: "
      "A game is in progress. Quit anyway? The game will be lost.");
  ASSERT_GE(run.lines.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.end() - 1), expected)
      << run.lines.back();
}

TEST_F(StartupTest, MissingPicturesAreToldFirstThenTheWindowShowsAndTheProgramEndsWithItsCode) {
  m_folder.Remove("lo.png");
  m_folder.Remove(PictureFolder::FaceFile(1, 20));
  const ProgramRun run = RunProgram(GEMINO_SCRIPTED_RUN, "wait");
  EXPECT_EQ(run.exitCode, kMissingPictureStatus);
  ASSERT_EQ(run.lines.size(), 6u) << run.lines.back();
  // The first line of each is the old text; the details follow it.
  EXPECT_TRUE(run.lines[0].starts_with(
      "box over nothing, titled Gemino: "
      "Some picture files are missing. Please reinstall the game. The game will now close.\\n"))
      << run.lines[0];
  EXPECT_NE(run.lines[0].find("files: cartoon/21.png\\n"), std::string::npos) << run.lines[0];
  EXPECT_TRUE(run.lines[1].starts_with(
      "box over nothing, titled Gemino: Cannot find the file lo.png. The game will now close.\\n"))
      << run.lines[1];
  EXPECT_EQ(std::vector<std::string>(run.lines.begin() + 2, run.lines.end() - 1),
            std::vector<std::string>(std::begin(kShown), std::end(kShown)));
}

TEST_F(StartupTest, ADamagedFaceIsToldOverTheShownWindowAndTheProgramEndsWithItsCode) {
  // The file is there, so the faces are decoded only once the board is on the screen.
  m_folder.Corrupt(PictureFolder::FaceFile(1, 20));
  const ProgramRun run = RunProgram(GEMINO_SCRIPTED_RUN, "wait");
  EXPECT_EQ(run.exitCode, kMissingPictureStatus);
  ASSERT_EQ(run.lines.size(), 5u) << run.lines.back();
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + 3),
            std::vector<std::string>(std::begin(kShown), std::end(kShown)));
  EXPECT_TRUE(
      run.lines[3].starts_with("box over the window, titled Gemino: "
                               "Some picture files are missing."))
      << run.lines[3];
  EXPECT_NE(run.lines[3].find("files: cartoon/21.png\\n"), std::string::npos) << run.lines[3];
}

// The program opens on a game ready to play, the one confirmed last; a network game, whose partner
// must be found first, opens New Game instead. New Game replaces that first game, untouched,
// without asking whether to give it up.
TEST_F(StartupTest, TheWindowOpensOnTheRememberedGameReadyToPlay) {
  NewGameChoice computer;
  computer.nGameMode = GameMode::Computer;
  computer.nLevel = ComputerLevel::Hard;
  computer.nCardSet = 0;
  computer.strPlayer1Name = "Eva";
  NewGameChoice network;
  network.nGameMode = GameMode::Network;
  network.nRole = Role::Client;
  const struct {
    const char* what;
    std::optional<NewGameChoice> saved;  // none: no settings file
    std::vector<std::string> lines;
  } cases[] = {
      {"nothing remembered",
       std::nullopt,
       {"game of Player 1 and Player 2, cards 1, ready",
        "New Game dialog, network game not checked",
        "after New Game: game of Player 1 and Player 2, cards 1, ready"}},
      {"against the computer",
       computer,
       {"game of Eva and Computer (computer), cards 0, level 2, ready",
        "New Game dialog, network game not checked",
        "after New Game: game of Eva and Computer (computer), cards 0, level 2, ready"}},
      {"a network game",
       network,
       {"New Game dialog, network game checked", "no game", "New Game dialog, network game checked",
        "after New Game: no game"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(CProfile::FilePath());
    if (c.saved) {
      ASSERT_TRUE(SaveNewGameChoice(*c.saved));
    }
    const ProgramRun run = RunProgram(GEMINO_SCRIPTED_RUN, QStringLiteral("start"));
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> expected(std::begin(kShown), std::end(kShown));
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    ASSERT_GE(run.lines.size(), 1u);
    EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.end() - 1), expected)
        << run.lines.back();
  }
}

// What the program says when it cannot start at all: one line on the standard error, and 1.
TEST(StartFailureTest, WithoutADisplayTheProgramSaysSoInOneLineAndEndsWithOne) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(GEMINO_PROGRAM), {});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(process.readAllStandardError().toStdString(),
            "gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
  EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
}

}  // namespace
}  // namespace gemino::test
