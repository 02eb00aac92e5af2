// The game's connection to the peer: the socket, both byte queues, and the stream cut into game
// records, of which a move waits while this machine still shows its reveal.
#pragma once

#include "core/byte_queue.h"
#include "core/game_message.h"
#include "platform/socket.h"

#include <cstdint>
#include <memory>

namespace gemino {

// What the owner of a link hears from it. Called on the UI thread, from the socket's signals or
// from Drain.
class CPeerLinkListener {
 public:
  virtual ~CPeerLinkListener() = default;
  // One whole record from the peer; records come in the order the peer sent them.
  virtual void OnPeerMessage(const GameMessage& msg) = 0;
  // Whether a move from the peer must wait now; the records behind it wait with it, until Drain.
  virtual bool PeerMoveMustWait() const = 0;
  // The connection has ended: closed by the peer (error 0), reset, or dead (the error). Records
  // that arrived before stay queued for Drain.
  virtual void OnPeerGone(int error) = 0;
};

class CPeerLink {
 public:
  enum class State {
    Idle,       // no connection yet, or closed by this machine
    Connected,  // records travel both ways
    Gone,       // the peer's side has ended; no more records go or come
  };

  explicit CPeerLink(CPeerLinkListener& listener) : m_listener(listener) {}
  ~CPeerLink();
  CPeerLink(const CPeerLink&) = delete;
  CPeerLink& operator=(const CPeerLink&) = delete;

  // Takes over a connected socket. Whatever an earlier connection left is dropped. Records the
  // peer sent before this call wait in the socket and are announced afresh.
  bool Attach(std::unique_ptr<platform::CSocket> socket);
  // Closes the socket without telling the listener and drops both queues.
  void Close();

  // Queues the record and sends what the socket takes now; the rest follows as the socket takes
  // it, in order. Texts go as the peer reads them (UTF-8 once its join said so). False when
  // nothing can carry the record: no connection, or a socket error.
  bool Send(GameMessage msg);
  // Hands on the whole records that waited behind a move, reading on while the socket has more.
  void Drain();

  State GetState() const { return m_state; }
  const platform::CSocket* GetSocket() const { return m_socket.get(); }
  // The peer's join announced that it reads and writes its texts as UTF-8.
  bool PeerSpeaksUtf8() const { return m_bPeerUtf8; }
  // A record as the peer will read it: texts cut where the record cuts them and, with a peer
  // that reads Windows-1250, characters it lacks as '?'. What this machine shows of its own
  // texts, so that both screens agree.
  GameMessage AsPeerReads(GameMessage msg) const;

 private:
  void Flush();
  void OnClosed(int error);
  // Whole records first, then further reads, until nothing whole is left, a move must wait or
  // the read limit is reached.
  void ReadAndDispatch();
  // False when dispatching must stop: a move waits, or a record's handler closed or replaced
  // the connection.
  bool DispatchWholeRecords(std::uint64_t generation);
  void PrepareForPeer(GameMessage& msg) const;

  CPeerLinkListener& m_listener;
  std::unique_ptr<platform::CSocket> m_socket;
  State m_state = State::Idle;
  bool m_bPeerUtf8 = false;
  bool m_bSendFailed = false;  // the last flush met a socket error
  // Changes with every Attach and Close, so a dispatch loop notices that its connection went.
  std::uint64_t m_generation = 0;
  ByteQueue m_sendQueue;
  ByteQueue m_recvQueue;
};

}  // namespace gemino
