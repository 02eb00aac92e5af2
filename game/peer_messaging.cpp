// The network side of the game view: setting up the connection and the chat, sending records
// through the send queue, and cutting received bytes into records for the game and the chat.
#include <cstdint>

#include "core/display_text.h"
#include "game/game_view.h"
#include "game/new_game_dlg.h"
#include "net/address_dlg.h"
#include "net/chat_dlg.h"
#include "net/connect_dlg.h"
#include "platform/app.h"
#include "res/app_messages.h"

namespace {

constexpr const char* kJoinedHere = " vstoupil do hry";
constexpr const char* kJoinedThere = " vstoupil do hry.";

// Reads made in one go before the event loop gets its turn again: a peer that never pauses must
// not keep the window from painting and taking clicks. It also bounds what the receive queue
// holds while a peer's move waits for this machine's reveal: reading stops at once then (the
// records behind the move wait too), so a peer that keeps sending is held back by TCP instead of
// filling this machine's memory.
constexpr int kReadsPerTurn = 16;

void CloseIfValid(ws::SOCKET& sock) {
  if (sock != ws::INVALID_SOCKET) {
    ws::closesocket(sock);
    sock = ws::INVALID_SOCKET;
  }
}

// Sends from the front of the queue until it is empty or the socket takes no more. What the
// socket does not take stays at the front, in order, for the next write notification (which a
// short or refused send arms). False on a socket error; the queued bytes are dropped then, as
// that connection can never carry them.
bool FlushSendQueue(ws::SOCKET sock, ByteQueue& queue) {
  while (queue.GetSize() > 0) {
    std::uint8_t buffer[NET_BUFFER_SIZE];
    const int count = queue.Peek(buffer, NET_BUFFER_SIZE);
    const int sent = ws::send(sock, buffer, count, 0);
    if (sent == ws::SOCKET_ERROR) {
      if (ws::WSAGetLastError() == ws::WSAEWOULDBLOCK) {
        return true;
      }
      queue.Clear();
      return false;
    }
    queue.Discard(sent);
    if (sent < count) {
      return true;
    }
  }
  return true;
}

int RecordType(const ByteQueue& queue) {
  std::uint8_t head[GAME_MSG_SIZE];
  queue.Peek(head, GAME_MSG_SIZE);
  return GameMessage::Parse(head).type;
}

}  // namespace

bool CGameView::SetUpNetworkGame(bool bServer, const std::string& strServerAddress, int nCardSet) {
  CConnectDlg dlg;
  dlg.m_bServer = bServer;
  dlg.m_strAddress = strServerAddress;
  dlg.m_strPlayerName = m_strLocalName;
  dlg.m_strCardSet = CardSetName(nCardSet);
  if (dlg.DoModal() != IDOK) {
    CloseIfValid(dlg.m_sockClient);
    CloseIfValid(dlg.m_sockListen);
    CloseIfValid(dlg.m_sockAccepted);
    return false;
  }

  // Bytes left from an earlier connection would be taken as the start of this one's records.
  m_sendQueue.Clear();
  m_recvQueue.Clear();

  if (bServer) {
    m_sockServer = dlg.m_sockAccepted;
    m_sockListen = dlg.m_sockListen;
    // The listening socket stays open but serves nobody now; its notifications would go to the
    // dialog that is gone.
    ws::WSAAsyncSelect(m_sockListen, this, 0, 0);
    ws::WSAAsyncSelect(m_sockServer, this, WM_SERVER_SOCKET,
                       ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE);
  } else {
    m_sockClient = dlg.m_sockClient;
    ws::WSAAsyncSelect(m_sockClient, this, WM_CLIENT_SOCKET,
                       ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE);
  }

  m_pChatDlg = new CChatDlg;
  m_pChatDlg->Create(this);
  m_pChatDlg->ShowWindow(SW_SHOW);
  m_pChatDlg->AddLine(m_strLocalName + kJoinedHere);

  GameMessage join;
  join.type = MSG_JOIN;
  join.name = m_strLocalName;
  if (bServer) {
    join.text = FormatSeed(m_nSeed);
  }
  const bool sent = SendGameMessage(join);
  if (!bServer && !sent) {
    // No game starts, so nothing of this connection stays: no socket, no chat window.
    CloseIfValid(m_sockClient);
    DestroyChatWindow();
    return false;
  }

  // The client's board is dealt from its own seed until the server's join brings the server's;
  // its player waits for that, or the two machines would judge its first moves on different
  // boards.
  m_bAwaitingSeed = !bServer;
  CWnd* pFrame = GetParent() != nullptr ? GetParent() : AfxGetMainWnd();
  if (pFrame != nullptr) {
    pFrame->SetWindowText(bServer ? "Gemino server" : "Gemino klient");
  }
  return true;
}

bool CGameView::SendGameMessage(const GameMessage& msg) {
  const ws::SOCKET sock = m_bServer ? m_sockServer : m_sockClient;
  if (sock == ws::INVALID_SOCKET) {
    // The peer has gone (or never came): nothing will ever carry these bytes.
    m_sendQueue.Clear();
    return false;
  }
  const GameMessage::Bytes record = msg.Serialize();
  m_sendQueue.Append(record.data(), GAME_MSG_SIZE);
  return FlushSendQueue(sock, m_sendQueue);
}

LRESULT CGameView::OnServerSocket(WPARAM wParam, LPARAM lParam) {
  OnGameSocket(m_sockServer, wParam, lParam);
  return 0;
}

LRESULT CGameView::OnClientSocket(WPARAM wParam, LPARAM lParam) {
  OnGameSocket(m_sockClient, wParam, lParam);
  return 0;
}

void CGameView::OnGameSocket(ws::SOCKET& sock, WPARAM wParam, LPARAM lParam) {
  // A notification for another socket is stale: that socket has been replaced.
  if (sock == ws::INVALID_SOCKET || static_cast<ws::SOCKET>(wParam) != sock) {
    return;
  }
  if (ws::WSAGETSELECTERROR(lParam) != 0) {
    return;
  }
  switch (ws::WSAGETSELECTEVENT(lParam)) {
    case ws::FD_READ:
      ReadGameSocket(sock);
      break;
    case ws::FD_WRITE:
      FlushSendQueue(sock, m_sendQueue);
      break;
    case ws::FD_CLOSE:
      CloseIfValid(sock);
      m_sendQueue.Clear();
      // A server that leaves before its join never sends a seed: play on on this board.
      if (m_bAwaitingSeed) {
        m_bAwaitingSeed = false;
        m_bInputEnabled = true;
      }
      break;
    default:
      break;
  }
}

void CGameView::ReadGameSocket(ws::SOCKET& sock) {
  const ws::SOCKET reading = sock;
  for (int reads = 0;; ++reads) {
    // Whole records first: none waits for later traffic, except behind a move that waits for
    // the reveal.
    while (m_recvQueue.GetSize() >= static_cast<unsigned>(GAME_MSG_SIZE)) {
      if (m_bRevealPending && RecordType(m_recvQueue) == MSG_MOVE) {
        return;  // the reveal's end reads on
      }
      std::uint8_t record[GAME_MSG_SIZE];
      m_recvQueue.Take(record, GAME_MSG_SIZE);
      DispatchGameMessage(GameMessage::Parse(record));
      // The socket is not touched once the dispatch has closed or replaced it.
      if (sock != reading) {
        return;
      }
    }
    if (reads == kReadsPerTurn) {
      return;
    }
    // Every recv arms the next read notification, so stopping here loses nothing.
    std::uint8_t buffer[NET_BUFFER_SIZE];
    const int count = ws::recv(reading, buffer, NET_BUFFER_SIZE, 0);
    if (count <= 0) {
      return;
    }
    m_recvQueue.Append(buffer, count);
  }
}

void CGameView::DispatchWaitingMessages() {
  // At most one game socket is open: the one of the last network game.
  ws::SOCKET& sock = m_sockServer != ws::INVALID_SOCKET ? m_sockServer : m_sockClient;
  if (sock != ws::INVALID_SOCKET) {
    ReadGameSocket(sock);
    return;
  }
  // The peer has gone, but what it sent before is still played.
  while (m_recvQueue.GetSize() >= static_cast<unsigned>(GAME_MSG_SIZE) &&
         !(m_bRevealPending && RecordType(m_recvQueue) == MSG_MOVE)) {
    std::uint8_t record[GAME_MSG_SIZE];
    m_recvQueue.Take(record, GAME_MSG_SIZE);
    DispatchGameMessage(GameMessage::Parse(record));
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
      (m_bServer ? m_pPlayer1 : m_pPlayer2)->SetName(name);
      if (m_pChatDlg != nullptr) {
        m_pChatDlg->AddLine(name + kJoinedThere);
      }
      // Only the first join deals: a second one in the middle of a game would wipe the board.
      if (!m_bServer && m_bAwaitingSeed) {
        ParseSeed(msg.text, m_nSeed);  // without a number the seed stays as it was
        m_wndBoard.ClearBoard();
        m_wndBoard.Deal(m_nSeed);
        m_bAwaitingSeed = false;
        m_bInputEnabled = true;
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
        m_pChatDlg->AddLine(MakeDisplayText(msg.name) + " " + MakeDisplayText(msg.text));
        m_pChatDlg->ShowWindow(SW_RESTORE);
        m_pChatDlg->SetFocus();
      }
      break;
    default:
      break;
  }
}

void CGameView::SendChatLine(std::string strText) {
  const CPlayer* pLocal = m_bServer ? m_pPlayer2.get() : m_pPlayer1.get();
  if (m_pChatDlg == nullptr || pLocal == nullptr) {
    return;
  }
  const std::string name = pLocal->GetName();
  m_pChatDlg->AddLine(name + " " + strText);

  GameMessage msg;
  msg.type = MSG_CHAT;
  msg.name = name;
  msg.text = std::move(strText);
  SendGameMessage(msg);  // a line that cannot go is still shown here, and nothing is said
}

void CGameView::OnViewChat() {
  if (m_pChatDlg != nullptr) {
    m_pChatDlg->ShowWindow(SW_RESTORE);
    m_pChatDlg->SetFocus();
  }
}

void CGameView::OnShowAddress() {
  LocalAddresses found;
  switch (LookUpLocalAddresses(found)) {
    case AddressLookup::NoHostName:
      MessageBox("Chyba pri ziskavani lokalniho jmena.");
      return;
    case AddressLookup::NoHostEntry:
      MessageBox("Chyba pri ziskavani lokalni adresy.");
      return;
    case AddressLookup::Ok:
      break;
  }
  CAddressDlg dlg;
  dlg.m_strHostName = found.hostName;
  std::string* boxes[] = {&dlg.m_strAddress1, &dlg.m_strAddress2, &dlg.m_strAddress3};
  for (std::size_t i = 0; i < found.addresses.size() && i < std::size(boxes); ++i) {
    *boxes[i] = found.addresses[i];
  }
  dlg.m_ipv6Addresses = found.ipv6;
  dlg.DoModal();
}

void CGameView::DestroyChatWindow() {
  if (m_pChatDlg != nullptr) {
    m_pChatDlg->DestroyWindow();
    delete m_pChatDlg;
    m_pChatDlg = nullptr;
  }
}
