// One game from the deal to its end: the board, the seats, whose turn it is, the reveal and the
// clocks. It never calls out: whoever drives it (a window, the peer, the computer) learns what
// happened from the outcome of each call, and the stopwatches read the clock it was given.
#pragma once

#include "core/board_model.h"
#include "core/rules.h"
#include "core/stopwatch.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace gemino {

// Who sits at a seat: a person at this machine, the network peer, the computer.
enum class SeatKind { Person, Remote, Computer };
// Where a move comes from; each source moves only for seats of its own kind.
enum class MoveSource { Here, Peer, Computer };

enum class Phase {
  NothingUp,  // the seat to move turns its first card
  OneUp,      // some but not all cards of a group are up
  Revealing,  // the move is complete and waits for Resolve
  Over,       // the last group was taken, or the game was abandoned
};

struct Cell {
  int col = -1;
  int row = -1;
  bool operator==(const Cell&) const = default;
};

enum class Refusal {
  None,
  NotYourTurn,    // the seat to move is not of this source's kind
  NoCard,         // off the board, or under the logo
  NotFaceDown,    // the card is already up, or taken
  RevealPending,  // the move under way waits for its reveal
  GameOver,       // over, abandoned, or never dealt
};

struct TurnOutcome {
  Refusal refusal = Refusal::None;
  Cell cell;
  int card = NO_CARD;
  int seat = -1;
  // The move is complete and waits for its reveal (phase Revealing).
  bool complete = false;

  bool Turned() const { return refusal == Refusal::None; }
};

struct RevealOutcome {
  // False when nothing was waiting for a reveal; the rest is then empty.
  bool resolved = false;
  // A complete group of equal cards, taken; otherwise the cards were turned back.
  bool taken = false;
  std::vector<Cell> cells;  // in the order they were turned
  int card = NO_CARD;       // the taken group's card
  int mover = -1;
  int next = -1;  // the seat to move now; -1 once the game is over
  bool over = false;
  std::vector<int> winners;  // once over: the seats holding the most groups; several is a draw
};

struct Seat {
  SeatKind kind = SeatKind::Person;
  int groups = 0;
  int moves = 0;
  CStopwatch stopwatch;

  std::int32_t Elapsed() const { return stopwatch.Elapsed(); }
};

class CMatch {
 public:
  // Deals the board from the seed. Seat 0's stopwatch starts with the game's first card, not at
  // the deal: the time a player takes to look at the new board is no move. Rules that are not
  // supported, or a number of seats other than the rules' players, give a match that is over from
  // the start and says so through IsPlayable.
  CMatch(const Rules& rules, std::vector<SeatKind> seats, std::uint32_t seed,
         TickSource clock = &CoreTickCount);

  // Turns one face-down card for the seat to move, if the source may move for it.
  TurnOutcome Turn(Cell cell, MoveSource source);
  // Ends the move waiting for its reveal: takes a complete group (the same seat moves again) or
  // turns the cards back (the turn passes on, and with it the running stopwatch).
  RevealOutcome Resolve();
  // Ends the game now, as it stands: a partner left.
  void Abandon();

  bool IsPlayable() const { return m_bPlayable; }
  const Rules& GetRules() const { return m_rules; }
  std::uint32_t Seed() const { return m_nSeed; }
  const CBoardModel& Board() const { return m_board; }
  int Card(Cell cell) const { return m_board.GetCard(cell.col, cell.row); }
  CardState State(Cell cell) const { return m_board.GetState(cell.col, cell.row); }
  std::span<const Seat> Seats() const { return m_seats; }
  int Current() const { return m_nCurrent; }
  Phase GetPhase() const { return m_phase; }
  // Whether a card of this game has been turned yet: a board only looked at holds nothing to lose.
  bool HasBegun() const {
    return std::any_of(m_seats.begin(), m_seats.end(),
                       [](const Seat& seat) { return seat.stopwatch.IsStarted(); });
  }
  // The cells up in the move under way, in the order they were turned.
  std::span<const Cell> UpCells() const { return m_up; }
  // Every cell turned since the deal, in order: with the rules, the seats and the seed it is the
  // whole game, and playing it again through a new match gives the same position.
  std::span<const Cell> Log() const { return m_log; }
  // Puts a started seat's stopwatch at the time a game kept for later had counted; it runs on, or
  // stays paused, as it was. False for a seat that does not exist or has not started.
  bool SetElapsed(int seat, std::int32_t ms);
  // The seats holding the most groups so far.
  std::vector<int> Winners() const;

  static SeatKind KindOf(MoveSource source);

 private:
  void StopClocks();

  Rules m_rules;
  std::uint32_t m_nSeed;
  CBoardModel m_board;
  std::vector<Seat> m_seats;
  int m_nCurrent = 0;
  Phase m_phase = Phase::Over;
  std::vector<Cell> m_up;
  std::vector<Cell> m_log;
  bool m_bPlayable = false;
};

}  // namespace gemino
