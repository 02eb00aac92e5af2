// The local address dialog and the look-up of this machine's host name and IPv4 addresses.
#include "net/address_dlg.h"

#include "platform/winsock.h"
#include "res/net_resources.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

bool IsLoopback(std::uint32_t netAddr) {
  // htonl and ntohl are the same swap; the top octet of the host-order value is the first one.
  return (ws::htonl(netAddr) >> 24) == 127;
}

std::vector<std::uint32_t> InterfaceAddresses() {
  std::vector<std::uint32_t> result;
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) {
    return result;
  }
  std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
  for (const ifaddrs* ifa = list.get(); ifa != nullptr; ifa = ifa->ifa_next) {
    // An interface that is down carries an address no peer can reach.
    if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET ||
        (ifa->ifa_flags & IFF_UP) == 0) {
      continue;
    }
    sockaddr_in addr{};
    std::memcpy(&addr, ifa->ifa_addr, sizeof addr);
    result.push_back(addr.sin_addr.s_addr);
  }
  return result;
}

}  // namespace

CAddressDlg::CAddressDlg(CWnd* pParent) : CDialog(res::kAddressDialog, pParent) {}

void CAddressDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ADDRESS_FIRST, m_strAddress1);
  DDX_Text(pDX, IDC_ADDRESS_HOSTNAME, m_strHostName);
  DDX_Text(pDX, IDC_ADDRESS_THIRD, m_strAddress3);
  DDX_Text(pDX, IDC_ADDRESS_SECOND, m_strAddress2);
}

std::vector<std::uint32_t> ChooseShownAddresses(std::span<const std::uint32_t> lookedUp,
                                                std::span<const std::uint32_t> interfaces) {
  std::vector<std::uint32_t> shown;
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
  if (shown.empty()) {
    addFrom(lookedUp, true);
    addFrom(interfaces, true);
  }
  return shown;
}

AddressLookup LookUpLocalAddresses(LocalAddresses& result) {
  result = {};
  char name[HOSTNAME_BUFFER_SIZE] = {};
  if (ws::gethostname(name, HOSTNAME_BUFFER_SIZE) == ws::SOCKET_ERROR) {
    return AddressLookup::NoHostName;
  }
  name[HOSTNAME_BUFFER_SIZE - 1] = '\0';
  result.hostName = name;

  const ws::HOSTENT* entry = ws::gethostbyname(name);
  if (entry == nullptr) {
    return AddressLookup::NoHostEntry;
  }
  std::vector<std::uint32_t> lookedUp;
  for (char** p = entry->h_addr_list; p != nullptr && *p != nullptr; ++p) {
    std::uint32_t addr = 0;
    std::memcpy(&addr, *p, sizeof addr);
    lookedUp.push_back(addr);
  }

  for (std::uint32_t addr : ChooseShownAddresses(lookedUp, InterfaceAddresses())) {
    result.addresses.emplace_back(ws::inet_ntoa(addr));
  }
  return AddressLookup::Ok;
}
