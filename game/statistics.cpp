// The statistics file: a small JSON document, read once; every save reads it again under a lock
// and counts this copy's new games into it, so copies of the program side by side lose nothing.
#include "game/statistics.h"

#include "core/rules.h"
#include "platform/text.h"
#include "game/player_file.h"
#include "storage/user_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>
#include <cmath>

namespace gemino {

namespace {

constexpr const char* kFileName = "statistics.json";
constexpr const char* kFormat = "gemino statistics";
constexpr int kVersion = 1;
// In the file, card sets are numbered 0 to kCardSets - 1 and levels RESULT_ALONE to kLevels - 1.
constexpr int kCardSets = 4;
constexpr int kLevels = 3;
// A recorded best game has between 1 and this many moves; a win outside the range is counted
// without a best game.
constexpr std::int32_t kMaxMoves = 1'000'000;

// Filled with the path, the reason and the name the file was set aside under.
constexpr const char* kUnreadable =
    QT_TRANSLATE_NOOP("gemino",
                      "The statistics in %1 could not be read (%2). The file was set aside as %3 "
                      "and the statistics start anew.");
// Used when the damaged file cannot be moved; Load then leaves it untouched and Save writes
// nothing.
constexpr const char* kStuck = QT_TRANSLATE_NOOP(
    "gemino",
    "The statistics in %1 could not be read (%2) nor set aside. The file is left as it is, and "
    "this session's games will not be counted.");
constexpr const char* kNotSaved =
    QT_TRANSLATE_NOOP("gemino", "The statistics could not be saved in %1 (%2). The game goes on.");
constexpr const char* kNotStatistics = QT_TRANSLATE_NOOP("gemino", "not a statistics file");
// The reasons below are the best results file's, word for word.
constexpr const char* kBadEntry = QT_TRANSLATE_NOOP("gemino", "a result makes no sense");
constexpr const char* kInUse =
    QT_TRANSLATE_NOOP("gemino", "another copy of the game is saving its results");

// Returns int32: every call here passes a max no larger than INT32_MAX, so the cast after the
// range check stays in range.
std::optional<std::int32_t> WholeNumber(const QJsonValue& value, std::int64_t min,
                                        std::int64_t max) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // Compared as doubles first: a cast of a value outside the integer's range is undefined, and
  // NaN fails every comparison.
  if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)) || d != std::trunc(d)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(d);
}

// A key names a kind of game this program can play: a known card set and level, and rules for the
// board that are supported and keep its exact columns and rows.
bool IsKnownKind(const StatsKey& key) {
  const Rules rules = Rules::ForBoard({key.columns, key.rows}, key.groupSize, 1);
  return key.cardSet >= 0 && key.cardSet < kCardSets && key.level >= RESULT_ALONE &&
         key.level < kLevels && rules.IsSupported() && rules.columns == key.columns &&
         rules.rows == key.rows;
}

// One entry of the file; nullopt when any part of it makes no sense.
std::optional<std::pair<StatsKey, StatsEntry>> ParseEntry(const QJsonValue& item) {
  if (!item.isObject()) return std::nullopt;
  const QJsonObject o = item.toObject();
  std::optional<std::int32_t> keyFields[] = {
      WholeNumber(o.value("cardSet"), 0, kCardSets - 1),
      WholeNumber(o.value("columns"), 1, Rules::kMaxColumns),
      WholeNumber(o.value("rows"), 1, Rules::kMaxRows),
      WholeNumber(o.value("groupSize"), Rules::kMinGroupSize, Rules::kMaxGroupSize),
      WholeNumber(o.value("level"), RESULT_ALONE, kLevels - 1)};
  std::optional<std::int32_t> counts[] = {
      WholeNumber(o.value("played"), 0, INT32_MAX), WholeNumber(o.value("won"), 0, INT32_MAX),
      WholeNumber(o.value("lost"), 0, INT32_MAX), WholeNumber(o.value("streak"), 0, INT32_MAX),
      WholeNumber(o.value("longestStreak"), 0, INT32_MAX)};
  for (const auto& field : keyFields) {
    if (!field) return std::nullopt;
  }
  for (const auto& field : counts) {
    if (!field) return std::nullopt;
  }
  const StatsKey key{*keyFields[0], *keyFields[1], *keyFields[2], *keyFields[3], *keyFields[4]};
  StatsEntry entry{*counts[0], *counts[1], *counts[2], *counts[3], *counts[4], {}};
  if (!IsKnownKind(key) || static_cast<std::int64_t>(entry.won) + entry.lost > entry.played ||
      entry.longestStreak > entry.won || entry.streak > entry.longestStreak) {
    return std::nullopt;
  }
  // The best game is there in full or not at all.
  const bool hasMoves = o.contains("moves");
  if (hasMoves != o.contains("ms")) return std::nullopt;
  if (hasMoves) {
    const auto moves = WholeNumber(o.value("moves"), 1, kMaxMoves);
    const auto ms = WholeNumber(o.value("ms"), 0, INT32_MAX);
    if (!moves || !ms) return std::nullopt;
    entry.best = BestWithNames(*moves, *ms, o);
  }
  return std::pair{key, entry};
}

// Only a version read as exactly kVersion passes; toInt gives 0 for a missing one. One bad entry
// rejects the whole file rather than dropping that entry.
std::optional<std::map<StatsKey, StatsEntry>> Parse(const QByteArray& bytes, QString& reason) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  const QJsonObject root = doc.object();
  if (error.error != QJsonParseError::NoError || !doc.isObject() ||
      root.value("format").toString() != kFormat || root.value("version").toInt() != kVersion ||
      !root.value("games").isArray()) {
    reason = TrQ(kNotStatistics);
    return std::nullopt;
  }
  std::map<StatsKey, StatsEntry> table;
  for (const QJsonValue& item : root.value("games").toArray()) {
    const auto parsed = ParseEntry(item);
    // A kind twice would count its games twice.
    if (!parsed || !table.insert(*parsed).second) {
      reason = TrQ(kBadEntry);
      return std::nullopt;
    }
  }
  return table;
}

// The map's order gives entries sorted by key, and the default toJson writes indented text; the
// best game and its names appear only for an entry that has one.
QByteArray Document(const std::map<StatsKey, StatsEntry>& table) {
  QJsonArray games;
  for (const auto& [key, entry] : table) {
    QJsonObject o{{"cardSet", key.cardSet}, {"columns", key.columns},
                  {"rows", key.rows},       {"groupSize", key.groupSize},
                  {"level", key.level},     {"played", entry.played},
                  {"won", entry.won},       {"lost", entry.lost},
                  {"streak", entry.streak}, {"longestStreak", entry.longestStreak}};
    if (entry.HasBest()) {
      o.insert("moves", entry.best.moves);
      o.insert("ms", entry.best.ms);
      AddBestNames(o, entry.best);
    }
    games.append(o);
  }
  const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"games", games}};
  return QJsonDocument(root).toJson();
}

}  // namespace

CStatistics::CStatistics(QString folder) : m_strFolder(std::move(folder)) {}

QString CStatistics::Folder() const {
  return m_strFolder.isEmpty() ? UserDataFolder() : m_strFolder;
}

QString CStatistics::FilePath() const {
  return QDir(Folder()).filePath(kFileName);
}

// The table is filled only when the file was read and parsed; the reason is the read's or the
// parse's, and exists is false only for a missing file.
CStatistics::Reading CStatistics::Read() const {
  Reading reading;
  const PlayerFileBytes file = ReadPlayerFile(FilePath());
  reading.exists = file.exists;
  reading.reason = file.reason;
  if (file.bytes) reading.table = Parse(*file.bytes, reading.reason);
  return reading;
}

// Runs its body once per object; later calls return an empty report. Games recorded before loading
// wait in m_unsaved and are counted on top of the table adopted. A missing file starts from the
// older best results and a readable one is taken as is. A damaged one is set aside or, if that
// fails, marked to be kept so that Save never writes over it.
std::string CStatistics::Load() {
  if (m_bLoaded) return {};
  m_bLoaded = true;
  Reading reading = Read();
  if (reading.exists && !reading.table) {
    // Looked at again by the lock's holder: another copy may have just replaced it.
    QLockFile lock(FilePath() + QStringLiteral(".lock"));
    if (LockUserFile(lock) == UserFileLock::Held) reading = Read();
  }
  if (!reading.exists) {
    // The records an older program kept are the best games of the design's board; its file is
    // left for it to go on reading.
    CBestResults older(m_strFolder);
    const std::string report = older.Load();
    for (const auto& [key, result] : older.All()) {
      // Each older record becomes the best game of the largest board with groups of two, for its
      // card set and level.
      m_carried[StatsKey{key.cardSet, Rules::kMaxColumns, Rules::kMaxRows, 2, key.level}].best =
          result;
    }
    m_table = m_carried;
    for (const Game& game : m_unsaved) Count(m_table, game);
    return report;
  }
  if (reading.table) {
    m_table = std::move(*reading.table);
    for (const Game& game : m_unsaved) Count(m_table, game);
    return {};
  }
  const QString path = FilePath();
  const QString aside = SetUserFileAside(path);
  if (aside.isEmpty()) {
    // From here on Save returns before touching the file.
    m_bKeepFile = true;
    return TrQ(kStuck).arg(path, reading.reason).toStdString();
  }
  return TrQ(kUnreadable).arg(path, reading.reason, aside).toStdString();
}

// Counts go up by saturation: min(x, INT32_MAX - 1) + 1 stops at INT32_MAX instead of overflowing.
// A win extends the streak, may raise the longest one, then offers its result to KeepBetter; a
// loss or a draw ends the streak, and only a loss adds to lost. A new key gets a fresh entry from
// table[] before counting.
NewBest CStatistics::Count(std::map<StatsKey, StatsEntry>& table, const Game& game) {
  StatsEntry& entry = table[game.key];
  entry.played = std::min(entry.played, INT32_MAX - 1) + 1;
  switch (game.outcome) {
    case GameOutcome::Won:
      entry.won = std::min(entry.won, INT32_MAX - 1) + 1;
      entry.streak = std::min(entry.streak, INT32_MAX - 1) + 1;
      entry.longestStreak = std::max(entry.longestStreak, entry.streak);
      return KeepBetter(entry.best, game.result);
    case GameOutcome::Lost:
      entry.lost = std::min(entry.lost, INT32_MAX - 1) + 1;
      entry.streak = 0;
      break;
    case GameOutcome::Drawn:
      entry.streak = 0;
      break;
  }
  return {};
}

// An unknown kind is dropped and reports no new best. A win keeps a best result only with 1 to
// kMaxMoves moves and a non-negative time; either way the game is counted now into the shown table
// and kept in m_unsaved until a save succeeds.
NewBest CStatistics::Record(const StatsKey& key, GameOutcome outcome, std::int32_t moves,
                            std::int32_t ms, const std::string& name, const std::string& day) {
  if (!IsKnownKind(key)) return {};
  Game game{key, outcome, {}};
  if (outcome == GameOutcome::Won && moves > 0 && moves <= kMaxMoves && ms >= 0) {
    game.result = {moves, ms, name, day, name, day};
  }
  m_unsaved.push_back(game);
  return Count(m_table, game);
}

// With m_bReplace set, the next successful save writes only the games counted after this call,
// ignoring what the file and the older records held.
void CStatistics::Clear() {
  m_table.clear();
  m_carried.clear();
  m_unsaved.clear();
  m_bReplace = true;
}

// The file is read again under the lock and this copy's unsaved games are counted into what it
// holds, so games another copy saved meanwhile are kept. After Clear the file's contents are
// ignored; with no file the carried older records are the start; a damaged file moved aside leaves
// an empty start. Only a successful write adopts the table and empties m_unsaved; on failure the
// games wait for the next Save.
std::string CStatistics::Save() {
  std::string loadReport = Load();
  if (m_bKeepFile) return loadReport;
  const QString folder = Folder();
  if (!QDir().mkpath(folder)) {
    return loadReport + TrQ(kNotSaved).arg(folder, NoFolderReason()).toStdString();
  }
  const QString path = FilePath();
  QLockFile lock(path + QStringLiteral(".lock"));
  // Another copy holding the lock stops this save, and the games stay unsaved.
  if (LockUserFile(lock) == UserFileLock::Busy) {
    return loadReport + TrQ(kNotSaved).arg(folder, TrQ(kInUse)).toStdString();
  }
  RemoveSaveLeftovers(path);

  QString report = QString::fromStdString(loadReport);
  const auto addReport = [&report](const QString& text) {
    // Reports are separated by a blank line.
    if (!report.isEmpty()) report += QStringLiteral("\n\n");
    report += text;
  };
  Reading reading = Read();
  if (reading.exists && !reading.table) {
    const QString aside = SetUserFileAside(path);
    // What cannot be moved away is not written over either.
    if (aside.isEmpty()) {
      addReport(TrQ(kNotSaved).arg(folder, reading.reason));
      return report.toStdString();
    }
    addReport(TrQ(kUnreadable).arg(path, reading.reason, aside));
  }
  std::map<StatsKey, StatsEntry> table;
  if (!m_bReplace) {
    if (reading.table) {
      table = std::move(*reading.table);
    } else if (!reading.exists) {
      table = m_carried;
    }
  }
  for (const Game& game : m_unsaved) Count(table, game);
  if (const QString error = WriteUserFile(path, Document(table)); !error.isEmpty()) {
    addReport(TrQ(kNotSaved).arg(folder, error));
    return report.toStdString();
  }
  m_table = std::move(table);
  m_unsaved.clear();
  m_bReplace = false;
  return report.toStdString();
}

}  // namespace gemino
