// The seams the game's tests drive: timers on the virtual clock, prompts answered by a script or
// by a player, and the quit that ends every loop.
#include "platform/prompts.h"
#include "platform/quit.h"
#include "platform/testing.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using gemino::platform::Answer;
using gemino::platform::CTimer;
using gemino::platform::Message;
using gemino::platform::MessageKind;
namespace seam = gemino::platform::test;

// Each test starts on a virtual clock at 1000 ms, so TickCount and timers move only through
// AdvanceClock. TearDown removes the message handler and dialog script so the next test starts
// without them.
class SeamTest : public ::testing::Test {
 protected:
  void SetUp() override { seam::UseVirtualClock(1000); }
  void TearDown() override {
    seam::SetMessageHandler(nullptr);
    seam::SetDialogScript(nullptr);
    seam::UseRealClock();
    // A quit a test left on its way must not end the next test's loops.
    if (gemino::platform::QuitPending()) gemino::platform::RunUntilQuit();
  }
};

// The repeating clock is due at 1400, 1800, 2200 and 2600, and reveal once at 2000. Advancing 399
// ms reaches 1399, where nothing is due. The next 1001 ms reach 2400, and everything due by then
// fires in time order: clock@1400, clock@1800, reveal, clock@2200.
TEST_F(SeamTest, TimersFireInTimeOrderOnlyAsTheClockMoves) {
  std::vector<std::string> fired;
  CTimer reveal;
  reveal.SetSingleShot(true);
  CTimer clock;
  QObject::connect(&reveal, &CTimer::timeout, [&] { fired.push_back("reveal"); });
  QObject::connect(&clock, &CTimer::timeout, [&] {
    fired.push_back("clock@" + std::to_string(gemino::platform::TickCount()));
  });
  clock.Start(400);
  reveal.Start(1000);
  seam::AdvanceClock(399);
  EXPECT_TRUE(fired.empty());
  seam::AdvanceClock(1001);
  EXPECT_EQ(fired, (std::vector<std::string>{"clock@1400", "clock@1800", "reveal", "clock@2200"}));
  EXPECT_FALSE(reveal.IsActive()) << "a single shot is done once fired";
  EXPECT_TRUE(clock.IsActive());
  // Once stopped, the repeating timer stays silent however far the clock moves.
  clock.Stop();
  seam::AdvanceClock(5000);
  EXPECT_EQ(fired.size(), 4u);
}

// The timer is a child of owner, so leaving the block deletes it with its owner before the clock
// moves.
TEST_F(SeamTest, ATimerDiesWithItsOwnerAndMayBeRestartedOrDeletedFromItsOwnTimeout) {
  int fired = 0;
  {
    QObject owner;
    auto* timer = new CTimer(&owner);
    QObject::connect(timer, &CTimer::timeout, [&] { ++fired; });
    timer->Start(100);
  }
  seam::AdvanceClock(1000);
  EXPECT_EQ(fired, 0) << "a timer of a deleted owner never fires";

  auto timer = std::make_unique<CTimer>();
  // The handler deletes the timer on its second firing, from inside its own timeout. Of the ten
  // 100 ms periods in the advance, only two fire.
  QObject::connect(timer.get(), &CTimer::timeout, [&] {
    if (++fired == 2) timer.reset();
  });
  timer->Start(100);
  seam::AdvanceClock(1000);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timer, nullptr);
}

TEST_F(SeamTest, BoxesGoToTheHandlerWithTheirTextAndAnswerIt) {
  std::vector<Message> seen;
  // The handler stands in for every box: it answers Yes where the message asks yes or no, and Ok
  // otherwise. Each message is kept to check the parent and kind it carried.
  seam::SetMessageHandler([&](const Message& m) {
    seen.push_back(m);
    return m.yesNo ? Answer::Yes : Answer::Ok;
  });
  QWidget parent;
  EXPECT_EQ(
      gemino::platform::ShowMessage({"Play again?", "Gemino", MessageKind::Plain, true, &parent}),
      Answer::Yes);
  EXPECT_EQ(gemino::platform::ShowMessage({"Oops", {}, MessageKind::Warning, false, nullptr}),
            Answer::Ok);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].parent, &parent);
  EXPECT_EQ(seen[1].kind, MessageKind::Warning);
}

TEST_F(SeamTest, ADialogRunsModallyUntilTheScriptEndsIt) {
  QWidget parent;
  QDialog dialog(&parent);
  bool runningInside = false;
  // The script runs while RunModal's loop is active and the dialog visible. Accepting ends the
  // run, and RunModal returns the dialog's result.
  seam::SetDialogScript([&](QDialog& d) {
    runningInside = gemino::platform::ModalRunning() && d.isVisible();
    d.accept();
  });
  EXPECT_EQ(gemino::platform::RunModal(dialog), QDialog::Accepted);
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(gemino::platform::ModalRunning());

  // The same dialog object can run again; rejecting it gives Rejected.
  seam::SetDialogScript([](QDialog& d) { d.reject(); });
  EXPECT_EQ(gemino::platform::RunModal(dialog), QDialog::Rejected);
}

// The message box a player sees now, if any.
QMessageBox* OpenBox() {
  // Returns the first visible QMessageBox among the top-level widgets, or nullptr. Callers that
  // dereference it straight away rely on a box being up when they run.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Runs once the next loop (a box's own) gets going, unless the context has gone by then.
void SoonAfter(const QObject& context, const std::function<void()>& what) {
  // A zero-delay single shot runs when an event loop next handles timers. Because ShowMessage and
  // RunModal block, that loop is the box's or dialog's own. Qt drops the call if the context
  // object is gone first.
  QTimer::singleShot(0, &context, what);
}

TEST_F(SeamTest, ARealBoxWaitsForThePlayerOverItsParentsWindowAndIsCentredOnIt) {
  // No handler is set, so ShowMessage shows a real QMessageBox.
  QWidget main;
  main.setGeometry(300, 200, 640, 480);
  main.show();
  // The box is asked for over a child widget, yet it must be modal over main, the child's window,
  // and centred on it.
  QWidget inside(&main);
  std::string seenTitle;
  std::vector<std::string> buttons;
  bool modalOverMain = false;
  QPoint boxCentre;
  // Queued before ShowMessage blocks, so it runs inside the box's loop. Clicking No ends that loop
  // with Answer::No.
  SoonAfter(main, [&] {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    seenTitle = box->windowTitle().toStdString();
    for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
    modalOverMain =
        box->isModal() && box->parentWidget() == &main && gemino::platform::ModalRunning();
    boxCentre = box->frameGeometry().center();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(
      gemino::platform::ShowMessage({"Play again?", "Gemino", MessageKind::Plain, true, &inside}),
      Answer::No);
  EXPECT_EQ(seenTitle, "Gemino");
  EXPECT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(modalOverMain) << "a box over a child widget belongs to its window";
  const QPoint mainCentre = main.frameGeometry().center();
  // The box's centre may be at most 4 pixels, counted as Manhattan length, from main's centre.
  EXPECT_LE((boxCentre - mainCentre).manhattanLength(), 4)
      << boxCentre.x() << "," << boxCentre.y() << " against " << mainCentre.x() << ","
      << mainCentre.y();
  EXPECT_FALSE(gemino::platform::ModalRunning());
  EXPECT_EQ(OpenBox(), nullptr);

  // Closing the box without a button answers as No (or OK) would.
  SoonAfter(main, [] { OpenBox()->close(); });
  EXPECT_EQ(gemino::platform::ShowMessage({"Restart?", {}, MessageKind::Plain, true, &main}),
            Answer::No);
  // A box with no yes/no question has an OK button. Given an empty title, it takes the
  // application's title.
  SoonAfter(main, [&] {
    seenTitle = OpenBox()->windowTitle().toStdString();
    OpenBox()->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(gemino::platform::ShowMessage({"Oops", {}, MessageKind::Warning, false, nullptr}),
            Answer::Ok);
  EXPECT_EQ(seenTitle, gemino::platform::ApplicationTitle().toStdString())
      << "no title: the application's";
}

// An owner near an edge of the screen, or partly off it, still gets its whole box on the screen,
// as near its centre as the screen allows; a modal dialog is placed the same way.
TEST_F(SeamTest, ABoxIsCentredOnItsOwnerAndKeptInsideTheScreensAvailableArea) {
  struct Case {
    const char* what;
    QRect owner;
    bool dialog;  // a modal dialog rather than a message box
  };
  // The owners at x -150 and -200 start left of the screen's origin. The others sit further right
  // or lower, where a centred box may overrun the edge.
  const Case cases[] = {
      {"near the left edge", {-150, 100, 480, 360}, false},
      {"near the right edge", {500, 100, 480, 360}, false},
      {"near the bottom", {100, 420, 480, 360}, false},
      {"a dialog near the left edge", {-200, 50, 480, 360}, true},
  };
  for (const Case& c : cases) {
    QWidget owner;
    owner.setGeometry(c.owner);
    owner.show();
    ASSERT_NE(owner.screen(), nullptr);
    const QRect area = owner.screen()->availableGeometry();
    QRect seen;
    // Records where the box or dialog was placed and closes it, which ends its modal run.
    const auto look = [&seen](QWidget& box) {
      seen = box.frameGeometry();
      box.close();
    };
    // A dialog goes through the script seam. A message box is real and is found with OpenBox once
    // its loop runs.
    if (c.dialog) {
      QDialog dialog(&owner);
      dialog.resize(300, 200);
      seam::SetDialogScript([&](QDialog& d) { look(d); });
      gemino::platform::RunModal(dialog);
    } else {
      SoonAfter(owner, [&] { look(*OpenBox()); });
      gemino::platform::ShowMessage(
          {"The port is in use.", {}, MessageKind::Warning, false, &owner});
    }
    ASSERT_TRUE(seen.isValid()) << c.what;
    EXPECT_TRUE(area.contains(seen))
        << c.what << ": " << seen.x() << "," << seen.y() << " " << seen.width() << "x"
        << seen.height() << " outside " << area.width() << "x" << area.height();
    // Centred along each side where the screen leaves the room for it.
    const QPoint centre = owner.frameGeometry().center();
    // Centring is checked only along an axis where a box of this size, centred on the owner, fits
    // inside the area. With the owner at x -150 and 480 wide, its centre lies near x 90, so if the
    // area starts at x 0, a box wider than about 180 pixels has no room across. Then only
    // containment holds along x.
    const bool roomAcross = centre.x() - seen.width() / 2 >= area.left() &&
                            centre.x() + seen.width() / 2 <= area.right();
    const bool roomDown = centre.y() - seen.height() / 2 >= area.top() &&
                          centre.y() + seen.height() / 2 <= area.bottom();
    if (roomAcross) {
      EXPECT_LE(std::abs(seen.center().x() - centre.x()), 2) << c.what;
    }
    if (roomDown) {
      EXPECT_LE(std::abs(seen.center().y() - centre.y()), 2) << c.what;
    }
  }
}

TEST_F(SeamTest, AQuitRequestedBeforeTheLoopRunsIsReachedWithItsCodeAndTheFirstCodeStays) {
  EXPECT_FALSE(gemino::platform::QuitPending());
  // A request makes the quit pending, but only a running loop marks it reached.
  gemino::platform::RequestQuit(666);
  EXPECT_TRUE(gemino::platform::QuitPending());
  EXPECT_FALSE(gemino::platform::QuitReached()) << "reached only by the loop";
  // The main window closing afterwards asks for 0: the missing picture's code stays.
  gemino::platform::RequestQuit(0);
  // RunUntilQuit returns the code of the first request and clears both the pending and the reached
  // state.
  EXPECT_EQ(gemino::platform::RunUntilQuit(), 666);
  EXPECT_FALSE(gemino::platform::QuitPending());
  EXPECT_FALSE(gemino::platform::QuitReached());

  // Once reached, the next request starts afresh, and its own second request keeps it too.
  gemino::platform::RequestQuit(3);
  gemino::platform::RequestQuit(666);
  EXPECT_EQ(gemino::platform::RunUntilQuit(), 3);
}

// Counts the message boxes shown while it lives, however briefly each was up.
class BoxShowCounter : public QObject {
 public:
  // Filtering on the application sees the Show event of every object. A box counts even if it
  // opened and closed before OpenBox could find it.
  BoxShowCounter() { qApp->installEventFilter(this); }
  ~BoxShowCounter() override { qApp->removeEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) ++shows;
    // Returning false lets every event through unchanged.
    return false;
  }
};

// Counts its own show events, so the test can tell whether RunModal ever showed it.
class ShowCountingDialog : public QDialog {
 public:
  using QDialog::QDialog;
  int shows = 0;

 protected:
  void showEvent(QShowEvent* event) override {
    ++shows;
    QDialog::showEvent(event);
  }
};

TEST_F(SeamTest, AReachedQuitEndsTheOpenModalRunAndTheLoopAndNoModalRunStartsAfter) {
  QWidget main;
  main.show();
  int firstResult = -1;
  int laterResult = -1;
  int scripts = 0;
  bool laterShown = false;
  Answer laterAnswer = Answer::Ok;
  // The dialog opens from an event the program's loop delivers, as it would in the game.
  QTimer::singleShot(0, qApp, [&] {
    QDialog dialog(&main);
    // The script asks for a quit during the first modal run. The run then ends Rejected, and the
    // quit counts as reached.
    seam::SetDialogScript([&](QDialog&) {
      ++scripts;
      gemino::platform::RequestQuit(666);
    });
    firstResult = gemino::platform::RunModal(dialog);
    EXPECT_TRUE(gemino::platform::QuitReached());
    // With a quit already reached, RunModal must return Rejected without showing the dialog or
    // running the script, so scripts stays at 1.
    ShowCountingDialog later(&main);
    laterResult = gemino::platform::RunModal(later);
    laterShown = later.shows > 0;
    // Nor does a real box open: it answers as its close box would.
    BoxShowCounter boxes;
    // If a box does open, it is closed and recorded, so the test cannot hang on it.
    SoonAfter(main, [&] {
      if (QMessageBox* box = OpenBox()) {
        laterShown = true;
        box->close();
      }
    });
    // Once the quit is reached, ShowMessage answers No without showing anything.
    laterAnswer = gemino::platform::ShowMessage({"Restart?", {}, MessageKind::Plain, true, &main});
    laterShown = laterShown || boxes.shows > 0;
  });
  // The loop ends with the code of the request made inside the modal run.
  EXPECT_EQ(gemino::platform::RunUntilQuit(), 666);
  EXPECT_EQ(firstResult, QDialog::Rejected);
  EXPECT_EQ(laterResult, QDialog::Rejected);
  EXPECT_EQ(scripts, 1) << "the later dialog never ran";
  EXPECT_FALSE(laterShown);
  EXPECT_EQ(laterAnswer, Answer::No);
  EXPECT_FALSE(gemino::platform::ModalRunning());
}

TEST_F(SeamTest, AQuitReachedWhileARealBoxIsOpenClosesItWithTheDefaultAnswer) {
  QWidget main;
  main.show();
  bool boxWasOpen = false;
  // Runs inside the real box's loop. It notes that the box is up and then asks for a quit with
  // code 3.
  SoonAfter(main, [&] {
    boxWasOpen = OpenBox() != nullptr;
    gemino::platform::RequestQuit(3);
  });
  // Reaching the quit closes the open box with No, its answer when closed without a button. The
  // quit stays reached until RunUntilQuit collects its code.
  EXPECT_EQ(gemino::platform::ShowMessage({"Restart?", {}, MessageKind::Plain, true, &main}),
            Answer::No);
  EXPECT_TRUE(boxWasOpen);
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_TRUE(gemino::platform::QuitReached());
  EXPECT_EQ(gemino::platform::RunUntilQuit(), 3);
}

}  // namespace
