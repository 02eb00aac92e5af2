// The socket table behind winsock.cpp: one record per open socket, the Qt notifiers watching it,
// and the notifications posted to and delivered on the UI thread.
#pragma once

#include "platform/winsock.h"

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace ws::detail {

enum class SocketState {
  Idle,        // fresh, or bound
  Connecting,  // a non-blocking connect is under way
  Connected,   // connected or accepted; stays so after the peer has gone
  Failed,      // the last connect failed; the next one starts on a fresh descriptor
  Listening,
};

struct SocketRecord {
  SOCKET fd = INVALID_SOCKET;
  // Unique for the handle's whole life. The fd number is reused by the next socket once this one
  // is closed, so a queued notification checks it against the record it finds at delivery.
  std::uint64_t id = 0;
  // Serial of the current selection; notifications queued for an earlier one are dropped.
  std::uint64_t selection = 0;
  bool nonBlocking = false;
  HWND hWnd = nullptr;
  UINT msg = 0;
  long events = 0;
  SocketState state = SocketState::Idle;

  // Each event is announced once, then waits for the call that re-arms it. Level-triggered
  // notifiers left on over unread data or a writable socket would spin the event loop.
  bool readArmed = true;    // FD_READ / FD_CLOSE; re-armed by recv
  bool writeArmed = true;   // FD_WRITE; re-armed by a send that would block
  bool acceptArmed = true;  // FD_ACCEPT; re-armed by accept
  bool closeReported = false;
  int closeError = 0;            // error of a reset, kept for a later selection
  int pendingConnectError = -1;  // an FD_CONNECT queued and not yet delivered, or -1

  std::unique_ptr<QSocketNotifier> readNotifier;
  std::unique_ptr<QSocketNotifier> writeNotifier;

  SocketRecord();
  ~SocketRecord();
  SocketRecord(const SocketRecord&) = delete;
  SocketRecord& operator=(const SocketRecord&) = delete;
};

// The record of an open socket, or null. Pointers stay valid until the socket is removed.
SocketRecord* Find(SOCKET s);
// Starts the record of a descriptor just made (a stale record of the same number is dropped).
SocketRecord& Add(SOCKET fd);
// Forgets the socket; its notifiers go and its queued notifications will be dropped. The
// descriptor itself is left to the caller.
void Remove(SOCKET s);
// Every open socket, for the last WSACleanup.
void ForEach(const std::function<void(SocketRecord&)>& fn);

// A new selection serial.
std::uint64_t NextSelection();
// Turns the notifiers on or off to match the record's state and armed events.
void Update(SocketRecord& r);
// Stops watching the descriptor (before the number is given to another socket underneath).
void DropNotifiers(SocketRecord& r);
// Queues a notification if the event is selected; it is delivered later on the UI thread.
void Post(SocketRecord& r, long event, int error);
// Queues FD_CONNECT and remembers it, so that a new selection made before its delivery still
// hears of the finished attempt.
void PostConnect(SocketRecord& r, int error);
// If the connect under way has ended, records the outcome and announces it. Returns whether it
// had ended.
bool ResolveConnect(SocketRecord& r);

// Winsock error code of an errno value.
int ErrorFromErrno(int err);

}  // namespace ws::detail
