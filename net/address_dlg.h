// The dialog that shows this machine's host name, up to three IPv4 addresses and its IPv6
// addresses, each labelled, and the look-up that finds them.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gemino {

constexpr int HOSTNAME_BUFFER_SIZE = 80;
constexpr std::size_t SHOWN_ADDRESSES_MAX = 3;

class CAddressDlg : public QDialog {
 public:
  explicit CAddressDlg(QWidget* parent = nullptr);

  // Shown when the dialog opens.
  std::string m_strAddress1;
  std::string m_strHostName;
  std::string m_strAddress3;
  std::string m_strAddress2;
  std::vector<std::string> m_ipv6Addresses;

  // The read-only boxes of the IPv4 addresses 0..2 and of the host name, their labels, the list
  // of IPv6 addresses and OK.
  QLineEdit& Address(int index) const { return *m_pAddresses[static_cast<std::size_t>(index)]; }
  QLineEdit& HostName() const { return *m_pHostName; }
  QLabel& Ipv4Label() const { return *m_pIpv4Label; }
  QLabel& HostLabel() const { return *m_pHostLabel; }
  QLabel& Ipv6Label() const { return *m_pIpv6Label; }
  QListWidget& Ipv6List() const { return *m_pIpv6List; }
  QPushButton& OkButton() const { return *m_pOk; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QLineEdit*, SHOWN_ADDRESSES_MAX> m_pAddresses{};
  QLineEdit* m_pHostName;
  QLabel* m_pIpv4Label;
  QLabel* m_pHostLabel;
  QLabel* m_pIpv6Label;
  QListWidget* m_pIpv6List;
  QPushButton* m_pOk;
};

enum class AddressLookup {
  Ok,
  NoHostName,   // the host name could not be read
  NoHostEntry,  // the host name could not be looked up
};

struct LocalAddresses {
  std::string hostName;
  std::vector<std::string> addresses;  // dotted text, at most SHOWN_ADDRESSES_MAX
  std::vector<std::string> ipv6;       // as ChooseShownIpv6 orders them
};

// Reads the host name, looks it up and adds the addresses of this machine's interfaces (those also
// when the name gives no entry).
AddressLookup LookUpLocalAddresses(LocalAddresses& result);

// The addresses worth telling the other player, in network byte order: the name look-up's in its
// order, then the interfaces' that are not already there, loopback (127.0.0.0/8) left out since
// no other machine reaches it; loopback only when there is nothing else. At most
// SHOWN_ADDRESSES_MAX. Many systems resolve their own name to 127.0.1.1 only, so the look-up
// alone would often show nothing another machine can use.
std::vector<std::uint32_t> ChooseShownAddresses(std::span<const std::uint32_t> lookedUp,
                                                std::span<const std::uint32_t> interfaces);

struct InterfaceIpv6 {
  std::array<std::uint8_t, 16> address{};
  std::string interfaceName;
};
// The IPv6 addresses worth telling the other player, as text: those reachable beyond the link
// first, then link-local ones with the interface they belong to ("fe80::1%eth0"), each once;
// loopback (::1) never.
std::vector<std::string> ChooseShownIpv6(std::span<const InterfaceIpv6> interfaces);

}  // namespace gemino
