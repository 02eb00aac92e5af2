// The controller of a game: takes every move (a click or key here, the peer's, the computer's) to
// the match, and tells the board, the panel, the screen reader, the peer and the player what
// happened.
#pragma once

#include "core/card_memory.h"
#include "core/match.h"
#include "game/best_results.h"
#include "game/preferences.h"
#include "game/statistics.h"
#include "platform/timer.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace gemino {

class CComputerPlayer;
struct SavedGame;

// Who sits where, as New Game and a network set-up decide it.
struct GameSetup {
  struct Seat {
    SeatKind kind = SeatKind::Person;
    std::string name;                             // UTF-8, shown as typed
    ComputerLevel level = ComputerLevel::Normal;  // of a computer seat
  };
  // One seat plays alone; more take turns, seat 0 first.
  std::vector<Seat> seats;
  std::uint32_t seed = 0;
  int cardSet = 0;
  BoardSize board{Rules::kMaxColumns, Rules::kMaxRows};
  int groupSize = 2;
  bool network = false;
  // A network client's seat waits for the server's join, which brings the board's seed; a
  // server's whose game is not the design's waits for the client's, which tells whether the
  // client can play it.
  bool awaitingSeed = false;

  Rules GetRules() const {
    return Rules::ForBoard(board, groupSize, static_cast<int>(seats.size()));
  }
};

// One line of the score panel's: a seat's name and counts.
struct SeatScore {
  std::string name;
  std::int32_t groups = 0;
  std::int32_t moves = 0;
  std::int32_t elapsedMs = 0;
};

// What a game counts in the statistics, from who sat where and who holds the most groups: a game
// alone is won (once over); against the computer the persons here win when one of them holds the
// most groups or they share the most among themselves, draw when a computer shares the most, and
// lose otherwise. A network game or a game of persons only counts nothing.
std::optional<GameOutcome> CountedOutcome(std::span<const SeatKind> seats,
                                          std::span<const int> winners, bool network);

class CGameController : public QObject {
  Q_OBJECT
 public:
  // The cards of a move stay up this long before it resolves, unless the player chose otherwise;
  // a found group never waits longer.
  static constexpr int kRevealDelayMs = Preferences::kDefaultRevealMs;
  // The clocks on the panel are refreshed this often while a game runs.
  static constexpr int kClockPeriodMs = 1000;

  explicit CGameController(QObject* parent = nullptr);
  ~CGameController() override;

  // The window prompts (the end of a game, a results file that cannot be saved) belong to.
  void SetPromptParent(QWidget* parent) { m_pPromptParent = parent; }
  // The board whose clicks and keys end a reveal that waits for one, whatever they choose.
  void WatchBoardInput(QObject* board);

  // Deals and starts a game; a game running until now is dropped with whatever it had pending.
  void Start(const GameSetup& setup);
  // Goes on with a game kept for later: its board is dealt from its seed and its cells are played
  // again, so the counts, whose turn it is and what the computer remembers are as they were, and
  // the clocks count on from the saved times. The computer's choices and pauses draw afresh from
  // their seeds. False, with the game running until now kept, when the saved game cannot be
  // played.
  bool Resume(const SavedGame& saved);
  // The game on the board can be kept for later: alone or against the computer, begun and not
  // over. A network game never is, and neither are people taking turns at one machine.
  bool CanKeep() const;
  // The game as it stands, to be kept.
  SavedGame Kept() const;
  // The peer's join has settled the game both machines deal: the server's seed, and the rules of
  // the server's game or, with a peer of the original protocol, the design's board. The board is
  // dealt anew (dealt() tells the view to lay it out) and this machine's player may move. Rules
  // a match cannot play for this game's seats are refused: false, and nothing changes.
  bool DealShared(std::uint32_t seed, const Rules& rules);
  // The client's wait for the server's join ended without one: play goes on on the board dealt
  // here.
  void StopAwaitingSeed();
  // The network partner has gone: the game is over where it stands, once what the partner sent
  // before leaving has been played (a pending reveal first).
  void PartnerGone();
  void SetSeatName(int seat, const std::string& name);
  // The player is choosing the next game (its question or dialog is open): the computer waits.
  void SetChoosingNewGame(bool choosing) { m_bChoosingNewGame = choosing; }
  // How long the cards of a miss stay up, from the next move on.
  void SetPreferences(const Preferences& prefs);
  const Preferences& GetPreferences() const { return m_prefs; }

  // The one road by which a card is turned: a click or key here, the peer's move and the
  // computer's card all end here. False when no card turned.
  bool Play(Cell cell, MoveSource source);

  // ---- looks, for the view and tests ----
  const CMatch* GetMatch() const { return m_pMatch.get(); }
  bool HasGame() const { return m_pMatch != nullptr; }
  // A card may be turned from this machine now: a game runs, no reveal is pending, and the seat
  // to move is this machine's person.
  bool IsInputEnabled() const;
  bool IsRevealPending() const;
  // The cards of a miss stay up until the next click or key here, or the peer's move.
  bool IsRevealAwaitingInput() const { return m_bRevealAwaitsInput; }
  // Whether a move of the peer must wait for the reveal to end on its own: one that waits for a
  // click here ends with the peer's move instead.
  bool PeerMoveMustWait() const { return IsRevealPending() && !m_bRevealAwaitsInput; }
  bool IsAwaitingSeed() const { return m_setup.awaitingSeed; }
  bool IsNetwork() const { return m_setup.network; }
  int CardSet() const { return m_setup.cardSet; }
  std::uint32_t Seed() const { return m_pMatch ? m_pMatch->Seed() : m_setup.seed; }
  // A seat's name and counts; empty for a seat the game does not have.
  SeatScore Score(int seat) const;
  // How many seats the game has.
  int Seats() const { return static_cast<int>(m_setup.seats.size()); }
  // The seat to move.
  int Current() const { return m_pMatch ? m_pMatch->Current() : 0; }
  // The computer at a seat; without a seat, the first computer at the table. Null for none.
  const CComputerPlayer* GetComputer(int seat = -1) const;
  CBestResults& GetBestResults() { return m_bestResults; }
  // Reads the best results when first needed; an unreadable file is reported once.
  void LoadBestResults();
  CStatistics& GetStatistics() { return m_statistics; }
  // Reads the statistics when first needed; an unreadable file is reported once.
  void LoadStatistics();
  // What the game on the board counts in the statistics as it stands (over or not); nothing for
  // a network game, a game of persons only, or no game.
  std::optional<GameOutcome> Outcome() const;
  // A seat's name as a sentence shows it: the peer's is isolated, for its direction is the
  // peer's to choose.
  QString NameInText(int seat) const;
  // Several seats' names as a sentence lists them: "A, B and C".
  QString NamesInText(const std::vector<int>& seats) const;
  // The cell's spoken name: its place and what lies there.
  QString CellName(Cell cell) const;
  // The face's name of a card of this game's set.
  QString FaceName(int card) const;

 public slots:
  // A cell chosen on this machine's board, by mouse or key.
  void ChooseCell(int col, int row);
  // A move received from the network peer.
  void ReceiveMove(int col, int row);
  // A click or key on this machine's board, whatever it chooses: it ends a reveal that waits for
  // one.
  void OnBoardInput();

 signals:
  // A new board is dealt: every cell is drawn anew and the keyboard starts on the first card.
  void dealt();
  void cellChanged(int col, int row);
  void scoresChanged();
  void clocksChanged();
  // The turn passed to another seat.
  void moverChanged(int seat);
  // What a screen reader's user is told.
  void announced(const QString& text);
  // A move this machine's player made: the peer is told, turned or not, for its board refuses
  // the same cells.
  void localMovePlayed(int col, int row);
  // A reveal was resolved and moves are taken again: the peer's moves that waited may come now.
  void revealResolved();
  // The game ended because its partner left.
  void abandoned();
  // The player answered Yes to play again.
  void newGameRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Who sits at each seat of the game set up.
  std::vector<SeatKind> SeatKinds() const;
  // The move is complete: its cards stay up for as long as the group found or missed asks.
  void BeginReveal();
  // A computer player for each computer seat of the set-up; null at the other seats.
  static std::vector<std::unique_ptr<CComputerPlayer>> MakeComputers(const GameSetup& setup);
  // Every computer at the table sees every card turned.
  static void ShowToComputers(const std::vector<std::unique_ptr<CComputerPlayer>>& computers,
                              Cell cell, int card);
  // Tells the board, the panel and the screen reader of a game that has just begun or come back.
  void ShowNewGame();
  void OnReveal();
  // Turns the cards back or takes the group, and tells of it; false when nothing was waiting, or
  // the player asked for a new game at the end.
  bool ResolveReveal();
  // What follows any reveal: the end of a game whose partner left, the computer's next card.
  void AfterReveal();
  // A person at this machine who can end a reveal with a click or key.
  bool HasPersonHere() const;
  void OnClockTick();
  // The computer whose card is next, when a computer seat may move now.
  CComputerPlayer* ComputerToMove();
  void ScheduleComputerCard();
  void PlayComputerCard();
  void EndAbandonedGame();
  // Counts a finished game in the statistics (and a won one of the design's board in the best
  // results an older program reads) and returns the line that tells of a new best, or empty.
  QString RecordBestResult();
  // The statistics' kind of the game on the board: against the computer, its strongest level.
  StatsKey GetStatsKey() const;
  // What the player of a game alone did, and whether it is a best result.
  QString AloneSummary(const QString& bestLine) const;
  void Announce(const QString& text) { emit announced(text); }
  void Warn(const std::string& text);

  GameSetup m_setup;
  std::unique_ptr<CMatch> m_pMatch;
  // By seat; null at a seat the computer does not take.
  std::vector<std::unique_ptr<CComputerPlayer>> m_computers;
  bool m_bPartnerGone = false;
  bool m_bChoosingNewGame = false;
  Preferences m_prefs;
  bool m_bRevealAwaitsInput = false;
  CBestResults m_bestResults;
  CStatistics m_statistics;
  QWidget* m_pPromptParent = nullptr;
  platform::CTimer m_revealTimer{this};
  platform::CTimer m_clockTimer{this};
  platform::CTimer m_computerTimer{this};
};

}  // namespace gemino
