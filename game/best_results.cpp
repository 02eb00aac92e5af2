// The best results file: a small JSON document, read once, and on every change read again, merged
// and replaced whole under a lock, so copies of the program running side by side lose nothing.
#include "game/best_results.h"

#include "platform/text.h"
#include "game/player_file.h"
#include "storage/user_file.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gemino {

namespace {

// Joined to Folder() by FilePath; Load and Save both lock this path with ".lock" appended.
constexpr const char* kFileName = "best-results.json";
// Parse rejects a file whose format string or version differs from these, giving the reason
// kNotJson.
constexpr const char* kFormat = "gemino best results";
constexpr int kVersion = 1;
// Parse accepts card sets 0..3 and levels RESULT_ALONE (-1) to 2, which makes four kinds per set;
// an entry with level 3 rejects the whole file.
constexpr int kCardSets = 4;
constexpr int kLevels = 3;
// The longest game kept: about 24 days of thinking time fits the stopwatch; beyond is nonsense.
constexpr std::int32_t kMaxMoves = 1'000'000;

// %1 is the file's path, %2 the reason and %3 where the file was moved; both Load and Save use it.
constexpr const char* kUnreadable =
    QT_TRANSLATE_NOOP("gemino",
                      "The best results in %1 could not be read (%2). The file was set aside as %3 "
                      "and the best results start anew.");
// Only Load gives this, when SetUserFileAside returns an empty path; m_bKeepFile then stops every
// later Save.
constexpr const char* kStuck = QT_TRANSLATE_NOOP(
    "gemino",
    "The best results in %1 could not be read (%2) nor set aside. The file is left as it is, and "
    "this session's results will not be saved.");
// %1 is the folder, %2 why the write did not happen.
constexpr const char* kNotSaved = QT_TRANSLATE_NOOP(
    "gemino", "The best results could not be saved in %1 (%2). The game goes on.");
constexpr const char* kNotJson = QT_TRANSLATE_NOOP("gemino", "not a results file");
constexpr const char* kBadEntry = QT_TRANSLATE_NOOP("gemino", "a result makes no sense");
// Shown when LockUserFile reports Busy.
constexpr const char* kInUse =
    QT_TRANSLATE_NOOP("gemino", "another copy of the game is saving its results");

// The value only if it is a JSON number, whole, and within [min, max]: 3.0 in 0..3 gives 3, while
// 2.5, 4 or the string "3" give nullopt.
std::optional<std::int32_t> WholeNumber(const QJsonValue& value, std::int64_t min,
                                        std::int64_t max) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // Compared as doubles first: a cast of a value outside the integer's range is undefined, and
  // NaN fails every comparison.
  if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)) || d != std::trunc(d)) {
    return std::nullopt;
  }
  // Every call passes a range inside int32, so the checked double converts exactly.
  return static_cast<std::int32_t>(d);
}

// The table from the file's bytes; nullopt with the reason when it makes no sense.
std::optional<std::map<BestKey, BestResult>> Parse(const QByteArray& bytes, QString& reason) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  // A document that is not an object gives an empty object here; the checks below reject it
  // anyway.
  const QJsonObject root = doc.object();
  if (error.error != QJsonParseError::NoError || !doc.isObject() ||
      root.value("format").toString() != kFormat || root.value("version").toInt() != kVersion ||
      !root.value("results").isArray()) {
    reason = TrQ(kNotJson);
    return std::nullopt;
  }
  std::map<BestKey, BestResult> results;
  // One bad entry rejects the whole file; it is not skipped.
  for (const QJsonValue& item : root.value("results").toArray()) {
    const QJsonObject entry = item.toObject();
    const auto cardSet = WholeNumber(entry.value("cardSet"), 0, kCardSets - 1);
    const auto level = WholeNumber(entry.value("level"), RESULT_ALONE, kLevels - 1);
    const auto moves = WholeNumber(entry.value("moves"), 1, kMaxMoves);
    const auto ms = WholeNumber(entry.value("ms"), 0, INT32_MAX);
    // A non-object item also reads as an empty object, so its fields are missing and it fails the
    // checks as well.
    if (!item.isObject() || !cardSet || !level || !moves || !ms) {
      reason = TrQ(kBadEntry);
      return std::nullopt;
    }
    const BestResult result = BestWithNames(*moves, *ms, entry);
    // Duplicate entries for one kind are combined, so fewest moves and shortest time may come from
    // different entries.
    const auto [found, added] = results.try_emplace(BestKey{*cardSet, *level}, result);
    if (!added) KeepBetter(found->second, result);
  }
  return results;
}

// A kind missing from into is copied over. A kind in both goes through KeepBetter, so into's
// record stays on a tie.
void Merge(std::map<BestKey, BestResult>& into, const std::map<BestKey, BestResult>& from) {
  for (const auto& [key, result] : from) {
    const auto [found, added] = into.try_emplace(key, result);
    if (!added) KeepBetter(found->second, result);
  }
}

// The map's order, by card set and then level, fixes the order of the entries.
QByteArray Document(const std::map<BestKey, BestResult>& results) {
  QJsonArray entries;
  for (const auto& [key, result] : results) {
    // The fields of the first version stay as they were, so an older program still reads the
    // file; it passes over the names and days it does not know.
    QJsonObject entry{
        {"cardSet", key.cardSet}, {"level", key.level}, {"moves", result.moves}, {"ms", result.ms}};
    AddBestNames(entry, result);
    entries.append(entry);
  }
  const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"results", entries}};
  return QJsonDocument(root).toJson();
}

}  // namespace

// A record with no moves changes nothing. An empty into takes both halves. Ties never replace. For
// example, into {20 moves, 90000 ms} and from {18, 95000} give beat {moves, not time}, and into
// becomes {18, 90000} with movesBy taken from from and timeBy kept.
NewBest KeepBetter(BestResult& into, const BestResult& from) {
  NewBest beat;
  if (from.moves <= 0) return beat;
  const bool empty = into.moves <= 0;
  beat.moves = empty || from.moves < into.moves;
  beat.time = empty || from.ms < into.ms;
  if (beat.moves) {
    into.moves = from.moves;
    into.movesBy = from.movesBy;
    into.movesOn = from.movesOn;
  }
  if (beat.time) {
    into.ms = from.ms;
    into.timeBy = from.timeBy;
    into.timeOn = from.timeOn;
  }
  return beat;
}

// A name is cut to 256 UTF-16 units. A day that QDate cannot parse becomes empty and does not
// reject the entry.
BestResult BestWithNames(std::int32_t moves, std::int32_t ms, const QJsonObject& entry) {
  constexpr qsizetype kMaxNameChars = 256;
  const auto name = [&](const char* field) {
    const QJsonValue value = entry.value(QLatin1String(field));
    return value.isString() ? value.toString().left(kMaxNameChars).toStdString() : std::string();
  };
  const auto day = [&](const char* field) {
    const QDate date = QDate::fromString(entry.value(QLatin1String(field)).toString(), Qt::ISODate);
    return date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string();
  };
  return {moves, ms, name("movesBy"), day("movesOn"), name("timeBy"), day("timeOn")};
}

// Empty fields are left out, so an entry without names looks like one of the first version.
void AddBestNames(QJsonObject& entry, const BestResult& best) {
  const auto add = [&](const char* field, const std::string& text) {
    if (!text.empty()) entry.insert(QLatin1String(field), QString::fromStdString(text));
  };
  add("movesBy", best.movesBy);
  add("movesOn", best.movesOn);
  add("timeBy", best.timeBy);
  add("timeOn", best.timeOn);
}

CBestResults::CBestResults(QString folder) : m_strFolder(std::move(folder)) {}

// An empty folder falls back to UserDataFolder, looked up again at each call.
QString CBestResults::Folder() const {
  return m_strFolder.isEmpty() ? UserDataFolder() : m_strFolder;
}

QString CBestResults::FilePath() const {
  return QDir(Folder()).filePath(kFileName);
}

// The result has three forms: missing (exists false), a table, or an existing file with no table
// and its reason. Parse runs only when bytes were read, and it may replace the reason.
CBestResults::Reading CBestResults::Read() const {
  Reading reading;
  const PlayerFileBytes file = ReadPlayerFile(FilePath());
  reading.exists = file.exists;
  reading.reason = file.reason;
  if (file.bytes) reading.results = Parse(*file.bytes, reading.reason);
  return reading;
}

// m_bLoaded is set before reading, so a failed load is not tried again either.
std::string CBestResults::Load() {
  if (m_bLoaded) return {};
  m_bLoaded = true;
  Reading reading = Read();
  // The file is read again only when it was unreadable. If the lock is not held, the first reading
  // stands.
  if (reading.exists && !reading.results) {
    // Looked at again by the lock's holder: another copy may have just replaced it.
    QLockFile lock(FilePath() + QStringLiteral(".lock"));
    if (LockUserFile(lock) == UserFileLock::Held) reading = Read();
  }
  if (!reading.exists) return {};
  if (reading.results) {
    m_results = std::move(*reading.results);
    return {};
  }
  const QString path = FilePath();
  const QString aside = SetUserFileAside(path);
  // The rename failed, so the file stays untouched and this session saves nothing.
  if (aside.isEmpty()) {
    m_bKeepFile = true;
    return TrQ(kStuck).arg(path, reading.reason).toStdString();
  }
  return TrQ(kUnreadable).arg(path, reading.reason, aside).toStdString();
}

// A move count of 0 or less, or a negative time, records nothing. A kind not yet present breaks
// both records.
NewBest CBestResults::Record(BestKey key, std::int32_t moves, std::int32_t ms,
                             const std::string& name, const std::string& day) {
  NewBest beat;
  if (moves <= 0 || ms < 0) return beat;
  const BestResult result{moves, ms, name, day, name, day};
  const auto [found, added] = m_results.try_emplace(key, result);
  if (added) return {true, true};
  BestResult& best = found->second;
  beat.moves = moves < best.moves;
  beat.time = ms < best.ms;
  KeepBetter(best, result);
  return beat;
}

// m_bReplace stops the next Save from merging the file's old records back in.
void CBestResults::Clear() {
  m_results.clear();
  m_bReplace = true;
}

std::string CBestResults::Save() {
  if (m_bKeepFile) return {};
  const QString folder = Folder();
  if (!QDir().mkpath(folder)) {
    return TrQ(kNotSaved).arg(folder, NoFolderReason()).toStdString();
  }
  const QString path = FilePath();
  QLockFile lock(path + QStringLiteral(".lock"));
  // Only Busy stops the save; any other outcome of LockUserFile goes on to write.
  if (LockUserFile(lock) == UserFileLock::Busy) {
    return TrQ(kNotSaved).arg(folder, TrQ(kInUse)).toStdString();
  }
  RemoveSaveLeftovers(path);

  QString report;
  // The file is read under the lock so that records other copies saved since Load are taken in.
  Reading reading = Read();
  if (reading.exists && !reading.results) {
    const QString aside = SetUserFileAside(path);
    // What cannot be moved away is not written over either.
    if (aside.isEmpty()) return TrQ(kNotSaved).arg(folder, reading.reason).toStdString();
    report = TrQ(kUnreadable).arg(path, reading.reason, aside);
  }
  // Merging into a copy leaves m_results as it was when the write fails.
  std::map<BestKey, BestResult> results = m_results;
  if (reading.results && !m_bReplace) Merge(results, *reading.results);
  if (const QString error = WriteUserFile(path, Document(results)); !error.isEmpty()) {
    if (!report.isEmpty()) report += QStringLiteral("\n\n");
    return (report + TrQ(kNotSaved).arg(folder, error)).toStdString();
  }
  // After a successful write the table holds the merged records, and later saves merge again.
  m_results = std::move(results);
  m_bReplace = false;
  return report.toStdString();
}

}  // namespace gemino
