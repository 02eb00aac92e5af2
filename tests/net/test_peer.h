// A network peer for tests: plain POSIX TCP sockets speaking raw 132-byte records, driven from
// the test's own thread between rounds of the game's event processing.
#pragma once

#include "core/game_message.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gemino::nettest {

constexpr std::uint16_t kGamePort = 5123;

// One non-blocking TCP socket owned by the test.
class RawSocket {
 public:
  RawSocket() = default;
  explicit RawSocket(int fd) : m_fd(fd) {}
  ~RawSocket();
  RawSocket(RawSocket&& other) noexcept;
  RawSocket& operator=(RawSocket&& other) noexcept;
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  // A listener on 127.0.0.1 or any address; reuse sets SO_REUSEADDR. Invalid when bind fails.
  static RawSocket Listen(std::uint16_t port, bool anyAddress = false, bool reuse = true);
  // Starts a non-blocking connect to address:port; invalid only when no socket could be made.
  // A receive buffer size (bytes) keeps the window the peer offers small.
  static RawSocket Connect(const char* address, std::uint16_t port, int receiveBuffer = 0);

  // Two ends of one loopback TCP connection.
  static void Pair(RawSocket& a, RawSocket& b);

  bool Valid() const { return m_fd >= 0; }
  // The port the socket is bound to.
  std::uint16_t LocalPort() const;
  int Fd() const { return m_fd; }
  void Close();
  // Closes with a reset (SO_LINGER 0) instead of an orderly close, as a killed peer's kernel may.
  void Abort();

  // An accepted connection, or an invalid socket when none is waiting.
  RawSocket Accept();
  // Whether a non-blocking connect has completed successfully.
  bool ConnectDone();

  // Sends every byte, waiting for room as needed (up to a few seconds); false on error.
  bool SendAll(std::span<const std::uint8_t> bytes);
  bool SendAll(const gemino::GameMessage& msg);
  // Sends what the socket takes now without waiting; returns the count (0 when full or broken).
  std::size_t SendSome(std::span<const std::uint8_t> bytes);
  // Appends whatever has arrived; returns false once the peer has closed (or on error).
  bool ReadAvailable(std::vector<std::uint8_t>& into);

 private:
  int m_fd = -1;
};

// A peer that collects the records the game sends it.
class RecordPeer {
 public:
  RecordPeer() = default;
  explicit RecordPeer(RawSocket socket) : m_socket(std::move(socket)) {}

  RawSocket& Socket() { return m_socket; }
  // Reads what has arrived and cuts it into records; false once the game has closed its side.
  bool Pump();
  const std::vector<gemino::GameMessage>& Records() const { return m_records; }
  // The records as they came, byte for byte.
  const std::vector<gemino::GameMessage::Bytes>& RawRecords() const { return m_raw; }
  std::size_t PendingBytes() const { return m_buffer.size(); }
  bool Closed() const { return m_closed; }

 private:
  RawSocket m_socket;
  std::vector<std::uint8_t> m_buffer;
  std::vector<gemino::GameMessage> m_records;
  std::vector<gemino::GameMessage::Bytes> m_raw;
  bool m_closed = false;
};

gemino::GameMessage JoinMessage(const std::string& name, const std::string& text = "");
gemino::GameMessage MoveMessage(const std::string& name, int column, int row);
gemino::GameMessage ChatMessage(const std::string& name, const std::string& text);
std::vector<std::uint8_t> Bytes(const gemino::GameMessage& msg);

}  // namespace gemino::nettest
