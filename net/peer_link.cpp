// The peer link: sending through the send queue, cutting received bytes into records, holding a
// move back while the reveal is shown, and noticing the end of the connection.
#include "net/peer_link.h"

#include "platform/wnd.h"

namespace {

// Reads made in one go before the event loop gets its turn again: a peer that never pauses must
// not keep the window from painting and taking clicks. It also bounds what the receive queue
// holds while a peer's move waits for this machine's reveal: reading stops at once then (the
// records behind the move wait too), so a peer that keeps sending is held back by TCP instead of
// filling this machine's memory. Every recv arms the next read notification, so stopping loses
// nothing.
constexpr int kReadsPerTurn = 16;

int RecordType(const ByteQueue& queue) {
  std::uint8_t head[GAME_MSG_SIZE];
  queue.Peek(head, GAME_MSG_SIZE);
  return GameMessage::Parse(head).type;
}

}  // namespace

CPeerLink::~CPeerLink() {
  Close();
}

bool CPeerLink::Attach(ws::SOCKET sock, CWnd* wnd, unsigned msg) {
  Close();
  if (sock == ws::INVALID_SOCKET) {
    return false;
  }
  m_sock = sock;
  m_state = State::Connected;
  if (ws::WSAAsyncSelect(sock, wnd, msg, ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    Close();
    return false;
  }
  return true;
}

void CPeerLink::Close() {
  if (m_sock != ws::INVALID_SOCKET) {
    ws::closesocket(m_sock);
    m_sock = ws::INVALID_SOCKET;
  }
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
  msg.utf8 = msg.type == MSG_JOIN || m_bPeerUtf8;
}

GameMessage CPeerLink::AsPeerReads(GameMessage msg) const {
  PrepareForPeer(msg);
  GameMessage read = GameMessage::Parse(msg.Serialize());
  if (msg.type == MSG_JOIN && !m_bPeerUtf8) {
    // A peer that reads only Windows-1250 never looks behind the text for the UTF-8 name.
    msg.utf8 = false;
    read.name = GameMessage::Parse(msg.Serialize()).name;
  }
  return read;
}

bool CPeerLink::Send(GameMessage msg) {
  if (m_sock == ws::INVALID_SOCKET || m_state != State::Connected) {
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
    const int sent = ws::send(m_sock, buffer, count, 0);
    if (sent == ws::SOCKET_ERROR) {
      if (ws::WSAGetLastError() != ws::WSAEWOULDBLOCK) {
        // That connection can never carry these bytes. Its end is announced by the close
        // notification, which a broken connection's read side brings.
        m_sendQueue.Clear();
        m_bSendFailed = true;
      }
      return;
    }
    m_sendQueue.Discard(sent);
    if (sent < count) {
      return;
    }
  }
}

void CPeerLink::OnSocketEvent(std::uintptr_t wParam, std::intptr_t lParam) {
  // A notification for another socket is stale: that socket has been replaced.
  if (m_sock == ws::INVALID_SOCKET || static_cast<ws::SOCKET>(wParam) != m_sock) {
    return;
  }
  const int event = ws::WSAGETSELECTEVENT(lParam);
  const int error = ws::WSAGETSELECTERROR(lParam);
  // A reset ends the connection as surely as an orderly close; other errors change nothing.
  if (error != 0 && event != ws::FD_CLOSE) {
    return;
  }
  switch (event) {
    case ws::FD_READ:
      ReadAndDispatch();
      break;
    case ws::FD_WRITE:
      Flush();
      break;
    case ws::FD_CLOSE:
      // What the peer sent before its close has been read; it stays queued for Drain.
      ws::closesocket(m_sock);
      m_sock = ws::INVALID_SOCKET;
      m_state = State::Gone;
      m_sendQueue.Clear();
      m_listener.OnPeerGone(error);
      break;
    default:
      break;
  }
}

void CPeerLink::Drain() {
  ReadAndDispatch();
}

void CPeerLink::ReadAndDispatch() {
  const std::uint64_t generation = m_generation;
  for (int reads = 0;; ++reads) {
    if (!DispatchWholeRecords(generation) || m_sock == ws::INVALID_SOCKET ||
        reads == kReadsPerTurn) {
      return;
    }
    std::uint8_t buffer[NET_BUFFER_SIZE];
    const int count = ws::recv(m_sock, buffer, NET_BUFFER_SIZE, 0);
    if (count <= 0) {
      return;  // nothing more now; an orderly close or an error comes as FD_CLOSE
    }
    m_recvQueue.Append(buffer, count);
  }
}

bool CPeerLink::DispatchWholeRecords(std::uint64_t generation) {
  // No whole record waits for later traffic, except behind a move that waits for the reveal.
  while (m_recvQueue.GetSize() >= static_cast<unsigned>(GAME_MSG_SIZE)) {
    if (RecordType(m_recvQueue) == MSG_MOVE && m_listener.PeerMoveMustWait()) {
      return false;
    }
    std::uint8_t record[GAME_MSG_SIZE];
    m_recvQueue.Take(record, GAME_MSG_SIZE);
    const GameMessage msg = GameMessage::Parse(record);
    if (msg.type == MSG_JOIN) {
      m_bPeerUtf8 = msg.utf8;
    }
    m_listener.OnPeerMessage(msg);
    if (m_generation != generation) {
      return false;
    }
  }
  return true;
}
