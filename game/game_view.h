// The game view: hosts the board and the score panel, shows what the game controller tells, runs
// New Game and sets up the network side of a game between two machines.
#pragma once

#include "display/board_wnd.h"
#include "display/score_panel.h"
#include "game/game_controller.h"
#include "game/new_game_choice.h"
#include "net/chat_dlg.h"
#include "platform/prompts.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace gemino {

class CNetSession;
struct PeerRules;

class CGameView : public QFrame {
  Q_OBJECT

 public:
  // The board shows the store's pictures, made once by the application; none: blank places.
  explicit CGameView(CCardStore* cards = nullptr, QWidget* parent = nullptr);
  ~CGameView() override;

  // Read-only looks at the game, for the main window and for tests.
  // The board the match plays on; an empty one before the first game.
  const CBoardModel& GetBoard() const { return m_wndBoard.GetBoard(); }
  CBoardWnd& GetBoardWnd() { return m_wndBoard; }
  CScorePanel& GetScorePanel() { return m_wndScore; }
  CGameController& Controller() { return m_controller; }
  const CGameController& Controller() const { return m_controller; }
  std::uint32_t GetSeed() const { return m_controller.Seed(); }
  bool IsInputEnabled() const { return m_controller.IsInputEnabled(); }
  bool IsRevealPending() const { return m_controller.IsRevealPending(); }
  bool IsNetGame() const { return m_bNetGame; }
  bool IsServer() const { return m_bServer; }
  CChatDlg* GetChatDlg() const { return m_pChatDlg.get(); }
  // A network client's player waits for the server's join, which brings the board's seed.
  bool IsAwaitingSeed() const { return m_controller.IsAwaitingSeed(); }

 public slots:
  // Game, New Game (Ctrl+N), and Yes to the question at the end of a game.
  void OnNewGame();
  // The program's first game: the last confirmed choice, ready to play at once; for a network
  // game, whose partner must be found first, the New Game dialog opens instead.
  void StartRememberedGame();
  // Goes on with a game kept for later, on its card set; false when it cannot be played.
  bool ResumeGame(const SavedGame& saved);
  // Game, Best Results.
  void OnBestResults();
  // Game, Statistics.
  void OnStatistics();
  // View, Chat: brings the chat window of a network game back.
  void OnViewChat();
  // Help, Show IP Address.
  void OnShowAddress();
  // A line typed in the chat window: shown there with the local player's name and sent to the peer.
  void SendChatLine(const std::string& strText);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows what the controller tells: the board dealt, a cell changed.
  void ShowDeal();
  void ShowCell(int nCol, int nRow);
  // Stores the players' names, counts and clocks in the score panel.
  void RefreshScores();
  // Sizes the board and the score panel to the largest that fits the view, centred.
  void LayOut();
  // Tells a screen reader's user what happened in the game.
  void Announce(const std::string& strText);
  // A box over the view's window; true for Yes.
  bool Ask(const QString& text, const QString& title, platform::MessageKind kind = {});
  void Tell(const QString& text, const QString& title = {}, platform::MessageKind kind = {});

  // The restart question, the New Game dialog and, when confirmed, the new game's start.
  // bAskToRestart: a running game is given up only after the player has confirmed it.
  void NewGame(bool bAskToRestart);
  void ChooseNewGame(bool bAskToRestart);
  // Starts the game chosen; false when a network game found no partner.
  bool StartChoice(const NewGameChoice& choice);

  // ---- the game ----
  QPointer<CCardStore> m_pCards;
  CBoardWnd m_wndBoard;
  CScorePanel m_wndScore;
  CGameController m_controller;
  std::uint32_t m_nSeed = 0;        // the calendar seed of the New Game being chosen
  bool m_bChoosingNewGame = false;  // a New Game's question or dialog is open
  // The game the program started with, not yet touched: nothing is lost by a New Game without
  // asking.
  bool m_bUntouchedFirstGame = false;

  // ---- the network side (game/peer_messaging.cpp) ----
  // Connects through the connection dialog, opens the chat window and sends the join message.
  // False when no game can start.
  // A server's join carries the rules of its game.
  bool SetUpNetworkGame(bool bServer, const std::string& strServerAddress, int nCardSet,
                        const Rules& rules);
  // Hears the session: the peer's join, moves and chat lines, and its leaving.
  void ListenToSession();
  // The client deals the server's game; a server whose game is not the design's deals it now, or
  // the design's board for a client that can play no other.
  void OnPeerJoined(std::uint32_t nSeed, const std::string& strPeerName,
                    const std::string& strLocalNameThere, const PeerRules& rules);
  void OnPeerChat(const std::string& strName, const std::string& strText);
  // The client's wait for the server's join ends without one: the player is told why, the
  // connection is closed and the board takes clicks.
  void EndJoinWait(const char* problem);
  void OnJoinTimeout();
  void OnPeerGone();
  // A network game whose partner has gone has ended: the server lets nobody in any more.
  void OnGameAbandoned();
  void DestroyChatWindow();
  // This machine's own seat in a network game and the peer's: seat 1 and seat 0 on the server,
  // the other way round on the client.
  int LocalSeat() const { return m_bServer ? 1 : 0; }
  int RemoteSeat() const { return m_bServer ? 0 : 1; }

  std::unique_ptr<CNetSession> m_pSession;  // the connection to the peer and its records
  // The chat window of a network game: a window of its own, so owned here rather than parented.
  std::unique_ptr<CChatDlg> m_pChatDlg;
  bool m_bServer = true;    // this machine is the server; set by every New Game
  bool m_bNetGame = false;  // a network game is set up: local moves go to the peer
  // This machine's own player's name in the network game being set up (for the join and chat).
  std::string m_strLocalName;
};

}  // namespace gemino
