// The game view: New Game, clicks on the board, the reveal and clock timers and the end of a game.
#include "game/game_view.h"

#include "core/calendar.h"
#include "core/display_text.h"
#include "game/best_results_dlg.h"
#include "game/computer_player.h"
#include "game/new_game_choice.h"
#include "game/new_game_dlg.h"
#include "platform/app.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "res/game_resources.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("gemino", "Gemino");
// Player 2 of a one-player game: never on the wire, so it is shown in the player's language.
constexpr const char* kNonePlayer = QT_TRANSLATE_NOOP("gemino", "None");
constexpr const char* kComputerName = QT_TRANSLATE_NOOP("gemino", "Computer");
constexpr const char* kWinsockFailed =
    QT_TRANSLATE_NOOP("gemino", "Nastavala chyba pri inicializaci winsock\n");
constexpr const char* kWinsockTooOld = QT_TRANSLATE_NOOP("gemino", "Potrebuji Winsock >2 \n");
constexpr const char* kRestartQuestion =
    QT_TRANSLATE_NOOP("gemino", "Game already in progress.Do you want restart the game ?");
constexpr const char* kDrawQuestion = QT_TRANSLATE_NOOP("gemino", "Draw.Do you want play again ?");
// %s is the winner's name.
constexpr const char* kWinQuestion =
    QT_TRANSLATE_NOOP("gemino", "%s wins.Do you want play again ?");
constexpr const char* kNewBestMovesAndTime =
    QT_TRANSLATE_NOOP("gemino", "New best: fewest moves (%1) and shortest time (%2).");
constexpr const char* kNewBestMoves = QT_TRANSLATE_NOOP("gemino", "New best: fewest moves (%1).");
constexpr const char* kNewBestTime = QT_TRANSLATE_NOOP("gemino", "New best: shortest time (%1).");

// What a screen reader says as the game goes on.
const char* const kSaysTurn = QT_TRANSLATE_NOOP("gemino", "%1 moves.");
const char* const kSaysPair = QT_TRANSLATE_NOOP("gemino", "%1 found a pair: %2.");
const char* const kSaysNoPair = QT_TRANSLATE_NOOP("gemino", "No pair.");
const char* const kSaysOtherTurned = QT_TRANSLATE_NOOP("gemino", "%1 turned %2.");
const char* const kSaysWinner = QT_TRANSLATE_NOOP("gemino", "Game over. %1 wins.");
const char* const kSaysDraw = QT_TRANSLATE_NOOP("gemino", "Game over. Draw.");

}  // namespace

QString CGameView::NameInText(const CPlayer& player) const {
  const std::string& name = player.GetName();
  return QString::fromStdString(m_bNetGame && &player == RemotePlayer() ? IsolateText(name) : name);
}

BEGIN_MESSAGE_MAP(CGameView, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_COMMAND(ID_NEW_GAME, &CGameView::OnNewGame)
  ON_COMMAND(ID_BEST_RESULTS, &CGameView::OnBestResults)
  ON_MESSAGE(WM_CELL_CLICKED, &CGameView::OnCellClicked)
  ON_COMMAND(ID_VIEW_CHAT, &CGameView::OnViewChat)
  ON_COMMAND(ID_SHOW_ADDRESS, &CGameView::OnShowAddress)
  ON_MESSAGE(WM_CLIENT_SOCKET, &CGameView::OnClientSocket)
  ON_MESSAGE(WM_SERVER_SOCKET, &CGameView::OnServerSocket)
  ON_MESSAGE(WM_LISTEN_SOCKET, &CGameView::OnListenSocket)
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
  // The board is in the tab order: the keyboard plays on it.
  m_wndBoard.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 800, 560),
                    this, IDC_BOARD);
  m_wndScore.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(805, 0, 930, 560), this,
                    IDC_SCORE);
  LayOut();

  ws::WSADATA data{};
  if (ws::WSAStartup(ws::MAKEWORD(2, 2), &data) != 0) {
    // The local modes work without sockets; a network game fails later in its set-up.
    MessageBox(Tr(kWinsockFailed).c_str());
  } else {
    m_bSocketsStarted = true;
    if ((data.wVersion & 0xFF) < 2) MessageBox(Tr(kWinsockTooOld).c_str());
  }
  return 0;
}

void CGameView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  LayOut();
}

void CGameView::OnSetFocus(CWnd* /*pOldWnd*/) {
  if (m_wndBoard.IsWindow()) m_wndBoard.SetFocus();
}

void CGameView::LayOut() {
  if (!m_wndBoard.IsWindow() || !m_wndScore.IsWindow()) return;
  CRect client;
  GetClientRect(&client);
  const BoardLayout layout(BoardLayout::FitPitch(client.Width(), client.Height()));
  const int x = std::max(0, (client.Width() - layout.ContentWidth()) / 2);
  const int y = std::max(0, (client.Height() - layout.BoardHeight()) / 2);
  CRect board;
  m_wndBoard.GetClientRect(&board);
  const CRect placed(x, y, x + layout.BoardWidth(), y + layout.BoardHeight());
  if (placed.Width() == board.Width() && placed.left == m_ptBoard.x && placed.top == m_ptBoard.y)
    return;
  m_ptBoard = CPoint(x, y);
  m_wndBoard.MoveWindow(x, y, layout.BoardWidth(), layout.BoardHeight());
  m_wndScore.SetPitch(layout.Pitch());
  const int panelX = x + layout.BoardWidth() + layout.Scale(BoardLayout::BASE_PANEL_GAP);
  m_wndScore.MoveWindow(panelX, y, layout.Scale(BoardLayout::BASE_PANEL_WIDTH),
                        layout.BoardHeight());
}

void CGameView::Announce(const std::string& strText) {
  m_wndBoard.Announce(strText);
}

void CGameView::OnPaint() {
  // The board and the panel cover the view; the rest shows the class background.
  CPaintDC dc(this);
}

void CGameView::OnDestroy() {
  CWnd::OnDestroy();
  CloseConnections();
  if (m_bSocketsStarted) {
    ws::WSACleanup();
    m_bSocketsStarted = false;
  }
  KillTimer(TIMER_CLOCK);
  KillTimer(TIMER_COMPUTER);
}

void CGameView::RefreshScores() {
  m_wndScore.SetScores(
      m_pPlayer1->GetName(), m_pPlayer1->m_nPairs, m_pPlayer1->m_stopwatch.Elapsed(),
      m_pPlayer1->m_nMoves, m_pPlayer2->GetName(), m_pPlayer2->m_nPairs,
      m_pPlayer2->m_stopwatch.Elapsed(), m_pPlayer2->m_nMoves, m_pCurrent->GetName());
  m_wndScore.Invalidate();
}

void CGameView::OnNewGame() {
  NewGame(true);
}

void CGameView::NewGame(bool bAskToRestart) {
  // A New Game under way, its question or a dialog of it still open, answers for this one too.
  // A reveal that ends the game inside that dialog asks whether to play again; a second dialog
  // opened on top for its Yes would start two games, one after the other.
  if (m_bChoosingNewGame) return;
  m_bChoosingNewGame = true;
  ChooseNewGame(bAskToRestart);
  m_bChoosingNewGame = false;
}

void CGameView::ChooseNewGame(bool bAskToRestart) {
  m_nSeed = CalendarSeconds();
  if (bAskToRestart && m_bInputEnabled &&
      MessageBox(Tr(kRestartQuestion).c_str(), Tr(kCaption).c_str(), MB_YESNO) != IDYES) {
    return;
  }

  // The dialog opens with the last confirmed choice, of this run or an earlier one.
  gemino::CNewGameDlg dlg(GetWidget());
  LoadNewGameChoice().ToDialog(dlg);
  if (gemino::platform::RunModal(dlg) != QDialog::Accepted) return;
  // Remembered once confirmed, whether or not the game can start: a network game that finds no
  // peer is tried again with the same names and address. A file that cannot be written only
  // means the next dialog opens with the values of the first.
  SaveNewGameChoice(NewGameChoice::FromDialog(dlg));

  m_bNetGame = false;
  m_bAwaitingSeed = false;
  KillTimer(TIMER_JOIN);
  // The new game's players take over only once the game can start: a network set-up that fails
  // leaves the running game's players, counts, clocks and turn as they were, and a reveal of
  // that game resolved while the connection dialog is open still counts for its own players.
  std::unique_ptr<CPlayer> pPlayer1;
  std::unique_ptr<CPlayer> pPlayer2;
  CComputerPlayer* pComputer = nullptr;
  switch (dlg.m_nGameMode) {
    case MODE_ONE_PLAYER:
      pPlayer1 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer1Name);
      pPlayer2 = std::make_unique<CLocalPlayer>(Tr(kNonePlayer));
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
    case MODE_COMPUTER: {
      pPlayer1 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer1Name);
      const int nLevel =
          dlg.m_nLevel >= 0 && dlg.m_nLevel < LEVEL_COUNT ? dlg.m_nLevel : LEVEL_NORMAL;
      auto computer = std::make_unique<CComputerPlayer>(
          Tr(kComputerName), static_cast<ComputerLevel>(nLevel), m_nSeed);
      pComputer = computer.get();
      pPlayer2 = std::move(computer);
      break;
    }
    default:
      pPlayer1 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer1Name);
      pPlayer2 = std::make_unique<CLocalPlayer>(dlg.m_strPlayer2Name);
      break;
  }
  m_bServer = dlg.m_nRole != ROLE_CLIENT;

  if (dlg.m_nGameMode == MODE_NETWORK) {
    CloseConnections();
    DestroyChatWindow();
    m_strLocalName = (m_bServer ? pPlayer2 : pPlayer1)->GetName();
    if (!SetUpNetworkGame(m_bServer, dlg.m_strServerAddress, dlg.m_nCardSet)) return;
    m_bNetGame = true;
  }

  m_pPlayer1 = std::move(pPlayer1);
  m_pPlayer2 = std::move(pPlayer2);
  m_pComputer = pComputer;
  m_bPartnerGone = false;
  m_nCardSet = dlg.m_nCardSet;
  m_bSinglePlayer = dlg.m_nGameMode == MODE_ONE_PLAYER;
  // Player 1 always moves first; in a network game that is the client's player.
  m_pCurrent = m_pPlayer1.get();

  // A move of the previous game whose reveal is still pending belongs to that game: resolved
  // later it would judge the new board's cells and hand the new game's first turn away.
  KillTimer(TIMER_REVEAL);
  m_bRevealPending = false;
  // So is the previous computer's next card.
  KillTimer(TIMER_COMPUTER);

  // A missing face has already been reported and the quit requested; the game goes on until then.
  m_wndBoard.LoadCardSet(dlg.m_nCardSet);
  m_wndBoard.Deal(m_nSeed);
  // Every cell is drawn anew; the gaps between them stay as they are.
  m_wndBoard.Invalidate(false);
  m_wndScore.Invalidate();
  RefreshScores();
  m_pPlayer1->m_stopwatch.Start();
  // A network client's player moves once the server's join has brought the shared board.
  m_bInputEnabled = !m_bAwaitingSeed;
  m_bOneCardUp = false;
  SetTimer(TIMER_CLOCK, CLOCK_PERIOD_MS);
  // The keyboard plays from the first card on.
  m_wndBoard.ResetFocusCell();
  m_wndBoard.SetFocus();
  Announce(TrQ(kSaysTurn).arg(NameInText(*m_pCurrent)).toStdString());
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
    msg.name = LocalPlayer()->GetName();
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
  m_wndBoard.InvalidateCell(nCol, nRow);
  const int nCard = m_wndBoard.GetCard(nCol, nRow);
  m_pPlayer1->OnCardShown(nCol, nRow, nCard);
  m_pPlayer2->OnCardShown(nCol, nRow, nCard);
  // A move this machine's player did not make (the peer's) is told; one's own is heard on the
  // cell itself.
  if (m_pCurrent != nullptr && !m_pCurrent->CanMove(MOVE_FROM_MOUSE, nCol, nRow)) {
    Announce(
        TrQ(kSaysOtherTurned)
            .arg(NameInText(*m_pCurrent), QString::fromStdString(m_wndBoard.CellName(nCol, nRow)))
            .toStdString());
  }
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
  if (nIDEvent == TIMER_COMPUTER) {
    PlayComputerCard();
    return;
  }
  if (nIDEvent == TIMER_JOIN) {
    KillTimer(TIMER_JOIN);
    OnJoinTimeout();
    return;
  }
  if (nIDEvent != TIMER_REVEAL) return;

  KillTimer(TIMER_REVEAL);
  if (!m_bRevealPending) return;
  m_bRevealPending = false;

  bool bGameOver = false;
  if (m_wndBoard.IsPair(m_nSecondCol, m_nSecondRow, m_nFirstCol, m_nFirstRow)) {
    m_wndBoard.TakeCard(m_nSecondCol, m_nSecondRow);
    m_wndBoard.TakeCard(m_nFirstCol, m_nFirstRow);
    m_pCurrent->m_nPairs += 1;
    m_pCurrent->m_nMoves += 1;
    RefreshScores();
    Announce(TrQ(kSaysPair)
                 .arg(NameInText(*m_pCurrent), QString::fromStdString(m_wndBoard.FaceName(
                                                   m_wndBoard.GetCard(m_nFirstCol, m_nFirstRow))))
                 .toStdString());
    if (m_wndBoard.AllTaken()) {
      KillTimer(TIMER_CLOCK);
      m_bInputEnabled = false;
      // The board shows the last pair taken before the question is asked.
      m_wndBoard.InvalidateCell(m_nFirstCol, m_nFirstRow);
      m_wndBoard.InvalidateCell(m_nSecondCol, m_nSecondRow);
      // The winner is whoever holds more pairs; both machines of a network game hold the same
      // counts, so they name the same winner.
      std::string strQuestion = RecordBestResult();
      if (!strQuestion.empty()) strQuestion += "\n";
      if (m_pPlayer1->m_nPairs == m_pPlayer2->m_nPairs) {
        strQuestion += Tr(kDrawQuestion);
        Announce(Tr(kSaysDraw));
      } else {
        const CPlayer& winner =
            m_pPlayer1->m_nPairs > m_pPlayer2->m_nPairs ? *m_pPlayer1 : *m_pPlayer2;
        strQuestion += TrArgs(kWinQuestion, {NameInText(winner).toStdString()});
        Announce(TrQ(kSaysWinner).arg(NameInText(winner)).toStdString());
      }
      if (MessageBox(strQuestion.c_str(), Tr(kCaption).c_str(), MB_YESNO) == IDYES) {
        // Input is off, so New Game does not ask whether to restart.
        OnNewGame();
        return;
      }
      // No: the game has ended and input stays off, so a later New Game does not ask whether
      // to restart it either. What the peer sent meanwhile (its chat) is still read below.
      bGameOver = true;
    }
  } else {
    m_wndBoard.TurnBack(m_nFirstCol, m_nFirstRow);
    m_wndBoard.TurnBack(m_nSecondCol, m_nSecondRow);
    // Told before the turn passes, so the two sentences come in the order of the game.
    if (m_bSinglePlayer) Announce(Tr(kSaysNoPair));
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
      Announce((TrQ(kSaysNoPair) + QLatin1Char(' ') + TrQ(kSaysTurn).arg(NameInText(*m_pCurrent)))
                   .toStdString());
    } else {
      m_pPlayer2->m_stopwatch.Pause();
      m_pPlayer1->m_stopwatch.Resume();
      m_pPlayer2->m_nMoves += 1;
      m_pCurrent = m_pPlayer1.get();
      RefreshScores();
      m_wndScore.ShowMoving(true);
      Announce((TrQ(kSaysNoPair) + QLatin1Char(' ') + TrQ(kSaysTurn).arg(NameInText(*m_pCurrent)))
                   .toStdString());
    }
  }
  m_wndBoard.InvalidateCell(m_nFirstCol, m_nFirstRow);
  m_wndBoard.InvalidateCell(m_nSecondCol, m_nSecondRow);
  m_wndScore.Invalidate();
  m_bInputEnabled = !bGameOver;
  DispatchWaitingMessages();
  // A partner who has gone is done once what it sent before leaving has been played.
  if (m_bPartnerGone && !m_bRevealPending) EndAbandonedGame();
  ScheduleComputerCard();
}

void CGameView::ScheduleComputerCard() {
  if (m_pComputer == nullptr || m_pCurrent != m_pComputer || !m_bInputEnabled ||
      m_wndBoard.AllTaken()) {
    return;
  }
  SetTimer(TIMER_COMPUTER, m_pComputer->NextPauseMs());
}

void CGameView::PlayComputerCard() {
  KillTimer(TIMER_COMPUTER);
  if (m_pComputer == nullptr || m_pCurrent != m_pComputer || !m_bInputEnabled) return;
  // The computer waits while the player answers the restart question, fills in New Game or has
  // any other window of the game open over the board (About, Best Results, the address): a
  // card turned behind it would be a move the player never saw.
  if (m_bChoosingNewGame || ModalLoopRunning()) {
    ScheduleComputerCard();
    return;
  }
  const CardChoice choice =
      m_pComputer->ChooseCard(StatesOf(m_wndBoard), m_bOneCardUp, m_nFirstCol, m_nFirstRow);
  if (!m_pCurrent->CanMove(MOVE_FROM_COMPUTER, choice.col, choice.row)) return;
  // The model turns only face-down cards; were one refused, it would choose again after a pause
  // rather than stall the game.
  if (!PlayCard(choice.col, choice.row) || m_bOneCardUp) ScheduleComputerCard();
}

std::string CGameView::RecordBestResult() {
  BestKey key{m_nCardSet, RESULT_ALONE};
  if (m_pComputer != nullptr) {
    // Against the computer only a game the player won counts.
    if (m_pPlayer1->m_nPairs <= m_pPlayer2->m_nPairs) return {};
    key.level = static_cast<int>(m_pComputer->GetLevel());
  } else if (!m_bSinglePlayer || m_bNetGame) {
    return {};
  }
  LoadBestResults();
  const std::int32_t moves = m_pPlayer1->m_nMoves;
  const std::int32_t ms = m_pPlayer1->m_stopwatch.Elapsed();
  const NewBest beat = m_bestResults.Record(key, moves, ms);
  if (!beat.Any()) return {};
  const std::string error = m_bestResults.Save();
  if (!error.empty()) MessageBox(error.c_str(), Tr(kCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
  const QString time = QString::fromStdString(FormatGameTime(ms));
  QString line;
  if (beat.moves && beat.time) {
    line = TrQ(kNewBestMovesAndTime).arg(moves).arg(time);
  } else if (beat.moves) {
    line = TrQ(kNewBestMoves).arg(moves);
  } else {
    line = TrQ(kNewBestTime).arg(time);
  }
  return line.toStdString();
}

void CGameView::LoadBestResults() {
  const std::string error = m_bestResults.Load();
  if (!error.empty()) MessageBox(error.c_str(), Tr(kCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void CGameView::OnBestResults() {
  LoadBestResults();
  gemino::CBestResultsDlg dlg(m_bestResults, GetWidget());
  gemino::platform::RunModal(dlg);
}
