// Numeric addresses parsed directly, names looked up through QHostInfo's worker threads.
#include "net/host_lookup.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QObject>

#include <net/if.h>

#include <algorithm>
#include <cstring>

namespace {

std::optional<PeerAddress> FromHostAddress(const QHostAddress& a, unsigned short port) {
  PeerAddress result;
  bool isV4 = false;
  const quint32 v4 = a.toIPv4Address(&isV4);
  if (isV4) {
    result.family = ws::kAfInet;
    result.v4.sin_family = ws::kAfInet;
    result.v4.sin_port = ws::htons(port);
    result.v4.sin_addr = ws::htonl(v4);
    result.text = ws::inet_ntoa(result.v4.sin_addr);
    return result;
  }
  if (a.protocol() != QAbstractSocket::IPv6Protocol) return std::nullopt;
  result.family = ws::kAfInet6;
  result.v6.sin6_family = ws::kAfInet6;
  result.v6.sin6_port = ws::htons(port);
  const Q_IPV6ADDR bytes = a.toIPv6Address();
  std::memcpy(result.v6.sin6_addr, bytes.c, sizeof result.v6.sin6_addr);
  // A link-local address means nothing without the interface it is reached through.
  if (const QString scope = a.scopeId(); !scope.isEmpty()) {
    bool numeric = false;
    const uint index = scope.toUInt(&numeric);
    result.v6.sin6_scope_id = numeric ? index : ::if_nametoindex(scope.toLocal8Bit().constData());
  }
  result.text = a.toString().toStdString();
  return result;
}

}  // namespace

int PeerAddress::Connect(ws::SOCKET s) const {
  return family == ws::kAfInet6 ? ws::connect(s, &v6) : ws::connect(s, &v4);
}

std::optional<PeerAddress> ParseNumericAddress(const std::string& text, unsigned short port) {
  QString s = QString::fromStdString(text).trimmed();
  if (s.startsWith('[') && s.endsWith(']')) s = s.mid(1, s.size() - 2);
  // QHostAddress, like inet_aton, also reads "2130706433" or "1.2.3" as IPv4 addresses; a player
  // who types them has made a mistake, so IPv4 must be the four dotted numbers.
  if (!s.contains(QLatin1Char(':'))) {
    ws::SOCKADDR_IN v4{};
    v4.sin_addr = ws::inet_addr(s.toStdString().c_str());
    if (v4.sin_addr == ws::kInaddrNone && s != QLatin1String("255.255.255.255")) {
      return std::nullopt;
    }
  }
  QHostAddress a;
  if (!a.setAddress(s)) return std::nullopt;
  return FromHostAddress(a, port);
}

bool CouldBeHostName(const std::string& text) {
  const QString s = QString::fromStdString(text).trimmed();
  return std::any_of(s.begin(), s.end(), [](QChar c) { return !c.isDigit() && c != '.'; });
}

HostLookup::HostLookup() : m_pContext(std::make_unique<QObject>()) {}

HostLookup::~HostLookup() {
  if (m_nLookupId >= 0) QHostInfo::abortHostLookup(m_nLookupId);
}

void HostLookup::Start(const std::string& name, unsigned short port, Done done) {
  if (m_nLookupId >= 0) QHostInfo::abortHostLookup(m_nLookupId);
  // The context object ends with this one, and with it any answer still on its way.
  m_nLookupId = QHostInfo::lookupHost(QString::fromStdString(name).trimmed(), m_pContext.get(),
                                      [this, port, done = std::move(done)](const QHostInfo& info) {
                                        m_nLookupId = -1;
                                        std::vector<PeerAddress> addresses;
                                        for (const QHostAddress& a : info.addresses()) {
                                          if (auto p = FromHostAddress(a, port))
                                            addresses.push_back(*p);
                                        }
                                        done(std::move(addresses));
                                      });
}
