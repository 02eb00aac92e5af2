// The peer link: sending through the send queue, cutting received bytes into records, holding a
// move back while the reveal is shown, and noticing the end of the connection.
#include "net/peer_link.h"

namespace gemino {

namespace {

// Reads made in one go before the event loop gets its turn again: a peer that never pauses must
// not keep the window from painting and taking clicks. It also bounds what the receive queue
// holds while a peer's move waits for this machine's reveal: reading stops at once then (the
// records behind the move wait too), so a peer that keeps sending is held back by TCP instead of
// filling this machine's memory. Every read arms the next announcement, so stopping loses
// nothing.
constexpr int kReadsPerTurn = 16;

MessageType RecordType(const ByteQueue& queue) {
  std::uint8_t head[GAME_MSG_SIZE];
  queue.Peek(head, GAME_MSG_SIZE);
  return GameMessage::Parse(head).type;
}

}  // namespace

CPeerLink::~CPeerLink() {
  Close();
}

bool CPeerLink::Attach(std::unique_ptr<platform::CSocket> socket) {
  Close();
  if (!socket || socket->GetState() != platform::CSocket::State::Connected) {
    return false;
  }
  m_socket = std::move(socket);
  m_state = State::Connected;
  platform::CSocket* s = m_socket.get();
  QObject::connect(s, &platform::CSocket::readable, s, [this] { ReadAndDispatch(); });
  QObject::connect(s, &platform::CSocket::writable, s, [this] { Flush(); });
  QObject::connect(s, &platform::CSocket::closed, s, [this](int error) { OnClosed(error); });
  m_socket->Rearm();
  return true;
}

void CPeerLink::Close() {
  m_socket.reset();
  m_state = State::Idle;
  m_bPeerUtf8 = false;
  ++m_generation;
  // Bytes left from this connection would be read as the start of the next one's records.
  m_sendQueue.Clear();
  m_recvQueue.Clear();
}

void CPeerLink::PrepareForPeer(GameMessage& msg) const {
  // Every join says that this machine speaks UTF-8; other records use it once the peer has said
  // the same.
  msg.utf8 = msg.type == MessageType::Join || m_bPeerUtf8;
}

GameMessage CPeerLink::AsPeerReads(GameMessage msg) const {
  PrepareForPeer(msg);
  GameMessage read = GameMessage::Parse(msg.Serialize());
  if (msg.type == MessageType::Join && !m_bPeerUtf8) {
    // A peer that reads only Windows-1250 never looks behind the text for the UTF-8 name.
    msg.utf8 = false;
    read.name = GameMessage::Parse(msg.Serialize()).name;
  }
  return read;
}

bool CPeerLink::Send(GameMessage msg) {
  if (!m_socket || m_state != State::Connected) {
    return false;
  }
  PrepareForPeer(msg);
  const GameMessage::Bytes record = msg.Serialize();
  m_sendQueue.Append(record.data(), GAME_MSG_SIZE);
  Flush();
  return !m_bSendFailed;
}

void CPeerLink::Flush() {
  m_bSendFailed = false;
  // What the socket does not take stays at the front, in order, for the next write
  // notification, which a short or refused send arms.
  while (m_sendQueue.GetSize() > 0) {
    std::uint8_t buffer[NET_BUFFER_SIZE];
    const int count = m_sendQueue.Peek(buffer, NET_BUFFER_SIZE);
    const long sent = m_socket->Send(buffer, static_cast<std::size_t>(count));
    if (sent < 0) {
      // That connection can never carry these bytes. Its end is announced by the close, which a
      // broken connection's read side brings.
      m_sendQueue.Clear();
      m_bSendFailed = true;
      return;
    }
    m_sendQueue.Discard(static_cast<int>(sent));
    if (sent < count) {
      return;
    }
  }
}

void CPeerLink::OnClosed(int error) {
  // What the peer sent before its close has been read; it stays queued for Drain. The socket
  // goes inside its own signal, which it allows.
  m_socket.reset();
  m_state = State::Gone;
  m_sendQueue.Clear();
  m_listener.OnPeerGone(error);
}

void CPeerLink::Drain() {
  ReadAndDispatch();
}

void CPeerLink::ReadAndDispatch() {
  const std::uint64_t generation = m_generation;
  for (int reads = 0;; ++reads) {
    if (!DispatchWholeRecords(generation) || !m_socket || reads == kReadsPerTurn) {
      return;
    }
    std::uint8_t buffer[NET_BUFFER_SIZE];
    const long count = m_socket->Receive(buffer, NET_BUFFER_SIZE);
    if (count <= 0) {
      return;  // nothing more now; an orderly close or an error comes as closed()
    }
    m_recvQueue.Append(buffer, static_cast<int>(count));
  }
}

bool CPeerLink::DispatchWholeRecords(std::uint64_t generation) {
  // No whole record waits for later traffic, except behind a move that waits for the reveal.
  while (m_recvQueue.GetSize() >= static_cast<unsigned>(GAME_MSG_SIZE)) {
    if (RecordType(m_recvQueue) == MessageType::Move && m_listener.PeerMoveMustWait()) {
      return false;
    }
    std::uint8_t record[GAME_MSG_SIZE];
    m_recvQueue.Take(record, GAME_MSG_SIZE);
    const GameMessage msg = GameMessage::Parse(record);
    if (msg.type == MessageType::Join) {
      m_bPeerUtf8 = msg.utf8;
    }
    m_listener.OnPeerMessage(msg);
    if (m_generation != generation) {
      return false;
    }
  }
  return true;
}

}  // namespace gemino
