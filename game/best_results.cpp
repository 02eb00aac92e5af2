// The best results file: a small JSON document, read once, replaced whole on every change.
#include "game/best_results.h"

#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kFileName = "best-results.json";
constexpr const char* kFormat = "gemino best results";
constexpr int kVersion = 1;
constexpr int kCardSets = 4;
constexpr int kLevels = 3;
// The longest game kept: about 24 days of thinking time fits the stopwatch; beyond is nonsense.
constexpr std::int32_t kMaxMoves = 1'000'000;

constexpr const char* kUnreadable =
    QT_TRANSLATE_NOOP("gemino",
                      "The best results in %1 could not be read (%2). The file was set aside as %3 "
                      "and the best results start anew.");
constexpr const char* kStuck = QT_TRANSLATE_NOOP(
    "gemino",
    "The best results in %1 could not be read (%2) nor set aside. The file is left as it is, and "
    "this session's results will not be saved.");
constexpr const char* kNotSaved = QT_TRANSLATE_NOOP(
    "gemino", "The best results could not be saved in %1 (%2). The game goes on.");
constexpr const char* kNotJson = QT_TRANSLATE_NOOP("gemino", "not a results file");
constexpr const char* kNoFolder = QT_TRANSLATE_NOOP("gemino", "the folder cannot be made");
constexpr const char* kBadEntry = QT_TRANSLATE_NOOP("gemino", "a result makes no sense");

std::optional<std::int32_t> WholeNumber(const QJsonValue& value, std::int64_t min,
                                        std::int64_t max) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  if (d != static_cast<double>(static_cast<std::int64_t>(d))) return std::nullopt;
  const auto n = static_cast<std::int64_t>(d);
  if (n < min || n > max) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

// The table from the file's bytes; nullopt with the reason when it makes no sense.
std::optional<std::map<BestKey, BestResult>> Parse(const QByteArray& bytes, QString& reason) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  const QJsonObject root = doc.object();
  if (error.error != QJsonParseError::NoError || !doc.isObject() ||
      root.value("format").toString() != kFormat || root.value("version").toInt() != kVersion ||
      !root.value("results").isArray()) {
    reason = TrQ(kNotJson);
    return std::nullopt;
  }
  std::map<BestKey, BestResult> results;
  for (const QJsonValue& item : root.value("results").toArray()) {
    const QJsonObject entry = item.toObject();
    const auto cardSet = WholeNumber(entry.value("cardSet"), 0, kCardSets - 1);
    const auto level = WholeNumber(entry.value("level"), RESULT_ALONE, kLevels - 1);
    const auto moves = WholeNumber(entry.value("moves"), 1, kMaxMoves);
    const auto ms = WholeNumber(entry.value("ms"), 0, INT32_MAX);
    if (!item.isObject() || !cardSet || !level || !moves || !ms) {
      reason = TrQ(kBadEntry);
      return std::nullopt;
    }
    const BestKey key{*cardSet, *level};
    const auto found = results.find(key);
    if (found == results.end()) {
      results[key] = {*moves, *ms};
    } else {
      found->second.moves = std::min(found->second.moves, *moves);
      found->second.ms = std::min(found->second.ms, *ms);
    }
  }
  return results;
}

}  // namespace

CBestResults::CBestResults(QString folder) : m_strFolder(std::move(folder)) {}

QString CBestResults::Folder() const {
  return m_strFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : m_strFolder;
}

QString CBestResults::FilePath() const {
  return QDir(Folder()).filePath(kFileName);
}

QString CBestResults::SetAside() const {
  const QString path = FilePath();
  for (int n = 1; n < 1000; ++n) {
    const QString aside =
        path + (n == 1 ? QString(".unreadable") : QStringLiteral(".unreadable-%1").arg(n));
    if (QFileInfo::exists(aside)) continue;
    return QFile::rename(path, aside) ? aside : QString();
  }
  return {};
}

std::string CBestResults::Load() {
  if (m_bLoaded) return {};
  m_bLoaded = true;
  const QString path = FilePath();
  if (!QFileInfo::exists(path)) return {};
  QFile file(path);
  QString reason;
  std::optional<std::map<BestKey, BestResult>> results;
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
  } else {
    results = Parse(file.readAll(), reason);
    file.close();
  }
  if (results) {
    m_results = std::move(*results);
    return {};
  }
  const QString aside = SetAside();
  if (aside.isEmpty()) {
    m_bKeepFile = true;
    return TrQ(kStuck).arg(path, reason).toStdString();
  }
  return TrQ(kUnreadable).arg(path, reason, aside).toStdString();
}

NewBest CBestResults::Record(BestKey key, std::int32_t moves, std::int32_t ms) {
  NewBest beat;
  if (moves <= 0 || ms < 0) return beat;
  const auto found = m_results.find(key);
  if (found == m_results.end()) {
    m_results[key] = {moves, ms};
    return {true, true};
  }
  BestResult& best = found->second;
  if (moves < best.moves) {
    best.moves = moves;
    beat.moves = true;
  }
  if (ms < best.ms) {
    best.ms = ms;
    beat.time = true;
  }
  return beat;
}

void CBestResults::Clear() {
  m_results.clear();
}

std::string CBestResults::Save() {
  if (m_bKeepFile) return {};
  const QString folder = Folder();
  QJsonArray entries;
  for (const auto& [key, result] : m_results) {
    entries.append(QJsonObject{{"cardSet", key.cardSet},
                               {"level", key.level},
                               {"moves", result.moves},
                               {"ms", result.ms}});
  }
  const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"results", entries}};
  if (!QDir().mkpath(folder)) {
    return TrQ(kNotSaved).arg(folder, TrQ(kNoFolder)).toStdString();
  }
  QSaveFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly)) {
    return TrQ(kNotSaved).arg(folder, file.errorString()).toStdString();
  }
  file.write(QJsonDocument(root).toJson());
  if (!file.commit()) return TrQ(kNotSaved).arg(folder, file.errorString()).toStdString();
  return {};
}
