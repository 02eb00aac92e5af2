// The local address dialog and the look-up of this machine's host name and IPv4 addresses.
#include "net/address_dlg.h"

#include "platform/access_keys.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace gemino {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Your IP address(es):");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "OK");
constexpr const char* kIpv4Label = QT_TRANSLATE_NOOP("gemino", "IPv4 addresses:");
constexpr const char* kHostLabel = QT_TRANSLATE_NOOP("gemino", "Host name:");
constexpr const char* kIpv6Label = QT_TRANSLATE_NOOP("gemino", "IPv6 addresses:");
// This becomes the list's only line when no IPv6 address is chosen, so the list is never blank.
constexpr const char* kNoIpv6 = QT_TRANSLATE_NOOP("gemino", "(none)");

bool IsLoopback(std::uint32_t netAddr) {
  // The top octet of the host-order value is the first one.
  return (ntohl(netAddr) >> 24) == 127;
}

// Collects, in network byte order and in getifaddrs' order, the IPv4 addresses of interfaces that
// are up. A failed getifaddrs gives an empty list rather than an error.
std::vector<std::uint32_t> InterfaceAddresses() {
  std::vector<std::uint32_t> result;
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) {
    return result;
  }
  // The unique_ptr frees the list with freeifaddrs on every way out of the function.
  std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
  for (const ifaddrs* ifa = list.get(); ifa != nullptr; ifa = ifa->ifa_next) {
    // An interface that is down carries an address no peer can reach.
    if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET ||
        (ifa->ifa_flags & IFF_UP) == 0) {
      continue;
    }
    sockaddr_in addr{};
    // The family check above means ifa_addr points at a sockaddr_in, so copying that many bytes
    // stays within it.
    std::memcpy(&addr, ifa->ifa_addr, sizeof addr);
    result.push_back(addr.sin_addr.s_addr);
  }
  return result;
}

// The same walk as InterfaceAddresses, for AF_INET6. It keeps each address's 16 bytes with its
// interface name, which ChooseShownIpv6 needs to write link-local addresses; duplicates are left
// for it to drop.
std::vector<InterfaceIpv6> InterfaceIpv6Addresses() {
  std::vector<InterfaceIpv6> result;
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) {
    return result;
  }
  std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
  for (const ifaddrs* ifa = list.get(); ifa != nullptr; ifa = ifa->ifa_next) {
    if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET6 ||
        (ifa->ifa_flags & IFF_UP) == 0) {
      continue;
    }
    sockaddr_in6 addr{};
    std::memcpy(&addr, ifa->ifa_addr, sizeof addr);
    InterfaceIpv6 entry;
    std::memcpy(entry.address.data(), addr.sin6_addr.s6_addr, entry.address.size());
    // A missing name becomes empty text, so a null pointer never reaches std::string.
    entry.interfaceName = ifa->ifa_name != nullptr ? ifa->ifa_name : "";
    result.push_back(std::move(entry));
  }
  return result;
}

}  // namespace

// Wide addresses keep the order given, and link-local ones follow. Duplicates are dropped by their
// shown text, so fe80::1 on two interfaces appears twice, once with each interface name.
std::vector<std::string> ChooseShownIpv6(std::span<const InterfaceIpv6> interfaces) {
  std::vector<std::string> wide;
  std::vector<std::string> linkLocal;
  for (const InterfaceIpv6& entry : interfaces) {
    in6_addr a{};
    std::memcpy(a.s6_addr, entry.address.data(), entry.address.size());
    // Loopback (::1) and the unspecified address (::) are never shown.
    if (IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_UNSPECIFIED(&a)) continue;
    // INET6_ADDRSTRLEN holds the longest IPv6 text plus its terminator.
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &a, text, sizeof text);
    const bool local = IN6_IS_ADDR_LINKLOCAL(&a);
    const std::string shown = local ? std::string(text) + "%" + entry.interfaceName : text;
    auto& into = local ? linkLocal : wide;
    if (std::find(into.begin(), into.end(), shown) == into.end()) into.push_back(shown);
  }
  wide.insert(wide.end(), linkLocal.begin(), linkLocal.end());
  return wide;
}

CAddressDlg::CAddressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pHostName(new QLineEdit),
      m_pIpv4Label(new QLabel(TrQ(kIpv4Label))),
      m_pHostLabel(new QLabel(TrQ(kHostLabel))),
      m_pIpv6Label(new QLabel(TrQ(kIpv6Label))),
      m_pIpv6List(new QListWidget),
      m_pOk(new QPushButton(TrQ(kOk))) {
  setWindowTitle(TrQ(kTitle));
  const QFontMetrics fm(font());
  // There is one read-only box per shown address, up to SHOWN_ADDRESSES_MAX. Each is wide enough
  // for the widest dotted address plus a little room.
  for (QLineEdit*& box : m_pAddresses) {
    box = new QLineEdit;
    box->setReadOnly(true);
    box->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("255.255.255.255  ")));
  }
  m_pHostName->setReadOnly(true);
  // Room for a long host name; a longer one scrolls in its box.
  m_pHostName->setMinimumWidth(fm.averageCharWidth() * 32);
  for (QLabel* label : {m_pIpv4Label, m_pHostLabel, m_pIpv6Label}) {
    label->setTextFormat(Qt::PlainText);
  }
  m_pIpv6List->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pIpv6List->setMinimumHeight(fm.lineSpacing() * 4);

  // The IPv4 addresses one below the other on the left, the host name beside the first, OK
  // beside the second, and the IPv6 addresses below them all.
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_pIpv4Label, 0, 0);
  layout->addWidget(m_pHostLabel, 0, 1);
  for (std::size_t i = 0; i < m_pAddresses.size(); ++i) {
    layout->addWidget(m_pAddresses[i], static_cast<int>(i) + 1, 0);
  }
  layout->addWidget(m_pHostName, 1, 1);
  layout->addWidget(m_pOk, 2, 1, Qt::AlignRight);
  // Rows 1 to 3 hold the address boxes, so the IPv6 label and list start at row 4 and span both
  // columns.
  layout->addWidget(m_pIpv6Label, 4, 0, 1, 2);
  layout->addWidget(m_pIpv6List, 5, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // The dialog takes the layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_pOk->setDefault(true);
  platform::GiveAccessKeys({m_pOk});
  setTabOrder(m_pOk, m_pAddresses[0]);
  setTabOrder(m_pAddresses[0], m_pAddresses[2]);
  setTabOrder(m_pAddresses[2], m_pAddresses[1]);
  setTabOrder(m_pAddresses[1], m_pHostName);
  setTabOrder(m_pHostName, m_pIpv6List);
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  // OK is both default and focused, so Enter closes the dialog at once.
  m_pOk->setFocus();
}

void CAddressDlg::showEvent(QShowEvent* event) {
  // Only the shows the program asks for refill the boxes from the public fields; spontaneous ones
  // from the window system leave them as they are. The fields must therefore be set before show or
  // exec.
  if (!event->spontaneous()) {
    // The boxes take the fields in the order 1, 2, 3, whatever order the fields are declared in.
    const std::string* shown[] = {&m_strAddress1, &m_strAddress2, &m_strAddress3};
    for (std::size_t i = 0; i < m_pAddresses.size(); ++i) {
      m_pAddresses[i]->setText(QString::fromStdString(*shown[i]));
    }
    m_pHostName->setText(QString::fromStdString(m_strHostName));
    m_pIpv6List->clear();
    for (const std::string& address : m_ipv6Addresses) {
      m_pIpv6List->addItem(QString::fromStdString(address));
    }
    if (m_ipv6Addresses.empty()) m_pIpv6List->addItem(TrQ(kNoIpv6));
  }
  QDialog::showEvent(event);
}

std::vector<std::uint32_t> ChooseShownAddresses(std::span<const std::uint32_t> lookedUp,
                                                std::span<const std::uint32_t> interfaces) {
  std::vector<std::uint32_t> shown;
  // The cap is checked before each address, so once SHOWN_ADDRESSES_MAX are taken, this call and
  // any later one add nothing.
  auto addFrom = [&shown](std::span<const std::uint32_t> source, bool wantLoopback) {
    for (std::uint32_t addr : source) {
      if (shown.size() == SHOWN_ADDRESSES_MAX) {
        return;
      }
      if (IsLoopback(addr) == wantLoopback &&
          std::find(shown.begin(), shown.end(), addr) == shown.end()) {
        shown.push_back(addr);
      }
    }
  };
  addFrom(lookedUp, false);
  addFrom(interfaces, false);
  // Loopback is offered only when neither source had any other address, as when only the loopback
  // interface is up.
  if (shown.empty()) {
    addFrom(lookedUp, true);
    addFrom(interfaces, true);
  }
  return shown;
}

AddressLookup LookUpLocalAddresses(LocalAddresses& result) {
  // Resetting first means a failure returns empty fields rather than those of an earlier call.
  result = {};
  char name[HOSTNAME_BUFFER_SIZE] = {};
  // Passing one byte less than the buffer keeps its zero-filled last byte, so a truncated name is
  // still terminated.
  if (::gethostname(name, HOSTNAME_BUFFER_SIZE - 1) != 0) {
    return AddressLookup::NoHostName;
  }
  name[HOSTNAME_BUFFER_SIZE - 1] = '\0';
  result.hostName = name;

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  addrinfo* raw = nullptr;
  // A name that does not resolve still leaves the interfaces' addresses, for whoever shows them
  // anyway.
  const bool resolved = ::getaddrinfo(name, nullptr, &hints, &raw) == 0;
  // When the look-up fails, raw is not used; the unique_ptr holds null, so freeaddrinfo is never
  // called on it.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(resolved ? raw : nullptr, &freeaddrinfo);
  std::vector<std::uint32_t> lookedUp;
  for (const addrinfo* ai = list.get(); ai != nullptr; ai = ai->ai_next) {
    if (ai->ai_family != AF_INET || ai->ai_addr == nullptr) continue;
    sockaddr_in addr{};
    std::memcpy(&addr, ai->ai_addr, sizeof addr);
    // The look-up's order is kept; an address listed twice (hosts file and DNS) is shown once.
    if (std::find(lookedUp.begin(), lookedUp.end(), addr.sin_addr.s_addr) == lookedUp.end())
      lookedUp.push_back(addr.sin_addr.s_addr);
  }

  // The chosen addresses are still in network byte order, which in_addr and inet_ntop expect.
  for (std::uint32_t addr : ChooseShownAddresses(lookedUp, InterfaceAddresses())) {
    char text[INET_ADDRSTRLEN] = {};
    const in_addr in{addr};
    result.addresses.emplace_back(::inet_ntop(AF_INET, &in, text, sizeof text));
  }
  // IPv6 addresses come from the interfaces alone, since the name look-up asked only for AF_INET.
  result.ipv6 = ChooseShownIpv6(InterfaceIpv6Addresses());
  // NoHostEntry still comes with the host name and the interface addresses filled in.
  return resolved ? AddressLookup::Ok : AddressLookup::NoHostEntry;
}

}  // namespace gemino
