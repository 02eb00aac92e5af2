// The statistics kept between sessions: games played, won and lost, winning streaks and the best
// won game, per card set, board, group size and opponent, in a file of the player's data folder.
#pragma once

#include "game/best_results.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gemino {

// The kind of game a line of the statistics counts: the card set, the board, the cards of a
// group, and alone (RESULT_ALONE) or against the computer at a level 0..2.
struct StatsKey {
  int cardSet = 0;
  int columns = 10;
  int rows = 7;
  int groupSize = 2;
  int level = RESULT_ALONE;
  auto operator<=>(const StatsKey&) const = default;
};

// The figures of one kind of game. A draw is played, neither won nor lost, and ends the streak.
// The best won game is kept as best results are; `best.moves` is 0 until a game is won.
struct StatsEntry {
  std::int32_t played = 0;
  std::int32_t won = 0;
  std::int32_t lost = 0;
  std::int32_t streak = 0;         // games won in a row, up to the last one
  std::int32_t longestStreak = 0;  // the most ever won in a row
  BestResult best;

  bool HasBest() const { return best.moves > 0; }
};

enum class GameOutcome { Won, Lost, Drawn };

class CStatistics {
 public:
  // The file lives in `folder`; empty means the program's folder in the player's data folder
  // ($XDG_DATA_HOME), looked up when first needed.
  explicit CStatistics(QString folder = {});

  // Reads the file the first time it is called. Without one, the best results file's records
  // (all of the design's board) become the best games of their kinds; that file stays as it is.
  // A file that cannot be read or makes no sense is renamed out of the way and never overwritten;
  // the text for the player is returned that once, empty otherwise.
  std::string Load();
  // Counts a finished (or given up) game of its kind. A won game's moves and time, with the
  // player's name and the day ("yyyy-MM-dd"), become the best where they beat it; returned is
  // what they beat. A won game of no moves (0 or less) or a negative time sets no best.
  NewBest Record(const StatsKey& key, GameOutcome outcome, std::int32_t moves = 0,
                 std::int32_t ms = 0, const std::string& name = {}, const std::string& day = {});
  // Empties the table; the next Save replaces the file's statistics rather than adding to them.
  void Clear();
  // Writes the file: the games recorded since the last save are counted into what the file holds
  // by then, so games other copies of the program saved meanwhile are kept, and this table takes
  // them in. The new file replaces the old one only once complete; a save that fails keeps the
  // games for the next. Returns the text for the player when something went wrong, else empty.
  std::string Save();

  const std::map<StatsKey, StatsEntry>& All() const { return m_table; }
  QString FilePath() const;

 private:
  struct Game {
    StatsKey key;
    GameOutcome outcome;
    BestResult result;
  };
  struct Reading {
    bool exists = false;
    std::optional<std::map<StatsKey, StatsEntry>> table;
    QString reason;
  };

  QString Folder() const;
  Reading Read() const;
  static NewBest Count(std::map<StatsKey, StatsEntry>& table, const Game& game);

  QString m_strFolder;
  std::map<StatsKey, StatsEntry> m_table;
  // The best results carried over while no statistics file exists yet.
  std::map<StatsKey, StatsEntry> m_carried;
  // Recorded here and not yet in the file.
  std::vector<Game> m_unsaved;
  bool m_bLoaded = false;
  bool m_bReplace = false;
  bool m_bKeepFile = false;
};

}  // namespace gemino
