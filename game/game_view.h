// The game view: the controller that runs a game from New Game to the winner, hosts the board and
// the score panel, and carries the network side of a game between two machines.
#pragma once

#include "display/board_wnd.h"
#include "display/score_panel.h"
#include "core/player.h"
#include "core/byte_queue.h"
#include "core/game_message.h"
#include "platform/winsock.h"
#include "platform/wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class CChatDlg;

// Timers of the view window.
constexpr UINT_PTR TIMER_REVEAL = 1;  // the second card stays up this long before the move resolves
constexpr UINT_PTR TIMER_CLOCK = 2;   // refreshes the two clocks while a game runs
constexpr UINT REVEAL_DELAY_MS = 1000;
constexpr UINT CLOCK_PERIOD_MS = 1000;

class CGameView : public CWnd {
 public:
  CGameView();
  ~CGameView() override;

  // Command 32771 (Game, New Game, Ctrl+N), and Yes to the question at the end of a game.
  void OnNewGame();
  // A line typed in the chat window: shown there with the local player's name and sent to the peer.
  void SendChatLine(std::string strText);

  // Read-only looks at the game, for the frame and for tests.
  const CBoardWnd& GetBoard() const { return m_wndBoard; }
  CBoardWnd& GetBoard() { return m_wndBoard; }
  const CScorePanel& GetScorePanel() const { return m_wndScore; }
  CScorePanel& GetScorePanel() { return m_wndScore; }
  const CPlayer* GetPlayer1() const { return m_pPlayer1.get(); }
  const CPlayer* GetPlayer2() const { return m_pPlayer2.get(); }
  const CPlayer* GetCurrent() const { return m_pCurrent; }
  std::uint32_t GetSeed() const { return m_nSeed; }
  bool IsInputEnabled() const { return m_bInputEnabled; }
  bool IsRevealPending() const { return m_bRevealPending; }
  bool IsNetGame() const { return m_bNetGame; }
  bool IsServer() const { return m_bServer; }
  CChatDlg* GetChatDlg() const { return m_pChatDlg; }
  // A network client's player waits for the server's join, which brings the board's seed.
  bool IsAwaitingSeed() const { return m_bAwaitingSeed; }

 protected:
  bool PreCreateWindow(CREATESTRUCT& cs) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);
  void OnDestroy();
  LRESULT OnCellClicked(WPARAM wParam, LPARAM lParam);

  // The one road by which a card is turned, for local clicks and for the peer's moves. False when
  // no card turned: the board refused the cell, or the previous pair is still being shown (a
  // move must wait until it has been resolved).
  bool PlayCard(int nCol, int nRow);

  // Stores the players' names, counts and clocks in the score panel and repaints it.
  void RefreshScores();

  // The restart question, the New Game dialog and, when confirmed, the new game's start.
  void ChooseNewGame();

  DECLARE_MESSAGE_MAP()

  // ---- the game ----
  CBoardWnd m_wndBoard;
  CScorePanel m_wndScore;
  CChatDlg* m_pChatDlg = nullptr;  // owned; the chat window of a network game, or null
  std::uint32_t m_nSeed = 0;
  std::unique_ptr<CPlayer> m_pPlayer1;
  std::unique_ptr<CPlayer> m_pPlayer2;
  CPlayer* m_pCurrent = nullptr;  // the player to move: player 1 or player 2
  bool m_bInputEnabled = false;   // a game runs and no reveal is pending
  bool m_bOneCardUp = false;      // the first card of the move under way is face up
  int m_nSecondCol = 0;
  int m_nSecondRow = 0;
  int m_nFirstCol = 0;
  int m_nFirstRow = 0;
  bool m_bSinglePlayer = false;
  bool m_bRevealPending = false;    // the second card is up and TIMER_REVEAL runs
  bool m_bChoosingNewGame = false;  // a New Game's question or dialog is open

  // ---- the network side (game/peer_messaging.cpp) ----
  // Connects through the connection dialog, takes over its socket, opens the chat window and
  // sends the join message. False when no game can start.
  bool SetUpNetworkGame(bool bServer, const std::string& strServerAddress, int nCardSet = 0);
  // Queues the record and sends what the socket takes. False only on a socket error.
  bool SendGameMessage(const GameMessage& msg);
  // Handlers of WM_SERVER_SOCKET and WM_CLIENT_SOCKET: wParam the socket, lParam event and error.
  LRESULT OnServerSocket(WPARAM wParam, LPARAM lParam);
  LRESULT OnClientSocket(WPARAM wParam, LPARAM lParam);
  // Acts on one record received from the peer.
  void DispatchGameMessage(const GameMessage& msg);
  // Command 32784 (View, Chat...) and command 32775 (Help, Show IP Address...).
  void OnViewChat();
  void OnShowAddress();
  // Destroys the chat window, if there is one, and sets m_pChatDlg to null.
  void DestroyChatWindow();
  // Called each time a reveal has been resolved and moves are accepted again, so that the peer's
  // moves that arrived meanwhile (and wait in the receive queue) are applied now.
  void DispatchWaitingMessages();
  // The steps both socket handlers share, on their own game socket.
  void OnGameSocket(ws::SOCKET& sock, WPARAM wParam, LPARAM lParam);
  // Dispatches the whole records received, then reads on while there is room and no move waits.
  void ReadGameSocket(ws::SOCKET& sock);

  ws::SOCKET m_sockServer = ws::INVALID_SOCKET;  // the server's game socket
  ws::SOCKET m_sockClient = ws::INVALID_SOCKET;  // the client's game socket
  ws::SOCKET m_sockListen = ws::INVALID_SOCKET;  // the server's listening socket
  ByteQueue m_sendQueue;
  ByteQueue m_recvQueue;
  bool m_bServer = true;           // this machine is the server; set by every New Game
  bool m_bNetGame = false;         // a network game is set up: local moves go to the peer
  bool m_bSocketsStarted = false;  // the socket service started, so it is ended with the view
  // The client's player waits for the server's join, which brings the seed of the shared board.
  bool m_bAwaitingSeed = false;
  // This machine's own player's name in the network game being set up (for the join and chat).
  std::string m_strLocalName;
};
