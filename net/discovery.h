// Games found on the local network and a server game making itself known there, through the
// Avahi daemon (DNS-SD service "_gemino._tcp").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gemino::discovery {

constexpr const char* kServiceType = "_gemino._tcp";
// The version of the game records a server speaks, told in its "protocol" text record.
constexpr int kProtocolVersion = 1;

struct FoundGame {
  std::string service;  // the instance name, unique on the network
  std::string host;     // the server's host name, for showing only
  std::string address;  // numeric IPv4 or IPv6 address to connect to
  unsigned short port = 0;
  std::string player;
  std::string cardSet;
  int protocol = 0;
  bool operator==(const FoundGame&) const = default;
};

// Watches the network for server games from construction to destruction. Nothing waits on the
// daemon: without one the browser reports Unavailable at once and stays empty.
class GameBrowser {
 public:
  enum class State { Searching, Unavailable };

  GameBrowser();
  ~GameBrowser();
  GameBrowser(const GameBrowser&) = delete;
  GameBrowser& operator=(const GameBrowser&) = delete;

  State GetState() const;
  // Resolved games in the order they were found.
  const std::vector<FoundGame>& Games() const;
  // Called on the UI thread whenever the list or the state changes.
  void SetOnChange(std::function<void()> onChange);

  struct Impl;

 private:
  std::unique_ptr<Impl> m_pImpl;
};

// Advertises a server game while it exists. Without a daemon it quietly advertises nothing.
class GameAdvertiser {
 public:
  GameAdvertiser(const std::string& player, const std::string& cardSet, unsigned short port);
  ~GameAdvertiser();
  GameAdvertiser(const GameAdvertiser&) = delete;
  GameAdvertiser& operator=(const GameAdvertiser&) = delete;

  // The daemon has taken the service and announces it.
  bool IsPublished() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace gemino::discovery
