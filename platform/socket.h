// A non-blocking TCP socket whose events come from Qt's event loop, on the UI thread.
#pragma once

#include <QObject>

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class QSocketNotifier;

namespace gemino::platform {

// A socket address of either family, as the system takes it.
struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  int Family() const { return storage.ss_family; }
  std::uint16_t Port() const;  // in host order
};

// What keeps a connection whose peer went silent from hanging for the system's two hours.
struct KeepAlive {
  int idleSeconds = 0;            // quiet this long before the first probe
  int intervalSeconds = 0;        // between probes
  int probes = 0;                 // unanswered probes before the connection is given up
  unsigned unacknowledgedMs = 0;  // data unacknowledged this long ends it too
};

// Every event is a signal, each given once and then held back until the call that consumes it:
// readable() until Receive, writable() until a Send that could not take everything, acceptable()
// until Accept. A socket may be destroyed by a slot of its own signals.
class CSocket : public QObject {
  Q_OBJECT
 public:
  enum class State { Closed, Open, Listening, Connecting, Connected, Failed };
  enum class ListenResult { Listening, PortInUse, Failed };

  explicit CSocket(QObject* parent = nullptr);
  ~CSocket() override;
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  // Listens on every local address: one socket for IPv4 and IPv6 clients, or IPv4 alone where
  // the system has no IPv6. Port 0 lets the system choose (LocalPort tells which).
  ListenResult Listen(std::uint16_t port, int backlog);
  // A connection waiting on a listening socket, or null when there is none.
  std::unique_ptr<CSocket> Accept();

  // Makes a descriptor of the family for a later Connect; false when the system has none to give.
  bool Open(int family);
  // Starts a connection; its outcome comes as connected() or connectFailed(). An attempt under
  // way or ended is replaced by a fresh one. 0, or the error when no attempt could start (no
  // route, no such family).
  int Connect(const SocketAddress& to);

  // What the socket takes now, in order: the count (less than size, even 0, when the buffers
  // are full: writable() follows once there is room), or -1 on an error.
  long Send(const void* data, std::size_t size);
  // What has arrived, at most size bytes: the count; 0 when nothing is there now, and at the end
  // of the stream, which closed() reports once every byte before it has been read.
  long Receive(void* data, std::size_t size);
  // As Receive, but the bytes stay for the next Receive, and readable() stays held back.
  long Peek(void* data, std::size_t size);
  // Holds nothing back: whatever holds now (data waiting, room to send, the end) is announced
  // afresh, as to a new owner.
  void Rearm();
  void Close();

  void SetKeepAlive(const KeepAlive& keepAlive);
  State GetState() const { return m_state; }
  int Descriptor() const { return m_fd; }
  std::uint16_t LocalPort() const;
  // The system's error of the last call that failed.
  int Error() const { return m_error; }

 signals:
  void acceptable();
  void connected();
  void connectFailed(int error);
  void readable();
  void writable();
  // The peer has ended the connection: 0 for an orderly close, else the error (a reset).
  void closed(int error);

 private:
  enum class Report { Connect, End };

  bool OpenDescriptor(int family, bool forListening);
  void Adopt(int fd);
  // Turns a notifier on or off; each is made when first wanted.
  void SetWatching(std::unique_ptr<QSocketNotifier>& notifier, bool read, bool on);
  void OnReadReady();
  void OnWriteReady();
  void FinishConnect();
  // Emits an outcome known at once from the event loop, as every other outcome comes.
  void ReportLater(Report report, int error);
  void DropNotifiers();

  int m_fd = -1;
  int m_family = 0;
  State m_state = State::Closed;
  int m_error = 0;
  bool m_readArmed = true;    // readable() or acceptable() may be given
  bool m_writeArmed = false;  // writable() is wanted
  bool m_endReported = false;
  int m_endError = 0;              // a reset read by Receive, for closed()
  std::uint64_t m_generation = 0;  // changes with every descriptor, so late reports are dropped
  int m_inNotification = 0;        // depth of the notifiers' own calls
  std::unique_ptr<QSocketNotifier> m_readNotifier;
  std::unique_ptr<QSocketNotifier> m_writeNotifier;
};

}  // namespace gemino::platform
