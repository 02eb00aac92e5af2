// Turns what a player typed as the server's address (dotted IPv4, IPv6 or a host name) into the
// socket addresses to try, without holding up the window while a name is looked up.
#pragma once

#include "platform/socket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;
class QSocketNotifier;

namespace gemino {

// One address of the server.
struct PeerAddress {
  gemino::platform::SocketAddress address;
  std::string text;  // numeric, for the list of events

  int Family() const { return address.Family(); }
};

// A numeric address (IPv4, or IPv6 with or without brackets and a "%interface" scope) at once;
// nullopt when the text is not one and has to be looked up as a name.
std::optional<PeerAddress> ParseNumericAddress(const std::string& text, unsigned short port);

// False for text no name look-up could turn into an address: empty, or only digits and dots.
bool CouldBeHostName(const std::string& text);

// Looks a name up on a worker thread; the answer comes on the UI thread. Destroying the object
// before it comes means it never does.
class HostLookup {
 public:
  // Empty addresses: the name gives none (unknown name, no network ...).
  using Done = std::function<void(std::vector<PeerAddress> addresses)>;

  HostLookup();
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  // A lookup still running is dropped: only the last one answers.
  void Start(const std::string& name, unsigned short port, Done done);

 private:
  struct Answer;
  // Runs on the looking-up thread: getaddrinfo, then the answer handed over.
  static void LookUp(std::shared_ptr<Answer> answer, std::string host, unsigned short port);
  void Cancel();
  // Answers "no address" from the event loop, when no lookup could be started.
  void AnswerNothingLater();
  void Finish();

  std::unique_ptr<QObject> m_pContext;  // ends any answer still queued with this object
  std::shared_ptr<Answer> m_pAnswer;
  std::unique_ptr<QSocketNotifier> m_pNotifier;
  Done m_done;
  std::uint64_t m_nGeneration = 0;  // which Start a queued "no address" belongs to
};

}  // namespace gemino
