// The network side of the game view: setting up the connection and the chat, and acting on the
// records and the end of the connection that the session reports.
#include "core/display_text.h"
#include "game/game_view.h"
#include "game/new_game_dlg.h"
#include "net/address_dlg.h"
#include "net/connect_dlg.h"
#include "net/session.h"
#include "platform/text.h"

#include <QTimer>

#include <cstdint>

namespace gemino {
namespace {

// The chat's join lines follow a player's name; they are made on each machine, never sent.
constexpr const char* kJoinedHere = QT_TRANSLATE_NOOP("gemino", " vstoupil do hry");
constexpr const char* kJoinedThere = QT_TRANSLATE_NOOP("gemino", " vstoupil do hry.");
constexpr const char* kServerTitle = QT_TRANSLATE_NOOP("gemino", "Gemino server");
constexpr const char* kClientTitle = QT_TRANSLATE_NOOP("gemino", "Gemino klient");
constexpr const char* kNoHostName =
    QT_TRANSLATE_NOOP("gemino", "Chyba pri ziskavani lokalniho jmena.");
constexpr const char* kNoAddress =
    QT_TRANSLATE_NOOP("gemino", "Chyba pri ziskavani lokalni adresy.");
constexpr const char* kClosedBeforeJoin =
    QT_TRANSLATE_NOOP("gemino", "The server closed the connection before the game started.");
constexpr const char* kNoJoin = QT_TRANSLATE_NOOP(
    "gemino", "The server did not start the game within 10 seconds. The connection is closed.");

// What the server's join chose, as the client tells its player: %1 columns, %2 rows.
constexpr const char* kChosePairs =
    QT_TRANSLATE_NOOP("gemino", "The server chose a %1 × %2 board of pairs.");
constexpr const char* kChoseThrees =
    QT_TRANSLATE_NOOP("gemino", "The server chose a %1 × %2 board with groups of three.");
constexpr const char* kChoseFours =
    QT_TRANSLATE_NOOP("gemino", "The server chose a %1 × %2 board with groups of four.");
constexpr const char* kUnplayableRules = QT_TRANSLATE_NOOP(
    "gemino", "The server chose a game this gemino cannot play. The connection is closed.");
// The server's player, when its client plays the original protocol.
constexpr const char* kPeerPlaysClassicOnly = QT_TRANSLATE_NOOP(
    "gemino", "The other player's gemino can play only the 10 × 7 board of pairs.");

constexpr const char* kLeftLine = QT_TRANSLATE_NOOP("gemino", "%1 has left the game.");
constexpr const char* kLeftQuestion =
    QT_TRANSLATE_NOOP("gemino", "%1 has left the game.\nDo you want to start a new game?");
// What a screen reader says of a chat line that arrives: who, then the line.
constexpr const char* kSaysChat = QT_TRANSLATE_NOOP("gemino", "%1 says: %2");

// %1 is who wrote the line, %2 the line.
constexpr const char* kChatLine = QT_TRANSLATE_NOOP("gemino", "%1: %2");

// A chat line as both screens show it: the name, then the line, each in the direction it was
// written in, so a line cannot reorder the name before it.
std::string ChatLine(const std::string& name, const std::string& text) {
  return TrQ(kChatLine)
      .arg(QString::fromStdString(IsolatedDisplayText(name)),
           QString::fromStdString(IsolatedDisplayText(text)))
      .toStdString();
}

QString ChosenRules(const Rules& rules) {
  const char* text = rules.groupSize == 3   ? kChoseThrees
                     : rules.groupSize == 4 ? kChoseFours
                                            : kChosePairs;
  return TrQ(text).arg(rules.columns).arg(rules.rows);
}

}  // namespace

void CGameView::ListenToSession() {
  m_pSession->SetMoveMustWait([this] { return m_controller.PeerMoveMustWait(); });
  connect(m_pSession.get(), &CNetSession::joined, this, &CGameView::OnPeerJoined);
  connect(m_pSession.get(), &CNetSession::moveReceived, &m_controller,
          &CGameController::ReceiveMove);
  connect(m_pSession.get(), &CNetSession::chatReceived, this, &CGameView::OnPeerChat);
  connect(m_pSession.get(), &CNetSession::gone, this, &CGameView::OnPeerGone);
  connect(m_pSession.get(), &CNetSession::joinTimedOut, this, &CGameView::OnJoinTimeout);
}

bool CGameView::SetUpNetworkGame(bool bServer, const std::string& strServerAddress, int nCardSet,
                                 const Rules& rules) {
  NetSetup setup;
  setup.server = bServer;
  setup.address = strServerAddress;
  setup.localName = m_strLocalName;
  setup.cardSet = CardSetSourceName(nCardSet);
  setup.seed = m_nSeed;
  setup.board = rules.Size();
  setup.groupSize = rules.groupSize;
  m_pSession->Prepare(std::move(setup));
  CConnectDlg dlg(*m_pSession, window());
  if (platform::RunModal(dlg) != QDialog::Accepted) {
    m_pSession->Close();
    return false;
  }

  m_pChatDlg = std::make_unique<CChatDlg>();
  connect(m_pChatDlg.get(), &CChatDlg::LineTyped, this,
          [this](const QString& line) { SendChatLine(line.toStdString()); });
  m_pChatDlg->SetLineFits(
      [this](const QString& line) { return m_pSession->ChatTextFits(line.toStdString()); });
  m_pChatDlg->PlaceBeside(*window());
  m_pChatDlg->show();
  m_pChatDlg->raise();
  m_pChatDlg->activateWindow();
  // Both join lines are made alike: the name isolated, as the peer's is, then the notice.
  m_pChatDlg->AddLine(IsolatedDisplayText(m_strLocalName) + Tr(kJoinedHere));

  if (!m_pSession->Begin()) {
    // No game starts, so nothing of this connection stays: no socket, no chat window.
    DestroyChatWindow();
    return false;
  }
  window()->setWindowTitle(TrQ(bServer ? kServerTitle : kClientTitle));
  return true;
}

void CGameView::OnPeerGone() {
  if (m_bNetGame && !m_bServer && m_controller.IsAwaitingSeed()) {
    EndJoinWait(kClosedBeforeJoin);
    return;
  }
  // An orderly close, a reset and a connection that died all leave this game without its other
  // player; which one it was tells the player nothing more.
  const QString name = m_controller.HasGame() ? m_controller.NameInText(RemoteSeat()) : QString();
  if (m_pChatDlg != nullptr) {
    m_pChatDlg->AddLine(TrQ(kLeftLine).arg(name).toStdString());
  }
  // After a New Game of another mode the old connection's peer is no player of this game.
  if (!m_bNetGame) {
    return;
  }
  // The game ends when its partner leaves, not when the player has read the question; moves it
  // sent before leaving that wait for a reveal are played first.
  m_controller.PartnerGone();
  if (Ask(TrQ(kLeftQuestion).arg(name), QStringLiteral("Gemino"),
          platform::MessageKind::Information)) {
    // The player has just chosen to leave this game; asking again whether to restart it would
    // only repeat the question.
    NewGame(false);
  }
}

void CGameView::OnGameAbandoned() {
  // The server lets nobody in any more.
  m_pSession->Close();
}

void CGameView::EndJoinWait(const char* problem) {
  // No seed will come: the player plays on on the board dealt here rather than facing one that
  // ignores every click.
  m_pSession->Close();
  m_controller.StopAwaitingSeed();
  Tell(TrQ(problem), QStringLiteral("Gemino"), platform::MessageKind::Warning);
}

void CGameView::OnPeerJoined(std::uint32_t nSeed, const std::string& strPeerName,
                             const std::string& strLocalNameThere, const PeerRules& rules) {
  // A join belongs to the set-up of a network game; after a New Game of another mode the old
  // connection must not rename the local players or deal their board anew.
  if (!m_bNetGame || !m_controller.HasGame()) {
    return;
  }
  m_controller.SetSeatName(RemoteSeat(), MakeDisplayText(strPeerName));
  // From now on the local name is shown as the peer shows it, so that both screens name the
  // same players.
  m_controller.SetSeatName(LocalSeat(), MakeDisplayText(strLocalNameThere));
  if (m_pChatDlg != nullptr) {
    m_pChatDlg->AddLine(m_controller.NameInText(RemoteSeat()).toStdString() + Tr(kJoinedThere));
  }
  // Only the first join deals: a second one in the middle of a game would wipe the board.
  if (!m_controller.IsAwaitingSeed()) return;
  if (!m_bServer) {
    const Rules own = m_controller.GetMatch()->GetRules();
    if (!rules.server || !m_controller.DealShared(nSeed, *rules.server)) {
      EndJoinWait(kUnplayableRules);
      return;
    }
    // The design's board, when this player chose it too, is no news.
    if (rules.server->IsClassic() && own.IsClassic()) return;
    const QString chosen = ChosenRules(*rules.server);
    if (m_pChatDlg != nullptr) m_pChatDlg->AddLine(chosen.toStdString());
    Announce(chosen.toStdString());
    return;
  }
  // The server waited for this join only because its game is not the design's. A client of the
  // original protocol read the seed alone and deals the design's board from it; so does the
  // server now, from the same seed.
  const Rules own = m_controller.GetMatch()->GetRules();
  if (rules.other) {
    m_controller.DealShared(m_controller.Seed(), own);
    return;
  }
  m_controller.DealShared(m_controller.Seed(), Rules::Classic(own.players));
  const QString why = TrQ(kPeerPlaysClassicOnly);
  if (m_pChatDlg != nullptr) m_pChatDlg->AddLine(why.toStdString());
  // Told once this record has been handled, not from inside the reading of the connection.
  QTimer::singleShot(0, this, [this, why] { Tell(why, QStringLiteral("Gemino")); });
}

void CGameView::OnPeerChat(const std::string& strName, const std::string& strText) {
  if (m_pChatDlg == nullptr) return;
  m_pChatDlg->AddLine(ChatLine(strName, strText));
  // The line is shown and spoken without taking the keyboard from the board: a player who plays
  // by keys would otherwise lose every turn to a partner who keeps chatting.
  m_pChatDlg->ShowUnobtrusively();
  Announce(TrQ(kSaysChat)
               .arg(QString::fromStdString(IsolatedDisplayText(strName)),
                    QString::fromStdString(IsolatedDisplayText(strText)))
               .toStdString());
}

void CGameView::SendChatLine(const std::string& strText) {
  if (m_pChatDlg == nullptr || !m_controller.HasGame()) {
    return;
  }
  // The line is shown as the peer will show it; a line that cannot go is still shown here, and
  // nothing is said.
  const GameMessage shown = m_pSession->SendChat(m_controller.Score(LocalSeat()).name, strText);
  m_pChatDlg->AddLine(ChatLine(shown.name, shown.text));
}

void CGameView::OnJoinTimeout() {
  if (m_controller.IsAwaitingSeed()) {
    EndJoinWait(kNoJoin);
  }
}

void CGameView::OnViewChat() {
  if (m_pChatDlg != nullptr) {
    m_pChatDlg->Bring();
  }
}

void CGameView::OnShowAddress() {
  LocalAddresses found;
  switch (LookUpLocalAddresses(found)) {
    case AddressLookup::NoHostName:
      Tell(TrQ(kNoHostName));
      return;
    case AddressLookup::NoHostEntry:
      Tell(TrQ(kNoAddress));
      return;
    case AddressLookup::Ok:
      break;
  }
  CAddressDlg dlg(this);
  dlg.m_strHostName = found.hostName;
  std::string* boxes[] = {&dlg.m_strAddress1, &dlg.m_strAddress2, &dlg.m_strAddress3};
  for (std::size_t i = 0; i < found.addresses.size() && i < std::size(boxes); ++i) {
    *boxes[i] = found.addresses[i];
  }
  dlg.m_ipv6Addresses = found.ipv6;
  platform::RunModal(dlg);
}

void CGameView::DestroyChatWindow() {
  m_pChatDlg.reset();
}

}  // namespace gemino
