// The network side of the game view: setting up the connection and the chat, and acting on the
// records and the end of the connection that the peer link reports.
#include <QCoreApplication>

#include <cstdint>

#include "core/display_text.h"
#include "game/game_view.h"
#include "game/new_game_dlg.h"
#include "net/address_dlg.h"
#include "net/chat_dlg.h"
#include "net/connect_dlg.h"
#include "platform/app.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "res/app_messages.h"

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

constexpr const char* kLeftLine = QT_TRANSLATE_NOOP("gemino", "%1 has left the game.");
constexpr const char* kLeftQuestion =
    QT_TRANSLATE_NOOP("gemino", "%1 has left the game.\nDo you want to start a new game?");
// What a screen reader says of a chat line that arrives: who, then the line.
constexpr const char* kSaysChat = QT_TRANSLATE_NOOP("gemino", "%1 says: %2");

// A chat line as both screens show it: the name, then the line, each in the direction it was
// written in, so a line cannot reorder the name before it.
std::string ChatLine(const GameMessage& msg) {
  return IsolatedDisplayText(msg.name) + " " + IsolatedDisplayText(msg.text);
}

}  // namespace

bool CGameView::SetUpNetworkGame(bool bServer, const std::string& strServerAddress, int nCardSet) {
  CConnectDlg dlg;
  dlg.m_bServer = bServer;
  dlg.m_strAddress = strServerAddress;
  dlg.m_strPlayerName = m_strLocalName;
  dlg.m_strCardSet = CardSetSourceName(nCardSet);
  if (dlg.DoModal() != IDOK) {
    for (ws::SOCKET sock : {dlg.m_sockClient, dlg.m_sockListen, dlg.m_sockAccepted}) {
      if (sock != ws::INVALID_SOCKET) ws::closesocket(sock);
    }
    return false;
  }

  if (bServer) {
    m_sockListen = dlg.m_sockListen;
    // The listening socket stays open, but the game has its client: whoever connects now is
    // turned away at once instead of waiting in the listen queue for a join that never comes.
    ws::WSAAsyncSelect(m_sockListen, this, WM_LISTEN_SOCKET, ws::FD_ACCEPT);
    m_link.Attach(dlg.m_sockAccepted, this, WM_SERVER_SOCKET);
  } else {
    m_link.Attach(dlg.m_sockClient, this, WM_CLIENT_SOCKET);
  }

  m_pChatDlg = new CChatDlg;
  QObject::connect(m_pChatDlg, &CChatDlg::LineTyped, m_pChatDlg,
                   [this](const QString& line) { SendChatLine(line.toStdString()); });
  if (CWnd* pMain = GetParent() != nullptr ? GetParent() : AfxGetMainWnd();
      pMain != nullptr && pMain->GetWidget() != nullptr) {
    m_pChatDlg->PlaceBeside(*pMain->GetWidget()->window());
  }
  m_pChatDlg->show();
  m_pChatDlg->raise();
  m_pChatDlg->activateWindow();
  m_pChatDlg->AddLine(m_strLocalName + Tr(kJoinedHere));

  GameMessage join;
  join.type = MSG_JOIN;
  join.name = m_strLocalName;
  if (bServer) {
    join.text = FormatSeed(m_nSeed);
  }
  const bool sent = SendGameMessage(join);
  if (!bServer && !sent) {
    // No game starts, so nothing of this connection stays: no socket, no chat window.
    m_link.Close();
    DestroyChatWindow();
    return false;
  }

  // The client's board is dealt from its own seed until the server's join brings the server's;
  // its player waits for that, or the two machines would judge its first moves on different
  // boards.
  m_bAwaitingSeed = !bServer;
  if (m_bAwaitingSeed) {
    SetTimer(TIMER_JOIN, JOIN_TIMEOUT_MS);
  }
  CWnd* pFrame = GetParent() != nullptr ? GetParent() : AfxGetMainWnd();
  if (pFrame != nullptr) {
    pFrame->SetWindowText(Tr(bServer ? kServerTitle : kClientTitle));
  }
  return true;
}

bool CGameView::SendGameMessage(const GameMessage& msg) {
  return m_link.Send(msg);
}

LRESULT CGameView::OnServerSocket(WPARAM wParam, LPARAM lParam) {
  m_link.OnSocketEvent(wParam, lParam);
  return 0;
}

LRESULT CGameView::OnClientSocket(WPARAM wParam, LPARAM lParam) {
  m_link.OnSocketEvent(wParam, lParam);
  return 0;
}

LRESULT CGameView::OnListenSocket(WPARAM wParam, LPARAM lParam) {
  if (m_sockListen == ws::INVALID_SOCKET || static_cast<ws::SOCKET>(wParam) != m_sockListen ||
      ws::WSAGETSELECTEVENT(lParam) != ws::FD_ACCEPT) {
    return 0;
  }
  // The accept notification comes again only after an accept, so every waiting client goes.
  for (ws::SOCKET sock; (sock = ws::accept(m_sockListen, nullptr)) != ws::INVALID_SOCKET;) {
    ws::closesocket(sock);
  }
  return 0;
}

void CGameView::OnPeerGone(int /*error*/) {
  if (m_bAwaitingSeed) {
    EndJoinWait(kClosedBeforeJoin);
    return;
  }
  // An orderly close, a reset and a connection that died all leave this game without its other
  // player; which one it was tells the player nothing more.
  const CPlayer* pRemote = m_pPlayer1 && m_pPlayer2 ? RemotePlayer() : nullptr;
  const QString name = pRemote != nullptr ? NameInText(*pRemote) : QString();
  if (m_pChatDlg != nullptr) {
    m_pChatDlg->AddLine(TrQ(kLeftLine).arg(name).toStdString());
  }
  // After a New Game of another mode the old connection's peer is no player of this game.
  if (!m_bNetGame) {
    return;
  }
  // The game ends when its partner leaves, not when the player has read the question; moves it
  // sent before leaving that wait for a reveal are played first.
  m_bPartnerGone = true;
  if (!m_bRevealPending) EndAbandonedGame();
  const QString question = TrQ(kLeftQuestion).arg(name);
  if (MessageBox(question.toStdString().c_str(), "Gemino", MB_YESNO | MB_ICONINFORMATION) ==
      IDYES) {
    // The player has just chosen to leave this game; asking again whether to restart it would
    // only repeat the question.
    NewGame(false);
  }
}

void CGameView::EndAbandonedGame() {
  // A game whose partner has gone is over: the clocks stop where they are, the board keeps the
  // position it was left in, nothing more can be turned, and the server lets nobody in any more.
  // Input is off, so a New Game does not ask to restart it.
  KillTimer(TIMER_CLOCK);
  for (CPlayer* player : {m_pPlayer1.get(), m_pPlayer2.get()}) {
    if (player != nullptr) player->m_stopwatch.Pause();
  }
  if (m_pPlayer1 && m_pPlayer2) {
    m_wndScore.UpdateClocks(m_pPlayer1->m_stopwatch.Elapsed(), m_pPlayer2->m_stopwatch.Elapsed());
  }
  m_bInputEnabled = false;
  CloseConnections();
}

void CGameView::EndJoinWait(const char* problem) {
  // No seed will come: the player plays on on the board dealt here rather than facing one that
  // ignores every click.
  KillTimer(TIMER_JOIN);
  m_link.Close();
  m_bAwaitingSeed = false;
  m_bInputEnabled = true;
  MessageBox(Tr(problem).c_str(), "Gemino", MB_OK | MB_ICONEXCLAMATION);
}

void CGameView::DispatchWaitingMessages() {
  // The peer may have gone, but what it sent before is still played.
  m_link.Drain();
}

void CGameView::CloseConnections() {
  m_link.Close();
  if (m_sockListen != ws::INVALID_SOCKET) {
    ws::closesocket(m_sockListen);
    m_sockListen = ws::INVALID_SOCKET;
  }
}

void CGameView::DispatchGameMessage(const GameMessage& msg) {
  switch (msg.type) {
    case MSG_JOIN: {
      // A join belongs to the set-up of a network game; after a New Game of another mode the
      // old connection must not rename the local players or deal their board anew.
      if (!m_bNetGame || !m_pPlayer1 || !m_pPlayer2) {
        return;
      }
      const std::string name = MakeDisplayText(msg.name);
      RemotePlayer()->SetName(name);
      // The peer's join tells how it reads this machine's join: from now on the local name is
      // shown as the peer shows it (cut to its field, and with '?' for what Windows-1250 lacks
      // when the peer reads nothing else), so that both screens name the same players.
      GameMessage ownJoin;
      ownJoin.type = MSG_JOIN;
      ownJoin.name = m_strLocalName;
      LocalPlayer()->SetName(MakeDisplayText(m_link.AsPeerReads(ownJoin).name));
      if (m_pChatDlg != nullptr) {
        m_pChatDlg->AddLine(NameInText(*RemotePlayer()).toStdString() + Tr(kJoinedThere));
      }
      // Only the first join deals: a second one in the middle of a game would wipe the board.
      if (!m_bServer && m_bAwaitingSeed) {
        ParseSeed(msg.text, m_nSeed);  // without a number the seed stays as it was
        m_wndBoard.ClearBoard();
        m_wndBoard.Deal(m_nSeed);
        m_bAwaitingSeed = false;
        m_bInputEnabled = true;
        KillTimer(TIMER_JOIN);
      }
      RefreshScores();
      break;
    }
    case MSG_MOVE:
      if (m_pCurrent != nullptr && m_pCurrent->CanMove(MOVE_FROM_PEER, msg.column, msg.row)) {
        PlayCard(msg.column, msg.row);
      }
      break;
    case MSG_CHAT:
      if (m_pChatDlg != nullptr) {
        m_pChatDlg->AddLine(ChatLine(msg));
        // The line is shown and spoken without taking the keyboard from the board: a player who
        // plays by keys would otherwise lose every turn to a partner who keeps chatting.
        m_pChatDlg->ShowUnobtrusively();
        m_wndBoard.Announce(TrQ(kSaysChat)
                                .arg(QString::fromStdString(IsolatedDisplayText(msg.name)),
                                     QString::fromStdString(IsolatedDisplayText(msg.text)))
                                .toStdString());
      }
      break;
    default:
      break;
  }
}

void CGameView::SendChatLine(std::string strText) {
  const CPlayer* pLocal = LocalPlayer();
  if (m_pChatDlg == nullptr || pLocal == nullptr) {
    return;
  }
  GameMessage msg;
  msg.type = MSG_CHAT;
  msg.name = pLocal->GetName();
  msg.text = std::move(strText);
  // The line is shown as the peer will show it.
  const GameMessage shown = m_link.AsPeerReads(msg);
  m_pChatDlg->AddLine(ChatLine(shown));
  SendGameMessage(msg);  // a line that cannot go is still shown here, and nothing is said
}

void CGameView::OnJoinTimeout() {
  if (m_bAwaitingSeed) {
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
      MessageBox(Tr(kNoHostName).c_str());
      return;
    case AddressLookup::NoHostEntry:
      MessageBox(Tr(kNoAddress).c_str());
      return;
    case AddressLookup::Ok:
      break;
  }
  gemino::CAddressDlg dlg(GetWidget());
  dlg.m_strHostName = found.hostName;
  std::string* boxes[] = {&dlg.m_strAddress1, &dlg.m_strAddress2, &dlg.m_strAddress3};
  for (std::size_t i = 0; i < found.addresses.size() && i < std::size(boxes); ++i) {
    *boxes[i] = found.addresses[i];
  }
  dlg.m_ipv6Addresses = found.ipv6;
  gemino::platform::RunModal(dlg);
}

void CGameView::DestroyChatWindow() {
  delete m_pChatDlg;
  m_pChatDlg = nullptr;
}
