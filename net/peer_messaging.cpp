// The network side of the game view. Stand-ins until the network play lands: they keep the game
// view linking and the local modes working; net/peer_messaging.cpp of the network side replaces them.
#include "game/game_view.h"

bool CGameView::SetUpNetworkGame(bool /*bServer*/, const std::string& /*strServerAddress*/) {
  return false;
}

bool CGameView::SendGameMessage(const GameMessage& /*msg*/) { return false; }

LRESULT CGameView::OnServerSocket(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

LRESULT CGameView::OnClientSocket(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

void CGameView::DispatchGameMessage(const GameMessage& /*msg*/) {}

void CGameView::SendChatLine(std::string /*strText*/) {}

void CGameView::OnViewChat() {}

void CGameView::OnShowAddress() {}

void CGameView::DestroyChatWindow() {}

void CGameView::DispatchWaitingMessages() {}
