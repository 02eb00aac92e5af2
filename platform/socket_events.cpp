// The socket table, its Qt notifiers and the delivery of socket notifications as window messages.
#include "platform/socket_events.h"

#include "platform/wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unordered_map>

namespace ws::detail {

namespace {

std::unordered_map<SOCKET, std::unique_ptr<SocketRecord>>& Table() {
  static std::unordered_map<SOCKET, std::unique_ptr<SocketRecord>> table;
  return table;
}

std::uint64_t g_nextId = 0;
std::uint64_t g_nextSelection = 0;

QEvent::Type NotificationType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// One queued notification. The target window and message are looked up again at delivery from the
// record, which must still be the same socket under the same selection.
class NotificationEvent : public QEvent {
 public:
  NotificationEvent(SOCKET fd, std::uint64_t id, std::uint64_t selection, long event, int error)
      : QEvent(NotificationType()),
        m_fd(fd),
        m_id(id),
        m_selection(selection),
        m_event(event),
        m_error(error) {}

  void Deliver() const {
    SocketRecord* r = Find(m_fd);
    if (r == nullptr || r->id != m_id || r->selection != m_selection || r->hWnd == nullptr) {
      return;
    }
    if (m_event == FD_CONNECT) {
      r->pendingConnectError = -1;
    }
    // The handler may close the socket or select it anew: r is not touched after this call.
    ::SendMessage(r->hWnd, r->msg, static_cast<WPARAM>(m_fd),
                  MAKELPARAM(static_cast<WORD>(m_event), static_cast<WORD>(m_error)));
  }

 private:
  SOCKET m_fd;
  std::uint64_t m_id;
  std::uint64_t m_selection;
  long m_event;
  int m_error;
};

// Receives the queued notifications. Posting through Qt's own queue keeps them in order with the
// windows' posted messages and lets every event loop, modal ones included, deliver them.
class Dispatcher : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == NotificationType()) {
      static_cast<NotificationEvent*>(e)->Deliver();
      return true;
    }
    return QObject::event(e);
  }
};

Dispatcher* g_dispatcher = nullptr;

// Notifiers and the dispatcher belong to the application's event loop: they go with it, before
// the loop they are registered with is torn down. Sockets stay open (without notifications).
void ReleaseQtObjects() {
  for (auto& [fd, r] : Table()) {
    DropNotifiers(*r);
  }
  delete g_dispatcher;
  g_dispatcher = nullptr;
}

Dispatcher* GetDispatcher() {
  if (g_dispatcher == nullptr && QCoreApplication::instance() != nullptr) {
    g_dispatcher = new Dispatcher;
    qAddPostRoutine(&ReleaseQtObjects);
  }
  return g_dispatcher;
}

void OnReadable(SOCKET fd, std::uint64_t id) {
  SocketRecord* r = Find(fd);
  if (r == nullptr || r->id != id) {
    return;
  }
  // After an announcement the notifier stays on: the program usually reads (or accepts) before the
  // loop polls again, and switching a notifier off and on costs the loop a wake-up each time. If
  // it fires again first, nobody has taken the data yet, and only then is it switched off.
  if (r->state == SocketState::Listening) {
    if (!r->acceptArmed) {
      Update(*r);
      return;
    }
    // The loop may hand on a readiness that an accept earlier in the same round has used up;
    // announcing it would report a client that is not there.
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 0) != 1 || (waiting.revents & POLLIN) == 0) {
      Update(*r);
      return;
    }
    r->acceptArmed = false;
    Post(*r, FD_ACCEPT, 0);
    return;
  }
  if (r->state == SocketState::Connected) {
    if (!r->readArmed || r->closeReported) {
      Update(*r);
      return;
    }
    // Peek to tell data from the peer's close: the close is announced only when no data is left
    // in front of it.
    char byte = 0;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
      r->readArmed = false;
      Post(*r, FD_READ, 0);
      return;
    }
    if (n == 0) {
      r->closeReported = true;
      Post(*r, FD_CLOSE, r->closeError);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      r->closeReported = true;
      r->closeError = ErrorFromErrno(errno);
      Post(*r, FD_CLOSE, r->closeError);
    }
  }
  Update(*r);
}

void OnWritable(SOCKET fd, std::uint64_t id) {
  SocketRecord* r = Find(fd);
  if (r == nullptr || r->id != id) {
    return;
  }
  if (r->state == SocketState::Connecting) {
    ResolveConnect(*r);
  } else if (r->state == SocketState::Connected && r->writeArmed) {
    r->writeArmed = false;
    Post(*r, FD_WRITE, 0);
  }
  Update(*r);
}

void SetWatching(std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, bool on,
                 const SocketRecord& r) {
  if (!on) {
    if (notifier && notifier->isEnabled()) {
      notifier->setEnabled(false);
    }
    return;
  }
  if (!notifier) {
    if (GetDispatcher() == nullptr) {
      return;  // no event loop to watch with
    }
    notifier = std::make_unique<QSocketNotifier>(r.fd, type);
    const SOCKET fd = r.fd;
    const std::uint64_t id = r.id;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, g_dispatcher, [fd, id, type] {
      if (type == QSocketNotifier::Read) {
        OnReadable(fd, id);
      } else {
        OnWritable(fd, id);
      }
    });
  }
  if (!notifier->isEnabled()) {
    notifier->setEnabled(true);
  }
}

}  // namespace

SocketRecord::SocketRecord() = default;
SocketRecord::~SocketRecord() = default;

SocketRecord* Find(SOCKET s) {
  auto it = Table().find(s);
  return it == Table().end() ? nullptr : it->second.get();
}

SocketRecord& Add(SOCKET fd) {
  auto record = std::make_unique<SocketRecord>();
  record->fd = fd;
  record->id = ++g_nextId;
  record->selection = NextSelection();
  // Assigning destroys a stale record first, so its notifiers never overlap the new ones.
  auto& slot = Table()[fd];
  slot.reset();
  slot = std::move(record);
  return *slot;
}

void Remove(SOCKET s) {
  Table().erase(s);
}

void ForEach(const std::function<void(SocketRecord&)>& fn) {
  for (auto& [fd, r] : Table()) {
    fn(*r);
  }
}

std::uint64_t NextSelection() {
  return ++g_nextSelection;
}

void Update(SocketRecord& r) {
  bool wantRead = false;
  bool wantWrite = false;
  if (r.hWnd != nullptr && r.events != 0) {
    switch (r.state) {
      case SocketState::Listening:
        wantRead = (r.events & FD_ACCEPT) != 0 && r.acceptArmed;
        break;
      case SocketState::Connecting:
        wantWrite = true;
        break;
      case SocketState::Connected:
        wantRead = (r.events & (FD_READ | FD_CLOSE)) != 0 && r.readArmed && !r.closeReported;
        wantWrite = (r.events & FD_WRITE) != 0 && r.writeArmed;
        break;
      case SocketState::Idle:
      case SocketState::Failed:
        break;
    }
  }
  SetWatching(r.readNotifier, QSocketNotifier::Read, wantRead, r);
  SetWatching(r.writeNotifier, QSocketNotifier::Write, wantWrite, r);
}

void DropNotifiers(SocketRecord& r) {
  r.readNotifier.reset();
  r.writeNotifier.reset();
}

void Post(SocketRecord& r, long event, int error) {
  if (r.hWnd == nullptr || (r.events & event) == 0) {
    return;
  }
  if (Dispatcher* d = GetDispatcher()) {
    QCoreApplication::postEvent(d, new NotificationEvent(r.fd, r.id, r.selection, event, error));
  }
}

void PostConnect(SocketRecord& r, int error) {
  if (r.hWnd != nullptr && (r.events & FD_CONNECT) != 0) {
    r.pendingConnectError = error;
  }
  Post(r, FD_CONNECT, error);
}

bool ResolveConnect(SocketRecord& r) {
  pollfd p{r.fd, POLLOUT, 0};
  if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLOUT | POLLERR | POLLHUP)) == 0) {
    return false;
  }
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(r.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) {
    err = errno;
  }
  if (err == 0) {
    // Writable without an error can still be a socket that never got connected.
    sockaddr_storage peer{};
    socklen_t peerLen = sizeof peer;
    if (::getpeername(r.fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) {
      err = ECONNREFUSED;
    }
  }
  if (err == 0) {
    r.state = SocketState::Connected;
    r.readArmed = true;
    r.writeArmed = true;
    r.closeReported = false;
    r.closeError = 0;
    PostConnect(r, 0);
  } else {
    r.state = SocketState::Failed;
    PostConnect(r, ErrorFromErrno(err));
  }
  return true;
}

int ErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return 0;
    case EINTR:
      return WSAEINTR;
    case EACCES:
    case EPERM:
      return WSAEACCES;
    case EFAULT:
      return WSAEFAULT;
    case EINVAL:
      return WSAEINVAL;
    case EMFILE:
    case ENFILE:
      return WSAEMFILE;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINPROGRESS:
      return WSAEWOULDBLOCK;
    case EALREADY:
      return WSAEALREADY;
    case EBADF:
    case ENOTSOCK:
      return WSAENOTSOCK;
    case EMSGSIZE:
      return WSAEMSGSIZE;
    case EPROTONOSUPPORT:
      return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT:
      return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP:
      return WSAEOPNOTSUPP;
    case EAFNOSUPPORT:
      return WSAEAFNOSUPPORT;
    case EADDRINUSE:
      return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
      return WSAEADDRNOTAVAIL;
    case ENETDOWN:
      return WSAENETDOWN;
    case ENETUNREACH:
      return WSAENETUNREACH;
    case ENETRESET:
      return WSAENETRESET;
    case ECONNABORTED:
      return WSAECONNABORTED;
    // A send to a peer that has gone fails with EPIPE here; the peer's reset is the cause.
    case EPIPE:
    case ECONNRESET:
      return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
      return WSAENOBUFS;
    case EISCONN:
      return WSAEISCONN;
    case ENOTCONN:
      return WSAENOTCONN;
    case ESHUTDOWN:
      return WSAESHUTDOWN;
    case ETIMEDOUT:
      return WSAETIMEDOUT;
    case ECONNREFUSED:
      return WSAECONNREFUSED;
    case EHOSTDOWN:
      return WSAEHOSTDOWN;
    case EHOSTUNREACH:
      return WSAEHOSTUNREACH;
    default:
      return WSASYSCALLFAILURE;
  }
}

}  // namespace ws::detail
