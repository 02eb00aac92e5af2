// Socket services on POSIX TCP sockets: the calls, their error codes and the name look-ups.
#include "platform/winsock.h"

#include "platform/socket_events.h"
#include "platform/wnd.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ws {

namespace {

using detail::SocketRecord;
using detail::SocketState;

int g_lastError = 0;
int g_startups = 0;

int Fail(int error) {
  g_lastError = error;
  return SOCKET_ERROR;
}
int FailErrno() {
  return Fail(detail::ErrorFromErrno(errno));
}

// The record of s when the service runs and s is an open socket; otherwise sets the error.
SocketRecord* Lookup(SOCKET s) {
  if (g_startups == 0) {
    g_lastError = WSANOTINITIALISED;
    return nullptr;
  }
  SocketRecord* r = detail::Find(s);
  if (r == nullptr) {
    g_lastError = WSAENOTSOCK;
  }
  return r;
}

// A socket address in the kernel's form, of either family.
struct NativeAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family() const { return storage.ss_family; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

bool ToSockaddr(const SOCKADDR_IN* in, NativeAddress& out) {
  if (in == nullptr) {
    g_lastError = WSAEFAULT;
    return false;
  }
  if (in->sin_family != kAfInet) {
    g_lastError = WSAEAFNOSUPPORT;
    return false;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = in->sin_port;
  sa.sin_addr.s_addr = in->sin_addr;
  out = {};
  std::memcpy(&out.storage, &sa, sizeof sa);
  out.length = sizeof sa;
  return true;
}

bool ToSockaddr(const SOCKADDR_IN6* in, NativeAddress& out) {
  if (in == nullptr) {
    g_lastError = WSAEFAULT;
    return false;
  }
  if (in->sin6_family != kAfInet6) {
    g_lastError = WSAEAFNOSUPPORT;
    return false;
  }
  sockaddr_in6 sa{};
  sa.sin6_family = AF_INET6;
  sa.sin6_port = in->sin6_port;
  sa.sin6_flowinfo = in->sin6_flowinfo;
  std::memcpy(sa.sin6_addr.s6_addr, in->sin6_addr, sizeof in->sin6_addr);
  sa.sin6_scope_id = in->sin6_scope_id;
  out = {};
  std::memcpy(&out.storage, &sa, sizeof sa);
  out.length = sizeof sa;
  return true;
}

// An IPv4 peer of a dual-stack socket comes as a mapped IPv6 address; the classic caller wants
// it as the IPv4 address it is.
void FromSockaddr(const sockaddr_storage& in, SOCKADDR_IN* out) {
  if (out == nullptr) {
    return;
  }
  *out = {};
  if (in.ss_family == AF_INET) {
    sockaddr_in sa{};
    std::memcpy(&sa, &in, sizeof sa);
    out->sin_family = kAfInet;
    out->sin_port = sa.sin_port;
    out->sin_addr = sa.sin_addr.s_addr;
  } else if (in.ss_family == AF_INET6) {
    sockaddr_in6 sa{};
    std::memcpy(&sa, &in, sizeof sa);
    out->sin_port = sa.sin6_port;
    if (IN6_IS_ADDR_V4MAPPED(&sa.sin6_addr)) {
      out->sin_family = kAfInet;
      std::memcpy(&out->sin_addr, sa.sin6_addr.s6_addr + 12, sizeof out->sin_addr);
    } else {
      out->sin_family = kAfInet6;
    }
  }
}

int DescriptorFamily(int fd) {
  int domain = AF_UNSPEC;
  socklen_t len = sizeof domain;
  ::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &len);
  return domain;
}

// Game records are small and each is wanted at once by the peer: waiting to merge them with later
// bytes (Nagle's algorithm) only delays a move, so every game socket sends without delay.
void TuneGameSocket(int fd) {
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // A peer whose machine or network has gone sends no close: probing an idle connection, and
  // giving up on data it never acknowledges, turns that silence into FD_CLOSE with an error
  // within half a minute instead of the system's two hours.
  const int idleSeconds = 15;
  const int intervalSeconds = 5;
  const int probes = 3;
  const unsigned unacknowledgedMs = 30000;
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
  ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacknowledgedMs, sizeof unacknowledgedMs);
}

int NewTcpDescriptor(bool nonBlocking, int family) {
  const int fd =
      ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
  if (fd >= 0) {
    TuneGameSocket(fd);
    if (family == AF_INET6) {
      // Systems set to IPv6 only by default would turn away every IPv4 client of a server.
      const int zero = 0;
      ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
    }
  }
  return fd;
}

// A connect that failed leaves the socket in a state POSIX does not define (some kernels refuse a
// second attempt with ECONNABORTED), so the next attempt gets a fresh descriptor under the same
// number. The handle, its blocking mode and its selection stay; a local bind is not carried over.
bool RecreateDescriptor(SocketRecord& r, int family) {
  const int fresh = NewTcpDescriptor(r.nonBlocking, family);
  if (fresh < 0) {
    return false;
  }
  detail::DropNotifiers(r);  // they watch the number whose file is about to change
  if (::dup3(fresh, r.fd, O_CLOEXEC) < 0) {
    const int err = errno;
    ::close(fresh);
    errno = err;
    return false;
  }
  ::close(fresh);
  r.state = SocketState::Idle;
  r.readArmed = true;
  r.writeArmed = true;
  r.closeReported = false;
  r.closeError = 0;
  return true;
}

// Errors of a non-blocking connect that Winsock reports through FD_CONNECT rather than at once:
// on loopback the kernel may already know the answer when connect returns.
bool IsAttemptOutcome(int err) {
  return err == ECONNREFUSED || err == ETIMEDOUT || err == ECONNRESET || err == EHOSTUNREACH;
}

void MarkConnected(SocketRecord& r) {
  r.state = SocketState::Connected;
  r.readArmed = true;
  r.writeArmed = true;
  r.closeReported = false;
  r.closeError = 0;
}

// A blocking connect interrupted by a signal goes on in the background; wait for its end.
int FinishInterruptedConnect(int fd) {
  pollfd p{fd, POLLOUT, 0};
  while (::poll(&p, 1, -1) < 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) {
    return errno;
  }
  return err;
}

}  // namespace

int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData) {
  if (lpWSAData == nullptr) {
    return WSAEFAULT;
  }
  constexpr WORD kHighest = MAKEWORD(2, 2);
  *lpWSAData = {};
  lpWSAData->wHighVersion = kHighest;
  if (LOBYTE(wVersionRequested) == 0) {
    return WSAVERNOTSUPPORTED;
  }
  // The version in use is the one asked for, or the highest there is when more was asked for.
  const bool above = LOBYTE(wVersionRequested) > LOBYTE(kHighest) ||
                     (LOBYTE(wVersionRequested) == LOBYTE(kHighest) &&
                      HIBYTE(wVersionRequested) > HIBYTE(kHighest));
  lpWSAData->wVersion = above ? kHighest : wVersionRequested;
  std::snprintf(lpWSAData->szDescription, sizeof lpWSAData->szDescription,
                "gemino sockets on POSIX TCP");
  std::snprintf(lpWSAData->szSystemStatus, sizeof lpWSAData->szSystemStatus, "Running");
  ++g_startups;
  return 0;
}

int WSACleanup() {
  if (g_startups == 0) {
    return Fail(WSANOTINITIALISED);
  }
  if (--g_startups == 0) {
    std::vector<SOCKET> open;
    detail::ForEach([&open](SocketRecord& r) { open.push_back(r.fd); });
    for (SOCKET s : open) {
      detail::Remove(s);
      ::close(s);
    }
  }
  return 0;
}

int WSAGetLastError() {
  return g_lastError;
}
void WSASetLastError(int iError) {
  g_lastError = iError;
}

SOCKET socket(int af, int type, int protocol) {
  if (g_startups == 0) {
    return Fail(WSANOTINITIALISED);
  }
  if (af != kAfInet && af != kAfInet6) {
    return Fail(WSAEAFNOSUPPORT);
  }
  if (type != kSockStream) {
    return Fail(WSAESOCKTNOSUPPORT);
  }
  if (protocol != 0 && protocol != IPPROTO_TCP) {
    return Fail(WSAEPROTONOSUPPORT);
  }
  const int fd = NewTcpDescriptor(false, af == kAfInet6 ? AF_INET6 : AF_INET);
  if (fd < 0) {
    return FailErrno();
  }
  detail::Add(fd);
  return fd;
}

namespace {

int BindTo(SOCKET s, const NativeAddress& sa) {
  // A server started again at once must not wait for the last game's connections to time out.
  // Linux still refuses the port while another socket listens on it, which is what tells a second
  // server that the port is taken.
  const int one = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(s, sa.get(), sa.length) != 0) {
    return FailErrno();
  }
  return 0;
}

}  // namespace

int bind(SOCKET s, const SOCKADDR_IN* addr) {
  NativeAddress sa;
  if (Lookup(s) == nullptr || !ToSockaddr(addr, sa)) {
    return SOCKET_ERROR;
  }
  return BindTo(s, sa);
}

int bind(SOCKET s, const SOCKADDR_IN6* addr) {
  NativeAddress sa;
  if (Lookup(s) == nullptr || !ToSockaddr(addr, sa)) {
    return SOCKET_ERROR;
  }
  return BindTo(s, sa);
}

int listen(SOCKET s, int backlog) {
  SocketRecord* r = Lookup(s);
  if (r == nullptr) {
    return SOCKET_ERROR;
  }
  if (r->state == SocketState::Connecting || r->state == SocketState::Connected) {
    return Fail(WSAEISCONN);
  }
  if (::listen(s, backlog) != 0) {
    return FailErrno();
  }
  r->state = SocketState::Listening;
  r->acceptArmed = true;
  detail::Update(*r);
  return 0;
}

SOCKET accept(SOCKET s, SOCKADDR_IN* addr) {
  SocketRecord* r = Lookup(s);
  if (r == nullptr) {
    return INVALID_SOCKET;
  }
  if (r->state != SocketState::Listening) {
    return Fail(WSAEINVAL);
  }
  // Accepting re-arms FD_ACCEPT: the next waiting connection is announced again.
  r->acceptArmed = true;
  detail::Update(*r);
  sockaddr_storage peer{};
  socklen_t len = sizeof peer;
  int fd = -1;
  do {
    fd = ::accept4(s, reinterpret_cast<sockaddr*>(&peer), &len,
                   SOCK_CLOEXEC | (r->nonBlocking ? SOCK_NONBLOCK : 0));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return FailErrno();
  }
  TuneGameSocket(fd);
  // The new socket keeps the listening socket's selection until it is selected itself.
  SocketRecord& n = detail::Add(fd);
  n.nonBlocking = r->nonBlocking;
  n.hWnd = r->hWnd;
  n.msg = r->msg;
  n.events = r->events;
  MarkConnected(n);
  detail::Update(n);
  FromSockaddr(peer, addr);
  return fd;
}

namespace {

int ConnectTo(SocketRecord* r, const NativeAddress& sa) {
  const SOCKET s = r->fd;
  switch (r->state) {
    case SocketState::Listening:
      return Fail(WSAEINVAL);
    case SocketState::Connected:
      return Fail(WSAEISCONN);
    case SocketState::Connecting:
      // Calling again while an attempt is under way does nothing; an attempt that has just failed
      // is followed by a new one.
      if (!detail::ResolveConnect(*r)) {
        return Fail(WSAEALREADY);
      }
      detail::Update(*r);
      if (r->state == SocketState::Connected) {
        return Fail(WSAEISCONN);
      }
      break;
    case SocketState::Idle:
    case SocketState::Failed:
      break;
  }
  if ((r->state == SocketState::Failed || DescriptorFamily(s) != sa.family()) &&
      !RecreateDescriptor(*r, sa.family())) {
    FailErrno();
    detail::Update(*r);
    return SOCKET_ERROR;
  }

  int rc = ::connect(s, sa.get(), sa.length);
  int err = rc == 0 ? 0 : errno;
  if (err == EINTR) {
    err = r->nonBlocking ? EINPROGRESS : FinishInterruptedConnect(s);
  }
  if (err == 0) {
    MarkConnected(*r);
    detail::PostConnect(*r, 0);
    detail::Update(*r);
    return 0;
  }
  if (err == EINPROGRESS && r->nonBlocking) {
    r->state = SocketState::Connecting;
    detail::Update(*r);
    return Fail(WSAEWOULDBLOCK);
  }
  r->state = SocketState::Failed;
  if (r->nonBlocking && IsAttemptOutcome(err)) {
    detail::PostConnect(*r, detail::ErrorFromErrno(err));
    detail::Update(*r);
    return Fail(WSAEWOULDBLOCK);
  }
  detail::Update(*r);
  return Fail(detail::ErrorFromErrno(err));
}

}  // namespace

int connect(SOCKET s, const SOCKADDR_IN* addr) {
  SocketRecord* r = Lookup(s);
  NativeAddress sa;
  if (r == nullptr || !ToSockaddr(addr, sa)) {
    return SOCKET_ERROR;
  }
  return ConnectTo(r, sa);
}

int connect(SOCKET s, const SOCKADDR_IN6* addr) {
  SocketRecord* r = Lookup(s);
  NativeAddress sa;
  if (r == nullptr || !ToSockaddr(addr, sa)) {
    return SOCKET_ERROR;
  }
  return ConnectTo(r, sa);
}

// What send and recv both require: an open socket, a sane buffer, no flags and a connection
// (a connect that finished unseen is taken into account first). Null with the error set otherwise.
static SocketRecord* ConnectedForTransfer(SOCKET s, const void* buf, int len, int flags) {
  SocketRecord* r = Lookup(s);
  if (r == nullptr) {
    return nullptr;
  }
  if (len < 0 || (buf == nullptr && len > 0)) {
    Fail(WSAEFAULT);
    return nullptr;
  }
  if (flags != 0) {
    Fail(WSAEOPNOTSUPP);
    return nullptr;
  }
  if (r->state == SocketState::Connecting && detail::ResolveConnect(*r)) {
    detail::Update(*r);
  }
  if (r->state != SocketState::Connected) {
    Fail(WSAENOTCONN);
    return nullptr;
  }
  return r;
}

int send(SOCKET s, const void* buf, int len, int flags) {
  SocketRecord* r = ConnectedForTransfer(s, buf, len, flags);
  if (r == nullptr) {
    return SOCKET_ERROR;
  }
  ssize_t n = 0;
  do {
    // Without MSG_NOSIGNAL a send to a peer that has gone raises SIGPIPE and ends the process.
    n = ::send(s, buf, static_cast<size_t>(len), MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int err = errno;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      r->writeArmed = true;
      detail::Update(*r);
    }
    return Fail(detail::ErrorFromErrno(err));
  }
  // A short count means the buffer is full as well: the caller keeps the rest and waits for
  // FD_WRITE, so announce it when there is room again.
  if (n < len && r->nonBlocking) {
    r->writeArmed = true;
    detail::Update(*r);
  }
  return static_cast<int>(n);
}

int recv(SOCKET s, void* buf, int len, int flags) {
  SocketRecord* r = ConnectedForTransfer(s, buf, len, flags);
  if (r == nullptr) {
    return SOCKET_ERROR;
  }
  // Reading re-arms FD_READ: if data remains, it is announced again.
  r->readArmed = true;
  ssize_t n = 0;
  do {
    n = ::recv(s, buf, static_cast<size_t>(len), 0);
  } while (n < 0 && errno == EINTR);
  const int err = errno;
  if (n < 0 && err != EAGAIN && err != EWOULDBLOCK && !r->closeReported) {
    // The read took the connection's error; announce the close with it here, as a later peek
    // would only see an ordinary end.
    r->closeReported = true;
    r->closeError = detail::ErrorFromErrno(err);
    detail::Post(*r, FD_CLOSE, r->closeError);
  }
  detail::Update(*r);
  if (n < 0) {
    return Fail(detail::ErrorFromErrno(err));
  }
  return static_cast<int>(n);
}

int closesocket(SOCKET s) {
  if (Lookup(s) == nullptr) {
    return SOCKET_ERROR;
  }
  // Forgetting the record first drops every notification still queued for this handle, even
  // when the number comes back with the next socket.
  detail::Remove(s);
  ::close(s);
  return 0;
}

int getsockname(SOCKET s, SOCKADDR_IN* addr) {
  if (Lookup(s) == nullptr) {
    return SOCKET_ERROR;
  }
  if (addr == nullptr) {
    return Fail(WSAEFAULT);
  }
  sockaddr_storage sa{};
  socklen_t len = sizeof sa;
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    return FailErrno();
  }
  FromSockaddr(sa, addr);
  return 0;
}

int WSAAsyncSelect(SOCKET s, HWND hWnd, UINT wMsg, long lEvent) {
  SocketRecord* r = Lookup(s);
  if (r == nullptr) {
    return SOCKET_ERROR;
  }
  if (lEvent != 0 &&
      (hWnd == nullptr || !::IsWindow(hWnd) || QCoreApplication::instance() == nullptr)) {
    return Fail(WSAEINVAL);
  }
  const int flags = ::fcntl(s, F_GETFL);
  if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0) {
    return FailErrno();
  }
  r->nonBlocking = true;
  r->hWnd = lEvent != 0 ? hWnd : nullptr;
  r->msg = wMsg;
  r->events = lEvent;
  r->selection = detail::NextSelection();
  // The new selection hears afresh of whatever holds now: data waiting, room to send, a waiting
  // connection, a close, and a finished connect whose notice had not been delivered yet.
  r->readArmed = true;
  r->writeArmed = true;
  r->acceptArmed = true;
  r->closeReported = false;
  if (r->pendingConnectError >= 0) {
    const int error = r->pendingConnectError;
    r->pendingConnectError = -1;
    detail::PostConnect(*r, error);
  }
  detail::Update(*r);
  return 0;
}

int gethostname(char* name, int namelen) {
  if (g_startups == 0) {
    return Fail(WSANOTINITIALISED);
  }
  if (name == nullptr || namelen <= 0) {
    return Fail(WSAEFAULT);
  }
  std::array<char, 256> buffer{};
  if (::gethostname(buffer.data(), buffer.size() - 1) != 0) {
    return FailErrno();
  }
  const std::size_t length = std::strlen(buffer.data());
  if (length + 1 > static_cast<std::size_t>(namelen)) {
    return Fail(WSAEFAULT);
  }
  std::memcpy(name, buffer.data(), length + 1);
  return 0;
}

HOSTENT* gethostbyname(const char* name) {
  if (g_startups == 0) {
    g_lastError = WSANOTINITIALISED;
    return nullptr;
  }
  std::array<char, 256> own{};
  if (name == nullptr) {
    if (::gethostname(own.data(), own.size() - 1) != 0) {
      g_lastError = detail::ErrorFromErrno(errno);
      return nullptr;
    }
    name = own.data();
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  hints.ai_flags = AI_CANONNAME;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(name, nullptr, &hints, &list);
  if (rc != 0) {
    switch (rc) {
      case EAI_NONAME:
#ifdef EAI_NODATA
      case EAI_NODATA:
#endif
#ifdef EAI_ADDRFAMILY
      case EAI_ADDRFAMILY:
#endif
        g_lastError = WSAHOST_NOT_FOUND;
        break;
      case EAI_AGAIN:
        g_lastError = WSATRY_AGAIN;
        break;
      default:
        g_lastError = WSANO_RECOVERY;
        break;
    }
    return nullptr;
  }

  // The entry lives until the next look-up, as the classic call's does.
  static std::string s_name;
  static std::vector<std::array<char, 4>> s_addresses;
  static std::vector<char*> s_list;
  static HOSTENT s_entry{};
  s_name = list->ai_canonname != nullptr ? list->ai_canonname : name;
  s_addresses.clear();
  for (const addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
    if (ai->ai_family != AF_INET || ai->ai_addr == nullptr) {
      continue;
    }
    sockaddr_in sa{};
    std::memcpy(&sa, ai->ai_addr, sizeof sa);
    std::array<char, 4> bytes{};
    std::memcpy(bytes.data(), &sa.sin_addr.s_addr, bytes.size());
    // The look-up's order is kept; an address listed twice (hosts file and DNS) is shown once.
    if (std::find(s_addresses.begin(), s_addresses.end(), bytes) == s_addresses.end()) {
      s_addresses.push_back(bytes);
    }
  }
  ::freeaddrinfo(list);
  s_list.clear();
  for (auto& a : s_addresses) {
    s_list.push_back(a.data());
  }
  s_list.push_back(nullptr);
  s_entry.h_name = s_name.c_str();
  s_entry.h_addrtype = kAfInet;
  s_entry.h_length = 4;
  s_entry.h_addr_list = s_list.data();
  return &s_entry;
}

DWORD inet_addr(const char* cp) {
  in_addr a{};
  if (cp == nullptr || ::inet_pton(AF_INET, cp, &a) != 1) {
    return kInaddrNone;
  }
  return a.s_addr;
}

const char* inet_ntoa(DWORD addr) {
  static char text[16];
  unsigned char b[4];
  std::memcpy(b, &addr, sizeof b);
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
  return text;
}

unsigned short htons(unsigned short hostshort) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<unsigned short>((hostshort >> 8) | (hostshort << 8));
  } else {
    return hostshort;
  }
}

DWORD htonl(DWORD hostlong) {
  if constexpr (std::endian::native == std::endian::little) {
    return ((hostlong & 0xFFu) << 24) | ((hostlong & 0xFF00u) << 8) | ((hostlong >> 8) & 0xFF00u) |
           (hostlong >> 24);
  } else {
    return hostlong;
  }
}

unsigned short ntohs(unsigned short netshort) {
  return htons(netshort);
}
DWORD ntohl(DWORD netlong) {
  return htonl(netlong);
}

}  // namespace ws
