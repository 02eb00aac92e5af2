// The game view: New Game, and the board and panel showing what the game controller tells.
#include "game/game_view.h"

#include "core/calendar.h"
#include "core/display_text.h"
#include "game/best_results_dlg.h"
#include "game/computer_player.h"
#include "game/new_game_choice.h"
#include "game/new_game_dlg.h"
#include "net/session.h"
#include "platform/app.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "res/game_resources.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("gemino", "Gemino");
constexpr const char* kComputerName = QT_TRANSLATE_NOOP("gemino", "Computer");
constexpr const char* kRestartQuestion =
    QT_TRANSLATE_NOOP("gemino", "Game already in progress.Do you want restart the game ?");

}  // namespace

BEGIN_MESSAGE_MAP(CGameView, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_COMMAND(ID_NEW_GAME, &CGameView::OnNewGame)
  ON_COMMAND(ID_BEST_RESULTS, &CGameView::OnBestResults)
  ON_COMMAND(ID_VIEW_CHAT, &CGameView::OnViewChat)
  ON_COMMAND(ID_SHOW_ADDRESS, &CGameView::OnShowAddress)
END_MESSAGE_MAP()

CGameView::CGameView() : m_pSession(std::make_unique<gemino::CNetSession>()) {
  // Wherever the board and the panel leave the view free it shows the window colour.
  SetBackgroundColor(true, RGB(255, 255, 255));
  ListenToSession();
  using gemino::CGameController;
  QObject::connect(&m_controller, &CGameController::dealt, [this] { ShowDeal(); });
  QObject::connect(&m_controller, &CGameController::cellChanged,
                   [this](int col, int row) { ShowCell(col, row); });
  QObject::connect(&m_controller, &CGameController::scoresChanged, [this] { RefreshScores(); });
  QObject::connect(&m_controller, &CGameController::clocksChanged, [this] {
    m_wndScore.UpdateClocks(m_controller.Score(0).elapsedMs, m_controller.Score(1).elapsedMs);
  });
  QObject::connect(&m_controller, &CGameController::moverChanged,
                   [this](int seat) { m_wndScore.ShowMoving(seat == 0); });
  QObject::connect(&m_controller, &CGameController::announced,
                   [this](const QString& text) { Announce(text.toStdString()); });
  QObject::connect(&m_controller, &CGameController::localMovePlayed, [this](int col, int row) {
    m_pSession->SendMove(m_controller.Score(LocalSeat()).name, col, row);
  });
  QObject::connect(&m_controller, &CGameController::revealResolved,
                   [this] { DispatchWaitingMessages(); });
  QObject::connect(&m_controller, &CGameController::abandoned, [this] { OnGameAbandoned(); });
  // Input is off, so New Game does not ask whether to restart.
  QObject::connect(&m_controller, &CGameController::newGameRequested, [this] { OnNewGame(); });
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

void CGameView::SetCardStore(gemino::CCardStore* cards) {
  m_pCards = cards;
  m_wndBoard.SetCardStore(cards);
}

int CGameView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The board is in the tab order: the keyboard plays on it.
  m_wndBoard.setParent(GetWidget());
  m_wndScore.setParent(GetWidget());
  m_wndBoard.show();
  m_wndScore.show();
  QObject::connect(&m_wndBoard, &gemino::CBoardWnd::cellChosen, &m_controller,
                   &gemino::CGameController::ChooseCell);
  LayOut();
  m_controller.SetPromptParent(GetWidget());
  return 0;
}

void CGameView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  LayOut();
}

void CGameView::OnSetFocus(CWnd* /*pOldWnd*/) {
  if (m_wndBoard.parentWidget() != nullptr) m_wndBoard.setFocus();
}

void CGameView::LayOut() {
  QWidget* host = GetWidget();
  if (host == nullptr || m_wndBoard.parentWidget() != host) return;
  CRect client;
  GetClientRect(&client);
  // The client area lies inside the view's sunken edge.
  const int edge = std::max(0, (host->width() - client.Width()) / 2);
  const BoardLayout layout(BoardLayout::FitPitch(client.Width(), client.Height()));
  const int x = std::max(0, (client.Width() - layout.ContentWidth()) / 2);
  const int y = std::max(0, (client.Height() - layout.BoardHeight()) / 2);
  const QRect placed(edge + x, edge + y, layout.BoardWidth(), layout.BoardHeight());
  if (placed == m_wndBoard.geometry()) return;
  m_wndBoard.setGeometry(placed);
  m_wndScore.SetPitch(layout.Pitch());
  const int panelX = x + layout.BoardWidth() + layout.Scale(BoardLayout::BASE_PANEL_GAP);
  m_wndScore.setGeometry(edge + panelX, edge + y, layout.Scale(BoardLayout::BASE_PANEL_WIDTH),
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
  // The widgets are members: they leave the view's widget before it goes.
  QObject::disconnect(&m_wndBoard, &gemino::CBoardWnd::cellChosen, nullptr, nullptr);
  m_wndBoard.hide();
  m_wndScore.hide();
  m_wndBoard.setParent(nullptr);
  m_wndScore.setParent(nullptr);
  CWnd::OnDestroy();
  CloseConnections();
}

void CGameView::RefreshScores() {
  const gemino::SeatScore one = m_controller.Score(0);
  const gemino::SeatScore two = m_controller.Score(1);
  m_wndScore.SetScores(one.name, one.groups, one.elapsedMs, one.moves, two.name, two.groups,
                       two.elapsedMs, two.moves, m_controller.Score(m_controller.Current()).name);
}

void CGameView::ShowDeal() {
  // Each deal is a new match with a board of its own.
  m_wndBoard.SetBoard(&m_controller.GetMatch()->Board());
  m_wndBoard.update();
  // The keyboard plays from the first card on.
  m_wndBoard.ResetFocusCell();
  m_wndBoard.setFocus();
}

void CGameView::ShowCell(int nCol, int nRow) {
  m_wndBoard.InvalidateCell(nCol, nRow);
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
  m_controller.SetChoosingNewGame(true);
  ChooseNewGame(bAskToRestart);
  m_controller.SetChoosingNewGame(false);
  m_bChoosingNewGame = false;
}

void CGameView::ChooseNewGame(bool bAskToRestart) {
  m_nSeed = CalendarSeconds();
  if (bAskToRestart && m_controller.IsInputEnabled() &&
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
  // The new game's players take over only once the game can start: a network set-up that fails
  // leaves the running game's players, counts, clocks and turn as they were, and a reveal of
  // that game resolved while the connection dialog is open still counts for its own players.
  using gemino::SeatKind;
  gemino::GameSetup setup;
  setup.seed = m_nSeed;
  setup.cardSet = dlg.m_nCardSet;
  switch (dlg.m_nGameMode) {
    case MODE_ONE_PLAYER:
      setup.seats = {{SeatKind::Person, dlg.m_strPlayer1Name}};
      break;
    case MODE_NETWORK:
      if (dlg.m_nRole == ROLE_CLIENT) {
        setup.seats = {{SeatKind::Person, dlg.m_strPlayer1Name},
                       {SeatKind::Remote, dlg.m_strPlayer2Name}};
      } else {
        setup.seats = {{SeatKind::Remote, dlg.m_strPlayer1Name},
                       {SeatKind::Person, dlg.m_strPlayer2Name}};
      }
      break;
    case MODE_COMPUTER:
      setup.seats = {{SeatKind::Person, dlg.m_strPlayer1Name},
                     {SeatKind::Computer, Tr(kComputerName)}};
      setup.computerLevel =
          dlg.m_nLevel >= 0 && dlg.m_nLevel < LEVEL_COUNT ? dlg.m_nLevel : LEVEL_NORMAL;
      break;
    default:
      setup.seats = {{SeatKind::Person, dlg.m_strPlayer1Name},
                     {SeatKind::Person, dlg.m_strPlayer2Name}};
      break;
  }
  m_bServer = dlg.m_nRole != ROLE_CLIENT;

  if (dlg.m_nGameMode == MODE_NETWORK) {
    CloseConnections();
    DestroyChatWindow();
    m_strLocalName = setup.seats[static_cast<std::size_t>(LocalSeat())].name;
    if (!SetUpNetworkGame(m_bServer, dlg.m_strServerAddress, dlg.m_nCardSet)) return;
    m_bNetGame = true;
    setup.network = true;
    // A network client's player moves once the server's join has brought the shared board.
    setup.awaitingSeed = !m_bServer;
  }

  // A missing face is reported and the quit requested by the application; the game goes on until
  // then.
  if (m_pCards != nullptr) m_pCards->LoadCardSet(dlg.m_nCardSet);
  m_controller.Start(setup);
}

void CGameView::OnBestResults() {
  m_controller.LoadBestResults();
  gemino::CBestResultsDlg dlg(m_controller.GetBestResults(), GetWidget());
  gemino::platform::RunModal(dlg);
}
