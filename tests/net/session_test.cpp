// The session on its own, as the game hears it: the joins and the seed they bring, the client's
// wait for the server's join, late clients of a game that has begun, and the connection's
// keepalive.
#include "net/session.h"
#include "net_fixture.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

struct Joined {
  std::uint32_t seed;
  std::string peerName;
  std::string localNameThere;
};

// A session and everything it says, on the virtual clock.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gemino::platform::test::UseVirtualClock();
    QObject::connect(&m_session, &CNetSession::progress,
                     [this](NetEvent event, const QString&) { m_events.push_back(event); });
    QObject::connect(&m_session, &CNetSession::joined,
                     [this](std::uint32_t seed, const std::string& peer, const std::string& local) {
                       m_joins.push_back({seed, peer, local});
                     });
    QObject::connect(&m_session, &CNetSession::joinTimedOut, [this] { ++m_timeouts; });
    QObject::connect(&m_session, &CNetSession::gone,
                     [this](int error) { m_gone.push_back(error); });
  }
  void TearDown() override {
    m_session.Close();
    gemino::platform::test::UseRealClock();
  }

  // Connects to the peer's listener and begins the game; the peer reads this machine's join.
  void BeginAsClient(RawSocket& listener, RawSocket& peer, std::uint32_t ownSeed,
                     const std::string& name) {
    gemino::NetSetup setup;
    setup.server = false;
    setup.address = "127.0.0.1";
    setup.localName = name;
    setup.seed = ownSeed;
    m_session.Prepare(setup);
    ASSERT_TRUE(m_session.Start());
    ASSERT_TRUE(WaitUntil([&] {
      if (!peer.Valid()) peer = listener.Accept();
      return peer.Valid() && m_session.IsConnected();
    }));
    ASSERT_TRUE(m_session.Begin());
    ASSERT_TRUE(JoinArrives(peer));
  }

  CNetSession m_session;
  std::vector<NetEvent> m_events;
  std::vector<Joined> m_joins;
  std::vector<int> m_gone;
  int m_timeouts = 0;
};

struct ServerJoinCase {
  const char* name;
  const char* text;  // the server's join
  std::uint32_t seed;
};

void PrintTo(const ServerJoinCase& c, std::ostream* os) {
  *os << c.name;
}

class ServerJoinTest : public SessionTest, public ::testing::WithParamInterface<ServerJoinCase> {};

TEST_P(ServerJoinTest, BringsTheSeedAndHowTheServerNamesThisPlayer) {
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid()) << "port 5123 is taken";
  RawSocket peer;
  // 24 characters, one of them outside Windows-1250: a server of the original protocol reads
  // the name cut to 21 and with '?'.
  ASSERT_NO_FATAL_FAILURE(BeginAsClient(listener, peer, 777, "Zoë 🎲 Ďurišová Nováková"));
  EXPECT_TRUE(m_session.IsAwaitingJoin());
  ASSERT_TRUE(peer.SendAll(JoinMessage("Server", GetParam().text)));
  ASSERT_TRUE(WaitUntil([&] { return !m_joins.empty(); }));
  EXPECT_EQ(m_joins[0].seed, GetParam().seed);
  EXPECT_EQ(m_joins[0].peerName, "Server");
  EXPECT_EQ(m_joins[0].localNameThere, "Zoë ? Ďurišová Nováko");
  EXPECT_FALSE(m_session.IsAwaitingJoin());
  // The wait is over: the timeout no longer comes.
  AdvanceClock(gemino::JOIN_TIMEOUT_MS);
  EXPECT_EQ(m_timeouts, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, ServerJoinTest,
                         ::testing::Values(ServerJoinCase{"Seed", "4242", 4242},
                                           ServerJoinCase{"NoNumber", "", 777}),
                         [](const ::testing::TestParamInfo<ServerJoinCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SessionTest, AClientWithoutTheServersJoinIsToldOnceItsWaitIsOver) {
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid()) << "port 5123 is taken";
  RawSocket peer;
  ASSERT_NO_FATAL_FAILURE(BeginAsClient(listener, peer, 1, "Klara"));
  AdvanceClock(gemino::JOIN_TIMEOUT_MS - 1);
  EXPECT_EQ(m_timeouts, 0);
  AdvanceClock(1);
  EXPECT_EQ(m_timeouts, 1);
  EXPECT_TRUE(m_gone.empty());
}

TEST_F(SessionTest, OnceTheGameHasBegunALateClientIsToldOnlyThatItIsFull) {
  gemino::NetSetup setup;
  setup.server = true;
  setup.localName = "Hana";
  setup.seed = 31337;
  m_session.Prepare(setup);
  ASSERT_TRUE(m_session.Start());
  ASSERT_EQ(m_events, std::vector<NetEvent>{NetEvent::ServerWaiting}) << "port 5123 is taken";
  RawSocket first = RawSocket::Connect("127.0.0.1", kGamePort);
  ASSERT_TRUE(WaitUntil([&] { return m_session.IsConnected(); }));
  ASSERT_TRUE(m_session.Begin());
  RecordPeer client(std::move(first));
  ASSERT_TRUE(WaitUntil([&] {
    client.Pump();
    return !client.Records().empty();
  }));
  EXPECT_EQ(client.Records()[0].text, "31337");
  const std::size_t said = m_events.size();

  RawSocket late = RawSocket::Connect("127.0.0.1", kGamePort);
  std::vector<std::uint8_t> got;
  EXPECT_TRUE(WaitUntil([&] { return !late.ReadAvailable(got); }));
  // The late client hears only that the game is full; the server's player hears nothing.
  ASSERT_EQ(got.size(), static_cast<std::size_t>(GAME_MSG_SIZE));
  EXPECT_TRUE(GameMessage::Parse(got.data()).gameFull);
  EXPECT_EQ(m_events.size(), said);
  // The game's own client is still connected.
  EXPECT_TRUE(m_session.SendMove("Hana", 2, 3));
  ASSERT_TRUE(WaitUntil([&] {
    client.Pump();
    return client.Records().size() == 2;
  }));
  EXPECT_EQ(client.Records()[1].type, MessageType::Move);
  EXPECT_TRUE(m_gone.empty());
}

// A peer whose machine has gone sends nothing more: the system's probes and a bound on
// unacknowledged data end such a connection within half a minute.
TEST_F(SessionTest, TheGamesConnectionIsProbedWhenItFallsSilent) {
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid()) << "port 5123 is taken";
  RawSocket peer;
  ASSERT_NO_FATAL_FAILURE(BeginAsClient(listener, peer, 1, "Klara"));
  ASSERT_NE(m_session.Connection(), nullptr);
  const int fd = m_session.Connection()->Descriptor();
  const auto option = [fd](int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    ::getsockopt(fd, level, name, &value, &length);
    return value;
  };
  EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
  const int probedWithin = option(IPPROTO_TCP, TCP_KEEPIDLE) +
                           option(IPPROTO_TCP, TCP_KEEPINTVL) * option(IPPROTO_TCP, TCP_KEEPCNT);
  EXPECT_GT(probedWithin, 0);
  EXPECT_LE(probedWithin, 60);
  EXPECT_GT(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 0);
  EXPECT_LE(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 60000);
  EXPECT_EQ(option(IPPROTO_TCP, TCP_NODELAY), 1) << "a move goes at once";
}

}  // namespace
}  // namespace gemino::nettest
