// The seams the game's tests drive: timers on the virtual clock, and prompts answered by a script.
#include "platform/prompts.h"
#include "platform/testing.h"
#include "platform/timer.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using gemino::platform::Answer;
using gemino::platform::CTimer;
using gemino::platform::Message;
using gemino::platform::MessageKind;
namespace seam = gemino::platform::test;

class SeamTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::test::UseVirtualClock(1000); }
  void TearDown() override {
    seam::SetMessageHandler(nullptr);
    seam::SetDialogScript(nullptr);
    platform::test::UseRealClock();
  }
};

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
  platform::test::AdvanceClock(399);
  EXPECT_TRUE(fired.empty());
  platform::test::AdvanceClock(1001);
  EXPECT_EQ(fired, (std::vector<std::string>{"clock@1400", "clock@1800", "reveal", "clock@2200"}));
  EXPECT_FALSE(reveal.IsActive()) << "a single shot is done once fired";
  EXPECT_TRUE(clock.IsActive());
  clock.Stop();
  platform::test::AdvanceClock(5000);
  EXPECT_EQ(fired.size(), 4u);
}

TEST_F(SeamTest, ATimerDiesWithItsOwnerAndMayBeRestartedOrDeletedFromItsOwnTimeout) {
  int fired = 0;
  {
    QObject owner;
    auto* timer = new CTimer(&owner);
    QObject::connect(timer, &CTimer::timeout, [&] { ++fired; });
    timer->Start(100);
  }
  platform::test::AdvanceClock(1000);
  EXPECT_EQ(fired, 0) << "a timer of a deleted owner never fires";

  auto timer = std::make_unique<CTimer>();
  QObject::connect(timer.get(), &CTimer::timeout, [&] {
    if (++fired == 2) timer.reset();
  });
  timer->Start(100);
  platform::test::AdvanceClock(1000);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timer, nullptr);
}

TEST_F(SeamTest, BoxesGoToTheHandlerWithTheirTextAndAnswerIt) {
  std::vector<Message> seen;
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
  seam::SetDialogScript([&](QDialog& d) {
    runningInside = gemino::platform::ModalRunning() && d.isVisible();
    d.accept();
  });
  EXPECT_EQ(gemino::platform::RunModal(dialog), QDialog::Accepted);
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(gemino::platform::ModalRunning());

  seam::SetDialogScript([](QDialog& d) { d.reject(); });
  EXPECT_EQ(gemino::platform::RunModal(dialog), QDialog::Rejected);
}

}  // namespace
