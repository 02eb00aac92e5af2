// The application: the message loop and its quit request, message boxes, the working directory
// and start-up without a display.
#include "platform_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform_tests {
namespace {

class AppTest : public PlatformTest {};

// A handler stands in for the real box: it records each call and posts quit code 666 from inside
// the box, then answers IDOK. Run must still end with 666 even though the quit was asked while the
// box was being handled.
TEST_F(AppTest, AQuitRequestedInsideAMessageBoxEndsTheLoopWithItsCode) {
  Recorder wnd;
  ASSERT_TRUE(wnd.CreateTop());
  std::vector<platform::test::MessageBoxCall> calls;
  platform::test::SetMessageBoxHandler([&](const platform::test::MessageBoxCall& call) {
    calls.push_back(call);
    PostQuitMessage(666);
    return IDOK;
  });
  // The box comes from a posted message, as it would in the running program.
  wnd.onMessage = [](Recorder& self, const Recorder::Entry&) {
    self.MessageBox("Can't find file:Back.png.Aborting...");
  };
  wnd.PostMessage(WM_TEST_A);
  EXPECT_EQ(app.Run(), 666);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].caption, "platform tests") << "no caption: the application title";
  // The owner is the window whose MessageBox was called, even though no main window is set in this
  // test.
  EXPECT_EQ(calls[0].owner, &wnd);
  EXPECT_EQ(calls[0].type, MB_OK);
}

TEST_F(AppTest, AQuitRequestEndsOpenModalLoopsAndKeepsItsCodeWhenTheMainWindowCloses) {
  Recorder wnd;
  ASSERT_TRUE(wnd.CreateTop());
  int modalResult = 0;
  // A dialog open when the request arrives ends, then the main loop ends with the same code.
  wnd.onMessage = [&](Recorder& self, const Recorder::Entry& e) {
    if (e.message != WM_TEST_A) return;
    // These are static so the template and its items outlive each run of the lambda and each
    // dialog built from them.
    static const DialogItem items[] = {
        {ControlKind::DefPushButton, IDOK, "OK", 5, 5, 40, 14, WS_TABSTOP}};
    static const DialogTemplate tmpl{1, "Modal", 60, 30, "MS Sans Serif", 8, WS_CAPTION, items};
    CDialog dlg(tmpl, &self);
    // The modal handler runs once the dialog's loop is going. Posting quit there ends that loop,
    // so DoModal returns IDCANCEL, which is checked below.
    platform::test::SetModalHandler([](CDialog&) { PostQuitMessage(666); });
    modalResult = static_cast<int>(dlg.DoModal());
    // After the request has been reached no new modal loop runs.
    platform::test::SetModalHandler(nullptr);
    CDialog again(tmpl, &self);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_FALSE(again.IsWindow());
  };
  // Making the recorder the main window sets up the exit-0 path that destroying it takes further
  // down.
  app.m_pMainWnd = &wnd;
  wnd.PostMessage(WM_TEST_A);
  // The quit seen by the dialog's loop still reaches the main loop with its code.
  EXPECT_EQ(app.Run(), 666);
  EXPECT_EQ(modalResult, IDCANCEL);

  // The main window's end asks for exit code 0 only when no other code is on its way.
  PostQuitMessage(666);
  // Code 666 is already pending here, so the 0 that the main window's end would ask for must not
  // replace it. Destroying the main window also clears app.m_pMainWnd.
  wnd.DestroyWindow();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.Run(), 666);
}

// The platform deletes the frame, not the test. The destructor reports that deletion through a
// flag the test owns.
class SelfDeletingFrame : public CFrameWnd {
 public:
  explicit SelfDeletingFrame(bool* deleted) : m_deleted(deleted) {}
  ~SelfDeletingFrame() override { *m_deleted = true; }

 private:
  // This points at a bool in the test body, which has to outlive the frame.
  bool* m_deleted;
};

// There is no menu, no accelerators and a toolbar of 16 by 15 images with no buttons: only what
// LoadFrame needs.
const FrameResource kBareFrame{128, "bare", {}, {}, ToolbarResource{16, 15, {}, {}}, nullptr, 0};

TEST_F(AppTest, ClosingTheMainFrameDestroysItAndEndsTheLoopWithZero) {
  // The close box, and the Exit command handled by the application's own table.
  for (bool byCommand : {false, true}) {
    bool deleted = false;
    // This is never deleted here. The frame deletes itself when its window ends, and each pass of
    // the loop builds a fresh one.
    auto* frame = new SelfDeletingFrame(&deleted);
    app.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(kBareFrame, WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    if (byCommand) {
      // The frame has no Exit handler of its own; the item is enabled because the application
      // handles ID_APP_EXIT.
      EXPECT_TRUE(frame->IsMenuItemEnabled(ID_APP_EXIT));
      frame->SendCommand(ID_APP_EXIT);
    } else {
      frame->GetWidget()->close();
    }
    EXPECT_TRUE(deleted) << "the frame deletes itself with its window";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Nothing else is pending, so the quit posted when the main window ended gives 0.
    EXPECT_EQ(app.Run(), 0);
  }
}

TEST_F(AppTest, MessageBoxesCarryTheirCaptionTypeAndOwner) {
  Recorder main;
  ASSERT_TRUE(main.CreateTop());
  app.m_pMainWnd = &main;
  std::vector<platform::test::MessageBoxCall> calls;
  platform::test::SetMessageBoxHandler([&](const platform::test::MessageBoxCall& call) {
    calls.push_back(call);
    // The handler answers No to Yes/No boxes and OK to everything else. MB_OK has no MB_YESNO
    // bits, so it gets IDOK.
    return (call.type & MB_YESNO) ? IDNO : IDOK;
  });
  EXPECT_EQ(main.MessageBox("Game already in progress.Do you want restart the game ?", "Gemino",
                            MB_YESNO),
            IDNO);
  // AfxMessageBox takes no owner or caption. The expected owner is the main window and the
  // expected caption is the application title.
  EXPECT_EQ(AfxMessageBox("hello"), IDOK);
  // Both the owner and the caption are null here. The owner must stay null rather than fall back
  // to the main window.
  EXPECT_EQ(PlatformMessageBox(nullptr, "no owner", nullptr, MB_OK), IDOK);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].caption, "Gemino");
  EXPECT_EQ(calls[0].type, MB_YESNO);
  EXPECT_EQ(calls[1].owner, &main) << "AfxMessageBox belongs to the main window";
  EXPECT_EQ(calls[1].caption, "platform tests");
  EXPECT_EQ(calls[2].owner, nullptr);
  // This is reset so the fixture's app does not keep a pointer to this stack window after the
  // test.
  app.m_pMainWnd = nullptr;
}

// No handler is set, so a real QMessageBox runs its own modal loop.
TEST_F(AppTest, ARealMessageBoxRunsItsOwnLoopWithItsOwnerDisabled) {
  Recorder main;
  ASSERT_TRUE(main.CreateTop());
  main.ShowWindow(SW_SHOW);
  // The helper is a second top-level window. Its posted message is delivered by the box's loop,
  // which lets it find and answer the open box.
  Recorder helper;
  ASSERT_TRUE(helper.CreateTop());
  std::string seenTitle;
  bool ownerDisabled = false;
  // Delivered by the box's own loop: answers it as a player would.
  helper.onMessage = [&](Recorder&, const Recorder::Entry&) {
    // The box exists only while MessageBox runs, so it is found among the visible top-level
    // QMessageBox widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr || !box->isVisible()) continue;
      seenTitle = box->windowTitle().toStdString();
      ownerDisabled = !main.IsWindowEnabled();
      // Clicking No makes MessageBox return IDNO. The owner is checked again afterwards to confirm
      // it was re-enabled.
      box->button(QMessageBox::No)->click();
    }
  };
  helper.PostMessage(WM_TEST_A);
  EXPECT_EQ(main.MessageBox("Play again?", "Gemino", MB_YESNO), IDNO);
  EXPECT_EQ(seenTitle, "Gemino");
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(main.IsWindowEnabled());

  // A quit request reached while a box is open closes it; later boxes do not open at all.
  helper.onMessage = [](Recorder&, const Recorder::Entry&) { PostQuitMessage(3); };
  helper.PostMessage(WM_TEST_A);
  // A Yes/No box ended by the quit request returns IDNO. The next box returns IDOK without opening
  // at all.
  EXPECT_EQ(main.MessageBox("Restart?", nullptr, MB_YESNO), IDNO);
  EXPECT_EQ(main.MessageBox("Anything"), IDOK);
  // Code 3 is still pending for the main loop after both boxes.
  EXPECT_EQ(app.Run(), 3);
}

TEST_F(AppTest, ARealMessageBoxIsCentredOnItsOwner) {
  Recorder main;
  ASSERT_TRUE(main.CreateTop());
  // The owner gets a known position and size, so its centre is not wherever the window manager
  // would put it.
  main.MoveWindow(300, 200, 640, 480);
  main.ShowWindow(SW_SHOW);
  Recorder helper;
  ASSERT_TRUE(helper.CreateTop());
  QPoint boxCentre;
  helper.onMessage = [&](Recorder&, const Recorder::Entry&) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr || !box->isVisible()) continue;
      // Frame geometry includes the decoration, and the owner is measured the same way below.
      boxCentre = box->frameGeometry().center();
      box->button(QMessageBox::Ok)->click();
    }
  };
  helper.PostMessage(WM_TEST_A);
  EXPECT_EQ(main.MessageBox("Centred?"), IDOK);
  const QPoint ownerCentre = main.GetWidget()->frameGeometry().center();
  // The tolerance of 4 allows for rounding, for example 2 pixels off in x and 2 in y.
  EXPECT_LE((boxCentre - ownerCentre).manhattanLength(), 4)
      << boxCentre.x() << "," << boxCentre.y() << " against " << ownerCentre.x() << ","
      << ownerCentre.y();
}

TEST_F(AppTest, TheWorkingDirectoryIsReadWhateverItsLength) {
  std::string start;
  ASSERT_TRUE(GetCurrentDirectory(start));
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array. Afterwards
  // tmpl holds the created path.
  char tmpl[] = "/tmp/gemino-cwd-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string deep = tmpl;
  // Far past the 128 characters of a fixed buffer.
  for (int i = 0; i < 8; ++i) {
    // Eight levels of a slash plus 60 letters, from 'a' to 'h', add 488 characters to the 22 of
    // the temporary directory.
    deep += "/" + std::string(60, static_cast<char>('a' + i));
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  ASSERT_EQ(chdir(deep.c_str()), 0);
  std::string path;
  EXPECT_TRUE(GetCurrentDirectory(path));
  EXPECT_EQ(path, deep);
  // The start directory is restored first, so the directories below are not removed while the
  // process stands in them.
  ASSERT_EQ(chdir(start.c_str()), 0);
  // Removal goes deepest first. rfind cuts off the last path component after each rmdir.
  for (int i = 0; i < 8; ++i) {
    rmdir(deep.c_str());
    deep.erase(deep.rfind('/'));
  }
  rmdir(tmpl);
}

TEST_F(AppTest, WithoutADisplayTheApplicationIsToldAndTheRunEndsWithOne) {
  int fds[2];
  // The child's stderr goes into this pipe, so the parent can check that nothing was written
  // there.
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    // With no platform plugin chosen and no X11 or Wayland display named, Qt cannot find a display
    // in the child.
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    char name[] = "platform tests";
    char* argv[] = {name, nullptr};
    const int code = AfxWinMain(1, argv);
    // The application must have been told of exactly one failure, NoDisplay.
    const bool told = app.startFailures == std::vector<StartFailure>{StartFailure::NoDisplay};
    // _exit ends the child without running the test process's exit handlers. The child exits with
    // 0 only when both conditions hold, and with 2 otherwise.
    _exit(code == 1 && told ? 0 : 2);
  }
  // The parent closes its write end, so read returns 0 once the child has ended.
  close(fds[1]);
  std::string err;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    err.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "AfxWinMain returns 1 after telling the application";
  EXPECT_EQ(err, "") << "the words are the application's";
}

}  // namespace
}  // namespace platform_tests
