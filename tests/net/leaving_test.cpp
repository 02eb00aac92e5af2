// Closing the game window during a network game: the player is asked first, for the game ends
// for the partner too.
#include "net_fixture.h"

#include <gtest/gtest.h>

namespace gemino::nettest {
namespace {

using gemino::platform::test::ProcessEvents;
using gemino::platform::test::WaitUntil;

using LeavingTest = GameWindowTest;

TEST_F(LeavingTest, ClosingTheWindowDuringANetworkGameAsksAndNoKeepsItOpen) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name == "Petr"; }));
  QPointer<CMainFrame> frame(&m_window->Frame());

  m_script.boxes.clear();
  m_script.answer = gemino::platform::Answer::No;
  frame->close();
  ProcessEvents();
  ASSERT_FALSE(frame.isNull());
  EXPECT_TRUE(frame->isVisible());
  ASSERT_EQ(m_script.boxes.size(), 1u);
  EXPECT_EQ(m_script.boxes[0].text, "Leave the network game? It ends for your partner too.");
  EXPECT_TRUE(m_script.boxes[0].yesNo);
  EXPECT_EQ(m_script.boxes[0].parent, frame.data());
  // The partner still plays: the connection stays open.
  EXPECT_TRUE(m_peer.Pump());
  EXPECT_TRUE(View().IsNetGame());

  m_script.answer = gemino::platform::Answer::Yes;
  frame->close();
  ProcessEvents();
  EXPECT_TRUE(frame.isNull());
  EXPECT_TRUE(WaitUntil([&] { return !m_peer.Pump(); })) << "the partner sees the game end";
}

}  // namespace
}  // namespace gemino::nettest
