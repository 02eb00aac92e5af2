// The game view: New Game, and the board and panel showing what the game controller tells.
#include "game/game_view.h"

#include "core/calendar.h"
#include "game/best_results_dlg.h"
#include "game/new_game_choice.h"
#include "game/new_game_dlg.h"
#include "game/saved_game.h"
#include "game/statistics_dlg.h"
#include "net/session.h"
#include "platform/text.h"

#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gemino {
namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("gemino", "Gemino");
constexpr const char* kComputerName = QT_TRANSLATE_NOOP("gemino", "Computer");
// One of several computers at the table: its number among them.
constexpr const char* kNumberedComputerName = QT_TRANSLATE_NOOP("gemino", "Computer %1");
constexpr const char* kRestartQuestion =
    QT_TRANSLATE_NOOP("gemino", "Game already in progress.Do you want restart the game ?");

// The seats of a game at this machine: the mode's, then the ones after the first two; several
// computers are told apart by their numbers.
std::vector<GameSetup::Seat> LocalSeats(const NewGameChoice& choice) {
  std::vector<GameSetup::Seat> seats = {{SeatKind::Person, choice.strPlayer1Name}};
  if (choice.nGameMode == GameMode::OnePlayer) return seats;
  if (choice.nGameMode == GameMode::Computer) {
    seats.push_back({SeatKind::Computer, {}, choice.nLevel});
  } else {
    seats.push_back({SeatKind::Person, choice.strPlayer2Name});
  }
  const int more = std::clamp(choice.nMoreSeats, 0, kMoreSeatsMax);
  for (std::size_t i = 0; i < static_cast<std::size_t>(more); ++i) {
    const SeatChoice& seat = choice.moreSeats[i];
    seats.push_back({seat.bComputer ? SeatKind::Computer : SeatKind::Person,
                     seat.bComputer ? std::string() : seat.strName, seat.nLevel});
  }
  const auto computers = std::count_if(
      seats.begin(), seats.end(), [](const auto& seat) { return seat.kind == SeatKind::Computer; });
  int number = 0;
  for (GameSetup::Seat& seat : seats) {
    if (seat.kind != SeatKind::Computer) continue;
    seat.name =
        computers == 1 ? Tr(kComputerName) : TrQ(kNumberedComputerName).arg(++number).toStdString();
  }
  return seats;
}

}  // namespace

CGameView::CGameView(CCardStore* cards, QWidget* parent)
    : QFrame(parent),
      m_pCards(cards),
      m_wndBoard(this),
      m_wndScore(this),
      m_pSession(std::make_unique<CNetSession>()) {
  // A sunken edge around the game; wherever the board and the panel leave the view free it shows
  // white paper.
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAutoFillBackground(true);
  QPalette paper = palette();
  paper.setColor(QPalette::Window, Qt::white);
  setPalette(paper);
  // The keyboard goes on to the board: the view itself takes no keys.
  setFocusProxy(&m_wndBoard);
  m_wndBoard.SetCardStore(cards);

  connect(&m_wndBoard, &CBoardWnd::cellChosen, &m_controller, &CGameController::ChooseCell);
  m_controller.WatchBoardInput(&m_wndBoard);
  connect(&m_controller, &CGameController::dealt, this, &CGameView::ShowDeal);
  connect(&m_controller, &CGameController::cellChanged, this, [this](int col, int row) {
    m_bUntouchedFirstGame = false;
    ShowCell(col, row);
  });
  connect(&m_controller, &CGameController::scoresChanged, this, &CGameView::RefreshScores);
  connect(&m_controller, &CGameController::clocksChanged, this, [this] {
    std::vector<std::int32_t> times;
    for (int seat = 0; seat < m_controller.Seats(); ++seat)
      times.push_back(m_controller.Score(seat).elapsedMs);
    m_wndScore.UpdateClocks(times);
  });
  connect(&m_controller, &CGameController::moverChanged, &m_wndScore, &CScorePanel::ShowMoving);
  connect(&m_controller, &CGameController::announced, this,
          [this](const QString& text) { Announce(text.toStdString()); });
  connect(&m_controller, &CGameController::localMovePlayed, this, [this](int col, int row) {
    m_pSession->SendMove(m_controller.Score(LocalSeat()).name, col, row);
  });
  // Moves the peer sent while a reveal was pending are played once it is resolved; the peer may
  // have gone, but what it sent before is still played.
  connect(&m_controller, &CGameController::revealResolved, this, [this] { m_pSession->Drain(); });
  connect(&m_controller, &CGameController::abandoned, this, &CGameView::OnGameAbandoned);
  // Input is off, so New Game does not ask whether to restart.
  connect(&m_controller, &CGameController::newGameRequested, this, &CGameView::OnNewGame);
  m_controller.SetPromptParent(this);
  ListenToSession();
  LayOut();
}

CGameView::~CGameView() {
  DestroyChatWindow();
  m_pSession->Close();
}

void CGameView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  LayOut();
}

void CGameView::LayOut() {
  const QRect client = contentsRect();
  const CBoardModel& board = m_wndBoard.GetBoard();
  const ViewPlacement placed =
      PlaceBoardAndPanel(client.width(), client.height(), ShownColumns(board), ShownRows(board));
  // Setting the geometry a window already has repaints nothing.
  m_wndBoard.setGeometry(placed.boardRect.translated(client.topLeft()));
  m_wndScore.SetPitch(placed.panelPitch);
  m_wndScore.setGeometry(placed.panelRect.translated(client.topLeft()));
}

void CGameView::Announce(const std::string& strText) {
  m_wndBoard.Announce(strText);
}

bool CGameView::Ask(const QString& text, const QString& title, platform::MessageKind kind) {
  return platform::ShowMessage({text, title, kind, true, this}) == platform::Answer::Yes;
}

void CGameView::Tell(const QString& text, const QString& title, platform::MessageKind kind) {
  platform::ShowMessage({text, title, kind, false, this});
}

void CGameView::RefreshScores() {
  std::vector<PanelSeat> seats;
  for (int seat = 0; seat < m_controller.Seats(); ++seat) {
    const SeatScore score = m_controller.Score(seat);
    seats.push_back({score.name, score.groups, score.moves, score.elapsedMs});
  }
  const CMatch* match = m_controller.GetMatch();
  m_wndScore.SetScores(seats, m_controller.Current(),
                       match != nullptr ? match->GetRules().groupSize : 2);
}

void CGameView::ShowDeal() {
  // Each deal is a new match with a board of its own, which may be another size.
  m_wndBoard.SetBoard(&m_controller.GetMatch()->Board());
  LayOut();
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
  if (bAskToRestart && m_controller.IsInputEnabled() && !m_bUntouchedFirstGame &&
      !Ask(TrQ(kRestartQuestion), TrQ(kCaption))) {
    return;
  }

  // The dialog opens with the last confirmed choice, of this run or an earlier one.
  CNewGameDlg dlg(this);
  LoadNewGameChoice().ToDialog(dlg);
  if (platform::RunModal(dlg) != QDialog::Accepted) return;
  // Remembered once confirmed, whether or not the game can start: a network game that finds no
  // peer is tried again with the same names and address. A file that cannot be written only
  // means the next dialog opens with the values of the first.
  const NewGameChoice choice = NewGameChoice::FromDialog(dlg);
  SaveNewGameChoice(choice);
  if (StartChoice(choice)) m_bUntouchedFirstGame = false;
}

void CGameView::StartRememberedGame() {
  const NewGameChoice choice = LoadNewGameChoice();
  if (choice.nGameMode == GameMode::Network) {
    // Once the window shows, and unless the player has already asked for New Game.
    QTimer::singleShot(0, this, [this] {
      if (!m_controller.HasGame()) NewGame(false);
    });
    return;
  }
  m_nSeed = CalendarSeconds();
  m_bUntouchedFirstGame = StartChoice(choice);
}

bool CGameView::ResumeGame(const SavedGame& saved) {
  // The pictures first, as for a new game: the board is drawn with them once it comes back.
  if (m_pCards != nullptr) m_pCards->LoadCardSet(saved.setup.cardSet);
  if (!m_controller.Resume(saved)) return false;
  m_bNetGame = false;
  m_bServer = true;
  // A game the player has played in is given up only once New Game has asked.
  m_bUntouchedFirstGame = false;
  return true;
}

bool CGameView::StartChoice(const NewGameChoice& choice) {
  m_bNetGame = false;
  // The new game's players take over only once the game can start: a network set-up that fails
  // leaves the running game's players, counts, clocks and turn as they were, and a reveal of
  // that game resolved while the connection dialog is open still counts for its own players.
  GameSetup setup;
  setup.seed = m_nSeed;
  setup.cardSet = choice.nCardSet;
  setup.board = choice.board;
  setup.groupSize = choice.nGroupSize;
  if (choice.nGameMode != GameMode::Network) {
    setup.seats = LocalSeats(choice);
  } else if (choice.nRole == Role::Client) {
    setup.seats = {{SeatKind::Person, choice.strPlayer1Name},
                   {SeatKind::Remote, choice.strPlayer2Name}};
  } else {
    setup.seats = {{SeatKind::Remote, choice.strPlayer1Name},
                   {SeatKind::Person, choice.strPlayer2Name}};
  }
  // A table the match cannot play (a settings file written by hand) is the design's.
  if (!setup.GetRules().IsSupported()) {
    setup.board = GameSetup().board;
    setup.groupSize = GameSetup().groupSize;
  }
  m_bServer = choice.nRole != Role::Client;

  if (choice.nGameMode == GameMode::Network) {
    m_pSession->Close();
    DestroyChatWindow();
    m_strLocalName = setup.seats[static_cast<std::size_t>(LocalSeat())].name;
    if (!SetUpNetworkGame(m_bServer, choice.strServerAddress, choice.nCardSet, setup.GetRules()))
      return false;
    m_bNetGame = true;
    setup.network = true;
    // A network client's player moves once the server's join has brought the shared board; a
    // server's whose game is not the design's once the client's join has shown it can play it.
    setup.awaitingSeed = !m_bServer || !setup.GetRules().IsClassic();
  }

  // A missing face is reported and the quit requested by the application; the game goes on until
  // then.
  if (m_pCards != nullptr) m_pCards->LoadCardSet(choice.nCardSet);
  m_controller.Start(setup);
  return true;
}

void CGameView::OnBestResults() {
  m_controller.LoadBestResults();
  CBestResultsDlg dlg(m_controller.GetBestResults(), this);
  platform::RunModal(dlg);
}

void CGameView::OnStatistics() {
  m_controller.LoadStatistics();
  CStatisticsDlg dlg(m_controller.GetStatistics(), this);
  platform::RunModal(dlg);
}

}  // namespace gemino
