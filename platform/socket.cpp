// The socket on POSIX calls, with a QSocketNotifier for each direction.
#include "platform/socket.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gemino::platform {

namespace {

// Failures of a connect that are the attempt's outcome rather than a reason it cannot start: on
// loopback the system may know the answer before connect returns.
bool IsAttemptOutcome(int err) {
  return err == ECONNREFUSED || err == ETIMEDOUT || err == ECONNRESET || err == EHOSTUNREACH;
}

std::uint16_t PortOf(const sockaddr_storage& storage) {
  if (storage.ss_family == AF_INET) {
    sockaddr_in sa{};
    std::memcpy(&sa, &storage, sizeof sa);
    return ntohs(sa.sin_port);
  }
  if (storage.ss_family == AF_INET6) {
    sockaddr_in6 sa{};
    std::memcpy(&sa, &storage, sizeof sa);
    return ntohs(sa.sin6_port);
  }
  return 0;
}

void SetOption(int fd, int level, int name, int value) {
  ::setsockopt(fd, level, name, &value, sizeof value);
}

}  // namespace

std::uint16_t SocketAddress::Port() const {
  return PortOf(storage);
}

CSocket::CSocket(QObject* parent) : QObject(parent) {}

CSocket::~CSocket() {
  Close();
}

bool CSocket::OpenDescriptor(int family, bool forListening) {
  Close();
  const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    m_error = errno;
    return false;
  }
  if (family == AF_INET6) {
    // Systems set to IPv6 only by default would turn away every IPv4 client of a server.
    SetOption(fd, IPPROTO_IPV6, IPV6_V6ONLY, 0);
  }
  if (forListening) {
    // A server started again at once must not wait for the last game's connections to time
    // out. The port is still refused while another socket listens on it, which is what tells a
    // second server that it is taken.
    SetOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
  }
  Adopt(fd);
  m_family = family;
  m_state = State::Open;
  return true;
}

void CSocket::Adopt(int fd) {
  m_fd = fd;
  ++m_generation;
  m_error = 0;
  m_readArmed = true;
  m_writeArmed = false;
  m_endReported = false;
  m_endError = 0;
  // Records are small and each is wanted at once: merging them with later bytes only delays a
  // move.
  SetOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
}

bool CSocket::Open(int family) {
  return OpenDescriptor(family, false);
}

CSocket::ListenResult CSocket::Listen(std::uint16_t port, int backlog) {
  if (OpenDescriptor(AF_INET6, true)) {
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    any.sin6_port = htons(port);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
      m_error = errno;
      Close();
      // A system with IPv6 switched off serves IPv4 clients only.
      if (m_error == EADDRINUSE) return ListenResult::PortInUse;
    }
  }
  if (m_fd < 0) {
    if (!OpenDescriptor(AF_INET, true)) return ListenResult::Failed;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
      const int err = errno;
      Close();
      m_error = err;
      return err == EADDRINUSE ? ListenResult::PortInUse : ListenResult::Failed;
    }
  }
  if (::listen(m_fd, backlog) != 0) {
    const int err = errno;
    Close();
    m_error = err;
    return err == EADDRINUSE ? ListenResult::PortInUse : ListenResult::Failed;
  }
  m_state = State::Listening;
  SetWatching(m_readNotifier, true, true);
  return ListenResult::Listening;
}

std::unique_ptr<CSocket> CSocket::Accept() {
  if (m_state != State::Listening) return nullptr;
  // Taking a connection lets the next one be announced.
  m_readArmed = true;
  SetWatching(m_readNotifier, true, true);
  int fd = -1;
  do {
    fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    m_error = errno;
    return nullptr;
  }
  auto accepted = std::make_unique<CSocket>();
  accepted->Adopt(fd);
  accepted->m_family = m_family;
  accepted->m_state = State::Connected;
  accepted->SetWatching(accepted->m_readNotifier, true, true);
  return accepted;
}

int CSocket::Connect(const SocketAddress& to) {
  if (m_state != State::Open || m_family != to.Family()) {
    if (!OpenDescriptor(to.Family(), false)) return m_error;
  }
  int err = 0;
  if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0) {
    err = errno;
  }
  if (err == 0) {
    m_state = State::Connected;
    SetWatching(m_readNotifier, true, true);
    ReportLater(Report::Connect, 0);
    return 0;
  }
  // Interrupted, the attempt goes on in the background like any other.
  if (err == EINPROGRESS || err == EINTR) {
    m_state = State::Connecting;
    SetWatching(m_writeNotifier, false, true);
    return 0;
  }
  m_state = State::Failed;
  if (IsAttemptOutcome(err)) {
    ReportLater(Report::Connect, err);
    return 0;
  }
  m_error = err;
  return err;
}

long CSocket::Send(const void* data, std::size_t size) {
  if (m_state != State::Connected) {
    m_error = ENOTCONN;
    return -1;
  }
  ssize_t n = 0;
  do {
    // Without MSG_NOSIGNAL a send to a peer that has gone raises SIGPIPE and ends the process.
    n = ::send(m_fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
    m_error = errno;
    return -1;
  }
  const auto sent = n < 0 ? 0 : static_cast<std::size_t>(n);
  if (sent < size) {
    m_writeArmed = true;
    SetWatching(m_writeNotifier, false, true);
  }
  return static_cast<long>(sent);
}

long CSocket::Receive(void* data, std::size_t size) {
  if (m_state != State::Connected) {
    m_error = ENOTCONN;
    return -1;
  }
  m_readArmed = true;
  if (!m_endReported) SetWatching(m_readNotifier, true, true);
  ssize_t n = 0;
  do {
    n = ::recv(m_fd, data, size, MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n >= 0) return static_cast<long>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  m_error = errno;
  if (!m_endReported) {
    // The read took the connection's error: a later look would see only an ordinary end.
    m_endReported = true;
    m_endError = m_error;
    SetWatching(m_readNotifier, true, false);
    ReportLater(Report::End, m_endError);
  }
  return -1;
}

long CSocket::Peek(void* data, std::size_t size) {
  if (m_state != State::Connected) {
    m_error = ENOTCONN;
    return -1;
  }
  ssize_t n = 0;
  do {
    n = ::recv(m_fd, data, size, MSG_PEEK | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n >= 0) return static_cast<long>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  m_error = errno;
  return -1;
}

void CSocket::Rearm() {
  m_readArmed = true;
  if (m_state == State::Listening) {
    SetWatching(m_readNotifier, true, true);
  } else if (m_state == State::Connected) {
    if (m_endReported && m_endError != 0) {
      ReportLater(Report::End, m_endError);
    } else {
      m_endReported = false;
      SetWatching(m_readNotifier, true, true);
    }
    if (m_writeArmed) SetWatching(m_writeNotifier, false, true);
  }
}

void CSocket::Close() {
  DropNotifiers();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_state = State::Closed;
  ++m_generation;
}

void CSocket::SetKeepAlive(const KeepAlive& keepAlive) {
  if (m_fd < 0) return;
  SetOption(m_fd, SOL_SOCKET, SO_KEEPALIVE, 1);
  SetOption(m_fd, IPPROTO_TCP, TCP_KEEPIDLE, keepAlive.idleSeconds);
  SetOption(m_fd, IPPROTO_TCP, TCP_KEEPINTVL, keepAlive.intervalSeconds);
  SetOption(m_fd, IPPROTO_TCP, TCP_KEEPCNT, keepAlive.probes);
  SetOption(m_fd, IPPROTO_TCP, TCP_USER_TIMEOUT, static_cast<int>(keepAlive.unacknowledgedMs));
}

std::uint16_t CSocket::LocalPort() const {
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return PortOf(local);
}

void CSocket::SetWatching(std::unique_ptr<QSocketNotifier>& notifier, bool read, bool on) {
  if (!on) {
    if (notifier && notifier->isEnabled()) notifier->setEnabled(false);
    return;
  }
  if (!notifier) {
    if (m_fd < 0 || QCoreApplication::instance() == nullptr) return;  // no loop to watch with
    notifier = std::make_unique<QSocketNotifier>(
        m_fd, read ? QSocketNotifier::Read : QSocketNotifier::Write);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this, read] {
      // A slot may destroy this socket; nothing of it is touched after that.
      QPointer<CSocket> alive(this);
      ++m_inNotification;
      read ? OnReadReady() : OnWriteReady();
      if (alive) --m_inNotification;
    });
  }
  if (!notifier->isEnabled()) notifier->setEnabled(true);
}

void CSocket::DropNotifiers() {
  for (auto* notifier : {&m_readNotifier, &m_writeNotifier}) {
    if (!*notifier) continue;
    (*notifier)->setEnabled(false);
    // A notifier inside its own signal goes once that signal has returned.
    if (m_inNotification > 0) {
      (*notifier)->disconnect(this);
      notifier->release()->deleteLater();
    } else {
      notifier->reset();
    }
  }
}

void CSocket::OnReadReady() {
  // Once announced, the notifier stays on: the owner usually reads before the loop looks again,
  // and switching it off and on costs a system call each. Firing again unread, it goes off.
  if (!m_readArmed || m_endReported ||
      (m_state != State::Listening && m_state != State::Connected)) {
    SetWatching(m_readNotifier, true, false);
    return;
  }
  if (m_state == State::Listening) {
    // The loop may hand on a readiness that an accept made meanwhile has used up.
    pollfd waiting{m_fd, POLLIN, 0};
    if (::poll(&waiting, 1, 0) != 1 || (waiting.revents & POLLIN) == 0) return;
    m_readArmed = false;
    emit acceptable();
    return;
  }
  // A look at the stream tells data from the end: the end is told only once nothing is left in
  // front of it.
  char byte = 0;
  const ssize_t n = ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) {
    m_readArmed = false;
    emit readable();
    return;
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  m_endReported = true;
  m_endError = n < 0 ? errno : 0;
  SetWatching(m_readNotifier, true, false);
  emit closed(m_endError);
}

void CSocket::OnWriteReady() {
  if (m_state == State::Connecting) {
    FinishConnect();
    return;
  }
  SetWatching(m_writeNotifier, false, false);
  if (m_state == State::Connected && m_writeArmed) {
    m_writeArmed = false;
    emit writable();
  }
}

void CSocket::FinishConnect() {
  int err = 0;
  socklen_t length = sizeof err;
  if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0) err = errno;
  if (err == 0) {
    // Writable without an error can still be a socket that never got connected.
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
      err = ECONNREFUSED;
  }
  SetWatching(m_writeNotifier, false, false);
  if (err != 0) {
    m_state = State::Failed;
    m_error = err;
    emit connectFailed(err);
    return;
  }
  m_state = State::Connected;
  SetWatching(m_readNotifier, true, true);
  emit connected();
}

void CSocket::ReportLater(Report report, int error) {
  QMetaObject::invokeMethod(
      this,
      [this, report, error, generation = m_generation] {
        if (generation != m_generation) return;  // the descriptor has been closed since
        if (report == Report::End) {
          emit closed(error);
        } else if (error == 0) {
          emit connected();
        } else {
          m_error = error;
          emit connectFailed(error);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace gemino::platform
