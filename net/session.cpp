// The session: a server that listens and keeps one client, a client that tries each address of
// the server in turn, the joins, and the records and the end of the game on the peer link.
#include "net/session.h"

#include "net/discovery.h"

#include <netinet/in.h>

namespace gemino {

namespace {

constexpr int kListenBacklog = 2;
// Retry ticks an attempt may go unanswered before the next of several addresses is tried: an
// address that drops packets silently would otherwise hold the client for the system's whole
// TCP timeout.
constexpr int kTicksPerSilentAttempt = 3;
// A peer whose machine or network has gone sends no close: probing an idle connection, and
// giving up on data it never acknowledges, turns that silence into its end within half a minute
// instead of the system's two hours. The probes are the system's, so the records stay as they
// are.
constexpr platform::KeepAlive kKeepAlive{15, 5, 3, 30000};

}  // namespace

CNetSession::CNetSession(QObject* parent) : QObject(parent) {
  connect(&m_retry, &platform::CTimer::timeout, this, &CNetSession::OnRetryTick);
  m_joinWait.SetSingleShot(true);
  connect(&m_joinWait, &platform::CTimer::timeout, this, [this] {
    if (m_bAwaitingJoin) emit joinTimedOut();
  });
}

CNetSession::~CNetSession() {
  Close();
}

bool CNetSession::IsServerAddress(const std::string& address) {
  return ParseNumericAddress(address, GAME_PORT).has_value() || CouldBeHostName(address);
}

void CNetSession::Prepare(NetSetup setup) {
  Close();
  m_setup = std::move(setup);
}

bool CNetSession::Start() {
  return m_setup.server ? StartServer() : StartClient();
}

void CNetSession::Close() {
  m_retry.Stop();
  m_joinWait.Stop();
  m_lookup.reset();
  m_advertiser.reset();
  m_attempt.reset();
  m_connection.reset();
  m_listener.reset();
  m_link.Close();
  m_bBegun = false;
  m_bPortInUse = false;
  m_bGaveUp = false;
  m_bAwaitingJoin = false;
  m_bPeerJoined = false;
  m_addresses.clear();
  m_nextAddress = 0;
  m_bAttemptFailed = false;
  m_nAttemptTicks = 0;
}

void CNetSession::Report(NetEvent event, const QString& detail) {
  emit progress(event, detail);
}

// ---- the server ----------------------------------------------------------------------------

bool CNetSession::StartServer() {
  Report(NetEvent::ServerWaiting);
  return Listen();
}

bool CNetSession::Listen() {
  auto listener = std::make_unique<platform::CSocket>();
  switch (listener->Listen(GAME_PORT, kListenBacklog)) {
    case platform::CSocket::ListenResult::Listening: {
      m_listener = std::move(listener);
      connect(m_listener.get(), &platform::CSocket::acceptable, this, &CNetSession::OnAcceptable);
      m_advertiser = std::make_unique<discovery::GameAdvertiser>(m_setup.localName, m_setup.cardSet,
                                                                 GAME_PORT);
      if (m_bPortInUse) {
        m_bPortInUse = false;
        m_retry.Stop();
        Report(NetEvent::PortFree);
      }
      return true;
    }
    case platform::CSocket::ListenResult::PortInUse:
      // Another program may free the port at any moment: said once, tried every second.
      if (!m_bPortInUse) {
        m_bPortInUse = true;
        m_retry.Start(RETRY_PERIOD_MS);
        Report(NetEvent::PortInUse);
      }
      return true;
    case platform::CSocket::ListenResult::Failed:
      break;
  }
  m_bPortInUse = false;
  m_retry.Stop();
  Report(NetEvent::ListenFailed);
  return false;
}

void CNetSession::OnAcceptable() {
  if (!m_bBegun) Report(NetEvent::ClientArrived);
  // The next arrival is announced only after an accept, so every waiting connection is taken
  // now: the first free place keeps one, the others are closed at once, so that they learn
  // they were not taken and never sit in the listen queue until it is full.
  while (m_listener) {
    std::unique_ptr<platform::CSocket> arrived = m_listener->Accept();
    if (!arrived) return;
    if (!m_bBegun && !m_connection) {
      Keep(std::move(arrived));
      continue;
    }
    TurnAway(*arrived);
    arrived.reset();
    // Once the game has begun nobody here is told: the game has its client.
    if (!m_bBegun) Report(NetEvent::ClientRefused);
  }
}

void CNetSession::TurnAway(platform::CSocket& arrived) {
  GameMessage notice;
  notice.type = MessageType::Notice;
  notice.gameFull = true;
  const GameMessage::Bytes record = notice.Serialize();
  // A fresh connection's buffer takes the one record whole; were it refused, the client would
  // still see the close.
  arrived.Send(record.data(), record.size());
}

void CNetSession::Keep(std::unique_ptr<platform::CSocket> connection) {
  m_connection = std::move(connection);
  m_connection->SetKeepAlive(kKeepAlive);
  disconnect(m_connection.get(), nullptr, this, nullptr);
  connect(m_connection.get(), &platform::CSocket::closed, this, &CNetSession::OnConnectionClosed);
  if (!m_setup.server) {
    connect(m_connection.get(), &platform::CSocket::readable, this, &CNetSession::LookForRefusal);
  }
  // An end the socket told before anyone listened is told again.
  m_connection->Rearm();
  Report(NetEvent::Connected);
}

void CNetSession::OnConnectionClosed() {
  // A server that already has its client closes a second one at once, orderly or with a reset:
  // either way this connection is lost.
  m_connection.reset();
  if (!m_setup.server) {
    m_bGaveUp = true;
    m_retry.Stop();
  }
  Report(NetEvent::Disconnected);
  // Whoever connected to the server meanwhile is taken now, not at the next client's arrival.
  if (m_setup.server && m_listener && !m_connection) {
    while (!m_connection && m_listener) {
      std::unique_ptr<platform::CSocket> arrived = m_listener->Accept();
      if (!arrived) break;
      Keep(std::move(arrived));
    }
  }
}

// ---- the client ----------------------------------------------------------------------------

void CNetSession::LookForRefusal() {
  // The bytes are only looked at: anything else is the server's join, which stays for the game.
  // A record not yet whole is looked at again at the next retry tick.
  std::uint8_t head[GAME_MSG_SIZE];
  if (m_bBegun || !m_connection || m_connection->Peek(head, GAME_MSG_SIZE) != GAME_MSG_SIZE) {
    return;
  }
  const GameMessage msg = GameMessage::Parse(head);
  if (msg.type != MessageType::Notice || !msg.gameFull) return;
  m_connection.reset();
  m_bGaveUp = true;
  m_retry.Stop();
  Report(NetEvent::GameFull);
}

bool CNetSession::StartClient() {
  Report(NetEvent::ClientTrying);
  m_attempt = std::make_unique<platform::CSocket>();
  if (!m_attempt->Open(AF_INET)) {
    m_attempt.reset();
    Report(NetEvent::NoSocket);
    return false;
  }
  connect(m_attempt.get(), &platform::CSocket::connected, this,
          [this] { Keep(std::move(m_attempt)); });
  connect(m_attempt.get(), &platform::CSocket::connectFailed, this,
          [this] { m_bAttemptFailed = true; });
  m_retry.Start(RETRY_PERIOD_MS);
  if (auto numeric = ParseNumericAddress(m_setup.address, GAME_PORT)) {
    OnAddressesFound({*numeric});
    return !m_addresses.empty();
  }
  if (!CouldBeHostName(m_setup.address)) {
    // Nothing to look up: empty, or digits and dots that make no IPv4 address ("1.2.3").
    m_retry.Stop();
    Report(NetEvent::Unreachable);
    return false;
  }
  // A name may take a while to look up; the window stays responsive meanwhile.
  Report(NetEvent::LookingUp, QString::fromStdString(m_setup.address));
  m_lookup = std::make_unique<HostLookup>();
  m_lookup->Start(m_setup.address, GAME_PORT,
                  [this](std::vector<PeerAddress> found) { OnAddressesFound(std::move(found)); });
  return true;
}

void CNetSession::OnAddressesFound(std::vector<PeerAddress> addresses) {
  if (addresses.empty()) {
    // As with an address that is no address at all: nothing will be tried.
    m_retry.Stop();
    Report(NetEvent::NoSuchName, QString::fromStdString(m_setup.address));
    Report(NetEvent::Unreachable);
    return;
  }
  m_addresses = std::move(addresses);
  m_nextAddress = 0;
  ConnectNext();
}

// One attempt at the next address of the server. A name's addresses are taken in turn, so one
// that does not answer (an IPv6 address of a server listening on IPv4 only) costs a second. An
// attempt still under way is dropped for the next.
void CNetSession::ConnectNext() {
  if (m_addresses.empty() || m_bGaveUp || m_connection || !m_attempt) return;
  const PeerAddress target = m_addresses[m_nextAddress];
  m_nextAddress = (m_nextAddress + 1) % m_addresses.size();
  m_bAttemptFailed = false;
  m_nAttemptTicks = 0;
  if (m_addresses.size() > 1) {
    Report(NetEvent::Trying, QString::fromStdString(target.text));
    if (!m_attempt) return;
  }
  if (m_attempt->Connect(target.address) == 0) return;
  m_bAttemptFailed = true;
  // The one address there is can never be reached (no route, no such family): said once.
  if (m_addresses.size() == 1) {
    m_addresses.clear();
    m_retry.Stop();
    Report(NetEvent::Unreachable);
  }
}

void CNetSession::OnRetryTick() {
  if (m_setup.server) {
    if (m_bPortInUse) Listen();
    return;
  }
  if (m_connection) {
    LookForRefusal();
    return;
  }
  if (m_bGaveUp) return;
  // While an attempt is under way this waits; after a failed one it starts the next.
  if (m_bAttemptFailed || (m_addresses.size() > 1 && ++m_nAttemptTicks >= kTicksPerSilentAttempt))
    ConnectNext();
}

// ---- the game ------------------------------------------------------------------------------

bool CNetSession::IsConnected() const {
  return m_bBegun ? m_link.GetState() == CPeerLink::State::Connected : m_connection != nullptr;
}

const platform::CSocket* CNetSession::Connection() const {
  return m_bBegun ? m_link.GetSocket() : m_connection.get();
}

bool CNetSession::Begin() {
  if (!m_connection) return false;
  m_bBegun = true;
  m_retry.Stop();
  // Nobody is invited any more; the listening socket stays only to turn late clients away.
  m_advertiser.reset();
  m_lookup.reset();
  m_attempt.reset();
  disconnect(m_connection.get(), nullptr, this, nullptr);
  m_link.Attach(std::move(m_connection));

  GameMessage join;
  join.type = MessageType::Join;
  join.name = m_setup.localName;
  // Both joins go out as the game begins, without waiting for the peer's, so the server cannot
  // know yet whether its client plays other rules: its join always carries them, and it is the
  // server that falls back to the design's board once the client's join shows that it must.
  join.rules = true;
  if (m_setup.server) {
    join.text = FormatSeed(m_setup.seed);
    join.board = m_setup.board;
    join.groupSize = m_setup.groupSize;
  }
  if (!m_link.Send(join) && !m_setup.server) {
    // The server starts its game all the same; a client without its join has no game.
    Close();
    return false;
  }
  // The client's board is dealt from its own seed until the server's join brings the server's.
  if (!m_setup.server) {
    m_bAwaitingJoin = true;
    m_joinWait.Start(JOIN_TIMEOUT_MS);
  }
  return true;
}

void CNetSession::Drain() {
  m_link.Drain();
}

bool CNetSession::SendMove(const std::string& name, int column, int row) {
  GameMessage msg;
  msg.type = MessageType::Move;
  msg.name = name;
  msg.column = column;
  msg.row = row;
  return m_link.Send(msg);
}

GameMessage CNetSession::SendChat(const std::string& name, const std::string& text) {
  GameMessage msg;
  msg.type = MessageType::Chat;
  msg.name = name;
  msg.text = text;
  const GameMessage shown = m_link.AsPeerReads(msg);
  m_link.Send(msg);
  return shown;
}

bool CNetSession::ChatTextFits(const std::string& text) const {
  return TextFitsRecord(text, !m_bPeerJoined || m_link.PeerSpeaksUtf8());
}

void CNetSession::OnPeerMessage(const GameMessage& msg) {
  switch (msg.type) {
    case MessageType::Join: {
      m_bPeerJoined = true;
      PeerRules rules;
      rules.other = msg.rules;
      // Only the awaited join brings the seed: a second one in the middle of a game must not
      // deal the board anew.
      if (m_bAwaitingJoin) {
        m_bAwaitingJoin = false;
        m_joinWait.Stop();
        ParseSeed(msg.text, m_setup.seed);  // without a number the seed stays as it was
        rules.server = RulesOfServerJoin(msg, 2);
      }
      // The peer's join tells how it reads this machine's join (cut to its field, and with '?'
      // for what Windows-1250 lacks when the peer reads nothing else).
      GameMessage own;
      own.type = MessageType::Join;
      own.name = m_setup.localName;
      emit joined(m_setup.seed, msg.name, m_link.AsPeerReads(own).name, rules);
      break;
    }
    case MessageType::Move:
      emit moveReceived(msg.column, msg.row);
      break;
    case MessageType::Chat:
      emit chatReceived(msg.name, msg.text);
      break;
    default:
      break;  // a type this game does not know
  }
}

void CNetSession::OnPeerGone(int error) {
  m_bAwaitingJoin = false;
  m_joinWait.Stop();
  emit gone(error);
}

}  // namespace gemino
