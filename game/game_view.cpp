// The game view: New Game, clicks on the board, the reveal and clock timers and the end of a game.
#include "game/game_view.h"

#include "core/calendar.h"
#include "game/new_game_dlg.h"
#include "res/game_resources.h"

namespace {

constexpr const char* kCaption = "Gemino";
constexpr const char* kNonePlayer = "None";

}  // namespace

BEGIN_MESSAGE_MAP(CGameView, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_COMMAND(ID_NEW_GAME, &CGameView::OnNewGame)
  ON_MESSAGE(WM_CELL_CLICKED, &CGameView::OnCellClicked)
  ON_COMMAND(ID_VIEW_CHAT, &CGameView::OnViewChat)
  ON_COMMAND(ID_SHOW_ADDRESS, &CGameView::OnShowAddress)
  ON_MESSAGE(WM_CLIENT_SOCKET, &CGameView::OnClientSocket)
  ON_MESSAGE(WM_SERVER_SOCKET, &CGameView::OnServerSocket)
END_MESSAGE_MAP()

CGameView::CGameView() {
  // Wherever the board and the panel leave the view free it shows the window colour.
  SetBackgroundColor(true, RGB(255, 255, 255));
}

CGameView::~CGameView() {
  DestroyChatWindow();
}

bool CGameView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CWnd::PreCreateWindow(cs)) return false;
  // The view draws a sunken edge instead of the frame's plain border.
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  cs.style &= ~static_cast<LONG>(WS_BORDER);
  return true;
}

int CGameView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_wndBoard.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), this,
                    IDC_BOARD);
  m_wndScore.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(805, 0, 930, 600), this,
                    IDC_SCORE);

  ws::WSADATA data{};
  if (ws::WSAStartup(ws::MAKEWORD(2, 2), &data) != 0) {
    // The local modes work without sockets; a network game fails later in its set-up.
    MessageBox("Nastavala chyba pri inicializaci winsock\n");
  } else {
    m_bSocketsStarted = true;
    if ((data.wVersion & 0xFF) < 2) MessageBox("Potrebuji Winsock >2 \n");
  }
  return 0;
}

void CGameView::OnPaint() {
  // The board and the panel cover the view; the rest shows the class background.
  CPaintDC dc(this);
}

void CGameView::OnDestroy() {
  CWnd::OnDestroy();
  for (ws::SOCKET* sock : {&m_sockServer, &m_sockClient, &m_sockListen}) {
    if (*sock != ws::INVALID_SOCKET) {
      ws::closesocket(*sock);
      *sock = ws::INVALID_SOCKET;
    }
  }
  if (m_bSocketsStarted) {
    ws::WSACleanup();
    m_bSocketsStarted = false;
  }
  KillTimer(TIMER_CLOCK);
}

void CGameView::RefreshScores() {
  m_wndScore.SetScores(
      m_pPlayer1->GetName(), m_pPlayer1->m_nPairs, m_pPlayer1->m_stopwatch.Elapsed(),
      m_pPlayer1->m_nMoves, m_pPlayer2->GetName(), m_pPlayer2->m_nPairs,
      m_pPlayer2->m_stopwatch.Elapsed(), m_pPlayer2->m_nMoves, m_pCurrent->GetName());
  m_wndScore.Invalidate();
}

void CGameView::OnNewGame() {
  // A New Game under way, its question or a dialog of it still open, answers for this one too.
  // A reveal that ends the game inside that dialog asks whether to play again; a second dialog
  // opened on top for its Yes would start two games, one after the other.
  if (m_bChoosingNewGame) return;
  m_bChoosingNewGame = true;
  ChooseNewGame();
  m_bChoosingNewGame = false;
}

void CGameView::ChooseNewGame() {
  m_nSeed = CalendarSeconds();
  if (m_bInputEnabled && MessageBox("Game already in progress.Do you want restart the game ?",
                                    kCaption, MB_YESNO) != IDYES) {
    return;
  }

  CNewGameDlg dlg;
  dlg.m_nGameMode = MODE_TWO_PLAYERS;
  dlg.m_nRole = ROLE_SERVER;
  dlg.m_strPlayer1Name = "Human1";
  dlg.m_strPlayer2Name = "Human2";
  dlg.m_strServerAddress = "127.0.0.1";
  if (dlg.DoModal() != IDOK) return;

  m_bNetGame = false;
  m_bAwaitingSeed = false;
  // The new game's players take over only once the game can start: a network set-up that fails
  // leaves the running game's players, counts, clocks and turn as they were, and a reveal of
  // that game resolved while the connection dialog is open still counts for its own players.
  std::unique_ptr<CPlayer> pPlayer1;
  std::unique_ptr<CPlayer> pPlayer2;
  switch (dlg.m_nGameMode) {
    case MODE_ONE_PLAYER:
      pPlayer1 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer1Name);
      pPlayer2 = std::make_unique<CLocalPlayer>(kNonePlayer);
      break;
    case MODE_NETWORK:
      if (dlg.m_nRole == ROLE_CLIENT) {
        pPlayer1 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer1Name);
        pPlayer2 = std::make_unique<CRemotePlayer>(dlg.m_strPlayer2Name);
      } else {
        pPlayer1 = std::make_unique<CRemotePlayer>(dlg.m_strPlayer1Name);
        pPlayer2 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer2Name);
      }
      break;
    default:
      pPlayer1 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer1Name);
      pPlayer2 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer2Name);
      break;
  }
  m_bServer = dlg.m_nRole != ROLE_CLIENT;

  if (dlg.m_nGameMode == MODE_NETWORK) {
    for (ws::SOCKET* sock : {&m_sockServer, &m_sockClient, &m_sockListen}) {
      if (*sock != ws::INVALID_SOCKET) {
        ws::closesocket(*sock);
        *sock = ws::INVALID_SOCKET;
      }
    }
    DestroyChatWindow();
    m_strLocalName = (m_bServer ? pPlayer2 : pPlayer1)->GetName();
    if (!SetUpNetworkGame(m_bServer, dlg.m_strServerAddress, dlg.m_nCardSet)) return;
    m_bNetGame = true;
  }

  m_pPlayer1 = std::move(pPlayer1);
  m_pPlayer2 = std::move(pPlayer2);
  m_bSinglePlayer = dlg.m_nGameMode == MODE_ONE_PLAYER;
  // Player 1 always moves first; in a network game that is the client's player.
  m_pCurrent = m_pPlayer1.get();

  // A move of the previous game whose reveal is still pending belongs to that game: resolved
  // later it would judge the new board's cells and hand the new game's first turn away.
  KillTimer(TIMER_REVEAL);
  m_bRevealPending = false;

  // A missing face has already been reported and the quit requested; the game goes on until then.
  m_wndBoard.LoadCardSet(dlg.m_nCardSet);
  m_wndBoard.Deal(m_nSeed);
  m_wndBoard.Invalidate();
  m_wndScore.Invalidate();
  RefreshScores();
  m_pPlayer1->m_stopwatch.Start();
  // A network client's player moves once the server's join has brought the shared board.
  m_bInputEnabled = !m_bAwaitingSeed;
  m_bOneCardUp = false;
  SetTimer(TIMER_CLOCK, CLOCK_PERIOD_MS);
  m_pPlayer1->OnGameStart();
}

LRESULT CGameView::OnCellClicked(WPARAM wParam, LPARAM lParam) {
  const int nCol = static_cast<int>(wParam);
  const int nRow = static_cast<int>(lParam);
  if (!m_bInputEnabled) return 0;
  if (!m_pCurrent->CanMove(MOVE_FROM_MOUSE, nCol, nRow)) return 0;  // the remote player's turn
  PlayCard(nCol, nRow);
  if (m_bNetGame) {
    // Every accepted click goes to the peer, turned or not: its board refuses the same cells.
    GameMessage msg;
    msg.name = (m_bServer ? m_pPlayer2 : m_pPlayer1)->GetName();
    msg.type = MSG_MOVE;
    msg.column = nCol;
    msg.row = nRow;
    SendGameMessage(msg);
  }
  return 0;
}

bool CGameView::PlayCard(int nCol, int nRow) {
  if (m_bRevealPending) return false;
  if (!m_wndBoard.TurnCard(nCol, nRow)) return false;
  m_wndBoard.Invalidate();
  if (m_bOneCardUp) {
    m_bOneCardUp = false;
    m_nSecondCol = nCol;
    m_nSecondRow = nRow;
    m_bInputEnabled = false;
    m_bRevealPending = true;
    SetTimer(TIMER_REVEAL, REVEAL_DELAY_MS);
  } else {
    m_bOneCardUp = true;
    m_nFirstCol = nCol;
    m_nFirstRow = nRow;
  }
  return true;
}

void CGameView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_CLOCK) {
    if (m_pPlayer1 && m_pPlayer2) {
      m_wndScore.UpdateClocks(m_pPlayer1->m_stopwatch.Elapsed(), m_pPlayer2->m_stopwatch.Elapsed());
    }
    return;
  }
  if (nIDEvent != TIMER_REVEAL) return;

  KillTimer(TIMER_REVEAL);
  if (!m_bRevealPending) return;
  m_bRevealPending = false;

  if (m_wndBoard.IsPair(m_nSecondCol, m_nSecondRow, m_nFirstCol, m_nFirstRow)) {
    m_wndBoard.TakeCard(m_nSecondCol, m_nSecondRow);
    m_wndBoard.TakeCard(m_nFirstCol, m_nFirstRow);
    m_pCurrent->m_nPairs += 1;
    m_pCurrent->m_nMoves += 1;
    RefreshScores();
    if (m_wndBoard.AllTaken()) {
      KillTimer(TIMER_CLOCK);
      m_bInputEnabled = false;
      // The board shows the last pair taken before the question is asked.
      m_wndBoard.Invalidate();
      // The winner is whoever holds more pairs; both machines of a network game hold the same
      // counts, so they name the same winner.
      std::string strQuestion;
      if (m_pPlayer1->m_nPairs == m_pPlayer2->m_nPairs) {
        strQuestion = "Draw.Do you want play again ?";
      } else {
        const CPlayer& winner =
            m_pPlayer1->m_nPairs > m_pPlayer2->m_nPairs ? *m_pPlayer1 : *m_pPlayer2;
        strQuestion = winner.GetName() + " wins.Do you want play again ?";
      }
      if (MessageBox(strQuestion.c_str(), kCaption, MB_YESNO) == IDYES) {
        // Input is off, so New Game does not ask whether to restart.
        OnNewGame();
        return;
      }
    }
  } else {
    m_wndBoard.TurnBack(m_nFirstCol, m_nFirstRow);
    m_wndBoard.TurnBack(m_nSecondCol, m_nSecondRow);
    if (m_bSinglePlayer) {
      m_pPlayer1->m_nMoves += 1;
      RefreshScores();
    } else if (m_pCurrent == m_pPlayer1.get()) {
      m_pPlayer1->m_stopwatch.Pause();
      m_pPlayer1->m_nMoves += 1;
      m_pCurrent = m_pPlayer2.get();
      RefreshScores();
      // Player 2's first turn starts its stopwatch from zero; later turns continue it.
      if (!m_pPlayer2->m_stopwatch.IsStarted()) {
        m_pPlayer2->m_stopwatch.Start();
      } else {
        m_pPlayer2->m_stopwatch.Resume();
      }
      m_wndScore.ShowMoving(false);
    } else {
      m_pPlayer2->m_stopwatch.Pause();
      m_pPlayer1->m_stopwatch.Resume();
      m_pPlayer2->m_nMoves += 1;
      m_pCurrent = m_pPlayer1.get();
      RefreshScores();
      m_wndScore.ShowMoving(true);
    }
  }
  m_wndBoard.Invalidate();
  m_wndScore.Invalidate();
  m_bInputEnabled = true;
  DispatchWaitingMessages();
}
