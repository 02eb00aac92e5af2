// A network game's connection from first to last: listening or connecting, the join of both
// machines, the records of the game, and the end.
#pragma once

#include "core/game_message.h"
#include "net/host_lookup.h"
#include "net/peer_link.h"
#include "platform/socket.h"
#include "platform/timer.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gemino {

namespace discovery {
class GameAdvertiser;
}

// The port every game listens on and connects to.
constexpr std::uint16_t GAME_PORT = 5123;
// A client waits this long for the server's join, which brings the board's seed.
constexpr int JOIN_TIMEOUT_MS = 10000;
// Listening on a port in use and connecting to a server not there yet are tried again this often.
constexpr int RETRY_PERIOD_MS = 1000;

// What happens while the connection is being made.
enum class NetEvent {
  ServerWaiting,  // the server starts listening
  PortInUse,      // another program holds the port: listening is tried again every second
  PortFree,       // and now succeeded
  ListenFailed,   // the port cannot be listened on at all: nothing more is tried
  ClientArrived,  // a client knocks
  ClientRefused,  // a client came while another was connected, and was closed at once
  ClientTrying,   // the client starts
  NoSocket,       // no socket could be made: nothing is tried
  LookingUp,      // the name given is being looked up (detail: the name)
  NoSuchName,     // the name gives no address (detail: the name)
  Trying,         // one of a name's addresses is tried (detail: the address)
  Unreachable,    // the server can never be reached there: nothing more is tried
  Connected,      // a connection stands
  Disconnected,   // it ended before the game began: a server waits for the next client, a
                  // client gives up
  GameFull,       // the server already has its other player and closed the connection: the
                  // client gives up
};

struct NetSetup {
  bool server = true;
  std::string address;    // the client's: the server's address or host name, as typed
  std::string localName;  // this machine's own player, sent in the join
  std::string cardSet;    // the server's: told to games looking for one on the network
  // The server's board, sent in its join; on the client the seed kept when the server's join
  // holds no number.
  std::uint32_t seed = 0;
  // The server's: the rules of its game, sent in its join to a client that can play them.
  BoardSize board{Rules::kMaxColumns, Rules::kMaxRows};
  int groupSize = Rules::kMinGroupSize;
};

// What the peer's join says of the game's rules.
struct PeerRules {
  // The peer plays other boards and groups than the design's; a peer of the original protocol
  // plays only the 10 x 7 board of pairs.
  bool other = false;
  // The client's: the rules of the server's game for two seats, the design's from a server of the
  // original protocol. Empty when the server asked for a game this machine cannot play.
  std::optional<Rules> server = Rules::Classic(2);
};

class CNetSession : public QObject, private CPeerLinkListener {
  Q_OBJECT
 public:
  explicit CNetSession(QObject* parent = nullptr);
  ~CNetSession() override;

  // Whether the text names a server a client can try to reach.
  static bool IsServerAddress(const std::string& address);

  // Closes whatever ran before and keeps the set-up for Start.
  void Prepare(NetSetup setup);
  // Listening or connecting begins; progress() tells how it goes. False when nothing at all
  // will happen (progress() has said why).
  bool Start();
  // A connection stands, and the game may begin on it.
  bool IsConnected() const;
  // The game begins: this machine's join goes out and, on the client, the wait for the server's
  // starts. A server turns away every later client. False when the join cannot go: a client
  // has then closed the connection and no game starts.
  bool Begin();
  // Closes everything without a word to the game.
  void Close();

  const NetSetup& GetSetup() const { return m_setup; }
  bool IsServer() const { return m_setup.server; }
  // The client waits for the server's join.
  bool IsAwaitingJoin() const { return m_bAwaitingJoin; }

  // Whether a move from the peer must wait now (this machine still shows its reveal): it waits
  // with everything behind it, until Drain.
  void SetMoveMustWait(std::function<bool()> mustWait) { m_moveMustWait = std::move(mustWait); }
  // Hands on the records that waited behind a move.
  void Drain();

  // False when the record cannot go.
  bool SendMove(const std::string& name, int column, int row);
  // Sends the line (a line that cannot go is dropped without a word) and returns it as the peer
  // will show it, which is how this machine shows it too.
  GameMessage SendChat(const std::string& name, const std::string& text);
  // Whether a chat line goes whole to the peer: in its encoding once its join has told it, and
  // as UTF-8, the longer, until then.
  bool ChatTextFits(const std::string& text) const;

  // The connection the game runs on; for tests that step between the two machines.
  const platform::CSocket* Connection() const;

 signals:
  void progress(gemino::NetEvent event, const QString& detail);
  // The peer's join: its player's name, the board's seed (the server's, or the client's own
  // when the server sent none), this machine's name as the peer shows it, and the rules the
  // peer plays.
  void joined(std::uint32_t seed, const std::string& peerName, const std::string& localNameThere,
              const gemino::PeerRules& rules);
  void moveReceived(int column, int row);
  void chatReceived(const std::string& name, const std::string& text);
  // The peer has gone: an orderly close (0), a reset or a connection that died (the error).
  void gone(int error);
  // The server's join has not come within JOIN_TIMEOUT_MS.
  void joinTimedOut();

 private:
  void OnPeerMessage(const GameMessage& msg) override;
  bool PeerMoveMustWait() const override { return m_moveMustWait && m_moveMustWait(); }
  void OnPeerGone(int error) override;

  bool StartServer();
  bool StartClient();
  // Listens (the port may be in use: tried again every second); false when it failed for good.
  bool Listen();
  void OnAcceptable();
  void Keep(std::unique_ptr<platform::CSocket> connection);
  void OnConnectionClosed();
  // Tells a connection that the game has no room for it, before it is closed.
  static void TurnAway(platform::CSocket& arrived);
  // The client looks at what the server sent before the game began, for its refusal.
  void LookForRefusal();
  void OnAddressesFound(std::vector<PeerAddress> addresses);
  void ConnectNext();
  void OnRetryTick();
  void Report(NetEvent event, const QString& detail = QString());

  NetSetup m_setup;
  CPeerLink m_link{*this};
  std::unique_ptr<platform::CSocket> m_listener;
  std::unique_ptr<platform::CSocket> m_attempt;     // the client's connection under way
  std::unique_ptr<platform::CSocket> m_connection;  // made, before the game begins
  std::unique_ptr<HostLookup> m_lookup;
  std::unique_ptr<discovery::GameAdvertiser> m_advertiser;
  platform::CTimer m_retry;
  platform::CTimer m_joinWait;
  std::function<bool()> m_moveMustWait;

  bool m_bBegun = false;
  bool m_bPortInUse = false;
  bool m_bGaveUp = false;  // the client's connection was lost before the game: no new attempt
  bool m_bAwaitingJoin = false;
  bool m_bPeerJoined = false;            // the peer's join has told how it reads texts
  std::vector<PeerAddress> m_addresses;  // tried in turn, one a second
  std::size_t m_nextAddress = 0;
  bool m_bAttemptFailed = false;
  int m_nAttemptTicks = 0;  // retry ticks since the attempt under way started
};

}  // namespace gemino
