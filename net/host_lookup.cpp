// Numeric addresses parsed by the C library, names looked up with getaddrinfo on a thread of
// their own. The answer reaches the UI thread through an event counter its loop watches, so the
// window never waits and nothing but the C library is needed for it.
#include "net/host_lookup.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace gemino {

namespace {

std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

template <typename Address>
void Store(const Address& sa, PeerAddress& into) {
  std::memcpy(&into.address.storage, &sa, sizeof sa);
  into.address.length = sizeof sa;
}

PeerAddress FromIpv4(in_addr_t networkOrder, unsigned short port) {
  PeerAddress result;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr.s_addr = networkOrder;
  Store(sa, result);
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
  result.text = text;
  return result;
}

std::optional<PeerAddress> FromSockaddr(const sockaddr* sa, unsigned short port) {
  if (sa->sa_family == AF_INET) {
    return FromIpv4(reinterpret_cast<const sockaddr_in*>(sa)->sin_addr.s_addr, port);
  }
  if (sa->sa_family != AF_INET6) return std::nullopt;
  const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
  // An IPv4 address written the IPv6 way is the IPv4 address.
  if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr)) {
    std::uint32_t v4 = 0;
    std::memcpy(&v4, in6->sin6_addr.s6_addr + 12, sizeof v4);
    return FromIpv4(v4, port);
  }
  PeerAddress result;
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = htons(port);
  v6.sin6_addr = in6->sin6_addr;
  // A link-local address means nothing without the interface it is reached through.
  v6.sin6_scope_id = in6->sin6_scope_id;
  Store(v6, result);
  char text[INET6_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
  result.text = text;
  if (in6->sin6_scope_id != 0) {
    char name[IF_NAMESIZE] = {};
    result.text += '%';
    result.text += ::if_indextoname(in6->sin6_scope_id, name) != nullptr
                       ? std::string(name)
                       : std::to_string(in6->sin6_scope_id);
  }
  return result;
}

}  // namespace

std::optional<PeerAddress> ParseNumericAddress(const std::string& text, unsigned short port) {
  std::string s = Trimmed(text);
  if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
  if (s.find(':') == std::string::npos) {
    // The C library, like inet_aton, also reads "2130706433" or "1.2.3" as IPv4 addresses; a
    // player who types them has made a mistake, so IPv4 must be the four dotted numbers.
    in_addr v4{};
    if (::inet_pton(AF_INET, s.c_str(), &v4) != 1) return std::nullopt;
    return FromIpv4(v4.s_addr, port);
  }
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* list = nullptr;
  if (::getaddrinfo(s.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return std::nullopt;
  std::optional<PeerAddress> result = FromSockaddr(list->ai_addr, port);
  ::freeaddrinfo(list);
  return result;
}

bool CouldBeHostName(const std::string& text) {
  const QString s = QString::fromStdString(text).trimmed();
  return std::any_of(s.begin(), s.end(), [](QChar c) { return !c.isDigit() && c != '.'; });
}

// What the looking-up thread hands over: the addresses, and the counter it signals when they are
// there. Shared, so the thread may outlive the lookup that started it.
struct HostLookup::Answer {
  ~Answer() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
  std::mutex mutex;
  std::vector<PeerAddress> addresses;
};

HostLookup::HostLookup() : m_pContext(std::make_unique<QObject>()) {}

HostLookup::~HostLookup() {
  Cancel();
}

void HostLookup::Cancel() {
  // The thread cannot be stopped; what it finds is simply never read.
  m_pNotifier.reset();
  m_pAnswer.reset();
  m_done = nullptr;
  ++m_nGeneration;
}

void HostLookup::AnswerNothingLater() {
  m_pNotifier.reset();
  m_pAnswer.reset();
  // As for a name nobody knows; a lookup started meanwhile is not answered by this.
  QTimer::singleShot(0, m_pContext.get(), [this, generation = m_nGeneration] {
    if (generation == m_nGeneration) Finish();
  });
}

void HostLookup::Start(const std::string& name, unsigned short port, Done done) {
  Cancel();
  m_done = std::move(done);
  auto answer = std::make_shared<Answer>();
  answer->fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (answer->fd < 0) {
    AnswerNothingLater();  // no way to wait for an answer
    return;
  }
  m_pAnswer = answer;
  m_pNotifier = std::make_unique<QSocketNotifier>(answer->fd, QSocketNotifier::Read);
  QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, m_pContext.get(),
                   [this] { Finish(); });
  try {
    std::thread(&LookUp, answer, Trimmed(name), port).detach();
  } catch (const std::system_error&) {
    AnswerNothingLater();  // no thread to look it up on
  }
}

void HostLookup::LookUp(std::shared_ptr<Answer> answer, std::string host, unsigned short port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* list = nullptr;
  std::vector<PeerAddress> found;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0) {
    for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
      if (auto p = FromSockaddr(a->ai_addr, port)) found.push_back(*p);
    }
    ::freeaddrinfo(list);
  }
  {
    const std::lock_guard<std::mutex> lock(answer->mutex);
    answer->addresses = std::move(found);
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(answer->fd, &one, sizeof one);
}

void HostLookup::Finish() {
  std::vector<PeerAddress> addresses;
  if (m_pAnswer) {
    const std::lock_guard<std::mutex> lock(m_pAnswer->mutex);
    addresses = std::move(m_pAnswer->addresses);
  }
  // The notifier is inside its own signal: it stops watching now (the counter closes with the
  // answer) and goes once that signal has returned.
  if (m_pNotifier) {
    m_pNotifier->setEnabled(false);
    m_pNotifier.release()->deleteLater();
  }
  m_pAnswer.reset();
  Done done = std::move(m_done);
  m_done = nullptr;
  if (done) done(std::move(addresses));
}

}  // namespace gemino
