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

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>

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
// A game alone of groups larger than pairs: %n groups, %1 moves, %2 the time it took.
constexpr const char* kAloneDoneGroups =
    QT_TRANSLATE_N_NOOP("gemino", "You found all %n groups in %1 moves and %2.");
// Some of the seats, not all, hold the most groups: %1 names them.
constexpr const char* kDrawAmongQuestion =
    QT_TRANSLATE_NOOP("gemino", "Draw between %1. Do you want to play again?");
// The names of a draw: the last two joined by the first text, any before them by the second.
constexpr const char* kLastOfNames = QT_TRANSLATE_NOOP("gemino", "%1 and %2");
constexpr const char* kNextOfNames = QT_TRANSLATE_NOOP("gemino", "%1, %2");

// What a screen reader says as the game goes on.
const char* const kSaysTurn = QT_TRANSLATE_NOOP("gemino", "%1 moves.");
const char* const kSaysPair = QT_TRANSLATE_NOOP("gemino", "%1 found a pair: %2.");
const char* const kSaysNoPair = QT_TRANSLATE_NOOP("gemino", "No pair.");
const char* const kSaysOtherTurned = QT_TRANSLATE_NOOP("gemino", "%1 turned %2.");
const char* const kSaysWinner = QT_TRANSLATE_NOOP("gemino", "Game over. %1 wins.");
const char* const kSaysDraw = QT_TRANSLATE_NOOP("gemino", "Game over. Draw.");
const char* const kSaysAloneOver = QT_TRANSLATE_NOOP("gemino", "Game over. %1");
const char* const kSaysGroup = QT_TRANSLATE_NOOP("gemino", "%1 found a group: %2.");
const char* const kSaysNoGroup = QT_TRANSLATE_NOOP("gemino", "No group.");
const char* const kSaysDrawAmong = QT_TRANSLATE_NOOP("gemino", "Game over. Draw between %1.");
const char* const kSaysStayUp =
    QT_TRANSLATE_NOOP("gemino", "The cards stay up until you press a key.");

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
  m_bRevealAwaitsInput = false;
  // A game given up once its first card was turned counts as lost.
  if (m_pMatch && m_pMatch->GetPhase() != Phase::Over && m_pMatch->HasBegun() && Outcome()) {
    LoadStatistics();
    m_statistics.Record(GetStatsKey(), GameOutcome::Lost);
    if (const std::string error = m_statistics.Save(); !error.empty()) Warn(error);
  }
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
  m_bRevealAwaitsInput = false;
  // A move left complete waits its reveal again from the start.
  if (IsRevealPending()) BeginReveal();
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

bool CGameController::DealShared(std::uint32_t seed, const Rules& rules) {
  if (!m_pMatch || !m_setup.awaitingSeed) return false;
  const Rules shared = Rules::ForBoard(rules.Size(), rules.groupSize, Seats());
  if (!shared.IsSupported()) return false;
  // Only the first join deals: a second one in the middle of a game would wipe the board.
  m_setup.awaitingSeed = false;
  m_setup.seed = seed;
  m_setup.board = shared.Size();
  m_setup.groupSize = shared.groupSize;
  // The game starts once both machines hold its board: its stopwatches start from here.
  m_pMatch = std::make_unique<CMatch>(shared, SeatKinds(), seed);
  emit dealt();
  emit scoresChanged();
  return true;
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

QString CGameController::NamesInText(const std::vector<int>& seats) const {
  QString names;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const QString name = NameInText(seats[i]);
    if (i == 0) {
      names = name;
    } else {
      names = TrQ(i + 1 == seats.size() ? kLastOfNames : kNextOfNames).arg(names, name);
    }
  }
  return names;
}

QString CGameController::CellName(Cell cell) const {
  return m_pMatch ? gemino::CellName(m_pMatch->Board(), m_setup.cardSet, cell.col, cell.row)
                  : QString();
}

QString CGameController::FaceName(int card) const {
  return gemino::FaceName(m_setup.cardSet, card);
}

void CGameController::SetPreferences(const Preferences& prefs) {
  m_prefs = prefs;
  // Cards left up for a click start their time once the player has chosen one.
  if (m_bRevealAwaitsInput && !prefs.revealUntilInput) {
    m_bRevealAwaitsInput = false;
    m_revealTimer.Start(prefs.revealMs);
  }
}

bool CGameController::HasPersonHere() const {
  return std::any_of(m_setup.seats.begin(), m_setup.seats.end(),
                     [](const GameSetup::Seat& seat) { return seat.kind == SeatKind::Person; });
}

void CGameController::WatchBoardInput(QObject* board) {
  board->installEventFilter(this);
}

bool CGameController::eventFilter(QObject* watched, QEvent* event) {
  if (m_bRevealAwaitsInput) {
    if (event->type() == QEvent::MouseButtonPress) OnBoardInput();
    if (event->type() == QEvent::KeyPress) {
      // A modifier alone is half of a combination still being typed, not a key pressed.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
          key != Qt::Key_Meta && key != Qt::Key_AltGr) {
        OnBoardInput();
      }
    }
  }
  // The board goes on to do what the key or click asks.
  return QObject::eventFilter(watched, event);
}

void CGameController::OnBoardInput() {
  if (m_bRevealAwaitsInput) OnReveal();
}

void CGameController::ChooseCell(int col, int row) {
  // The click that ends the reveal is a click like any other after it: on a face-down card in
  // this player's turn, it turns the card.
  OnBoardInput();
  if (!IsInputEnabled()) return;
  const int current = Current();
  // Another seat's turn: the peer's or the computer's.
  if (m_pMatch->Seats()[static_cast<std::size_t>(current)].kind != SeatKind::Person) return;
  Play({col, row}, MoveSource::Here);
  if (m_setup.network) emit localMovePlayed(col, row);
}

void CGameController::ReceiveMove(int col, int row) {
  // The peer has moved on from cards this machine leaves up for a click: its move ends them, then
  // plays. The peer's records behind it are being handed on already, so the reveal's end does not
  // call for them again.
  const bool endsReveal = m_bRevealAwaitsInput;
  if (endsReveal && !ResolveReveal()) return;
  Play({col, row}, MoveSource::Peer);
  if (endsReveal) AfterReveal();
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
  if (turned.complete) BeginReveal();
  return true;
}

void CGameController::BeginReveal() {
  const auto up = m_pMatch->UpCells();
  const int first = m_pMatch->Card(up.front());
  const bool found = std::all_of(up.begin(), up.end(),
                                 [&](const Cell& cell) { return m_pMatch->Card(cell) == first; });
  if (found) {
    // A found group is taken: there is nothing to remember about it, so it never waits longer
    // than by default.
    m_revealTimer.Start(m_prefs.revealUntilInput ? kRevealDelayMs
                                                 : std::min(m_prefs.revealMs, kRevealDelayMs));
  } else if (!m_prefs.revealUntilInput) {
    m_revealTimer.Start(m_prefs.revealMs);
  } else if (!HasPersonHere()) {
    // Nobody here would ever click: computers alone take the longest time offered.
    m_revealTimer.Start(Preferences::kMaxRevealMs);
  } else {
    m_bRevealAwaitsInput = true;
    Announce(TrQ(kSaysStayUp));
  }
}

void CGameController::OnReveal() {
  if (!ResolveReveal()) return;
  emit revealResolved();
  AfterReveal();
}

void CGameController::AfterReveal() {
  // A partner who has gone is done once what it sent before leaving has been played.
  if (m_bPartnerGone && !IsRevealPending()) EndAbandonedGame();
  ScheduleComputerCard();
}

bool CGameController::ResolveReveal() {
  m_bRevealAwaitsInput = false;
  m_revealTimer.Stop();
  if (!m_pMatch) return false;
  const RevealOutcome reveal = m_pMatch->Resolve();
  if (!reveal.resolved) return false;
  for (const Cell& cell : reveal.cells) emit cellChanged(cell.col, cell.row);
  emit scoresChanged();
  const bool alone = m_pMatch->Seats().size() == 1;
  const bool groups = m_pMatch->GetRules().groupSize > Rules::kMinGroupSize;
  const QString noGroup = TrQ(groups ? kSaysNoGroup : kSaysNoPair);
  if (reveal.taken) {
    Announce(
        TrQ(groups ? kSaysGroup : kSaysPair).arg(NameInText(reveal.mover), FaceName(reveal.card)));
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
        if (reveal.winners.size() == m_pMatch->Seats().size()) {
          question += TrQ(kDrawQuestion);
          Announce(TrQ(kSaysDraw));
        } else if (reveal.winners.size() > 1) {
          // Only those with the most groups share the draw: they are named.
          const QString names = NamesInText(reveal.winners);
          question += TrQ(kDrawAmongQuestion).arg(names);
          Announce(TrQ(kSaysDrawAmong).arg(names));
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
        return false;
      }
      // No: the game has ended and takes no more moves; what the peer sent meanwhile (its chat)
      // is still read.
    }
  } else if (alone) {
    Announce(noGroup);
  } else {
    emit moverChanged(reveal.next);
    Announce(noGroup + QLatin1Char(' ') + TrQ(kSaysTurn).arg(NameInText(reveal.next)));
  }
  return true;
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
  const CardChoice choice = computer->ChooseCard(StatesOf(m_pMatch->Board()), m_pMatch->UpCells(),
                                                 m_pMatch->GetRules().groupSize);
  // The model turns only face-down cards; were one refused, it would choose again after a pause
  // rather than stall the game.
  if (!Play({choice.col, choice.row}, MoveSource::Computer) || !IsRevealPending())
    ScheduleComputerCard();
}

std::optional<GameOutcome> CountedOutcome(std::span<const SeatKind> seats,
                                          std::span<const int> winners, bool network) {
  if (network || seats.empty()) return std::nullopt;
  if (seats.size() == 1) return GameOutcome::Won;
  if (std::find(seats.begin(), seats.end(), SeatKind::Computer) == seats.end()) {
    return std::nullopt;
  }
  bool person = false;
  bool computer = false;
  for (const int winner : winners) {
    if (winner < 0 || static_cast<std::size_t>(winner) >= seats.size()) continue;
    (seats[static_cast<std::size_t>(winner)] == SeatKind::Computer ? computer : person) = true;
  }
  if (person && computer) return GameOutcome::Drawn;
  return person ? GameOutcome::Won : GameOutcome::Lost;
}

std::optional<GameOutcome> CGameController::Outcome() const {
  if (!m_pMatch) return std::nullopt;
  return CountedOutcome(SeatKinds(), m_pMatch->Winners(), m_setup.network);
}

StatsKey CGameController::GetStatsKey() const {
  const Rules rules = m_pMatch ? m_pMatch->GetRules() : m_setup.GetRules();
  StatsKey key{m_setup.cardSet, rules.columns, rules.rows, rules.groupSize, RESULT_ALONE};
  for (const auto& computer : m_computers) {
    if (computer) key.level = std::max(key.level, static_cast<int>(computer->GetLevel()));
  }
  return key;
}

QString CGameController::RecordBestResult() {
  const std::optional<GameOutcome> outcome = Outcome();
  if (!outcome) return {};
  const auto seats = m_pMatch->Seats();
  // The best is the winning person's: the first here holding the most groups.
  std::size_t who = 0;
  for (const int winner : m_pMatch->Winners()) {
    if (seats[static_cast<std::size_t>(winner)].kind == SeatKind::Person) {
      who = static_cast<std::size_t>(winner);
      break;
    }
  }
  const std::int32_t moves = seats[who].moves;
  const std::int32_t ms = seats[who].Elapsed();
  const std::string& name = m_setup.seats[who].name;
  const std::string day =
      QDateTime::fromSecsSinceEpoch(CalendarSeconds()).date().toString(Qt::ISODate).toStdString();
  const StatsKey key = GetStatsKey();
  LoadStatistics();
  const NewBest beat = m_statistics.Record(key, *outcome, moves, ms, name, day);
  std::string error = m_statistics.Save();
  // An older program reads its best results of the design's board from their own file.
  if (*outcome == GameOutcome::Won && m_pMatch->GetRules().IsClassic() && seats.size() <= 2) {
    LoadBestResults();
    if (m_bestResults.Record({key.cardSet, key.level}, moves, ms, name, day).Any()) {
      const std::string bestError = m_bestResults.Save();
      error += (error.empty() || bestError.empty() ? "" : "\n\n") + bestError;
    }
  }
  if (!error.empty()) Warn(error);
  if (*outcome != GameOutcome::Won) return {};
  if (!beat.Any()) {
    const auto found = m_statistics.All().find(key);
    if (key.level != RESULT_ALONE || found == m_statistics.All().end()) return {};
    const BestResult& best = found->second.best;
    return TrQ(kNoNewBest).arg(best.moves).arg(QString::fromStdString(FormatGameTime(best.ms)));
  }
  const QString time = QString::fromStdString(FormatGameTime(ms));
  if (beat.moves && beat.time) return TrQ(kNewBestMovesAndTime).arg(moves).arg(time);
  if (beat.moves) return TrQ(kNewBestMoves).arg(moves);
  return TrQ(kNewBestTime).arg(time);
}

QString CGameController::AloneSummary(const QString& bestLine) const {
  const Seat& seat = m_pMatch->Seats()[0];
  const Rules& rules = m_pMatch->GetRules();
  const QString time = QString::fromStdString(FormatGameTime(seat.Elapsed()));
  QString text =
      rules.groupSize > Rules::kMinGroupSize
          ? QCoreApplication::translate(kTextContext, kAloneDoneGroups, nullptr, rules.Groups())
                .arg(seat.moves)
                .arg(time)
          : TrQ(kAloneDone).arg(rules.Groups()).arg(seat.moves).arg(time);
  if (!bestLine.isEmpty()) text += QLatin1Char('\n') + bestLine;
  return text;
}

void CGameController::LoadBestResults() {
  const std::string error = m_bestResults.Load();
  if (!error.empty()) Warn(error);
}

void CGameController::LoadStatistics() {
  const std::string error = m_statistics.Load();
  if (!error.empty()) Warn(error);
}

void CGameController::Warn(const std::string& text) {
  platform::ShowMessage({QString::fromStdString(text), TrQ(kCaption),
                         platform::MessageKind::Warning, false, m_pPromptParent});
}

}  // namespace gemino
