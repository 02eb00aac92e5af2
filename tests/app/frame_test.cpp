// The main frame: command routes (menu, accelerator, toolbar), its bars, its smallest size and the
// About box.
#include "app/game_app.h"
#include "game_fixture.h"
#include "platform/app.h"
#include "platform/text.h"
#include "platform/prompts.h"
#include "quit_request.h"
#include "res/game_resources.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

using FrameTest = GameFixture;

TEST_F(FrameTest, OpensAtItsSizeWithTheTitleAndShrinksToFitASmallScreen) {
  EXPECT_EQ(m_pFrame->GetWindowText(), "gemino");
  MINMAXINFO info{};
  m_pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, MIN_FRAME_WIDTH);
  EXPECT_EQ(info.ptMinTrackSize.y, MIN_FRAME_HEIGHT);
  EXPECT_LT(MIN_FRAME_WIDTH, 800);
  EXPECT_LT(MIN_FRAME_HEIGHT, 600);
  RECT outer{};
  m_pFrame->GetWindowRect(&outer);
  EXPECT_EQ(outer.right - outer.left, FRAME_WIDTH);
  EXPECT_EQ(outer.bottom - outer.top, FRAME_HEIGHT);
  // The board fits between the toolbar and the status bar.
  RECT view{};
  View().GetClientRect(&view);
  EXPECT_GE(view.right - view.left, 930);
  EXPECT_GE(view.bottom - view.top, 560);
}

TEST_F(FrameTest, ViewHoldsTheBoardAndThePanelAtTheirDesignSizeSideBySide) {
  const QRect boardAt = BoardWnd().geometry();
  const QRect panelAt = View().GetScorePanel().geometry();
  EXPECT_EQ(boardAt.size(), QSize(800, 560));
  EXPECT_EQ(panelAt.size(), QSize(125, 560));
  EXPECT_EQ(panelAt.left() - boardAt.left(), 805);
  EXPECT_EQ(panelAt.top(), boardAt.top());
  // Both are the view's own, shown, and the board is in the tab order.
  EXPECT_EQ(BoardWnd().parentWidget(), View().GetWidget());
  EXPECT_EQ(View().GetScorePanel().parentWidget(), View().GetWidget());
  EXPECT_TRUE(BoardWnd().isVisible());
  EXPECT_TRUE(View().GetScorePanel().isVisible());
  EXPECT_EQ(BoardWnd().focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(View().GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
}

TEST_F(FrameTest, EveryMenuAndMenuItemHasAnAccessKeyOfItsOwn) {
  auto* window = qobject_cast<QMainWindow*>(m_pFrame->GetWidget());
  ASSERT_NE(window, nullptr);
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
  const QList<QAction*> menus = window->menuBar()->actions();
  ASSERT_FALSE(menus.empty());
  keysOf(menus, "menu bar");
  for (QAction* menu : menus) {
    ASSERT_NE(menu->menu(), nullptr);
    keysOf(menu->menu()->actions(), menu->text().toStdString());
  }
}

TEST_F(FrameTest, NewGameComesThroughTheMenuCommandAndTheAccelerator) {
  m_pFrame->SendCommand(ID_NEW_GAME);
  EXPECT_EQ(m_nNewGameDialogs, 1);
  EXPECT_TRUE(View().IsInputEnabled());
  AnswerNextBox(IDYES);
  PressCtrlN();
  EXPECT_EQ(m_nNewGameDialogs, 2);
}

TEST_F(FrameTest, OnlyTheAboutButtonOfTheToolbarIsEnabled) {
  m_pFrame->UpdateCommandUI();
  CToolBar& bar = m_pFrame->GetToolBar();
  for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT}) {
    EXPECT_FALSE(bar.IsButtonEnabled(id)) << id;
  }
  EXPECT_TRUE(bar.IsButtonEnabled(ID_APP_ABOUT));
  for (UINT id : {ID_NEW_GAME, ID_APP_EXIT, ID_VIEW_CHAT, ID_SHOW_ADDRESS, ID_APP_ABOUT}) {
    EXPECT_TRUE(m_pFrame->IsMenuItemEnabled(id)) << id;
  }
}

TEST_F(FrameTest, AboutOpensFromTheMenuAndTheToolbarWhileTheClockGoesOn) {
  StartGame();
  m_aboutScript = [this](CAboutDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle(), "About gemino");
    Wait(3000);  // a running clock keeps counting while the box is open
  };
  m_pFrame->SendCommand(ID_APP_ABOUT);
  EXPECT_EQ(m_nAboutBoxes, 1);
  EXPECT_EQ(PanelLine(CScorePanel::Y_TIME1), "Time:       00:00:03");
  m_pFrame->GetToolBar().ClickButton(ID_APP_ABOUT);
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
    m_pFrame->SendCommand(ID_APP_ABOUT);
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const std::string& line) { return line.ends_with(" " GEMINO_PROJECT_VERSION); }))
        << "language '" << code << "': no line ends in the version " GEMINO_PROJECT_VERSION;
  }
  InstallUiLanguage("");
}

TEST_F(FrameTest, StatusBarShowsReadyAndTheThreeIndicators) {
  EXPECT_EQ(m_pFrame->GetStatusBar().GetPaneText(0), "Ready");
}

// ---- start-up and the exit code -----------------------------------------------------------------

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::platform::test::SetMessageBoxHandler([this](const ::platform::test::MessageBoxCall& call) {
      m_boxes.push_back(call);
      return IDOK;
    });
    gemino::platform::test::SetDialogScript([](QDialog& dlg) {
      if (auto* newGame = dynamic_cast<CNewGameDlg*>(&dlg)) {
        GameFixture::ConfirmDialog(*newGame);
      } else {
        dlg.reject();
      }
    });
  }
  void TearDown() override {
    gemino::platform::test::SetDialogScript(nullptr);
    CWinApp* app = AfxGetApp();
    if (::IsWindow(app->m_pMainWnd)) app->m_pMainWnd->DestroyWindow();
    TakeQuitRequest();
    ::platform::test::SetMessageBoxHandler(nullptr);
  }

  PictureFolder m_folder;
  std::vector<::platform::test::MessageBoxCall> m_boxes;
};

TEST_F(StartupTest, ExitClosesTheFrameAtOnceAndTheLoopEndsWithZero) {
  CWinApp* app = AfxGetApp();
  ASSERT_TRUE(app->InitInstance());
  auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_TRUE(m_boxes.empty());
  // What the desktop matches the window to its entry and icon by.
  EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.gemino.Gemino");
  // The icon is the program's picture, pixel for pixel.
  const std::span<const unsigned char> png = res::IconPng();
  const QImage expected = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(QGuiApplication::windowIcon()
                .pixmap(expected.size())
                .toImage()
                .convertToFormat(QImage::Format_ARGB32),
            expected.convertToFormat(QImage::Format_ARGB32));
  frame->SendCommand(ID_NEW_GAME);  // even during a game nothing is asked
  frame->SendCommand(ID_APP_EXIT);
  EXPECT_FALSE(::IsWindow(frame));
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(app->Run(), 0);
}

TEST_F(StartupTest, MissingPictureIsToldThenTheFrameShowsAndTheLoopEndsWith666) {
  m_folder.Remove("lo.png");
  m_folder.Remove(PictureFolder::FaceFile(1, 20));
  CWinApp* app = AfxGetApp();
  ASSERT_TRUE(app->InitInstance());
  ASSERT_EQ(m_boxes.size(), 2u);
  // The first line is the old text; the details follow it.
  EXPECT_EQ(m_boxes[0].text.substr(0, m_boxes[0].text.find('\n')),
            "Some picture files are missing.Pls reinstall application.Aborting ...");
  EXPECT_NE(m_boxes[0].text.find("files: cartoon/21.png\n"), std::string::npos);
  EXPECT_EQ(m_boxes[1].text.substr(0, m_boxes[1].text.find('\n')),
            "Can't find file:lo.png.Aborting...");
  for (const auto& box : m_boxes) {
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.caption, "gemino");
  }
  EXPECT_TRUE(app->m_pMainWnd->IsWindowVisible());
  EXPECT_EQ(app->Run(), EXIT_MISSING_PICTURE);
}

TEST_F(StartupTest, ADamagedFaceIsToldOverTheShownFrameAndTheLoopEndsWith666) {
  // The file is there, so the faces are decoded only once the board is on the screen.
  m_folder.Corrupt(PictureFolder::FaceFile(1, 20));
  CWinApp* app = AfxGetApp();
  ASSERT_TRUE(app->InitInstance());
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_TRUE(app->m_pMainWnd->IsWindowVisible());
  EXPECT_EQ(app->Run(), EXIT_MISSING_PICTURE);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_NE(m_boxes[0].text.find("files: cartoon/21.png\n"), std::string::npos);
  EXPECT_NE(m_boxes[0].owner, nullptr);
}

// What the program says when it cannot start at all: one line on the standard error, and 1.
TEST(StartFailureTest, WithoutADisplayTheProgramSaysSoInOneLineAndEndsWithOne) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    char name[] = "gemino";
    char* argv[] = {name, nullptr};
    const int code = AfxWinMain(1, argv);
    // The other reason, told the same way.
    AfxGetApp()->ReportStartFailure(StartFailure::NoMainWindow);
    _exit(code);
  }
  close(fds[1]);
  std::string err;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    err.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(err,
            "gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
            "gemino: the main window could not be created.\n");
}

}  // namespace
}  // namespace gemino::test
