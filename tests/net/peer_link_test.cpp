// The peer link on its own: the byte stream cut into records, a move held back with what follows
// it, the ends of a connection, and the texts two peers agree on.
#include "net/peer_link.h"
#include "net_fixture.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "tests/support/loopback.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace gemino::nettest {
namespace {

using gemino::platform::CSocket;
using gemino::platform::test::WaitUntil;

// Owns a link and records what it reports.
class LinkOwner : private CPeerLinkListener {
 public:
  // The link reports to this object through the private listener overrides below.
  CPeerLink link{*this};
  std::vector<gemino::GameMessage> received;
  std::vector<int> gone;  // the error of each end reported
  // While true, a move and every record behind it stay with the link, and each Drain called while
  // it is false delivers them.
  bool holdMoves = false;
  // Runs after the record is stored, so a handler can act on the link in the middle of the
  // dispatch.
  std::function<void(const gemino::GameMessage&)> onMessage;

 private:
  void OnPeerMessage(const gemino::GameMessage& msg) override {
    received.push_back(msg);
    if (onMessage) onMessage(msg);
  }
  bool PeerMoveMustWait() const override { return holdMoves; }
  void OnPeerGone(int error) override { gone.push_back(error); }
};

// A connected socket of the game, its far end as a raw socket.
std::unique_ptr<CSocket> ConnectTo(RawSocket& listener, RawSocket& far) {
  // Connects the game's socket to the listener's loopback port. The wait then accepts the far end
  // until both sides are up.
  auto sock = std::make_unique<CSocket>();
  EXPECT_EQ(sock->Connect(gemino::test::LoopbackAddress(AF_INET, listener.LocalPort())), 0);
  WaitUntil([&] {
    if (!far.Valid()) far = listener.Accept();
    return far.Valid() && sock->GetState() == CSocket::State::Connected;
  });
  return sock;
}

class PeerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, which ConnectTo reads back through LocalPort.
    m_listener = RawSocket::Listen(0);
    ASSERT_TRUE(m_listener.Valid());
    m_owner = std::make_unique<LinkOwner>();
    // Attach takes the connected socket; m_far is its other end, used to write raw bytes.
    ASSERT_TRUE(m_owner->link.Attach(ConnectTo(m_listener, m_far)));
    ASSERT_TRUE(m_far.Valid());
  }

  std::vector<gemino::GameMessage>& Received() { return m_owner->received; }

  RawSocket m_listener;
  RawSocket m_far;
  std::unique_ptr<LinkOwner> m_owner;
};

// Three records of the stream, cut into pieces of the given sizes (the last size repeats).
struct FramingCase {
  const char* name;
  std::vector<std::size_t> pieces;
};

// Prints the case's name in failure messages instead of its bytes.
void PrintTo(const FramingCase& c, std::ostream* os) {
  *os << c.name;
}

class FramingTest : public PeerLinkTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, EachRecordArrivesWhenItsLastByteDoesAndInOrder) {
  std::vector<std::uint8_t> stream;
  for (const gemino::GameMessage& m :
       {ChatMessage("Petr", "one"), MoveMessage("Petr", 2, 4), ChatMessage("Petr", "three")}) {
    const auto b = Bytes(m);
    stream.insert(stream.end(), b.begin(), b.end());
  }
  std::size_t sent = 0;
  // Records are 132 bytes, 396 for the three. With AcrossRecordEnds the pieces are 131, 2, 200 and
  // 63. The running totals are 131, 133, 333 and 396, so 0, 1, 2 and 3 records are whole at each
  // step.
  for (std::size_t i = 0; sent < stream.size(); ++i) {
    const std::size_t size = std::min(GetParam().pieces[std::min(i, GetParam().pieces.size() - 1)],
                                      stream.size() - sent);
    ASSERT_TRUE(m_far.SendAll(std::span(stream).subspan(sent, size)));
    sent += size;
    // Integer division counts only records whose last byte has been sent.
    const std::size_t whole = sent / gemino::GAME_MSG_SIZE;
    ASSERT_TRUE(WaitUntil([&] { return Received().size() == whole; }, 2000)) << "at " << sent;
    // A short settle after the wait gives a record that arrived too early the chance to show up
    // before the count is checked again.
    Settle(1);
    ASSERT_EQ(Received().size(), whole) << "a record came before its last byte, at " << sent;
  }
  ASSERT_EQ(Received().size(), 3u);
  EXPECT_EQ(Received()[0].text, "one");
  EXPECT_EQ(Received()[1].type, MessageType::Move);
  EXPECT_EQ(Received()[1].column, 2);
  EXPECT_EQ(Received()[2].text, "three");
}

// HalfRecords sends 66 bytes at a time, so every second piece completes a record. AllAtOnce sends
// all 396 in one piece.
INSTANTIATE_TEST_SUITE_P(Pieces, FramingTest,
                         ::testing::Values(FramingCase{"ByteByByte", {1}},
                                           FramingCase{"AllAtOnce", {396}},
                                           FramingCase{"AcrossRecordEnds", {131, 2, 200, 63}},
                                           FramingCase{"HalfRecords", {66}}),
                         [](const ::testing::TestParamInfo<FramingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PeerLinkTest, AMoveThatMustWaitHoldsBackEverythingBehindItUntilDrained) {
  m_owner->holdMoves = true;
  for (const gemino::GameMessage& m :
       {ChatMessage("Petr", "before"), MoveMessage("Petr", 1, 1), ChatMessage("Petr", "after")}) {
    ASSERT_TRUE(m_far.SendAll(m));
  }
  ASSERT_TRUE(WaitUntil([&] { return Received().size() == 1; }));
  Settle(50);
  // With holdMoves still true, Drain delivers nothing past the chat before the move.
  m_owner->link.Drain();
  EXPECT_EQ(Received().size(), 1u);  // still held

  m_owner->holdMoves = false;
  m_owner->link.Drain();
  ASSERT_EQ(Received().size(), 3u);
  EXPECT_EQ(Received()[1].type, MessageType::Move);
  EXPECT_EQ(Received()[2].text, "after");
}

// An orderly close is reported as error 0, after the record sent before it. The link then holds no
// socket and refuses to send.
TEST_F(PeerLinkTest, RecordsBeforeAnOrderlyCloseArriveAndThenTheEndIsReported) {
  ASSERT_TRUE(m_far.SendAll(ChatMessage("Petr", "bye")));
  m_far.Close();
  ASSERT_TRUE(WaitUntil([&] { return !m_owner->gone.empty(); }));
  ASSERT_EQ(Received().size(), 1u);
  EXPECT_EQ(m_owner->gone, std::vector<int>{0});
  EXPECT_EQ(m_owner->link.GetState(), CPeerLink::State::Gone);
  EXPECT_EQ(m_owner->link.GetSocket(), nullptr);
  EXPECT_FALSE(m_owner->link.Send(ChatMessage("Hana", "anyone?")));
}

TEST_F(PeerLinkTest, AResetIsReportedWithItsError) {
  // Abort resets the connection, and the reset's error is what the owner receives.
  m_far.Abort();
  ASSERT_TRUE(WaitUntil([&] { return !m_owner->gone.empty(); }));
  EXPECT_EQ(m_owner->gone, std::vector<int>{ECONNRESET});
  EXPECT_EQ(m_owner->link.GetState(), CPeerLink::State::Gone);
}

TEST_F(PeerLinkTest, RecordsHeldBehindAMoveComeBeforeThePeersEnd) {
  m_owner->holdMoves = true;
  ASSERT_TRUE(m_far.SendAll(MoveMessage("Petr", 1, 1)));
  ASSERT_TRUE(m_far.SendAll(ChatMessage("Petr", "last words")));
  m_far.Close();
  // The far end has closed, but the close is read only after the held move and the chat behind it.
  Settle(100);
  // The end lies behind records not yet read; it is not announced ahead of them.
  EXPECT_TRUE(Received().empty());
  EXPECT_TRUE(m_owner->gone.empty());
  m_owner->holdMoves = false;
  m_owner->link.Drain();
  ASSERT_EQ(Received().size(), 2u);
  EXPECT_EQ(Received()[1].text, "last words");
  EXPECT_TRUE(WaitUntil([&] { return m_owner->gone == std::vector<int>{0}; }));
}

// The unread chat is left in the link when it is closed here. The far end sees the end (Pump
// returns false), the owner hears nothing, and the link goes back to Idle rather than Gone.
TEST_F(PeerLinkTest, ClosingHereTellsThePeerAndReportsNothing) {
  ASSERT_TRUE(m_far.SendAll(ChatMessage("Petr", "unread")));
  Settle(20);
  m_owner->link.Close();
  RecordPeer far(std::move(m_far));
  EXPECT_TRUE(WaitUntil([&] { return !far.Pump(); }));
  Settle(50);
  EXPECT_TRUE(m_owner->gone.empty());
  EXPECT_EQ(m_owner->link.GetState(), CPeerLink::State::Idle);
  EXPECT_FALSE(m_owner->link.Send(ChatMessage("Hana", "late")));
}

TEST_F(PeerLinkTest, ARecordsHandlerThatClosesTheLinkStopsTheDispatch) {
  // The first record's handler closes the link, as a New Game would; the next one, read in the
  // same go, belongs to the connection that has gone.
  m_owner->onMessage = [&](const gemino::GameMessage&) { m_owner->link.Close(); };
  // Both records go out in one write so the link reads them in the same go.
  std::vector<std::uint8_t> both = Bytes(ChatMessage("Petr", "one"));
  const auto two = Bytes(ChatMessage("Petr", "two"));
  both.insert(both.end(), two.begin(), two.end());
  ASSERT_TRUE(m_far.SendAll(both));
  ASSERT_TRUE(WaitUntil([&] { return !Received().empty(); }));
  Settle(50);
  // Only the first record is delivered; the second is dropped with the closed connection, and no
  // end is reported.
  EXPECT_EQ(Received().size(), 1u);
  EXPECT_TRUE(m_owner->gone.empty());
}

}  // namespace
}  // namespace gemino::nettest
