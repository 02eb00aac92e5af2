// The tests' raw TCP peer: sockets, record framing and message builders.
#include "test_peer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gemino::nettest {

namespace {

// Every socket here is non-blocking, so connect, accept, send and recv return at once and the
// test's own loop does the waiting.
int NewSocket() {
  return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

sockaddr_in Address(const char* address, std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  ::inet_pton(AF_INET, address, &addr.sin_addr);
  return addr;
}

}  // namespace

RawSocket::~RawSocket() {
  Close();
}

RawSocket::RawSocket(RawSocket&& other) noexcept : m_fd(other.m_fd) {
  other.m_fd = -1;
}

RawSocket& RawSocket::operator=(RawSocket&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

// Port 0 lets the system pick a free port, which Pair reads back with LocalPort; on a failed bind
// or listen the socket is closed and returned invalid.
RawSocket RawSocket::Listen(std::uint16_t port, bool anyAddress, bool reuse) {
  RawSocket s(NewSocket());
  if (!s.Valid()) return s;
  const int on = 1;
  if (reuse) ::setsockopt(s.m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr = Address(anyAddress ? "0.0.0.0" : "127.0.0.1", port);
  if (::bind(s.m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(s.m_fd, 8) != 0) {
    s.Close();
  }
  return s;
}

// The connect usually returns still in progress; ConnectDone tells when it has finished. The
// receive buffer is set before connecting, so it already limits the window offered at the
// handshake.
RawSocket RawSocket::Connect(const char* address, std::uint16_t port, int receiveBuffer) {
  RawSocket s(NewSocket());
  if (!s.Valid()) return s;
  if (receiveBuffer > 0)
    ::setsockopt(s.m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  const int on = 1;
  ::setsockopt(s.m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in addr = Address(address, port);
  ::connect(s.m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return s;
}

// Retries the accept up to 5000 times, polling at most 1 ms between tries, so about five seconds
// at most; b stays invalid if nothing arrives. The listener closes on return, but the accepted
// connection lives on.
void RawSocket::Pair(RawSocket& a, RawSocket& b) {
  RawSocket listener = Listen(0);
  a = Connect("127.0.0.1", listener.LocalPort());
  b.Close();
  for (int i = 0; i < 5000 && !b.Valid(); ++i) {
    b = listener.Accept();
    if (!b.Valid()) {
      pollfd p{listener.m_fd, POLLIN, 0};
      ::poll(&p, 1, 1);
    }
  }
}

// Returns 0 for a closed socket or when getsockname fails.
std::uint16_t RawSocket::LocalPort() const {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return ntohs(addr.sin_port);
}

void RawSocket::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

// Linger on with a zero timeout makes the close send a reset rather than an orderly close.
void RawSocket::Abort() {
  if (m_fd >= 0) {
    linger lin{1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &lin, sizeof lin);
    Close();
  }
}

// Accepted sockets are non-blocking too, with Nagle off so a small record leaves at once.
RawSocket RawSocket::Accept() {
  if (m_fd < 0) return RawSocket();
  RawSocket s(::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (s.Valid()) {
    const int on = 1;
    ::setsockopt(s.m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return s;
}

// A zero-timeout poll returns 0 while the connect is still in progress, giving false; once
// writable, SO_ERROR separates success from a refused connection.
bool RawSocket::ConnectDone() {
  if (m_fd < 0) return false;
  pollfd p{m_fd, POLLOUT, 0};
  if (::poll(&p, 1, 0) != 1) return false;
  int err = 0;
  socklen_t len = sizeof err;
  ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len);
  return err == 0 && (p.revents & POLLOUT) != 0;
}

// Partial sends advance the offset; when the socket is full it waits up to 10 ms for room and
// retries until the five-second deadline. MSG_NOSIGNAL turns a closed peer into an error return
// instead of SIGPIPE.
bool RawSocket::SendAll(std::span<const std::uint8_t> bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd p{m_fd, POLLOUT, 0};
    ::poll(&p, 1, 10);
  }
  return true;
}

bool RawSocket::SendAll(const gemino::GameMessage& msg) {
  return SendAll(Bytes(msg));
}

// A single send: a full buffer and an error both give 0, so the caller keeps the unsent bytes and
// tries again later.
std::size_t RawSocket::SendSome(std::span<const std::uint8_t> bytes) {
  if (m_fd < 0 || bytes.empty()) return 0;
  const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Reads until recv would block, then returns true; an orderly close returns false, even when bytes
// were appended earlier in the same call.
bool RawSocket::ReadAvailable(std::vector<std::uint8_t>& into) {
  if (m_fd < 0) return false;
  std::uint8_t buf[4096];
  for (;;) {
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      into.insert(into.end(), buf, buf + n);
      continue;
    }
    if (n == 0) return false;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }
}

// After a close no more reads happen, but buffered bytes are still cut. With 2 records' worth plus
// 36 bytes buffered, two records are parsed and the 36 bytes wait for the next Pump.
bool RecordPeer::Pump() {
  if (!m_closed && !m_socket.ReadAvailable(m_buffer)) m_closed = true;
  std::size_t used = 0;
  while (m_buffer.size() - used >= gemino::GAME_MSG_SIZE) {
    m_records.push_back(gemino::GameMessage::Parse(m_buffer.data() + used));
    gemino::GameMessage::Bytes& raw = m_raw.emplace_back();
    std::copy_n(m_buffer.data() + used, gemino::GAME_MSG_SIZE, raw.begin());
    used += gemino::GAME_MSG_SIZE;
  }
  m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(used));
  return !m_closed;
}

// Fields not set here keep their defaults from GameMessage.
gemino::GameMessage JoinMessage(const std::string& name, const std::string& text) {
  gemino::GameMessage m;
  m.type = MessageType::Join;
  m.name = name;
  m.text = text;
  return m;
}

gemino::GameMessage MoveMessage(const std::string& name, int column, int row) {
  gemino::GameMessage m;
  m.type = MessageType::Move;
  m.name = name;
  m.column = column;
  m.row = row;
  return m;
}

gemino::GameMessage ChatMessage(const std::string& name, const std::string& text) {
  gemino::GameMessage m;
  m.type = MessageType::Chat;
  m.name = name;
  m.text = text;
  return m;
}

// Copies the serialized record into a vector so it can go to the span overload of SendAll.
std::vector<std::uint8_t> Bytes(const gemino::GameMessage& msg) {
  const auto record = msg.Serialize();
  return {record.begin(), record.end()};
}

}  // namespace gemino::nettest
