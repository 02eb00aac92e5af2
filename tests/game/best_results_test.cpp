// The best results store: which results replace the records, what an unreadable, hostile or huge
// file, an unwritable folder or a full disk does, and copies of the game saving side by side.
#include "game/best_results.h"

#include "game/best_results_dlg.h"
#include "hostile_files.h"
#include "storage/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace gemino::test {
namespace {

class BestResultsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Another copy of the game records one result in this test's folder and saves it.
  static std::unique_ptr<QProcess> StartCopy(const QString& folder, BestKey key, std::int32_t moves,
                                             std::int32_t ms) {
    auto copy = std::make_unique<QProcess>();
    copy->setProcessChannelMode(QProcess::MergedChannels);
    copy->start(GEMINO_RESULTS_COPY,
                {folder, QString::number(key.cardSet), QString::number(key.level),
                 QString::number(moves), QString::number(ms)});
    return copy;
  }
  static void ExpectSaved(QProcess& copy) {
    EXPECT_TRUE(copy.waitForFinished(60'000));
    EXPECT_EQ(copy.exitCode(), 0) << copy.readAll().toStdString();
  }

  QTemporaryDir m_dir;
};

void ExpectResult(const std::map<BestKey, BestResult>& all, BestKey key, std::int32_t moves,
                  std::int32_t ms) {
  const auto found = all.find(key);
  ASSERT_NE(found, all.end()) << "card set " << key.cardSet << ", level " << key.level;
  EXPECT_EQ(found->second.moves, moves) << "card set " << key.cardSet << ", level " << key.level;
  EXPECT_EQ(found->second.ms, ms) << "card set " << key.cardSet << ", level " << key.level;
}

TEST_F(BestResultsTest, ABetterResultReplacesItsRecordAndAWorseOneDoesNot) {
  struct Step {
    BestKey key;
    std::int32_t moves, ms;
    bool newMoves, newTime;
  };
  const BestKey alone{1, RESULT_ALONE};
  const BestKey hard{1, 2};
  const Step steps[] = {
      {alone, 50, 90'000, true, true},    // the first of its kind
      {alone, 60, 95'000, false, false},  // worse in both
      {alone, 50, 90'000, false, false},  // equal is no new best
      {alone, 45, 99'000, true, false},   // fewer moves, slower
      {alone, 70, 80'000, false, true},   // faster, more moves
      {hard, 70, 200'000, true, true},    // another level is another record
      {{2, RESULT_ALONE}, 90, 1, true, true}, {alone, 0, 10, false, false},  // no moves: nothing
      {alone, 10, -1, false, false},
  };
  CBestResults results(m_dir.path());
  ASSERT_EQ(results.Load(), "");
  for (const Step& s : steps) {
    const NewBest beat = results.Record(s.key, s.moves, s.ms);
    EXPECT_EQ(beat.moves, s.newMoves) << s.moves << " moves, " << s.ms << " ms";
    EXPECT_EQ(beat.time, s.newTime) << s.moves << " moves, " << s.ms << " ms";
  }
  EXPECT_EQ(results.All().at(alone).moves, 45);
  EXPECT_EQ(results.All().at(alone).ms, 80'000);
  EXPECT_EQ(results.All().at(hard).moves, 70);
  ASSERT_EQ(results.Save(), "");

  // Read back by the next session.
  CBestResults next(m_dir.path());
  ASSERT_EQ(next.Load(), "");
  ASSERT_EQ(next.All().size(), 3u);
  EXPECT_EQ(next.All().at(alone).moves, 45);
  EXPECT_EQ(next.All().at(alone).ms, 80'000);
  EXPECT_EQ(next.All().at(hard).ms, 200'000);
  EXPECT_FALSE(next.Record(hard, 71, 200'001).Any());
}

TEST_F(BestResultsTest, AnUnreadableFileIsSetAsideReportedOnceAndNeverOverwritten) {
  const std::vector<QByteArray> contents = {
      "",
      "\x89PNG garbage",
      R"({"format": "gemino best results", "version": 1, "results": [)",
      R"({"format": "something else", "version": 1, "results": []})",
      R"({"format": "gemino best results", "version": 2, "results": []})",
      R"({"format": "gemino best results", "version": 1, "results": [{"cardSet": 7, "level": -1, "moves": 40, "ms": 1}]})",
      R"({"format": "gemino best results", "version": 1, "results": [{"cardSet": 1, "level": -1, "moves": -4, "ms": 1}]})",
      R"({"format": "gemino best results", "version": 1, "results": [{"cardSet": 1, "level": 3, "moves": 4, "ms": 1}]})",
      R"({"format": "gemino best results", "version": 1, "results": [{"cardSet": 1, "level": 0, "moves": 4.5, "ms": 1}]})",
      R"({"format": "gemino best results", "version": 1, "results": [7]})",
  };
  CBestResults probe(m_dir.path());
  const QString path = probe.FilePath();
  for (std::size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE(contents[i].toStdString());
    WriteFile(path, contents[i]);
    CBestResults results(m_dir.path());
    const std::string report = results.Load();
    EXPECT_NE(report.find("could not be read"), std::string::npos) << report;
    EXPECT_TRUE(results.All().empty());
    // Set aside under a name of its own, each one kept.
    const QString aside =
        i == 0 ? path + ".unreadable" : path + QStringLiteral(".unreadable-%1").arg(i + 1);
    EXPECT_NE(report.find(aside.toStdString()), std::string::npos) << report;
    EXPECT_EQ(ReadFile(aside), contents[i]);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(results.Load(), "");  // said once

    results.Record({0, RESULT_ALONE}, 40, 60'000);
    EXPECT_EQ(results.Save(), "");
    EXPECT_EQ(ReadFile(aside), contents[i]);
  }
}

TEST_F(BestResultsTest, AMissingFileIsNoResultsAndAnUnwritableFolderIsReported) {
  CBestResults fresh(m_dir.filePath("not/yet/made"));
  EXPECT_EQ(fresh.Load(), "");
  EXPECT_TRUE(fresh.All().empty());
  fresh.Record({3, 1}, 40, 1000);
  EXPECT_EQ(fresh.Save(), "");  // the folder is made
  EXPECT_TRUE(QFile::exists(fresh.FilePath()));

  // A file where the folder should be: nothing can be written below it.
  WriteFile(m_dir.filePath("file"), "x");
  CBestResults blocked(m_dir.filePath("file/gemino"));
  EXPECT_EQ(blocked.Load(), "");
  blocked.Record({3, 1}, 40, 1000);
  const std::string report = blocked.Save();
  EXPECT_NE(report.find("could not be saved"), std::string::npos) << report;
  EXPECT_EQ(blocked.All().size(), 1u);  // the session keeps it

  // A folder where the file should be: the new file cannot replace it.
  CBestResults shadowed(m_dir.filePath("shadowed"));
  ASSERT_TRUE(QDir().mkpath(shadowed.FilePath()));
  shadowed.Record({3, 1}, 40, 1000);
  EXPECT_NE(shadowed.Save().find("could not be saved"), std::string::npos);
}

// Each record keeps who set it and on which day; a file of the older program, without them, still
// reads, and the file written stays one the older program reads.
TEST_F(BestResultsTest, EachRecordKeepsWhoSetItAndWhenAndOldFilesStillRead) {
  const QString path = QDir(m_dir.path()).filePath("best-results.json");
  const BestKey cars{0, RESULT_ALONE};
  const BestKey hard{1, 2};
  WriteFile(path, R"({"format": "gemino best results", "version": 1, "results": [)"
                  R"({"cardSet": 0, "level": -1, "moves": 40, "ms": 60000},)"
                  R"({"cardSet": 1, "level": 2, "moves": 50, "ms": 90000, "movesBy": 5,)"
                  R"( "movesOn": "yesterday", "timeBy": "Dana", "timeOn": "2025-02-30"}]})");
  CBestResults results(m_dir.path());
  ASSERT_EQ(results.Load(), "");
  ExpectResult(results.All(), cars, 40, 60'000);
  ExpectResult(results.All(), hard, 50, 90'000);
  // Missing or odd, the name and the day are shown as nothing.
  EXPECT_EQ(CBestResultsDlg::FormatLine(cars, results.All().at(cars)),
            "Cars, alone: fewest moves 40, shortest time 1:00");
  EXPECT_EQ(CBestResultsDlg::FormatLine(hard, results.All().at(hard)),
            "Cartoon, against the computer (Hard): fewest moves 50, shortest time 1:30 (Dana)");

  // Fewer moves by Bea; meanwhile another copy saved a faster time by Cyril.
  EXPECT_TRUE(results.Record(cars, 38, 61'000, "Bea", "2026-01-02").moves);
  WriteFile(path, R"({"format": "gemino best results", "version": 1, "results": [)"
                  R"({"cardSet": 0, "level": -1, "moves": 40, "ms": 59000,)"
                  R"( "timeBy": "Cyril", "timeOn": "2026-01-03"}]})");
  ASSERT_EQ(results.Save(), "");
  CBestResults next(m_dir.path());
  ASSERT_EQ(next.Load(), "");
  const BestResult& best = next.All().at(cars);
  EXPECT_EQ(best.moves, 38);
  EXPECT_EQ(best.movesBy, "Bea");
  EXPECT_EQ(best.movesOn, "2026-01-02");
  EXPECT_EQ(best.ms, 59'000);
  EXPECT_EQ(best.timeBy, "Cyril");
  EXPECT_EQ(best.timeOn, "2026-01-03");
  EXPECT_EQ(CBestResultsDlg::FormatLine(cars, best),
            "Cars, alone: fewest moves 38 (Bea, 2 Jan 2026), shortest time 0:59 (Cyril, 3 Jan "
            "2026)");

  // What the older program reads is all there as it was: the format, version 1, and each
  // result's four numbers; the names and days are fields it passes over.
  const QJsonObject root = QJsonDocument::fromJson(ReadFile(path)).object();
  EXPECT_EQ(root.value("format").toString(), "gemino best results");
  EXPECT_EQ(root.value("version").toInt(), 1);
  const QJsonArray entries = root.value("results").toArray();
  ASSERT_EQ(entries.size(), 2);
  const QJsonObject first = entries[0].toObject();
  EXPECT_EQ(first.value("cardSet").toInt(-9), 0);
  EXPECT_EQ(first.value("level").toInt(-9), -1);
  EXPECT_EQ(first.value("moves").toInt(), 38);
  EXPECT_EQ(first.value("ms").toInt(), 59000);
  EXPECT_EQ(first.value("movesBy").toString(), "Bea");
}

TEST_F(BestResultsTest, CopiesOfTheGameSideBySideKeepEachOthersRecordsAndClearEmptiesThem) {
  const BestKey cars{0, RESULT_ALONE};
  const BestKey flags{2, RESULT_ALONE};
  const BestKey hardCars{0, 2};
  // This copy has the list open while another sets a record with Cars.
  CBestResults open(m_dir.path());
  ASSERT_EQ(open.Load(), "");
  ExpectSaved(*StartCopy(m_dir.path(), cars, 40, 60'000));
  open.Record(flags, 50, 70'000);
  ASSERT_EQ(open.Save(), "");
  ExpectResult(open.All(), cars, 40, 60'000);

  // Moves and time are each the best of either copy's.
  ExpectSaved(*StartCopy(m_dir.path(), flags, 45, 80'000));
  open.Record(hardCars, 30, 1'000);
  ASSERT_EQ(open.Save(), "");
  CBestResults reread(m_dir.path());
  ASSERT_EQ(reread.Load(), "");
  ASSERT_EQ(reread.All().size(), 3u);
  ExpectResult(reread.All(), cars, 40, 60'000);
  ExpectResult(reread.All(), flags, 45, 70'000);
  ExpectResult(reread.All(), hardCars, 30, 1'000);

  // Copies saving at the same moment each find the others' records.
  std::vector<std::unique_ptr<QProcess>> copies;
  for (int set = 0; set < 4; ++set) {
    for (int level = 0; level < 2; ++level) {
      copies.push_back(StartCopy(m_dir.path(), {set, level}, 10 + set, 1000 + level));
    }
  }
  for (const auto& copy : copies) ExpectSaved(*copy);
  CBestResults all(m_dir.path());
  ASSERT_EQ(all.Load(), "");
  EXPECT_EQ(all.All().size(), 3u + 8u);
  for (int set = 0; set < 4; ++set) {
    for (int level = 0; level < 2; ++level) {
      ExpectResult(all.All(), {set, level}, 10 + set, 1000 + level);
    }
  }

  // Clear empties the file, whatever other copies have added since.
  ExpectSaved(*StartCopy(m_dir.path(), {1, 1}, 5, 5));
  open.Clear();
  ASSERT_EQ(open.Save(), "");
  EXPECT_TRUE(open.All().empty());
  CBestResults cleared(m_dir.path());
  ASSERT_EQ(cleared.Load(), "");
  EXPECT_TRUE(cleared.All().empty());
}

TEST_F(BestResultsTest, LeftoversOfSavesCutShortGoUnlessAnotherCopyIsSaving) {
  CBestResults results(m_dir.path());
  const QString path = results.FilePath();
  const QStringList others = {path + ".unreadable", path + ".Ab12Z9x", path + ".Ab-2Z9",
                              m_dir.filePath("gemino.conf.Ab12Z9")};
  for (const QString& file : others + QStringList{path + ".Ab12Z9"}) WriteFile(file, "{");
  results.Record({1, RESULT_ALONE}, 40, 1000);
  ASSERT_EQ(results.Save(), "");
  EXPECT_FALSE(QFile::exists(path + ".Ab12Z9"));
  for (const QString& file : others) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

  // Another copy holds the lock: its file being written stays, and so does the results file.
  const QByteArray saved = ReadFile(path);
  WriteFile(path + ".Cd34Y8", "{");
  QLockFile otherCopy(path + ".lock");
  ASSERT_TRUE(otherCopy.tryLock(0));
  results.Record({1, RESULT_ALONE}, 30, 1000);
  const std::string report = results.Save();
  EXPECT_NE(report.find("another copy of the game is saving"), std::string::npos) << report;
  EXPECT_TRUE(QFile::exists(path + ".Cd34Y8"));
  EXPECT_EQ(ReadFile(path), saved);
}

// A copy killed between making the lock and writing its name in it leaves an empty lock that
// names no holder to outlive; saves go on once it has stayed empty for the whole wait.
TEST_F(BestResultsTest, AnEmptyLockLeftByAKilledCopyStopsNoSave) {
  CBestResults results(m_dir.path());
  WriteFile(results.FilePath() + ".lock", "");
  results.Record({1, RESULT_ALONE}, 40, 1000);
  EXPECT_EQ(results.Save(), "");
  CBestResults reread(m_dir.path());
  ASSERT_EQ(reread.Load(), "");
  EXPECT_EQ(reread.All().at({1, RESULT_ALONE}).moves, 40);
}

TEST_F(BestResultsTest, ANamedPipeOrAHugeFileIsSetAsideAtOnceUnread) {
  CBestResults probe(m_dir.path());
  const QString path = probe.FilePath();
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  CBestResults piped(m_dir.path());
  std::string report;
  ASSERT_TRUE(gemino::test::ReturnsPromptly([&] { report = piped.Load(); }, path));
  EXPECT_NE(report.find("it is not an ordinary file"), std::string::npos) << report;
  EXPECT_NE(report.find((path + ".unreadable").toStdString()), std::string::npos) << report;
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path + ".unreadable").constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // A valid file, but of 1 MiB and more: no results file is anywhere near that.
  QByteArray huge = R"({"format": "gemino best results", "version": 1, "results": [)"
                    R"({"cardSet": 1, "level": -1, "moves": 40, "ms": 1}]})";
  huge += QByteArray(1024 * 1024, ' ');
  WriteFile(path, huge);
  CBestResults large(m_dir.path());
  report = large.Load();
  EXPECT_NE(report.find("the file is too large"), std::string::npos) << report;
  EXPECT_TRUE(large.All().empty());
  EXPECT_EQ(ReadFile(path + ".unreadable-2"), huge);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(BestResultsTest, NumbersNoIntegerCanHoldMakeNoSense) {
  const struct {
    const char* field;
    const char* number;
    const char* reason;
  } cases[] = {
      {"moves", "1e19", "a result makes no sense"},
      {"moves", "-1e19", "a result makes no sense"},
      {"ms", "9.3e18", "a result makes no sense"},
      {"ms", "-9.3e18", "a result makes no sense"},
      {"cardSet", "1e308", "a result makes no sense"},
      {"level", "-1e308", "a result makes no sense"},
      {"ms", "2147483648", "a result makes no sense"},
      {"moves", "1e-300", "a result makes no sense"},
      {"ms", "1e400", "not a results file"},
      {"ms", "NaN", "not a results file"},
      {"ms", "-Infinity", "not a results file"},
  };
  for (const auto& c : cases) {
    QByteArray entry;
    for (const auto& [field, valid] :
         {std::pair{"cardSet", "1"}, {"level", "-1"}, {"moves", "40"}, {"ms", "1"}}) {
      entry += (entry.isEmpty() ? "{\"" : ", \"") + QByteArray(field) +
               "\": " + (std::string_view(field) == c.field ? c.number : valid);
    }
    entry += '}';
    SCOPED_TRACE(entry.toStdString());
    QDir(m_dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_dir.path()));
    CBestResults results(m_dir.path());
    WriteFile(results.FilePath(),
              R"({"format": "gemino best results", "version": 1, "results": [)" + entry + "]}");
    const std::string report = results.Load();
    EXPECT_NE(report.find(c.reason), std::string::npos) << report;
    EXPECT_TRUE(results.All().empty());
  }
}

TEST_F(BestResultsTest, OnAFullDiskTheOldFileStaysAndTheSaveSaysSo) {
  const auto ns = gemino::test::RunInMountNamespace();
  if (!ns.skip.isEmpty()) GTEST_SKIP() << ns.skip.toStdString();
  if (!ns.inside) return;

  const gemino::test::TinyTmpfs tmpfs(m_dir.path(), 64);
  if (!tmpfs.Error().isEmpty()) {
    GTEST_SKIP() << "no tmpfs can be mounted: " << tmpfs.Error().toStdString();
  }
  CBestResults results(m_dir.path());
  ASSERT_EQ(results.Load(), "");
  results.Record({0, RESULT_ALONE}, 40, 60'000);
  results.Record({1, 2}, 50, 70'000);
  ASSERT_EQ(results.Save(), "");
  const QByteArray before = ReadFile(results.FilePath());
  gemino::test::FillFileSystem(m_dir.path());

  // A new record, then Clear: each save fails, says so, and leaves the file as it was.
  ASSERT_TRUE(results.Record({0, RESULT_ALONE}, 30, 50'000).Any());
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string report = results.Save();
    EXPECT_NE(report.find("could not be saved"), std::string::npos) << report;
    EXPECT_EQ(ReadFile(results.FilePath()), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"best-results.json", "filler"}));
    results.Clear();
  }
}

TEST_F(BestResultsTest, RelativeXdgFoldersAreIgnoredForTheResultsAndTheSettings) {
  const QString home = m_dir.filePath("home");
  const QString work = m_dir.filePath("work");
  ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(work));
  const QByteArray previous[] = {qgetenv("HOME"), qgetenv("XDG_DATA_HOME"),
                                 qgetenv("XDG_CONFIG_HOME")};
  const QString previousWork = QDir::currentPath();
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_DATA_HOME", "data");
  qputenv("XDG_CONFIG_HOME", "config");
  ASSERT_TRUE(QDir::setCurrent(work));

  CBestResults results;
  results.Record({0, RESULT_ALONE}, 40, 1000);
  const std::string report = results.Save();
  CProfile settings;
  settings.WriteString("NewGame", "Player1Name", "Eva");
  const bool saved = settings.Save();

  QDir::setCurrent(previousWork);
  qputenv("HOME", previous[0]);
  qputenv("XDG_DATA_HOME", previous[1]);
  qputenv("XDG_CONFIG_HOME", previous[2]);
  EXPECT_EQ(report, "");
  EXPECT_TRUE(saved);
  EXPECT_TRUE(QFileInfo::exists(home + "/.local/share/" + QCoreApplication::applicationName() +
                                "/best-results.json"));
  EXPECT_TRUE(QFileInfo::exists(home + "/.config/gemino/gemino.conf"));
  EXPECT_TRUE(QDir(work).isEmpty());
}

}  // namespace
}  // namespace gemino::test
