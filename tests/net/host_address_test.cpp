// Server addresses as players type them: host names, IPv6, names that do not resolve, and a
// server that takes clients of both families.
#include "discovery_roles.h"
#include "net/connect_dlg.h"
#include "net/host_lookup.h"
#include "net_fixture.h"
#include "platform/testing.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

// A listener on every address of both families, as a gemino server listens.
RawSocket ListenDualStack(std::uint16_t port) {
  RawSocket s(::socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  const int on = 1, off = 0;
  ::setsockopt(s.Fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  ::setsockopt(s.Fd(), IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
  sockaddr_in6 any{};
  any.sin6_family = AF_INET6;
  any.sin6_port = htons(port);
  if (::bind(s.Fd(), reinterpret_cast<sockaddr*>(&any), sizeof any) != 0 ||
      ::listen(s.Fd(), 4) != 0) {
    s.Close();
  }
  return s;
}

// Starts a non-blocking connect to a numeric IPv4 or IPv6 address.
RawSocket ConnectTo(const char* numeric, std::uint16_t port) {
  sockaddr_storage to{};
  socklen_t length = 0;
  if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&to);
      inet_pton(AF_INET6, numeric, &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof *v6;
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&to);
    inet_pton(AF_INET, numeric, &v4->sin_addr);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof *v4;
  }
  RawSocket s(::socket(to.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  ::connect(s.Fd(), reinterpret_cast<sockaddr*>(&to), length);
  return s;
}

int PeerFamily(const RawSocket& s) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  ::getpeername(s.Fd(), reinterpret_cast<sockaddr*>(&peer), &length);
  if (peer.ss_family == AF_INET6 &&
      IN6_IS_ADDR_V4MAPPED(&reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr)) {
    return AF_INET;
  }
  return peer.ss_family;
}

class HostAddressTest : public ConnectDlgTest {
 protected:
  // Waits for the connection, lets the next tick enable Ok and presses it.
  void ConnectAndConfirm(CConnectDlg& dlg, RawSocket& listener, RawSocket& accepted) {
    ASSERT_TRUE(WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && dlg.IsConnected();
    })) << ::testing::PrintToString(EventLines(dlg));
    AdvanceClock(1000);
    ASSERT_TRUE(dlg.OkButton().isEnabled());
    dlg.OkButton().click();
  }
};

struct ClientCase {
  const char* typed;
  int family;     // of the connection the server sees; 0: either
  bool lookedUp;  // a name, so the look-up is listed
};

class ClientAddressTest : public HostAddressTest,
                          public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientAddressTest, ConnectsAndHandsOverTheLiveConnection) {
  const ClientCase c = GetParam();
  RawSocket listener = ListenDualStack(kGamePort);
  ASSERT_TRUE(listener.Valid()) << "port 5123 is taken";
  RawSocket accepted;
  const bool ok =
      Run(false, c.typed, [&](CConnectDlg& dlg) { ConnectAndConfirm(dlg, listener, accepted); });
  ASSERT_TRUE(ok);
  EXPECT_TRUE(m_script.boxes.empty());
  ASSERT_FALSE(m_lines.empty());
  EXPECT_EQ(m_lines.front(), "Client se zkousi pripojit.");
  const bool listed = std::find(m_lines.begin(), m_lines.end(),
                                "Looking up " + std::string(c.typed) + "...") != m_lines.end();
  EXPECT_EQ(listed, c.lookedUp) << ::testing::PrintToString(m_lines);
  if (c.family != 0) {
    EXPECT_EQ(PeerFamily(accepted), c.family);
  }
  ASSERT_TRUE(m_session.Begin());
  EXPECT_TRUE(JoinArrives(accepted));
}

INSTANTIATE_TEST_SUITE_P(Typed, ClientAddressTest,
                         ::testing::Values(ClientCase{"localhost", 0, true},
                                           ClientCase{"::1", AF_INET6, false},
                                           ClientCase{"[::1]", AF_INET6, false},
                                           ClientCase{" 127.0.0.1 ", AF_INET, false}),
                         [](const ::testing::TestParamInfo<ClientCase>& info) {
                           return std::string(std::array{"HostName", "Ipv6", "Ipv6InBrackets",
                                                         "Ipv4WithSpaces"}[info.index]);
                         });

class ServerFamilyTest : public HostAddressTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(ServerFamilyTest, ServerTakesAClientOfEitherFamily) {
  RawSocket client;
  const bool ok = Run(true, "", [&](CConnectDlg& dlg) {
    client = ConnectTo(GetParam(), kGamePort);
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsConnected(); }));
    AdvanceClock(1000);
    ASSERT_TRUE(dlg.OkButton().isEnabled());
    dlg.OkButton().click();
  });
  ASSERT_TRUE(ok);
  ASSERT_TRUE(m_session.Begin());
  EXPECT_TRUE(JoinArrives(client));
}

INSTANTIATE_TEST_SUITE_P(Families, ServerFamilyTest, ::testing::Values("127.0.0.1", "::1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Ipv4" : "Ipv6");
                         });

class UnknownNameTest : public HostAddressTest,
                        public ::testing::WithParamInterface<const char*> {};

// The look-up's answer comes while the dialog runs; then the box says that the name typed is
// unknown, naming it, and nothing is tried.
TEST_P(UnknownNameTest, SaysTheNameIsUnknownOnceLookedUpAndTriesNothing) {
  const std::string typed = GetParam();
  const bool ok = Run(false, typed, [&](CConnectDlg& dlg) {
    ASSERT_TRUE(WaitUntil([&] { return !m_script.boxes.empty(); }, 10000));
    EXPECT_EQ(m_script.boxes[0].text, "The computer name " + typed +
                                          " is unknown.\nCheck the name, or type the server's IP "
                                          "address instead.");
    EXPECT_EQ(dlg.Status().text().toStdString(), "No computer of this name is known.");
    EXPECT_EQ(dlg.Progress().maximum(), 1) << "the bar still says something is awaited";
    AdvanceClock(3000);
    EXPECT_FALSE(dlg.OkButton().isEnabled());
    dlg.CancelButton().click();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(m_script.boxes.size(), 1u);
  EXPECT_EQ(m_lines,
            (std::vector<std::string>{"Client se zkousi pripojit.", "Looking up " + typed + "...",
                                      "No address found for " + typed}));
}

// A text that looks like a format must come out as typed.
INSTANTIATE_TEST_SUITE_P(Names, UnknownNameTest,
                         ::testing::Values("no-such-host.invalid", "%s%n%d"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Unknown" : "FormatLike");
                         });

struct TwoAddressCase {
  const char* name;
  const char* hosts;  // the hosts file: gemino-twice's two addresses, the server's second
  const char* setUp;  // shell commands run in the new network first
  const char* first;  // the address tried first
};

void PrintTo(const TwoAddressCase& c, std::ostream* os) {
  *os << c.name;
}

class TwoAddressNameTest : public ::testing::TestWithParam<TwoAddressCase> {};

// A name with two addresses, the first of which does not answer (it refuses, or drops packets
// silently): the retry loop moves on to the second. The name exists only in a hosts file of the
// process's own, in a network of its own (namespaces need root), so the dialog runs in a child
// process that prints its event list.
TEST_P(TwoAddressNameTest, EachAddressIsTriedInTurnUntilOneAnswers) {
  const TwoAddressCase c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "a hosts file and network of the test's own need root";
  char dirTemplate[] = "/tmp/gemino-hosts-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  std::ofstream(dir + "/hosts") << c.hosts;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "timeout 60 unshare -n -m sh -c 'ip link set lo up && " +
                              std::string(c.setUp) + "mount --bind " + dir +
                              "/hosts /etc/hosts && exec " + self +
                              " --lan-role=two-addresses' > " + dir + "/log 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(dir + "/log");
  std::stringstream log;
  log << in.rdbuf();
  std::filesystem::remove_all(dir);
  ASSERT_EQ(status, 0) << log.str();
  const std::size_t first = log.str().find("event Trying " + std::string(c.first) + "\n");
  const std::size_t second = log.str().find("event Trying 127.0.0.1\n");
  EXPECT_NE(first, std::string::npos) << log.str();
  EXPECT_NE(second, std::string::npos) << log.str();
  EXPECT_LT(first, second) << log.str();
  EXPECT_NE(log.str().find("event FD_CONNECT obdrzeno\n"), std::string::npos) << log.str();
}

// IPv6 comes first in the look-up's order here. The silent address's packets go out on a link to
// a fixed neighbour that is not there: nothing ever answers them. (The link's IPv4 address makes
// the look-up give IPv4 addresses at all, as it does only where some are configured.)
INSTANTIATE_TEST_SUITE_P(
    FirstAddress, TwoAddressNameTest,
    ::testing::Values(
        TwoAddressCase{"Refuses", "::1 gemino-twice\n127.0.0.1 gemino-twice\n", "", "::1"},
        TwoAddressCase{
            "StaysSilent", "2001:db8::2 gemino-twice\n127.0.0.1 gemino-twice\n",
            "ip link add g0 type veth peer name g1 && ip link set g0 up && ip link set g1 up && "
            "ip addr add 2001:db8::1/64 dev g0 nodad && ip addr add 10.99.0.1/24 dev g0 && "
            "ip -6 neigh add 2001:db8::2 lladdr 02:00:00:00:00:02 dev g0 nud permanent && ",
            "2001:db8::2"}),
    [](const ::testing::TestParamInfo<TwoAddressCase>& info) {
      return std::string(info.param.name);
    });

// What the address field takes as a number, and what it leaves to a name look-up.
struct NumericCase {
  const char* name;
  const char* typed;
  bool numeric;
  short family;
  const char* text;  // as the list of events shows it
};

void PrintTo(const NumericCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class NumericAddressTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericAddressTest, IsReadAsItsFamilyOrLeftToTheLookUp) {
  const NumericCase c = GetParam();
  const std::optional<gemino::PeerAddress> a =
      gemino::ParseNumericAddress(c.typed, gemino::GAME_PORT);
  ASSERT_EQ(a.has_value(), c.numeric);
  if (!a) return;
  EXPECT_EQ(a->Family(), c.family);
  EXPECT_EQ(a->text, c.text);
  EXPECT_EQ(a->address.Port(), gemino::GAME_PORT);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, NumericAddressTest,
    ::testing::Values(
        NumericCase{"Ipv4WithSpaces", " 192.168.1.20 ", true, AF_INET, "192.168.1.20"},
        NumericCase{"Ipv6InBrackets", "[2001:db8::5]", true, AF_INET6, "2001:db8::5"},
        NumericCase{"Ipv4WrittenAsIpv6", "::ffff:10.0.0.1", true, AF_INET, "10.0.0.1"},
        NumericCase{"LinkLocalWithInterface", "fe80::1%lo", true, AF_INET6, "fe80::1%lo"},
        NumericCase{"ThreeNumbers", "1.2.3", false, 0, ""},
        NumericCase{"OneNumber", "2130706433", false, 0, ""},
        NumericCase{"HostName", "anna-laptop.local", false, 0, ""},
        NumericCase{"BrokenIpv6", "::g", false, 0, ""}),
    [](const ::testing::TestParamInfo<NumericCase>& info) { return std::string(info.param.name); });

// A look-up that is replaced or dropped never answers; the last one does, on the UI thread.
TEST(HostLookupTest, OnlyTheLastLookUpStillWantedAnswers) {
  std::vector<std::string> answers;
  auto record = [&](const char* which) {
    return [&answers, which](std::vector<gemino::PeerAddress> found) {
      answers.push_back(std::string(which) + (found.empty() ? " none" : " " + found[0].text));
    };
  };
  {
    gemino::HostLookup dropped;
    dropped.Start("localhost", gemino::GAME_PORT, record("dropped"));
  }
  gemino::HostLookup lookup;
  lookup.Start("localhost", gemino::GAME_PORT, record("replaced"));
  lookup.Start("localhost", gemino::GAME_PORT, record("last"));
  EXPECT_TRUE(answers.empty()) << "the answer never comes inside Start";
  EXPECT_TRUE(WaitUntil([&] { return !answers.empty(); }, 10000));
  WaitUntil([] { return false; }, 100);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0] == "last 127.0.0.1" || answers[0] == "last ::1") << answers[0];
}

}  // namespace

int RunTwoAddressClient() {
  gemino::platform::test::UseVirtualClock();
  RawSocket listener = RawSocket::Listen(kGamePort);
  if (!listener.Valid()) return 4;
  DialogScript script;
  CNetSession session;
  gemino::NetSetup setup;
  setup.server = false;
  setup.address = "gemino-twice";
  session.Prepare(setup);
  CConnectDlg dlg(session);
  bool connected = false;
  script.On<CConnectDlg>([&](CConnectDlg& connect) {
    RawSocket accepted;
    for (int tick = 0; tick < 8 && !connected; ++tick) {
      connected = WaitUntil(
          [&] {
            if (!accepted.Valid()) accepted = listener.Accept();
            return accepted.Valid() && connect.IsConnected();
          },
          500);
      AdvanceClock(1000);
    }
    for (const std::string& line : EventLines(connect)) {
      std::printf("event %s\n", line.c_str());
    }
    connect.CancelButton().click();
  });
  gemino::platform::RunModal(dlg);
  session.Close();
  return connected && script.boxes.empty() ? 0 : 1;
}

}  // namespace gemino::nettest