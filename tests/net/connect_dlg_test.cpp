// Connection dialog: the server's waiting, accepting and turning away, the client's retries, and
// the failures that leave only "Zrusit".
#include "net/connect_dlg.h"
#include "net_fixture.h"
#include "platform/testing.h"
#include "res/net_resources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace nettest {
namespace {

using platform::test::AdvanceClock;
using platform::test::WaitUntil;

// Lets real socket events arrive for a moment (a failed attempt reports within it).
void Settle(int ms = 100) {
  WaitUntil([] { return false; }, ms);
}

std::string StateText(CConnectDlg& dlg) {
  return dlg.GetDlgItem(IDC_CONNECT_STATE)->GetWindowText();
}

TEST_F(ConnectDlgTest, ClientStartedBeforeTheServerRetriesEverySecondAndConnects) {
  RawSocket listener;
  RawSocket accepted;
  const INT_PTR result = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    EXPECT_EQ(dlg.Progress().GetPos(), 10);
    // Attempts fail while nobody listens: nothing is listed and Ok stays disabled.
    for (int tick = 1; tick <= 3; ++tick) {
      Settle();
      AdvanceClock(1000);
      EXPECT_EQ(dlg.Progress().GetPos(), 10 + 10 * tick);
    }
    Settle();
    EXPECT_EQ(ListLines(dlg.Events()), std::vector<std::string>{"Client se zkousi pripojit."});
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    EXPECT_FALSE(dlg.m_bConnected);

    listener = RawSocket::Listen(kGamePort);
    ASSERT_TRUE(listener.Valid());
    AdvanceClock(1000);  // the next attempt finds the server
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.m_bConnected;
    }));
    // Ok waits for the next tick.
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    AdvanceClock(1000);
    EXPECT_TRUE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Spojeni: Spojeno");
    EXPECT_EQ(ListLines(dlg.Events()),
              (std::vector<std::string>{"Client se zkousi pripojit.", "FD_CONNECT obdrzeno"}));
    ClickButton(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_NE(m_dlg.m_sockClient, ws::INVALID_SOCKET);
  // The socket handed over is the live connection.
  const char hello[] = "hi";
  EXPECT_EQ(ws::send(m_dlg.m_sockClient, hello, 2, 0), 2);
  std::vector<std::uint8_t> got;
  EXPECT_TRUE(WaitUntil([&] {
    accepted.ReadAvailable(got);
    return got.size() == 2;
  }));
  EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(ConnectDlgTest, ProgressBarStepsByTenAndWrapsAfterAHundred) {
  std::vector<int> positions;
  Run(true, "", [&](CConnectDlg& dlg) {
    for (int tick = 0; tick < 12; ++tick) {
      positions.push_back(dlg.Progress().GetPos());
      AdvanceClock(1000);
    }
    ClickButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));
}

TEST_F(ConnectDlgTest, ServerKeepsTheFirstClientAndTurnsAwayASecond) {
  RawSocket first;
  RawSocket second;
  const INT_PTR result = Run(true, "", [&](CConnectDlg& dlg) {
    EXPECT_EQ(ListLines(dlg.Events()), std::vector<std::string>{"Server ceka na spojeni"});
    first = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_bConnected; }));
    second = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.Events().GetCount() == 4; }));
    AdvanceClock(1000);
    EXPECT_TRUE(ButtonEnabled(dlg, IDOK));
    EXPECT_TRUE(dlg.m_bConnected);
    ClickButton(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_lines,
            (std::vector<std::string>{"Server ceka na spojeni", "FD_ACCEPT obdrzeno",
                                      "FD_ACCEPT obdrzeno", "Error:Klient je jiz pripojen"}));
  // The accepted socket is the first client's.
  ASSERT_NE(m_dlg.m_sockAccepted, ws::INVALID_SOCKET);
  ASSERT_TRUE(first.SendAll(std::vector<std::uint8_t>{'1'}));
  char byte = 0;
  EXPECT_TRUE(WaitUntil([&] { return ws::recv(m_dlg.m_sockAccepted, &byte, 1, 0) == 1; }));
  EXPECT_EQ(byte, '1');
}

TEST_F(ConnectDlgTest, ServerAcceptsTheNextClientWhenTheFirstLeavesBeforeOk) {
  RawSocket first;
  RawSocket second;
  const INT_PTR result = Run(true, "", [&](CConnectDlg& dlg) {
    first = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_bConnected; }));
    AdvanceClock(1000);
    EXPECT_TRUE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Spojeni: Spojeno");

    first.Close();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.m_bConnected; }));
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    EXPECT_EQ(dlg.m_sockAccepted, ws::INVALID_SOCKET);

    second = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_bConnected; }))
        << ::testing::PrintToString(ListLines(dlg.Events()));
    AdvanceClock(1000);
    ClickButton(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_lines, (std::vector<std::string>{"Server ceka na spojeni", "FD_ACCEPT obdrzeno",
                                               "FD_CLOSE obdrzeno", "FD_ACCEPT obdrzeno"}));
  ASSERT_NE(m_dlg.m_sockAccepted, ws::INVALID_SOCKET);
  ASSERT_TRUE(second.SendAll(std::vector<std::uint8_t>{'2'}));
  char byte = 0;
  EXPECT_TRUE(WaitUntil([&] { return ws::recv(m_dlg.m_sockAccepted, &byte, 1, 0) == 1; }));
  EXPECT_EQ(byte, '2');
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
       ASSERT_TRUE(WaitUntil([&] { return dlg.m_bConnected; }));
       RawSocket b = RawSocket::Connect("127.0.0.1", kGamePort);
       // The second client is closed at once, so it knows it was not taken.
       ASSERT_TRUE(WaitUntil([&] { return TurnedAway(b); }));
       EXPECT_EQ(ListLines(dlg.Events()).back(), "Error:Klient je jiz pripojen");
       a.Close();
       b.Close();
       ASSERT_TRUE(WaitUntil([&] { return !dlg.m_bConnected; }));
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
       ASSERT_TRUE(WaitUntil([&] { return dlg.m_sockAccepted == ws::INVALID_SOCKET; }));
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
       ASSERT_TRUE(WaitUntil([&] { return !dlg.m_bConnected; }));
     }},
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
  *os << c.name;
}

class ArrivalTest : public ConnectDlgTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ServerAcceptsTheNextClientOnceItIsFree) {
  RawSocket next;
  const INT_PTR result = Run(true, "", [&](CConnectDlg& dlg) {
    GetParam().sequence(dlg);
    if (::testing::Test::HasFatalFailure()) return ClickButton(dlg, IDCANCEL);
    next = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_bConnected; }))
        << ::testing::PrintToString(ListLines(dlg.Events()));
    AdvanceClock(1000);
    EXPECT_TRUE(ButtonEnabled(dlg, IDOK));
    ClickButton(dlg, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // The connection kept is the last client's.
  ASSERT_TRUE(next.SendAll(std::vector<std::uint8_t>{'n'}));
  char byte = 0;
  EXPECT_TRUE(WaitUntil([&] { return ws::recv(m_dlg.m_sockAccepted, &byte, 1, 0) == 1; }));
  EXPECT_EQ(byte, 'n');
}

INSTANTIATE_TEST_SUITE_P(Sequences, ArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ConnectDlgTest, ClientWhoseServerClosesBeforeOkNeverReconnects) {
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid());
  RawSocket accepted;
  const INT_PTR result = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.m_bConnected;
    }));
    AdvanceClock(1000);
    EXPECT_TRUE(ButtonEnabled(dlg, IDOK));

    accepted.Close();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.m_bConnected; }));
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    EXPECT_EQ(dlg.m_sockClient, ws::INVALID_SOCKET);
    // Ticks go on but no new attempt is made.
    for (int tick = 0; tick < 3; ++tick) {
      AdvanceClock(1000);
      Settle(50);
    }
    EXPECT_FALSE(listener.Accept().Valid());
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    ClickButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_lines, (std::vector<std::string>{"Client se zkousi pripojit.", "FD_CONNECT obdrzeno",
                                               "FD_CLOSE obdrzeno",
                                               "The connection to the server was lost."}));
}

TEST_F(ConnectDlgTest, PortInUseIsNamedAndListeningIsRetriedUntilItIsFree) {
  // Another program listens on the game port.
  RawSocket other = RawSocket::Listen(kGamePort, /*anyAddress=*/true);
  ASSERT_TRUE(other.Valid());
  RawSocket client;
  const INT_PTR result = Run(true, "", [&](CConnectDlg& dlg) {
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_NE(m_script.boxes[0].text.find("Port 5123 is in use"), std::string::npos)
        << m_script.boxes[0].text;
    EXPECT_EQ(m_script.boxes[0].owner, &dlg);
    EXPECT_EQ(StateText(dlg), "Port 5123 in use");
    // Nothing waits on a port that is not ours: a client reaches the other program.
    RawSocket early = RawSocket::Connect("127.0.0.1", kGamePort);
    RawSocket reached;
    EXPECT_TRUE(WaitUntil([&] {
      reached = other.Accept();
      return reached.Valid();
    }));
    AdvanceClock(2000);
    Settle(50);
    EXPECT_FALSE(dlg.m_bConnected);
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Port 5123 in use");

    // The port is freed: the next second's try listens, and the next client is taken.
    other.Close();
    AdvanceClock(1000);
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    EXPECT_EQ(ListLines(dlg.Events()).back(), "Port 5123 is free now: waiting for a client.");
    client = RawSocket::Connect("127.0.0.1", kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_bConnected; }));
    AdvanceClock(1000);
    EXPECT_TRUE(ButtonEnabled(dlg, IDOK));
    ClickButton(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_script.boxes.size(), 1u);  // said once, not at every try
}

TEST_F(ConnectDlgTest, PortInUseCanBeCancelled) {
  RawSocket other = RawSocket::Listen(kGamePort, /*anyAddress=*/true);
  ASSERT_TRUE(other.Valid());
  const INT_PTR result = Run(true, "", [&](CConnectDlg& dlg) {
    AdvanceClock(3000);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ClickButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

// A server that already has its client accepts the next one and closes it at once: that client's
// dialog must show the connection lost, not made.
class TurnedAwayTest : public ConnectDlgTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TurnedAwayTest, ClientShowsTheConnectionLostAndOkStaysDisabled) {
  const bool reset = GetParam();
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid());
  const INT_PTR result = Run(false, "127.0.0.1", [&](CConnectDlg& dlg) {
    RawSocket accepted;
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.m_bConnected;
    }));
    if (reset) {
      accepted.Abort();
    } else {
      accepted.Close();
    }
    ASSERT_TRUE(WaitUntil([&] {
      return ListLines(dlg.Events()).back() == "The connection to the server was lost.";
    }));
    AdvanceClock(1000);
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    EXPECT_EQ(StateText(dlg), "Spojeni: Rozpojeno");
    ClickButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Closes, TurnedAwayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("WithAReset") : std::string("Orderly");
                         });

class BadAddressTest : public ConnectDlgTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadAddressTest, FailsAtOnceWithTheAddressInTheMessage) {
  const std::string address = GetParam();
  const INT_PTR result = Run(false, address, [&](CConnectDlg& dlg) {
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].text, "Chyba při pokusu o spojení se vzdálenou stanicí " + address);
    // No retries: the timer never started.
    AdvanceClock(3000);
    EXPECT_EQ(dlg.Progress().GetPos(), 10);
    EXPECT_FALSE(ButtonEnabled(dlg, IDOK));
    ClickButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_lines, std::vector<std::string>{"Client se zkousi pripojit."});
}

// Texts no name look-up could turn into an address; names that do not resolve fail once looked up.
INSTANTIATE_TEST_SUITE_P(NotDottedIPv4, BadAddressTest,
                         ::testing::Values("", "1.2.3", "256.1.1.1", "10.0.0.1.2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace nettest
