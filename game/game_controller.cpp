// The controller of a game: moves to the match, outcomes to the board, the panel, the screen
// reader, the peer and the player.
#include "game/game_controller.h"

#include "core/calendar.h"
#include "core/display_text.h"
#include "display/card_names.h"
#include "game/best_results_dlg.h"
#include "game/computer_player.h"
#include "game/saved_game.h"
#include "platform/prompts.h"
#include "platform/text.h"

#include <QDateTime>

#include <algorithm>

namespace gemino {
namespace {

constexpr const char* kCaption = QT_TRANSLATE_NOOP("gemino", "Gemino");
constexpr const char* kDrawQuestion = QT_TRANSLATE_NOOP("gemino", "Draw.Do you want play again ?");
// %s is the winner's name.
constexpr const char* kWinQuestion =
    QT_TRANSLATE_NOOP("gemino", "%s wins.Do you want play again ?");
constexpr const char* kNewBestMovesAndTime =
    QT_TRANSLATE_NOOP("gemino", "New best: fewest moves (%1) and shortest time (%2).");
constexpr const char* kNewBestMoves = QT_TRANSLATE_NOOP("gemino", "New best: fewest moves (%1).");
constexpr const char* kNewBestTime = QT_TRANSLATE_NOOP("gemino", "New best: shortest time (%1).");
// A game alone: %1 pairs, %2 moves, %3 the time it took.
constexpr const char* kAloneDone =
    QT_TRANSLATE_NOOP("gemino", "You found all %1 pairs in %2 moves and %3.");
// The records a game alone did not beat: %1 moves, %2 a time.
constexpr const char* kNoNewBest =
    QT_TRANSLATE_NOOP("gemino", "No new best: the best are %1 moves and %2.");
constexpr const char* kPlayAgain = QT_TRANSLATE_NOOP("gemino", "Do you want to play again?");

// What a screen reader says as the game goes on.
const char* const kSaysTurn = QT_TRANSLATE_NOOP("gemino", "%1 moves.");
const char* const kSaysPair = QT_TRANSLATE_NOOP("gemino", "%1 found a pair: %2.");
const char* const kSaysNoPair = QT_TRANSLATE_NOOP("gemino", "No pair.");
const char* const kSaysOtherTurned = QT_TRANSLATE_NOOP("gemino", "%1 turned %2.");
const char* const kSaysWinner = QT_TRANSLATE_NOOP("gemino", "Game over. %1 wins.");
const char* const kSaysDraw = QT_TRANSLATE_NOOP("gemino", "Game over. Draw.");
const char* const kSaysAloneOver = QT_TRANSLATE_NOOP("gemino", "Game over. %1");

}  // namespace

CGameController::CGameController(QObject* parent) : QObject(parent) {
  m_revealTimer.SetSingleShot(true);
  m_computerTimer.SetSingleShot(true);
  connect(&m_revealTimer, &platform::CTimer::timeout, this, &CGameController::OnReveal);
  connect(&m_clockTimer, &platform::CTimer::timeout, this, &CGameController::OnClockTick);
  connect(&m_computerTimer, &platform::CTimer::timeout, this, &CGameController::PlayComputerCard);
}

CGameController::~CGameController() = default;

void CGameController::Start(const GameSetup& setup) {
  // A reveal or a computer's card of the previous game belongs to that game: resolved later it
  // would judge the new board's cells and hand the new game's first turn away.
  m_revealTimer.Stop();
  m_computerTimer.Stop();
  m_setup = setup;
  m_bPartnerGone = false;
  m_pMatch = std::make_unique<CMatch>(setup.GetRules(), SeatKinds(), setup.seed);
  m_computers = MakeComputers(setup);
  ShowNewGame();
}

std::vector<std::unique_ptr<CComputerPlayer>> CGameController::MakeComputers(
    const GameSetup& setup) {
  std::vector<std::unique_ptr<CComputerPlayer>> computers(setup.seats.size());
  for (std::size_t i = 0; i < setup.seats.size(); ++i) {
    if (setup.seats[i].kind != SeatKind::Computer) continue;
    const int level = std::clamp(static_cast<int>(setup.seats[i].level), 0,
                                 static_cast<int>(ComputerLevel::Hard));
    computers[i] = std::make_unique<CComputerPlayer>(
        setup.seats[i].name, static_cast<ComputerLevel>(level), setup.seed, static_cast<int>(i));
  }
  return computers;
}

void CGameController::ShowToComputers(
    const std::vector<std::unique_ptr<CComputerPlayer>>& computers, Cell cell, int card) {
  for (const auto& computer : computers) {
    if (computer) computer->OnCardShown(cell.col, cell.row, card);
  }
}

void CGameController::ShowNewGame() {
  emit dealt();
  emit scoresChanged();
  emit moverChanged(Current());
  m_clockTimer.Start(kClockPeriodMs);
  Announce(TrQ(kSaysTurn).arg(NameInText(Current())));
  ScheduleComputerCard();
}

bool CGameController::Resume(const SavedGame& saved) {
  // Fresh players see the cards come up in the order they did: their memories come back as they
  // were.
  std::vector<std::unique_ptr<CComputerPlayer>> computers = MakeComputers(saved.setup);
  std::unique_ptr<CMatch> match = ReplaySavedGame(
      saved, [&computers](Cell cell, int card) { ShowToComputers(computers, cell, card); });
  if (match == nullptr) return false;
  m_revealTimer.Stop();
  m_computerTimer.Stop();
  m_setup = saved.setup;
  m_bPartnerGone = false;
  m_pMatch = std::move(match);
  m_computers = std::move(computers);
  // A move left complete waits its reveal again from the start.
  if (IsRevealPending()) m_revealTimer.Start(kRevealDelayMs);
  ShowNewGame();
  return true;
}

bool CGameController::CanKeep() const {
  if (!m_pMatch || m_setup.network || m_pMatch->GetPhase() == Phase::Over ||
      !m_pMatch->HasBegun()) {
    return false;
  }
  const auto seats = m_pMatch->Seats();
  const bool remote = std::any_of(seats.begin(), seats.end(),
                                  [](const Seat& seat) { return seat.kind == SeatKind::Remote; });
  const bool computer = std::any_of(
      seats.begin(), seats.end(), [](const Seat& seat) { return seat.kind == SeatKind::Computer; });
  return !remote && (seats.size() == 1 || computer);
}

SavedGame CGameController::Kept() const {
  SavedGame saved;
  if (!m_pMatch) return saved;
  saved.setup = m_setup;
  const auto turned = m_pMatch->Log();
  saved.turned.assign(turned.begin(), turned.end());
  const auto up = m_pMatch->UpCells();
  saved.up.assign(up.begin(), up.end());
  for (const Seat& seat : m_pMatch->Seats()) saved.elapsedMs.push_back(seat.Elapsed());
  return saved;
}

void CGameController::DealShared(std::uint32_t seed) {
  if (!m_pMatch || !m_setup.awaitingSeed) return;
  // Only the first join deals: a second one in the middle of a game would wipe the board.
  m_setup.awaitingSeed = false;
  m_setup.seed = seed;
  // The game starts once both machines hold its board: its stopwatches start from here.
  m_pMatch = std::make_unique<CMatch>(m_pMatch->GetRules(), SeatKinds(), seed);
  emit dealt();
  emit scoresChanged();
}

std::vector<SeatKind> CGameController::SeatKinds() const {
  std::vector<SeatKind> kinds;
  for (const GameSetup::Seat& seat : m_setup.seats) kinds.push_back(seat.kind);
  return kinds;
}

void CGameController::StopAwaitingSeed() {
  m_setup.awaitingSeed = false;
}

void CGameController::SetSeatName(int seat, const std::string& name) {
  if (seat < 0 || seat >= static_cast<int>(m_setup.seats.size())) return;
  m_setup.seats[static_cast<std::size_t>(seat)].name = name;
  emit scoresChanged();
}

const CComputerPlayer* CGameController::GetComputer(int seat) const {
  if (seat >= 0) {
    return seat < static_cast<int>(m_computers.size())
               ? m_computers[static_cast<std::size_t>(seat)].get()
               : nullptr;
  }
  for (const auto& computer : m_computers) {
    if (computer) return computer.get();
  }
  return nullptr;
}

bool CGameController::IsInputEnabled() const {
  return m_pMatch && !m_setup.awaitingSeed && m_pMatch->GetPhase() != Phase::Revealing &&
         m_pMatch->GetPhase() != Phase::Over;
}

bool CGameController::IsRevealPending() const {
  return m_pMatch && m_pMatch->GetPhase() == Phase::Revealing;
}

SeatScore CGameController::Score(int seat) const {
  SeatScore score;
  if (!m_pMatch || seat < 0) return score;
  const auto seats = m_pMatch->Seats();
  if (seat >= static_cast<int>(seats.size())) return score;
  const Seat& s = seats[static_cast<std::size_t>(seat)];
  score.name = m_setup.seats[static_cast<std::size_t>(seat)].name;
  score.groups = s.groups;
  score.moves = s.moves;
  score.elapsedMs = s.Elapsed();
  return score;
}

QString CGameController::NameInText(int seat) const {
  if (seat < 0 || seat >= static_cast<int>(m_setup.seats.size())) return {};
  const GameSetup::Seat& s = m_setup.seats[static_cast<std::size_t>(seat)];
  return QString::fromStdString(s.kind == SeatKind::Remote ? IsolateText(s.name) : s.name);
}

QString CGameController::CellName(Cell cell) const {
  return m_pMatch ? gemino::CellName(m_pMatch->Board(), m_setup.cardSet, cell.col, cell.row)
                  : QString();
}

QString CGameController::FaceName(int card) const {
  return gemino::FaceName(m_setup.cardSet, card);
}

void CGameController::ChooseCell(int col, int row) {
  if (!IsInputEnabled()) return;
  const int current = Current();
  // Another seat's turn: the peer's or the computer's.
  if (m_pMatch->Seats()[static_cast<std::size_t>(current)].kind != SeatKind::Person) return;
  Play({col, row}, MoveSource::Here);
  if (m_setup.network) emit localMovePlayed(col, row);
}

void CGameController::ReceiveMove(int col, int row) {
  Play({col, row}, MoveSource::Peer);
}

bool CGameController::Play(Cell cell, MoveSource source) {
  if (!m_pMatch || m_setup.awaitingSeed) return false;
  const TurnOutcome turned = m_pMatch->Turn(cell, source);
  if (!turned.Turned()) return false;
  emit cellChanged(cell.col, cell.row);
  ShowToComputers(m_computers, cell, turned.card);
  // A move this machine's player did not make is told; one's own is heard on the cell itself.
  if (source != MoveSource::Here) {
    Announce(TrQ(kSaysOtherTurned).arg(NameInText(turned.seat), CellName(cell)));
  }
  if (turned.complete) m_revealTimer.Start(kRevealDelayMs);
  return true;
}

void CGameController::OnReveal() {
  if (!m_pMatch) return;
  const RevealOutcome reveal = m_pMatch->Resolve();
  if (!reveal.resolved) return;
  for (const Cell& cell : reveal.cells) emit cellChanged(cell.col, cell.row);
  emit scoresChanged();
  const bool alone = m_pMatch->Seats().size() == 1;
  if (reveal.taken) {
    Announce(TrQ(kSaysPair).arg(NameInText(reveal.mover), FaceName(reveal.card)));
    if (reveal.over) {
      m_clockTimer.Stop();
      emit clocksChanged();
      // The winner is whoever holds more pairs; both machines of a network game hold the same
      // counts, so they name the same winner.
      QString question = RecordBestResult();
      if (alone) {
        // Nobody to beat: the end tells what the player did.
        const QString summary = AloneSummary(question);
        question = summary + QLatin1Char('\n') + TrQ(kPlayAgain);
        Announce(TrQ(kSaysAloneOver).arg(QString(summary).replace(QLatin1Char('\n'), ' ')));
      } else {
        if (!question.isEmpty()) question += QLatin1Char('\n');
        if (reveal.winners.size() != 1) {
          question += TrQ(kDrawQuestion);
          Announce(TrQ(kSaysDraw));
        } else {
          const QString winner = NameInText(reveal.winners.front());
          question += QString::fromStdString(TrArgs(kWinQuestion, {winner.toStdString()}));
          Announce(TrQ(kSaysWinner).arg(winner));
        }
      }
      const platform::Answer answer = platform::ShowMessage(
          {question, TrQ(kCaption), platform::MessageKind::Plain, true, m_pPromptParent});
      if (answer == platform::Answer::Yes) {
        emit newGameRequested();
        return;
      }
      // No: the game has ended and takes no more moves; what the peer sent meanwhile (its chat)
      // is still read.
    }
  } else if (alone) {
    Announce(TrQ(kSaysNoPair));
  } else {
    emit moverChanged(reveal.next);
    Announce(TrQ(kSaysNoPair) + QLatin1Char(' ') + TrQ(kSaysTurn).arg(NameInText(reveal.next)));
  }
  emit revealResolved();
  // A partner who has gone is done once what it sent before leaving has been played.
  if (m_bPartnerGone && !IsRevealPending()) EndAbandonedGame();
  ScheduleComputerCard();
}

void CGameController::OnClockTick() {
  emit clocksChanged();
}

void CGameController::PartnerGone() {
  if (!m_pMatch || !m_setup.network) return;
  // The game ends when its partner leaves; moves it sent before leaving that wait for a reveal
  // are played first.
  m_bPartnerGone = true;
  if (!IsRevealPending()) EndAbandonedGame();
}

void CGameController::EndAbandonedGame() {
  // The clocks stop where they are, the board keeps the position it was left in and nothing
  // more can be turned.
  m_pMatch->Abandon();
  m_clockTimer.Stop();
  m_computerTimer.Stop();
  emit clocksChanged();
  emit abandoned();
}

CComputerPlayer* CGameController::ComputerToMove() {
  if (!IsInputEnabled()) return nullptr;
  const auto seat = static_cast<std::size_t>(Current());
  return seat < m_computers.size() ? m_computers[seat].get() : nullptr;
}

void CGameController::ScheduleComputerCard() {
  CComputerPlayer* computer = ComputerToMove();
  if (computer == nullptr) return;
  m_computerTimer.Start(static_cast<int>(computer->NextPauseMs()));
}

void CGameController::PlayComputerCard() {
  CComputerPlayer* computer = ComputerToMove();
  if (computer == nullptr) return;
  // The computer waits while the player answers a question or has any window of the game open
  // over the board: a card turned behind it would be a move the player never saw.
  if (m_bChoosingNewGame || platform::ModalRunning()) {
    ScheduleComputerCard();
    return;
  }
  const auto up = m_pMatch->UpCells();
  const bool oneUp = !up.empty();
  const CardChoice choice = computer->ChooseCard(
      StatesOf(m_pMatch->Board()), oneUp, oneUp ? up.front().col : 0, oneUp ? up.front().row : 0);
  // The model turns only face-down cards; were one refused, it would choose again after a pause
  // rather than stall the game.
  if (!Play({choice.col, choice.row}, MoveSource::Computer) || !IsRevealPending())
    ScheduleComputerCard();
}

QString CGameController::RecordBestResult() {
  const auto seats = m_pMatch->Seats();
  BestKey key{m_setup.cardSet, RESULT_ALONE};
  if (const CComputerPlayer* computer = GetComputer(); computer != nullptr) {
    // Against the computer only a game the player won counts.
    if (seats.size() < 2 || seats[0].groups <= seats[1].groups) return {};
    key.level = static_cast<int>(computer->GetLevel());
  } else if (seats.size() != 1 || m_setup.network) {
    return {};
  }
  LoadBestResults();
  const std::int32_t moves = seats[0].moves;
  const std::int32_t ms = seats[0].Elapsed();
  const std::string day =
      QDateTime::fromSecsSinceEpoch(CalendarSeconds()).date().toString(Qt::ISODate).toStdString();
  const NewBest beat = m_bestResults.Record(key, moves, ms, m_setup.seats[0].name, day);
  if (!beat.Any()) {
    if (key.level != RESULT_ALONE) return {};
    const BestResult& best = m_bestResults.All().at(key);
    return TrQ(kNoNewBest).arg(best.moves).arg(QString::fromStdString(FormatGameTime(best.ms)));
  }
  const std::string error = m_bestResults.Save();
  if (!error.empty()) Warn(error);
  const QString time = QString::fromStdString(FormatGameTime(ms));
  if (beat.moves && beat.time) return TrQ(kNewBestMovesAndTime).arg(moves).arg(time);
  if (beat.moves) return TrQ(kNewBestMoves).arg(moves);
  return TrQ(kNewBestTime).arg(time);
}

QString CGameController::AloneSummary(const QString& bestLine) const {
  const Seat& seat = m_pMatch->Seats()[0];
  QString text = TrQ(kAloneDone)
                     .arg(m_pMatch->GetRules().Groups())
                     .arg(seat.moves)
                     .arg(QString::fromStdString(FormatGameTime(seat.Elapsed())));
  if (!bestLine.isEmpty()) text += QLatin1Char('\n') + bestLine;
  return text;
}

void CGameController::LoadBestResults() {
  const std::string error = m_bestResults.Load();
  if (!error.empty()) Warn(error);
}

void CGameController::Warn(const std::string& text) {
  platform::ShowMessage({QString::fromStdString(text), TrQ(kCaption),
                         platform::MessageKind::Warning, false, m_pPromptParent});
}

}  // namespace gemino
