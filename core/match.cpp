// The rules of a turn, the reveal, the passing of the turn and its stopwatch, and the game's end.
#include "core/match.h"

#include <algorithm>
#include <utility>

namespace gemino {

CMatch::CMatch(const Rules& rules, std::vector<SeatKind> seats, std::uint32_t seed,
               TickSource clock)
    : m_rules(rules), m_nSeed(seed), m_board(rules) {
  m_seats.reserve(seats.size());
  for (SeatKind kind : seats) {
    Seat seat{kind, 0, 0, CStopwatch(clock)};
    m_seats.push_back(seat);
  }
  if (!rules.IsSupported() || static_cast<int>(m_seats.size()) != rules.players) return;
  // The deal both machines of a network game reproduce bit for bit.
  m_board.Deal(seed);
  m_bPlayable = true;
  m_phase = Phase::NothingUp;
}

SeatKind CMatch::KindOf(MoveSource source) {
  switch (source) {
    case MoveSource::Peer:
      return SeatKind::Remote;
    case MoveSource::Computer:
      return SeatKind::Computer;
    case MoveSource::Here:
      break;
  }
  return SeatKind::Person;
}

TurnOutcome CMatch::Turn(Cell cell, MoveSource source) {
  TurnOutcome outcome;
  outcome.cell = cell;
  outcome.seat = m_nCurrent;
  if (m_phase == Phase::Over) {
    outcome.refusal = Refusal::GameOver;
  } else if (m_phase == Phase::Revealing) {
    outcome.refusal = Refusal::RevealPending;
  } else if (m_seats[static_cast<std::size_t>(m_nCurrent)].kind != KindOf(source)) {
    outcome.refusal = Refusal::NotYourTurn;
  } else if (!m_rules.IsCardCell(cell.col, cell.row)) {
    outcome.refusal = Refusal::NoCard;
  } else if (!m_board.TurnCard(cell.col, cell.row)) {
    outcome.refusal = Refusal::NotFaceDown;
  }
  if (!outcome.Turned()) return outcome;

  outcome.card = Card(cell);
  m_up.push_back(cell);
  m_log.push_back(cell);
  // The game's first card starts its clock; later seats start theirs when the turn first passes.
  CStopwatch& clock = m_seats[static_cast<std::size_t>(m_nCurrent)].stopwatch;
  if (!clock.IsStarted()) clock.Start();
  // Once two cards up differ the group cannot be completed; turning more would only show cards.
  const bool differs = Card(m_up.front()) != outcome.card;
  outcome.complete = differs || static_cast<int>(m_up.size()) >= m_rules.groupSize;
  m_phase = outcome.complete ? Phase::Revealing : Phase::OneUp;
  return outcome;
}

RevealOutcome CMatch::Resolve() {
  RevealOutcome outcome;
  if (m_phase != Phase::Revealing) return outcome;
  outcome.resolved = true;
  outcome.cells = std::move(m_up);
  m_up.clear();
  outcome.mover = m_nCurrent;
  Seat& mover = m_seats[static_cast<std::size_t>(m_nCurrent)];
  mover.moves += 1;

  const int card = Card(outcome.cells.front());
  outcome.taken = static_cast<int>(outcome.cells.size()) == m_rules.groupSize &&
                  std::all_of(outcome.cells.begin(), outcome.cells.end(),
                              [&](const Cell& cell) { return Card(cell) == card; });
  if (outcome.taken) {
    for (const Cell& cell : outcome.cells) m_board.TakeCard(cell.col, cell.row);
    outcome.card = card;
    mover.groups += 1;
  } else {
    for (const Cell& cell : outcome.cells) m_board.TurnBack(cell.col, cell.row);
    // Alone at the table the same seat moves again; its clock is not touched, so not even the
    // instant between a pause and a resume is lost.
    if (m_seats.size() > 1) {
      mover.stopwatch.Pause();
      m_nCurrent = (m_nCurrent + 1) % static_cast<int>(m_seats.size());
      // A seat's first turn starts its stopwatch from zero; later turns continue it.
      CStopwatch& next = m_seats[static_cast<std::size_t>(m_nCurrent)].stopwatch;
      if (next.IsStarted()) {
        next.Resume();
      } else {
        next.Start();
      }
    }
  }

  int taken = 0;
  for (const Seat& seat : m_seats) taken += seat.groups;
  if (taken == m_rules.Groups()) {
    m_phase = Phase::Over;
    StopClocks();
    outcome.over = true;
    outcome.winners = Winners();
  } else {
    m_phase = Phase::NothingUp;
    outcome.next = m_nCurrent;
  }
  return outcome;
}

bool CMatch::SetElapsed(int seat, std::int32_t ms) {
  if (seat < 0 || seat >= static_cast<int>(m_seats.size()) || ms < 0) return false;
  CStopwatch& clock = m_seats[static_cast<std::size_t>(seat)].stopwatch;
  if (!clock.IsStarted()) return false;
  clock.SetElapsed(ms);
  return true;
}

void CMatch::Abandon() {
  if (m_phase == Phase::Over) return;
  m_phase = Phase::Over;
  StopClocks();
}

std::vector<int> CMatch::Winners() const {
  std::vector<int> winners;
  int most = -1;
  for (int i = 0; i < static_cast<int>(m_seats.size()); ++i) {
    const int groups = m_seats[static_cast<std::size_t>(i)].groups;
    if (groups > most) {
      most = groups;
      winners.clear();
    }
    if (groups == most) winners.push_back(i);
  }
  return winners;
}

void CMatch::StopClocks() {
  for (Seat& seat : m_seats) seat.stopwatch.Pause();
}

}  // namespace gemino
