// The best results kept between sessions: fewest moves and shortest time per card set, alone and
// against the computer per level, in a file of the player's data folder.
#pragma once

#include <QString>

class QJsonObject;

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace gemino {

// A game's kind for its results: alone, or against the computer at a level 0..2.
constexpr int RESULT_ALONE = -1;

struct BestKey {
  int cardSet = 0;
  int level = RESULT_ALONE;
  auto operator<=>(const BestKey&) const = default;
};

// The two records of a kind, each with who set it and on which day ("yyyy-MM-dd"); a file of an
// older program has neither, and they stay empty.
struct BestResult {
  std::int32_t moves = 0;
  std::int32_t ms = 0;
  std::string movesBy;
  std::string movesOn;
  std::string timeBy;
  std::string timeOn;
};

// Which records a result broke.
struct NewBest {
  bool moves = false;
  bool time = false;
  bool Any() const { return moves || time; }
};

// Moves and time each replace their record only where they beat it; an empty record (0 moves) is
// beaten by anything.
NewBest KeepBetter(BestResult& into, const BestResult& from);
// A record of `moves` and `ms` with who set it and when, as a results file's entry holds them. An
// older program wrote neither: missing or odd, they read as nothing rather than costing the
// record.
BestResult BestWithNames(std::int32_t moves, std::int32_t ms, const QJsonObject& entry);
// Adds who set the record and when to a file's entry, leaving out what is not known.
void AddBestNames(QJsonObject& entry, const BestResult& best);

class CBestResults {
 public:
  // The file lives in `folder`; empty means the program's folder in the player's data folder
  // ($XDG_DATA_HOME), looked up when first needed.
  explicit CBestResults(QString folder = {});

  // Reads the file the first time it is called. A missing file means no results yet. A file that
  // cannot be read or makes no sense is renamed out of the way and never overwritten; the text
  // for the player is returned that once, empty otherwise.
  std::string Load();
  // Keeps a finished game's result where it beats the record of its kind, with the player's name
  // and the day ("yyyy-MM-dd"), and returns what it beat. A result that is no number of moves (0
  // or less) counts for nothing.
  NewBest Record(BestKey key, std::int32_t moves, std::int32_t ms, const std::string& name = {},
                 const std::string& day = {});
  // Empties the table; the next Save replaces the file's results rather than adding to them.
  void Clear();
  // Writes the table into the file as it is by then: the records other copies of the program have
  // saved since are kept where they are better, and this table takes them in too. The new file
  // replaces the old one only once complete. Returns the text for the player when something went
  // wrong, empty otherwise.
  std::string Save();

  const std::map<BestKey, BestResult>& All() const { return m_results; }
  QString FilePath() const;

 private:
  // What the file holds now: nothing, a table, or why it cannot be read.
  struct Reading {
    bool exists = false;
    std::optional<std::map<BestKey, BestResult>> results;
    QString reason;
  };

  QString Folder() const;
  Reading Read() const;

  QString m_strFolder;
  std::map<BestKey, BestResult> m_results;
  bool m_bLoaded = false;
  // Cleared: the next Save writes this table alone.
  bool m_bReplace = false;
  // The file could not be read nor moved away: it is kept as it is, so nothing is written.
  bool m_bKeepFile = false;
};

}  // namespace gemino
