// The local address dialog: which addresses are worth showing, where each one stands, and the
// command that looks them up.
#include "net/address_dlg.h"
#include "net_fixture.h"
#include "platform/prompts.h"
#include "res/game_resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace gemino::nettest {
namespace {

// inet_pton stores the address in network byte order, which is the form the chooser takes, so
// cases can be written as dotted text.
std::uint32_t Ip(const char* dotted) {
  in_addr a{};
  inet_pton(AF_INET, dotted, &a);
  return a.s_addr;
}

// Turns the chooser's numbers back into dotted text, so a failing case prints readable addresses;
// inet_ntop writes into the local buffer and emplace_back copies it out.
std::vector<std::string> Dotted(const std::vector<std::uint32_t>& addrs) {
  std::vector<std::string> out;
  for (std::uint32_t a : addrs) {
    char text[INET_ADDRSTRLEN];
    in_addr in{a};
    out.emplace_back(inet_ntop(AF_INET, &in, text, sizeof text));
  }
  return out;
}

// One case: the addresses the host name's look-up gave, then the interfaces' addresses, and the
// lines the dialog should show, in order.
struct ShownCase {
  const char* name;
  std::vector<const char*> lookedUp;
  std::vector<const char*> interfaces;
  std::vector<std::string> shown;
};

// Google Test prints a parameter with PrintTo in failure messages; printing just the name keeps
// them short.
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name;
}

class ShownAddressesTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownAddressesTest, ChoosesWhatAnotherMachineCanReach) {
  std::vector<std::uint32_t> lookedUp, interfaces;
  for (const char* a : GetParam().lookedUp) lookedUp.push_back(Ip(a));
  for (const char* a : GetParam().interfaces) interfaces.push_back(Ip(a));
  EXPECT_EQ(Dotted(ChooseShownAddresses(lookedUp, interfaces)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownAddressesTest,
    ::testing::Values(
        ShownCase{"NameOnLoopbackOnly", {"127.0.1.1"}, {"127.0.0.1", "192.0.2.2"}, {"192.0.2.2"}},
        ShownCase{"FirstThreeInLookUpOrder",
                  {"10.0.0.8", "10.0.0.6", "10.0.0.7", "10.0.0.5"},
                  {},
                  {"10.0.0.8", "10.0.0.6", "10.0.0.7"}},
        ShownCase{"InterfacesAfterLookUpWithoutRepeats",
                  {"192.0.2.2"},
                  {"127.0.0.1", "192.0.2.2", "10.1.1.1"},
                  {"192.0.2.2", "10.1.1.1"}},
        ShownCase{"LoopbackWhenThereIsNothingElse",
                  {"127.0.1.1"},
                  {"127.0.0.1"},
                  {"127.0.1.1", "127.0.0.1"}},
        ShownCase{"NoAddressAtAll", {}, {}, {}}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// Fills the 16 address bytes in network order and tags the entry with its interface, which
// link-local addresses need as a zone.
InterfaceIpv6 V6(const char* text, const char* interfaceName) {
  InterfaceIpv6 entry;
  inet_pton(AF_INET6, text, entry.address.data());
  entry.interfaceName = interfaceName;
  return entry;
}

TEST(AddressDlgTest, Ipv6AddressesReachableBeyondTheLinkComeFirstAndLoopbackNever) {
  const std::vector<InterfaceIpv6> interfaces = {
      V6("::1", "lo"),        V6("fe80::1", "eth0"),  V6("2001:db8::7", "eth0"),
      V6("fe80::1", "wlan0"), V6("fd00::9", "wlan0"), V6("2001:db8::7", "eth0"),
      V6("fe80::1", "eth0")};
  // Loopback is dropped and repeats on one interface go. Addresses beyond the link come before
  // link-local ones, which carry "%interface", so fe80::1 is shown once for eth0 and once for
  // wlan0.
  EXPECT_EQ(ChooseShownIpv6(interfaces),
            (std::vector<std::string>{"2001:db8::7", "fd00::9", "fe80::1%eth0", "fe80::1%wlan0"}));
  EXPECT_TRUE(ChooseShownIpv6(std::vector<InterfaceIpv6>{V6("::1", "lo")}).empty());
}

// The list's rows as UTF-8 strings, to compare with expected vectors.
std::vector<std::string> ListLines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

TEST(AddressDlgTest, WithoutIpv6TheListSaysSo) {
  // The handler given to On runs once the dialog is shown; the OK click inside it is what makes
  // RunModal return Accepted.
  DialogScript script;
  CAddressDlg dlg;
  script.On<CAddressDlg>([](CAddressDlg& d) {
    EXPECT_EQ(ListLines(d.Ipv6List()), std::vector<std::string>{"(none)"});
    d.OkButton().click();
  });
  EXPECT_EQ(gemino::platform::RunModal(dlg), QDialog::Accepted);
}

TEST(AddressDlgTest, ShowsEachValueInItsReadOnlyBox) {
  DialogScript script;
  CAddressDlg dlg;
  // Set before RunModal, so the boxes hold these values when the dialog opens.
  dlg.m_strAddress1 = "10.0.0.1";
  dlg.m_strAddress2 = "10.0.0.2";
  dlg.m_strAddress3 = "10.0.0.3";
  dlg.m_strHostName = "stroj";
  dlg.m_ipv6Addresses = {"2001:db8::5", "fe80::5%eth0"};
  script.On<CAddressDlg>([](CAddressDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Your IP address(es):");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(d.Address(i).text().toStdString(), "10.0.0." + std::to_string(i + 1));
    }
    EXPECT_EQ(d.HostName().text().toStdString(), "stroj");
    EXPECT_EQ(d.Ipv4Label().text().toStdString(), "IPv4 addresses:");
    EXPECT_EQ(d.HostLabel().text().toStdString(), "Host name:");
    EXPECT_EQ(d.Ipv6Label().text().toStdString(), "IPv6 addresses:");
    EXPECT_EQ(ListLines(d.Ipv6List()), (std::vector<std::string>{"2001:db8::5", "fe80::5%eth0"}));
    // First, second, third from top to bottom; the host name at the top right.
    const QRect first = d.Address(0).geometry();
    const QRect second = d.Address(1).geometry();
    const QRect third = d.Address(2).geometry();
    const QRect host = d.HostName().geometry();
    EXPECT_LT(first.top(), second.top());
    EXPECT_LT(second.top(), third.top());
    EXPECT_EQ(host.top(), first.top());
    EXPECT_GT(host.left(), first.right());
    // Typing changes nothing.
    QTest::keyClick(&d.Address(0), Qt::Key_X);
    EXPECT_EQ(d.Address(0).text().toStdString(), "10.0.0.1");
    QTest::keyClick(&d.Address(0), Qt::Key_Escape);
  });
  EXPECT_EQ(gemino::platform::RunModal(dlg), QDialog::Rejected);
}

// Up IPv4 addresses of this machine's interfaces, loopback apart.
std::vector<std::string> ReachableInterfaceAddresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  // When getifaddrs fails the list is empty, and the command test then expects a loopback address.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    // Entries without an address, non-IPv4 ones, interfaces that are down and loopback are
    // skipped.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP) ||
        (i->ifa_flags & IFF_LOOPBACK)) {
      continue;
    }
    char text[INET_ADDRSTRLEN];
    out.emplace_back(inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr,
                               text, sizeof text));
  }
  // Freed once after the loop; every address has already been copied into a string.
  freeifaddrs(list);
  return out;
}

TEST(AddressDlgTest, ShowIpAddressCommandShowsTheHostAndAnAddressOthersCanReach) {
  DialogScript script;
  GameWindow window;
  std::string host, first;
  script.On<CAddressDlg>([&](CAddressDlg& d) {
    host = d.HostName().text().toStdString();
    first = d.Address(0).text().toStdString();
    d.OkButton().click();
  });
  window.Frame().Action(gemino::Command::ShowAddress).trigger();
  // A pending count of zero means the dialog was shown and its handler used; no boxes means no
  // message was raised on the way.
  EXPECT_EQ(script.Pending<CAddressDlg>(), 0u) << "no dialog was shown";
  EXPECT_TRUE(script.boxes.empty());
  // Zeroed, so the name stays terminated when gethostname fills less than the buffer.
  char name[HOSTNAME_BUFFER_SIZE] = {};
  gethostname(name, sizeof name);
  EXPECT_EQ(host, name);
  // The machine's own interfaces decide the case; rfind with position 0 tests whether the first
  // box starts with "127.".
  const std::vector<std::string> reachable = ReachableInterfaceAddresses();
  if (reachable.empty()) {
    EXPECT_EQ(first.rfind("127.", 0), 0u) << first;
  } else {
    // Never the name's loopback alias while the machine has a real address.
    EXPECT_NE(first.rfind("127.", 0), 0u) << first;
  }
}

}  // namespace
}  // namespace gemino::nettest
