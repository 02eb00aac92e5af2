// Connection dialog on its session: what the player reads in each state, the server's waiting,
// accepting and turning away, the client's retries, and the failures that leave only "Zrusit".
#include "net/address_dlg.h"
#include "net/connect_dlg.h"
#include "net_fixture.h"
#include "platform/testing.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

// Lets real socket events arrive for a moment (a failed attempt reports within it).
void Settle(int ms = 100) {
  WaitUntil([] { return false; }, ms);
}

// The texts the dialog shows while its details are closed.
std::vector<std::string> MainViewTexts(const CConnectDlg& dlg) {
  std::vector<std::string> texts;
  for (const QWidget* w : dlg.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w))
      texts.push_back(label->text().toStdString());
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
      const std::vector<std::string> lines = ListLines(*list);
      texts.insert(texts.end(), lines.begin(), lines.end());
    }
  }
  return texts;
}

bool IsBusy(const QProgressBar& bar) {
  return bar.minimum() == 0 && bar.maximum() == 0;
}

// The status in the player's words, the bar busy exactly while something is awaited, and none of
// the socket's lines nor the terse "Spojeni: ..." state line outside the details.
void ExpectMainView(const CConnectDlg& dlg, const std::string& status, bool busy) {
  EXPECT_TRUE(dlg.Status().isVisible());
  EXPECT_EQ(dlg.Status().text().toStdString(), status);
  EXPECT_EQ(IsBusy(dlg.Progress()), busy) << status;
  EXPECT_TRUE(dlg.Progress().isVisible());
  EXPECT_FALSE(dlg.Details().isVisible());
  for (const std::string& text : MainViewTexts(dlg)) {
    EXPECT_EQ(text.find("FD_"), std::string::npos) << text;
    EXPECT_EQ(text.find("Spojeni"), std::string::npos) << text;
  }
}

TEST_F(ConnectDlgTest, ServerSaysWhatHappensInPlainWordsAndWhereItCanBeReached) {
  LocalAddresses own;
  LookUpLocalAddresses(own);
  ASSERT_FALSE(own.hostName.empty());
  // What Show IP Address shows: the host name, then the IPv4 and IPv6 addresses.
  QStringList expected{QString::fromStdString(own.hostName)};
  for (const auto* group : {&own.addresses, &own.ipv6})
    for (const std::string& address : *group) expected << QString::fromStdString(address);

  RawSocket client;
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    ExpectMainView(dlg, "Waiting for the other player to join...", true);
    EXPECT_TRUE(dlg.OwnAddresses().isVisible());
    EXPECT_EQ(dlg.OwnAddresses().text().split(QLatin1Char('\n')), expected);
    // Waiting takes as long as it takes: the bar never fills.
    AdvanceClock(12000);
    ExpectMainView(dlg, "Waiting for the other player to join...", true);

    client = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }));
    AdvanceClock(1000);
    ExpectMainView(dlg, "Connected. Press OK to start the game.", false);
    EXPECT_EQ(dlg.Progress().value(), dlg.Progress().maximum());
    EXPECT_TRUE(dlg.OkButton().isEnabled());

    client.Close();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsConnected(); }));
    ExpectMainView(dlg, "The other player left. Waiting for another player...", true);

    // The session's own lines stay for whoever asks for them.
    dlg.DetailsButton().click();
    EXPECT_TRUE(dlg.Events().isVisible());
    EXPECT_TRUE(dlg.State().isVisible());
    EXPECT_EQ(EventLines(dlg),
              (std::vector<std::string>{"Server ceka na spojeni", "FD_ACCEPT obdrzeno",
                                        "FD_CLOSE obdrzeno"}));
    dlg.DetailsButton().click();
    EXPECT_FALSE(dlg.Events().isVisible());
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
}

TEST_F(ConnectDlgTest, ClientStartedBeforeTheServerRetriesEverySecondAndConnects) {
  RawSocket listener;
  RawSocket accepted;
  const bool ok = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    EXPECT_FALSE(dlg.OwnAddresses().isVisible());
    // Attempts fail while nobody listens: nothing is listed, Ok stays disabled and the player
    // reads that the game is still connecting.
    for (int tick = 1; tick <= 3; ++tick) {
      Settle();
      AdvanceClock(1000);
      ExpectMainView(dlg, "Connecting to 127.0.0.1...", true);
    }
    Settle();
    EXPECT_EQ(EventLines(dlg), std::vector<std::string>{"Client se zkousi pripojit."});
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_FALSE(dlg.IsConnected());

    listener = RawSocket::Listen(kGamePort);
    ASSERT_TRUE(listener.Valid());
    AdvanceClock(1000);  // the next attempt finds the server
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.IsConnected();
    }));
    // Ok waits for the next tick.
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    ExpectMainView(dlg, "Connecting to 127.0.0.1...", true);
    AdvanceClock(1000);
    EXPECT_TRUE(dlg.OkButton().isEnabled());
    ExpectMainView(dlg, "Connected. Press OK to start the game.", false);
    EXPECT_EQ(StateText(dlg), "Spojeni: Spojeno");
    EXPECT_EQ(EventLines(dlg),
              (std::vector<std::string>{"Client se zkousi pripojit.", "FD_CONNECT obdrzeno"}));
    dlg.OkButton().click();
  });
  EXPECT_TRUE(ok);
  // The connection the game begins on is the live one.
  ASSERT_TRUE(m_session.Begin());
  EXPECT_TRUE(JoinArrives(accepted));
  EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(ConnectDlgTest, ServerKeepsTheFirstClientAndTurnsAwayASecond) {
  RawSocket first;
  RawSocket second;
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    EXPECT_EQ(EventLines(dlg), std::vector<std::string>{"Server ceka na spojeni"});
    first = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }));
    second = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.Events().count() == 4; }));
    AdvanceClock(1000);
    EXPECT_TRUE(dlg.OkButton().isEnabled());
    EXPECT_TRUE(dlg.IsConnected());
    dlg.OkButton().click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(m_lines,
            (std::vector<std::string>{"Server ceka na spojeni", "FD_ACCEPT obdrzeno",
                                      "FD_ACCEPT obdrzeno", "Error:Klient je jiz pripojen"}));
  // The connection kept is the first client's.
  ASSERT_TRUE(m_session.Begin());
  EXPECT_TRUE(JoinArrives(first));
}

TEST_F(ConnectDlgTest, ServerAcceptsTheNextClientWhenTheFirstLeavesBeforeOk) {
  RawSocket first;
  RawSocket second;
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    first = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }));
    AdvanceClock(1000);
    EXPECT_TRUE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Spojeni: Spojeno");

    first.Close();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsConnected(); }));
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    EXPECT_FALSE(m_session.IsConnected());

    second = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }))
        << ::testing::PrintToString(EventLines(dlg));
    AdvanceClock(1000);
    dlg.OkButton().click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(m_lines, (std::vector<std::string>{"Server ceka na spojeni", "FD_ACCEPT obdrzeno",
                                               "FD_CLOSE obdrzeno", "FD_ACCEPT obdrzeno"}));
  ASSERT_TRUE(m_session.Begin());
  EXPECT_TRUE(JoinArrives(second));
}

// Sequences of connects, resets and closes after which the dialog must be free again: each
// leaves the server with nobody connected, and the next client must then be accepted.
struct ArrivalCase {
  const char* name;
  std::function<void(CConnectDlg&)> sequence;
};

// Whether the server has closed this client's connection (it reads the end or a reset).
bool TurnedAway(RawSocket& client) {
  std::vector<std::uint8_t> ignored;
  return !client.ReadAvailable(ignored);
}

const ArrivalCase kArrivals[] = {
    {"RefusedSecondClient",
     [](CConnectDlg& dlg) {
       RawSocket a = RawSocket::Connect("127.0.0.1", kGamePort);
       ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }));
       RawSocket b = RawSocket::Connect("127.0.0.1", kGamePort);
       // The second client is closed at once, so it knows it was not taken.
       ASSERT_TRUE(WaitUntil([&] { return TurnedAway(b); }));
       EXPECT_EQ(EventLines(dlg).back(), "Error:Klient je jiz pripojen");
       a.Close();
       b.Close();
       ASSERT_TRUE(WaitUntil([&] { return !dlg.IsConnected(); }));
     }},
    {"ResetStorm",
     [](CConnectDlg& dlg) {
       // Each client resets as soon as it is connected, before the dialog has had a turn, so
       // the connections and their resets reach it all together.
       for (int cycle = 0; cycle < 4; ++cycle) {
         RawSocket c = RawSocket::Connect("127.0.0.1", kGamePort);
         for (int wait = 0; wait < 1500 && !c.ConnectDone(); ++wait) usleep(1000);
         c.Abort();
       }
       Settle(200);
       ASSERT_TRUE(WaitUntil([&] { return !dlg.IsConnected(); }));
     }},
    {"BurstOfFifty",
     [](CConnectDlg& dlg) {
       std::vector<RawSocket> burst;
       for (int i = 0; i < 50; ++i) burst.push_back(RawSocket::Connect("127.0.0.1", kGamePort));
       // The listen queue holds only a few of them at a time; the kernel makes the others try
       // again later. Those taken from the queue beyond the first learn at once that they were
       // not taken, so the queue empties instead of staying full.
       ASSERT_TRUE(WaitUntil([&] {
         return std::count_if(burst.begin(), burst.end(),
                              [](RawSocket& c) { return TurnedAway(c); }) >= 2;
       }));
       burst.clear();
       ASSERT_TRUE(WaitUntil([&] { return !dlg.IsConnected(); }));
     }},
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
  *os << c.name;
}

class ArrivalTest : public ConnectDlgTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ServerAcceptsTheNextClientOnceItIsFree) {
  RawSocket next;
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    GetParam().sequence(dlg);
    if (::testing::Test::HasFatalFailure()) return dlg.CancelButton().click();
    next = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }))
        << ::testing::PrintToString(EventLines(dlg));
    AdvanceClock(1000);
    EXPECT_TRUE(dlg.OkButton().isEnabled());
    dlg.OkButton().click();
  });
  ASSERT_TRUE(ok);
  // The connection kept is the last client's.
  ASSERT_TRUE(m_session.Begin());
  EXPECT_TRUE(JoinArrives(next));
}

INSTANTIATE_TEST_SUITE_P(Sequences, ArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ConnectDlgTest, ClientWhoseServerClosesBeforeOkNeverReconnects) {
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid());
  RawSocket accepted;
  const bool ok = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.IsConnected();
    }));
    AdvanceClock(1000);
    EXPECT_TRUE(dlg.OkButton().isEnabled());

    accepted.Close();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsConnected(); }));
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    ExpectMainView(dlg, "The connection to the server was lost.", false);
    EXPECT_FALSE(m_session.IsConnected());
    // Ticks go on but no new attempt is made.
    for (int tick = 0; tick < 3; ++tick) {
      AdvanceClock(1000);
      Settle(50);
    }
    EXPECT_FALSE(listener.Accept().Valid());
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(m_lines, (std::vector<std::string>{"Client se zkousi pripojit.", "FD_CONNECT obdrzeno",
                                               "FD_CLOSE obdrzeno",
                                               "The connection to the server was lost."}));
}

TEST_F(ConnectDlgTest, PortInUseIsNamedAndListeningIsRetriedUntilItIsFree) {
  // Another program listens on the game port.
  RawSocket other = RawSocket::Listen(kGamePort, /*anyAddress=*/true);
  ASSERT_TRUE(other.Valid());
  RawSocket client;
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_NE(m_script.boxes[0].text.find("Port 5123 is in use"), std::string::npos)
        << m_script.boxes[0].text;
    EXPECT_EQ(m_script.boxes[0].parent, &dlg);
    EXPECT_EQ(StateText(dlg), "Port 5123 in use");
    ExpectMainView(dlg, "Another program is using port 5123. Trying again every second...", true);
    // Nothing waits on a port that is not ours: a client reaches the other program.
    RawSocket early = RawSocket::Connect("127.0.0.1", kGamePort);
    RawSocket reached;
    EXPECT_TRUE(WaitUntil([&] {
      reached = other.Accept();
      return reached.Valid();
    }));
    AdvanceClock(2000);
    Settle(50);
    EXPECT_FALSE(dlg.IsConnected());
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Port 5123 in use");

    // The port is freed: the next second's try listens, and the next client is taken.
    other.Close();
    AdvanceClock(1000);
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    EXPECT_EQ(EventLines(dlg).back(), "Port 5123 is free now: waiting for a client.");
    ExpectMainView(dlg, "Waiting for the other player to join...", true);
    client = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }));
    AdvanceClock(1000);
    EXPECT_TRUE(dlg.OkButton().isEnabled());
    dlg.OkButton().click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(m_script.boxes.size(), 1u);  // said once, not at every try
}

TEST_F(ConnectDlgTest, PortInUseCanBeCancelled) {
  RawSocket other = RawSocket::Listen(kGamePort, /*anyAddress=*/true);
  ASSERT_TRUE(other.Valid());
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    AdvanceClock(3000);
    EXPECT_TRUE(dlg.isVisible());
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
}

// A server that already has its client accepts the next one and closes it at once: that client's
// dialog must show the connection lost, not made.
class TurnedAwayTest : public ConnectDlgTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TurnedAwayTest, ClientShowsTheConnectionLostAndOkStaysDisabled) {
  const bool reset = GetParam();
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid());
  const bool ok = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    RawSocket accepted;
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.IsConnected();
    }));
    if (reset) {
      accepted.Abort();
    } else {
      accepted.Close();
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return EventLines(dlg).back() == "The connection to the server was lost."; }));
    AdvanceClock(1000);
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
}

INSTANTIATE_TEST_SUITE_P(Closes, TurnedAwayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("WithAReset") : std::string("Orderly");
                         });

class BadAddressTest : public ConnectDlgTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadAddressTest, FailsAtOnceWithTheAddressInTheMessage) {
  const std::string address = GetParam();
  const bool ok = Run(false, address, [&](CConnectDlg& dlg) {
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].text, "Chyba při pokusu o spojení se vzdálenou stanicí " + address);
    // Nothing is tried, so nothing is awaited.
    ExpectMainView(dlg, "The server cannot be reached at this address.", false);
    AdvanceClock(3000);
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(m_lines, std::vector<std::string>{"Client se zkousi pripojit."});
}

// Texts no name look-up could turn into an address; names that do not resolve fail once looked up.
INSTANTIATE_TEST_SUITE_P(NotDottedIPv4, BadAddressTest,
                         ::testing::Values("", "1.2.3", "256.1.1.1", "10.0.0.1.2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace gemino::nettest

namespace gemino::nettest {
namespace {

// A server of this game whose game has its other player (begun, or still in its connection
// dialog) tells the next client so; that client's dialog says it instead of a lost connection.
class GameFullTest : public ConnectDlgTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameFullTest, ClientIsToldTheGameAlreadyHasTwoPlayers) {
  CNetSession server;
  NetSetup setup;
  setup.server = true;
  setup.localName = "Hana";
  server.Prepare(setup);
  ASSERT_TRUE(server.Start());
  RawSocket partner = RawSocket::Connect("127.0.0.1", kGamePort);
  ASSERT_TRUE(WaitUntil([&] { return server.IsConnected(); }));
  if (GetParam()) {
    ASSERT_TRUE(server.Begin());
  }

  const bool ok = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    ASSERT_TRUE(WaitUntil([&] { return !m_script.boxes.empty(); }));
    EXPECT_EQ(m_script.boxes.back().text, "The game on this server already has two players.");
    EXPECT_EQ(m_script.boxes.back().parent, &dlg);
    AdvanceClock(1000);
    EXPECT_FALSE(dlg.IsConnected());
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
  ASSERT_FALSE(m_lines.empty());
  EXPECT_EQ(m_lines.back(), "The game on this server already has two players.");
  EXPECT_EQ(std::count(m_lines.begin(), m_lines.end(), "The connection to the server was lost."),
            0);
  EXPECT_EQ(m_script.boxes.size(), 1u);
  // The server keeps its own partner.
  EXPECT_TRUE(server.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(ServerStates, GameFullTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "GameBegun" : "PartnerConnecting");
                         });

}  // namespace
}  // namespace gemino::nettest
