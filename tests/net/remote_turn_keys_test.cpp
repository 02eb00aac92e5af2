// The keyboard during a network game: keys turn nothing while the other machine's player moves,
// and that player's moves are told to a screen reader.
#include "net_fixture.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

// What the screen reader was told last; the isolates around the peer's name are not spoken.
std::string LastSaid(CBoardWnd& board) {
  return WithoutIsolates(
      QAccessible::queryAccessibleInterface(&board)->text(QAccessible::Description).toStdString());
}

class RemoteTurnKeysTest : public GameWindowTest {};

TEST_F(RemoteTurnKeysTest, KeysAreIgnoredOnThePeersTurnAndThePeersMovesAreTold) {
  // As server, the client's player (remote here) moves first.
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name == "Petr"; }));
  CBoardWnd& keys = View().GetBoardWnd();
  const CBoardModel& board = View().GetBoard();

  gemino::platform::test::PressKey(keys, Qt::Key_Space);
  gemino::platform::test::PressKey(keys, Qt::Key_Right);
  gemino::platform::test::PressKey(keys, Qt::Key_Return);
  gemino::platform::test::ProcessEvents();
  EXPECT_EQ(board.GetState(0, 0), CardState::Down);
  EXPECT_EQ(board.GetState(1, 0), CardState::Down);
  m_peer.Pump();
  EXPECT_EQ(m_peer.Records().size(), 1u);  // the join only: no move went out

  const Cell a{0, 0};
  const Cell b = OtherCard(board, a);
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", a.col, a.row)));
  ASSERT_TRUE(WaitUntil([&] { return board.GetState(a.col, a.row) == CardState::Up; }));
  EXPECT_EQ(LastSaid(keys),
            "Petr turned " + View().Controller().CellName({a.col, a.row}).toStdString() + ".");
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", b.col, b.row)));
  ASSERT_TRUE(WaitUntil([&] { return board.GetState(b.col, b.row) == CardState::Up; }));
  AdvanceClock(1000);
  EXPECT_EQ(LastSaid(keys), "No pair. Hana moves.");

  // Now this machine's player moves, by keyboard as by mouse.
  keys.SetFocusCell(1, 0);
  gemino::platform::test::PressKey(keys, Qt::Key_Space);
  EXPECT_EQ(board.GetState(1, 0), CardState::Up);
  ASSERT_TRUE(WaitUntil([&] {
    m_peer.Pump();
    return m_peer.Records().size() == 2;
  }));
  EXPECT_EQ(m_peer.Records().back().column, 1);
  EXPECT_EQ(m_peer.Records().back().row, 0);
}

}  // namespace
}  // namespace gemino::nettest
