// The game view: the controller that runs a game from New Game to the winner, hosts the board and
// the score panel, and carries the network side of a game between two machines.
#pragma once

#include "display/board_wnd.h"
#include "display/score_panel.h"
#include "game/best_results.h"
#include "core/player.h"
#include "core/game_message.h"
#include "net/peer_link.h"
#include "platform/winsock.h"
#include "platform/wnd.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class CChatDlg;
class CComputerPlayer;

// Timers of the view window.
constexpr UINT_PTR TIMER_REVEAL = 1;  // the second card stays up this long before the move resolves
constexpr UINT_PTR TIMER_CLOCK = 2;   // refreshes the two clocks while a game runs
constexpr UINT_PTR TIMER_COMPUTER = 3;  // the computer player's pause before its next card
constexpr UINT_PTR TIMER_JOIN = 4;      // a network client waits this long for the server's join
constexpr UINT REVEAL_DELAY_MS = 1000;
constexpr UINT JOIN_TIMEOUT_MS = 10000;
constexpr UINT CLOCK_PERIOD_MS = 1000;

class CGameView : public CWnd, private CPeerLinkListener {
 public:
  CGameView();
  ~CGameView() override;

  // Command 32771 (Game, New Game, Ctrl+N), and Yes to the question at the end of a game.
  void OnNewGame();
  // A line typed in the chat window: shown there with the local player's name and sent to the peer.
  void SendChatLine(std::string strText);

  // The card pictures the board shows, made once by the application; none: blank places.
  void SetCardStore(gemino::CCardStore* cards);

  // Read-only looks at the game, for the frame and for tests.
  const CBoardModel& GetBoard() const { return m_board; }
  gemino::CBoardWnd& GetBoardWnd() { return m_wndBoard; }
  gemino::CScorePanel& GetScorePanel() { return m_wndScore; }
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
  // The computer player of a game against it, or null.
  const CComputerPlayer* GetComputer() const { return m_pComputer; }
  CBestResults& GetBestResults() { return m_bestResults; }

 protected:
  bool PreCreateWindow(CREATESTRUCT& cs) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  // The keyboard goes on to the board: the view itself takes no keys.
  void OnSetFocus(CWnd* pOldWnd);
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);
  void OnDestroy();
  // A cell chosen on the board by a click, a key or a screen reader.
  void OnCellChosen(int nCol, int nRow);
  // Game → Best Results.
  void OnBestResults();

  // The one road by which a card is turned, for local clicks and for the peer's moves. False when
  // no card turned: the board refused the cell, or the previous pair is still being shown (a
  // move must wait until it has been resolved).
  bool PlayCard(int nCol, int nRow);

  // Stores the players' names, counts and clocks in the score panel and repaints it.
  void RefreshScores();
  // Sizes the board and the score panel to the largest that fits the view, centred.
  void LayOut();
  // Tells a screen reader's user what happened in the game.
  void Announce(const std::string& strText);

  // The restart question, the New Game dialog and, when confirmed, the new game's start.
  // bAskToRestart: a running game is given up only after the player has confirmed it.
  void NewGame(bool bAskToRestart);
  void ChooseNewGame(bool bAskToRestart);

  // ---- the computer player and the best results ----
  // Starts the computer's pause when it is to move in a running game.
  void ScheduleComputerCard();
  // TIMER_COMPUTER: the computer turns its card through the road a click takes.
  void PlayComputerCard();
  // Counts a finished game's result (alone, or won against the computer) and returns the line
  // that tells of a new best, or empty.
  std::string RecordBestResult();
  // Reads the best results when first needed; an unreadable file is reported here, once.
  void LoadBestResults();

  DECLARE_MESSAGE_MAP()

  // ---- the game ----
  CBoardModel m_board;
  QPointer<gemino::CCardStore> m_pCards;
  // Children of the view's widget while its window exists.
  gemino::CBoardWnd m_wndBoard;
  gemino::CScorePanel m_wndScore;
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
  bool m_bRevealPending = false;           // the second card is up and TIMER_REVEAL runs
  bool m_bChoosingNewGame = false;         // a New Game's question or dialog is open
  CComputerPlayer* m_pComputer = nullptr;  // player 2 of a game against the computer, or null
  int m_nCardSet = 0;                      // the card set of the current game
  CBestResults m_bestResults;

  // ---- the network side (game/peer_messaging.cpp) ----
  // Connects through the connection dialog, takes over its socket, opens the chat window and
  // sends the join message. False when no game can start.
  bool SetUpNetworkGame(bool bServer, const std::string& strServerAddress, int nCardSet = 0);
  // Sends the record to the peer. False when it cannot go.
  bool SendGameMessage(const GameMessage& msg);
  // Handlers of WM_SERVER_SOCKET and WM_CLIENT_SOCKET: both go to the peer link.
  LRESULT OnServerSocket(WPARAM wParam, LPARAM lParam);
  LRESULT OnClientSocket(WPARAM wParam, LPARAM lParam);
  // Handler of WM_LISTEN_SOCKET once the server's game is set up: every further client is
  // accepted and closed at once, so that it learns it was not taken.
  LRESULT OnListenSocket(WPARAM wParam, LPARAM lParam);
  // Acts on one record received from the peer.
  void DispatchGameMessage(const GameMessage& msg);
  // The client's wait for the server's join ends without one: the player is told why, the
  // connection is closed and the board takes clicks.
  void EndJoinWait(const char* problem);
  void OnJoinTimeout();
  // Command 32784 (View, Chat...) and command 32775 (Help, Show IP Address...).
  void OnViewChat();
  void OnShowAddress();
  // Destroys the chat window, if there is one, and sets m_pChatDlg to null.
  void DestroyChatWindow();
  // Called each time a reveal has been resolved and moves are accepted again, so that the peer's
  // moves that arrived meanwhile (and wait in the receive queue) are applied now.
  void DispatchWaitingMessages();
  // Closes the game connection and the server's listening socket.
  void CloseConnections();
  // This machine's own player in a network game and the peer's: player 2 and player 1 on the
  // server, the other way round on the client.
  CPlayer* LocalPlayer() const { return (m_bServer ? m_pPlayer2 : m_pPlayer1).get(); }
  CPlayer* RemotePlayer() const { return (m_bServer ? m_pPlayer1 : m_pPlayer2).get(); }
  // A player's name as a sentence shows it: the peer's is isolated, for its direction is the
  // peer's to choose. Names are shown as typed, never translated.
  QString NameInText(const CPlayer& player) const;

  // What the peer link reports.
  void OnPeerMessage(const GameMessage& msg) override { DispatchGameMessage(msg); }
  bool PeerMoveMustWait() const override { return m_bRevealPending; }
  void OnPeerGone(int error) override;
  // Ends a network game whose partner has gone.
  void EndAbandonedGame();
  // The network game's partner has gone; its game ends once its last moves have been played.
  bool m_bPartnerGone = false;

  CPeerLink m_link{*this};                       // the game socket, its queues and records
  ws::SOCKET m_sockListen = ws::INVALID_SOCKET;  // the server's listening socket
  bool m_bServer = true;           // this machine is the server; set by every New Game
  bool m_bNetGame = false;         // a network game is set up: local moves go to the peer
  bool m_bSocketsStarted = false;  // the socket service started, so it is ended with the view
  // The client's player waits for the server's join, which brings the seed of the shared board.
  bool m_bAwaitingSeed = false;
  // This machine's own player's name in the network game being set up (for the join and chat).
  std::string m_strLocalName;
};
