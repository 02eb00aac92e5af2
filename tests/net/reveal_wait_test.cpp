// Cards left up until the next click or key in a network game: no time ends them, this machine's
// click or the peer's next move does, and the peer's moves still play in the order they came.
#include "net_fixture.h"

#include <gtest/gtest.h>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

class RevealWaitTest : public GameWindowTest {
 protected:
  void Send(const gemino::GameMessage& msg) { ASSERT_TRUE(m_peer.Socket().SendAll(msg)); }
  std::size_t MovesSent() {
    m_peer.Pump();
    return m_peer.Records().size() - 1;  // after the join
  }
  // The first cell of a card none of the cells given hold.
  Cell NewCard(std::initializer_list<Cell> used, int which = 0) {
    for (int card = 0; card < CARD_PAIRS; ++card) {
      bool fresh = true;
      for (const Cell c : used) fresh = fresh && Board().GetCard(c.col, c.row) != card;
      if (fresh) return CellsOfCard(Board(), card)[static_cast<std::size_t>(which)];
    }
    return {-1, -1};
  }
};

TEST_F(RevealWaitTest, TheClickHereOrThePeersNextMoveEndsTheRevealAndPlaysOn) {
  // Hana (seat 1) serves; Petr, the peer, moves first.
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  Send(JoinMessage("Petr"));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name == "Petr"; }));
  View().Controller().SetPreferences({1000, true});

  const Cell a{0, 0};
  const Cell b = OtherCard(Board(), a);
  Send(MoveMessage("Petr", a.col, a.row));
  Send(MoveMessage("Petr", b.col, b.row));
  ASSERT_TRUE(WaitUntil([&] { return View().IsRevealPending(); }));
  AdvanceClock(600000);
  EXPECT_EQ(State(b), CardState::Up) << "no time ends the reveal";

  // Hana's click ends it and is her first card, which the peer is told of.
  const Cell c = NewCard({a, b});
  m_window->ClickCell(c.col, c.row);
  EXPECT_EQ(State(a), CardState::Down);
  EXPECT_EQ(State(c), CardState::Up);
  const Cell d = NewCard({a, b, c});
  m_window->ClickCell(d.col, d.row);
  ASSERT_TRUE(WaitUntil([&] { return MovesSent() == 2; }));
  ASSERT_TRUE(View().IsRevealPending());

  // Petr, whose machine has turned them back, finds a pair and goes on: the first move ends the
  // reveal here, the pair is shown for its usual second, and the next move waits for it.
  const Cell e = NewCard({a, b, c, d});
  const Cell f = NewCard({a, b, c, d}, 1);
  const Cell g = NewCard({a, b, c, d, e});
  Send(MoveMessage("Petr", e.col, e.row));
  Send(MoveMessage("Petr", f.col, f.row));
  Send(MoveMessage("Petr", g.col, g.row));
  ASSERT_TRUE(WaitUntil([&] { return State(f) == CardState::Up; }));
  Settle(50);
  EXPECT_EQ(State(c), CardState::Down);
  EXPECT_EQ(State(d), CardState::Down);
  EXPECT_EQ(State(g), CardState::Down);
  AdvanceClock(1000);
  EXPECT_EQ(State(e), CardState::Taken);
  EXPECT_EQ(State(f), CardState::Taken);
  ASSERT_TRUE(WaitUntil([&] { return State(g) == CardState::Up; }));
  EXPECT_EQ(View().Controller().Score(0).groups, 1);
}

}  // namespace
}  // namespace gemino::nettest
