// The statistics store and its dialog: what a game counts, the file read back, the best results
// carried over, an unreadable file, copies of the game saving side by side or killed mid-save, a
// full disk, and Reset.
#include "game/statistics.h"

#include "game/statistics_dlg.h"
#include "hostile_files.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace gemino::test {
namespace {

constexpr StatsKey kCarsAlone{0, 10, 7, 2, RESULT_ALONE};
constexpr StatsKey kCarsHard{0, 10, 7, 2, 2};
constexpr StatsKey kSmallTriples{1, 6, 6, 3, RESULT_ALONE};

// The figures a test expects of a kind; moves and ms 0 for no best.
struct Figures {
  std::int32_t played, won, lost, streak, longest, moves, ms;
};

void ExpectFigures(const CStatistics& statistics, const StatsKey& key, const Figures& f) {
  const auto found = statistics.All().find(key);
  ASSERT_NE(found, statistics.All().end()) << key.columns << "x" << key.rows;
  const StatsEntry& e = found->second;
  EXPECT_EQ(e.played, f.played);
  EXPECT_EQ(e.won, f.won);
  EXPECT_EQ(e.lost, f.lost);
  EXPECT_EQ(e.streak, f.streak);
  EXPECT_EQ(e.longestStreak, f.longest);
  EXPECT_EQ(e.best.moves, f.moves);
  EXPECT_EQ(e.best.ms, f.ms);
}

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Another copy of the game counts `games` games of the design's board in this test's folder.
  std::unique_ptr<QProcess> StartCopy(int cardSet, int level, const char* outcome, int games,
                                      const QString& count = {}) {
    auto copy = std::make_unique<QProcess>();
    copy->start(GEMINO_STATISTICS_COPY,
                {m_dir.path(), QString::number(cardSet), QString::number(level), outcome, "30",
                 "40000", count.isEmpty() ? QString::number(games) : count});
    return copy;
  }
  static void ExpectSaved(QProcess& copy) {
    EXPECT_TRUE(copy.waitForFinished(60'000));
    EXPECT_EQ(copy.exitCode(), 0) << copy.readAll().toStdString();
  }

  QTemporaryDir m_dir;
};

TEST_F(StatisticsTest, GamesCountTowardsTheirKindWithStreaksAndBestsAndReadBack) {
  struct Step {
    StatsKey key;
    GameOutcome outcome;
    std::int32_t moves, ms;
    bool newMoves, newTime;
    Figures after;
  };
  using enum GameOutcome;
  const Step steps[] = {
      {kCarsAlone, Won, 50, 90'000, true, true, {1, 1, 0, 1, 1, 50, 90'000}},
      {kCarsAlone, Won, 60, 80'000, false, true, {2, 2, 0, 2, 2, 50, 80'000}},
      {kCarsAlone, Won, 50, 80'000, false, false, {3, 3, 0, 3, 3, 50, 80'000}},  // equal: no best
      {kCarsAlone, Lost, 0, 0, false, false, {4, 3, 1, 0, 3, 50, 80'000}},
      {kCarsAlone, Won, 40, 99'000, true, false, {5, 4, 1, 1, 3, 40, 80'000}},
      {kCarsHard, Drawn, 35, 1'000, false, false, {1, 0, 0, 0, 0, 0, 0}},  // a draw sets no best
      {kCarsHard, Won, 0, 1'000, false, false, {2, 1, 0, 1, 1, 0, 0}},     // no moves: no best
      {kCarsHard, Drawn, 0, 0, false, false, {3, 1, 0, 0, 1, 0, 0}},       // a draw ends the streak
      {kCarsHard, Lost, 20, 1'000, false, false, {4, 1, 1, 0, 1, 0, 0}},   // a loss sets no best
      {kSmallTriples, Won, 12, 30'000, true, true, {1, 1, 0, 1, 1, 12, 30'000}},
      {kSmallTriples, Won, 11, -1, false, false, {2, 2, 0, 2, 2, 12, 30'000}},
  };
  CStatistics statistics(m_dir.path());
  ASSERT_EQ(statistics.Load(), "");
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << (&s - steps));
    const NewBest beat = statistics.Record(s.key, s.outcome, s.moves, s.ms, "Eva", "2026-03-04");
    EXPECT_EQ(beat.moves, s.newMoves);
    EXPECT_EQ(beat.time, s.newTime);
    ExpectFigures(statistics, s.key, s.after);
  }
  // A kind no board has counts nothing.
  statistics.Record({0, 11, 7, 2, RESULT_ALONE}, GameOutcome::Won, 10, 10);
  statistics.Record({0, 10, 7, 2, 3}, GameOutcome::Won, 10, 10);
  EXPECT_EQ(statistics.All().size(), 3u);
  ASSERT_EQ(statistics.Save(), "");

  CStatistics next(m_dir.path());
  ASSERT_EQ(next.Load(), "");
  ASSERT_EQ(next.All().size(), 3u);
  ExpectFigures(next, kCarsAlone, {5, 4, 1, 1, 3, 40, 80'000});
  ExpectFigures(next, kCarsHard, {4, 1, 1, 0, 1, 0, 0});
  ExpectFigures(next, kSmallTriples, {2, 2, 0, 2, 2, 12, 30'000});
  const BestResult& best = next.All().at(kCarsAlone).best;
  EXPECT_EQ(best.movesBy, "Eva");
  EXPECT_EQ(best.movesOn, "2026-03-04");
  EXPECT_EQ(best.timeBy, "Eva");
}

TEST_F(StatisticsTest, TheBestResultsCarryOverOnceAndTheirFileStaysForAnOlderProgram) {
  const QString bestPath = QDir(m_dir.path()).filePath("best-results.json");
  const QByteArray older =
      R"({"format": "gemino best results", "version": 1, "results": [)"
      R"({"cardSet": 0, "level": -1, "moves": 40, "ms": 60000, "movesBy": "Ann", "movesOn": "2025-01-02"},)"
      R"({"cardSet": 0, "level": 2, "moves": 50, "ms": 90000}]})";
  WriteFile(bestPath, older);
  CStatistics statistics(m_dir.path());
  ASSERT_EQ(statistics.Load(), "");
  ASSERT_EQ(statistics.All().size(), 2u);
  ExpectFigures(statistics, kCarsAlone, {0, 0, 0, 0, 0, 40, 60'000});
  ExpectFigures(statistics, kCarsHard, {0, 0, 0, 0, 0, 50, 90'000});
  EXPECT_EQ(statistics.All().at(kCarsAlone).best.movesBy, "Ann");
  EXPECT_EQ(statistics.All().at(kCarsAlone).best.movesOn, "2025-01-02");

  // A faster game beats the carried time and not its moves.
  const NewBest beat = statistics.Record(kCarsAlone, GameOutcome::Won, 45, 55'000, "Bob");
  EXPECT_FALSE(beat.moves);
  EXPECT_TRUE(beat.time);
  ASSERT_EQ(statistics.Save(), "");
  EXPECT_EQ(ReadFile(bestPath), older);

  // Once the statistics have a file, the best results are not carried again: a record an older
  // program sets later does not come back as a second copy of the same games.
  WriteFile(bestPath, R"({"format": "gemino best results", "version": 1, "results": [)"
                      R"({"cardSet": 3, "level": -1, "moves": 30, "ms": 1000}]})");
  CStatistics next(m_dir.path());
  ASSERT_EQ(next.Load(), "");
  ASSERT_EQ(next.All().size(), 2u);
  ExpectFigures(next, kCarsAlone, {1, 1, 0, 1, 1, 40, 55'000});
  EXPECT_EQ(next.All().at(kCarsAlone).best.movesBy, "Ann");
  EXPECT_EQ(next.All().at(kCarsAlone).best.timeBy, "Bob");
  ExpectFigures(next, kCarsHard, {0, 0, 0, 0, 0, 50, 90'000});
}

TEST_F(StatisticsTest, AnUnreadableFileIsSetAsideReportedOnceAndNeverOverwritten) {
  const auto game = [](const char* fields) {
    return QByteArray(R"({"format": "gemino statistics", "version": 1, "games": [{)") + fields +
           "}]}";
  };
  const char* valid = R"("cardSet": 0, "columns": 10, "rows": 7, "groupSize": 2, "level": -1, )";
  const std::vector<std::pair<QByteArray, const char*>> contents = {
      {"", "not a statistics file"},
      {"\x89PNG garbage", "not a statistics file"},
      {R"({"format": "gemino best results", "version": 1, "games": []})", "not a statistics file"},
      {R"({"format": "gemino statistics", "version": 2, "games": []})", "not a statistics file"},
      {game(R"("cardSet": 0, "columns": 11, "rows": 7, "groupSize": 2, "level": -1, )"
            R"("played": 1, "won": 1, "lost": 0, "streak": 1, "longestStreak": 1)"),
       "a result makes no sense"},
      {game(QByteArray(valid) + R"("played": 1, "won": 1, "lost": 1, "streak": 0, )"
                                R"("longestStreak": 1)"),
       "a result makes no sense"},
      {game(QByteArray(valid) + R"("played": 3, "won": 2, "lost": 0, "streak": 2, )"
                                R"("longestStreak": 3)"),
       "a result makes no sense"},
      {game(QByteArray(valid) + R"("played": 1, "won": 1, "lost": 0, "streak": 1, )"
                                R"("longestStreak": 1, "moves": 30)"),
       "a result makes no sense"},
      {game(QByteArray(valid) + R"("played": 1.5, "won": 1, "lost": 0, "streak": 1, )"
                                R"("longestStreak": 1)"),
       "a result makes no sense"},
  };
  CStatistics probe(m_dir.path());
  const QString path = probe.FilePath();
  for (std::size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE(contents[i].first.toStdString());
    WriteFile(path, contents[i].first);
    CStatistics statistics(m_dir.path());
    const std::string report = statistics.Load();
    EXPECT_NE(report.find("could not be read"), std::string::npos) << report;
    EXPECT_NE(report.find(contents[i].second), std::string::npos) << report;
    EXPECT_TRUE(statistics.All().empty());
    const QString aside =
        i == 0 ? path + ".unreadable" : path + QStringLiteral(".unreadable-%1").arg(i + 1);
    EXPECT_NE(report.find(aside.toStdString()), std::string::npos) << report;
    EXPECT_EQ(ReadFile(aside), contents[i].first);
    EXPECT_EQ(statistics.Load(), "");  // said once

    statistics.Record(kCarsAlone, GameOutcome::Won, 40, 60'000);
    EXPECT_EQ(statistics.Save(), "");
    EXPECT_EQ(ReadFile(aside), contents[i].first);
    QFile::remove(path);
  }
  // Two lines of one kind would count its games twice.
  const QByteArray line = QByteArray("{") + valid +
                          R"("played": 1, "won": 1, "lost": 0, "streak": 1, "longestStreak": 1})";
  WriteFile(path, R"({"format": "gemino statistics", "version": 1, "games": [)" + line + "," +
                      line + "]}");
  EXPECT_NE(CStatistics(m_dir.path()).Load().find("a result makes no sense"), std::string::npos);
}

TEST_F(StatisticsTest, CopiesOfTheGameSideBySideKeepEachOthersGames) {
  CStatistics open(m_dir.path());
  ASSERT_EQ(open.Load(), "");
  open.Record(kCarsAlone, GameOutcome::Won, 50, 70'000);
  // Another copy counts three won games while this one has not saved its own yet.
  ExpectSaved(*StartCopy(0, RESULT_ALONE, "won", 3));
  open.Record(kCarsAlone, GameOutcome::Lost);
  ASSERT_EQ(open.Save(), "");
  // The file's games first, then this copy's: its win makes a streak of four, its loss ends it.
  ExpectFigures(open, kCarsAlone, {5, 4, 1, 0, 4, 30, 40'000});

  // Copies saving at the same moment each find the others' games.
  std::vector<std::unique_ptr<QProcess>> copies;
  for (int copy = 0; copy < 4; ++copy) copies.push_back(StartCopy(0, 1, "won", 2));
  for (const auto& copy : copies) ExpectSaved(*copy);
  CStatistics all(m_dir.path());
  ASSERT_EQ(all.Load(), "");
  ExpectFigures(all, {0, 10, 7, 2, 1}, {8, 8, 0, 8, 8, 30, 40'000});
  ExpectFigures(all, kCarsAlone, {5, 4, 1, 0, 4, 30, 40'000});
}

// A copy killed in the middle of writing the file, or at any moment of its saves, leaves a whole
// file behind, holding every game it had said it saved (and at most the one it was saving).
TEST_F(StatisticsTest, ACopyKilledInTheMiddleOfASaveLeavesTheLastFileWhole) {
  // Every kind of game there is, so each save writes a file of some size.
  CStatistics full(m_dir.path());
  ASSERT_EQ(full.Load(), "");
  for (int set = 0; set < 4; ++set) {
    for (int columns = 4; columns <= 10; ++columns) {
      for (int rows = 3; rows <= 7; ++rows) {
        for (int level = RESULT_ALONE; level < 3; ++level) {
          full.Record({set, columns, rows, 2, level}, GameOutcome::Won, 99, 99'000, "Filler");
        }
      }
    }
  }
  ASSERT_EQ(full.Save(), "");
  const std::size_t kinds = full.All().size();
  const QByteArray before = ReadFile(full.FilePath());
  ASSERT_GT(before.size(), 64 * 1024);

  // The system stops the copy where its file grows past 16 KiB: in the middle of the write.
  {
    auto copy = std::make_unique<QProcess>();
    copy->setChildProcessModifier([] {
      const rlimit limit{16 * 1024, 16 * 1024};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    copy->start(GEMINO_STATISTICS_COPY,
                {m_dir.path(), "0", "-1", "won", "30", "40000", QStringLiteral("1")});
    ASSERT_TRUE(copy->waitForFinished(60'000));
    ASSERT_EQ(copy->exitStatus(), QProcess::CrashExit);
    const QByteArray after = ReadFile(full.FilePath());
    EXPECT_TRUE(after == before) << after.size() << " bytes left of " << before.size();
  }

  std::mt19937 random(7);
  int counted = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    auto copy = StartCopy(0, RESULT_ALONE, "won", 0, "forever");
    ASSERT_TRUE(copy->waitForReadyRead(60'000));
    QThread::usleep(std::uniform_int_distribution<int>(0, 20'000)(random));
    ::kill(static_cast<pid_t>(copy->processId()), SIGKILL);
    ASSERT_TRUE(copy->waitForFinished(60'000));
    const int said = static_cast<int>(copy->readAll().count("saved\n"));
    ASSERT_GE(said, 1);

    CStatistics after(m_dir.path());
    ASSERT_EQ(after.Load(), "");
    ASSERT_EQ(after.All().size(), kinds);
    const int played = after.All().at(kCarsAlone).played - 1 - counted;
    EXPECT_GE(played, said);
    EXPECT_LE(played, said + 1);
    counted += played;
  }
  // What the saves cut short left beside the file goes with the next save.
  CStatistics next(m_dir.path());
  ASSERT_EQ(next.Load(), "");
  ASSERT_EQ(next.Save(), "");
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"statistics.json"}));
}

TEST_F(StatisticsTest, OnAFullDiskTheOldFileStaysAndTheGamesWaitForTheNextSave) {
  const auto ns = gemino::test::RunInMountNamespace();
  if (!ns.skip.isEmpty()) GTEST_SKIP() << ns.skip.toStdString();
  if (!ns.inside) return;

  const gemino::test::TinyTmpfs tmpfs(m_dir.path(), 64);
  if (!tmpfs.Error().isEmpty()) {
    GTEST_SKIP() << "no tmpfs can be mounted: " << tmpfs.Error().toStdString();
  }
  CStatistics statistics(m_dir.path());
  ASSERT_EQ(statistics.Load(), "");
  statistics.Record(kCarsAlone, GameOutcome::Won, 40, 60'000);
  ASSERT_EQ(statistics.Save(), "");
  const QByteArray before = ReadFile(statistics.FilePath());
  gemino::test::FillFileSystem(m_dir.path());

  statistics.Record(kCarsAlone, GameOutcome::Lost);
  statistics.Record(kCarsHard, GameOutcome::Won, 30, 50'000);
  const std::string report = statistics.Save();
  EXPECT_NE(report.find("could not be saved"), std::string::npos) << report;
  EXPECT_EQ(ReadFile(statistics.FilePath()), before);
  ExpectFigures(statistics, kCarsAlone, {2, 1, 1, 0, 1, 40, 60'000});

  // Room again: the games of the failed save are written with the next.
  ASSERT_TRUE(QFile::remove(m_dir.filePath("filler")));
  ASSERT_EQ(statistics.Save(), "");
  CStatistics next(m_dir.path());
  ASSERT_EQ(next.Load(), "");
  ExpectFigures(next, kCarsAlone, {2, 1, 1, 0, 1, 40, 60'000});
  ExpectFigures(next, kCarsHard, {1, 1, 0, 1, 1, 30, 50'000});
}

TEST_F(StatisticsTest, ResetAsksThenEmptiesTheTableAndTheFileWithOtherCopiesGames) {
  CStatistics statistics(m_dir.path());
  ASSERT_EQ(statistics.Load(), "");
  statistics.Record(kCarsAlone, GameOutcome::Won, 40, 61'000, "Bea", "2026-01-02");
  statistics.Record(kSmallTriples, GameOutcome::Lost);
  ASSERT_EQ(statistics.Save(), "");

  std::vector<std::string> asked;
  platform::Answer answer = platform::Answer::No;
  platform::test::SetMessageHandler([&](const platform::Message& m) {
    asked.push_back(m.text.toStdString());
    return answer;
  });
  CStatisticsDlg dlg(statistics);
  const QAbstractItemModel& model = *dlg.Table().model();
  ASSERT_EQ(model.rowCount(), 2);
  ASSERT_EQ(model.columnCount(), CStatisticsDlg::kColumns);
  // Sorted by card set: Cars first.
  const auto cell = [&](int row, int column) {
    return model.index(row, column).data().toString().toStdString();
  };
  EXPECT_EQ(cell(0, CStatisticsDlg::kCardSet), "Cars");
  EXPECT_EQ(cell(0, CStatisticsDlg::kBoard), "10 x 7");
  EXPECT_EQ(cell(0, CStatisticsDlg::kOpponent), "Alone");
  EXPECT_EQ(cell(0, CStatisticsDlg::kWon), "1");
  EXPECT_EQ(cell(0, CStatisticsDlg::kFewestMoves), "40 (Bea, 2 Jan 2026)");
  EXPECT_EQ(cell(0, CStatisticsDlg::kShortestTime), "1:01 (Bea, 2 Jan 2026)");
  EXPECT_EQ(cell(1, CStatisticsDlg::kGroup), "3");
  EXPECT_EQ(cell(1, CStatisticsDlg::kLost), "1");
  EXPECT_EQ(cell(1, CStatisticsDlg::kFewestMoves), "");
  // Sorted by a count, numbers compare as numbers.
  dlg.Table().sortByColumn(CStatisticsDlg::kLost, Qt::DescendingOrder);
  EXPECT_EQ(cell(0, CStatisticsDlg::kCardSet), "Cartoon");
  EXPECT_LE(dlg.width(), 800);
  EXPECT_LE(dlg.height(), 600);

  // Another copy counts a game meanwhile; No keeps everything.
  ExpectSaved(*StartCopy(2, 0, "lost", 1));
  dlg.ResetButton().click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Reset all statistics? This cannot be undone.");
  EXPECT_EQ(model.rowCount(), 2);

  answer = platform::Answer::Yes;
  dlg.ResetButton().click();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_FALSE(dlg.ResetButton().isEnabled());
  EXPECT_EQ(asked.size(), 2u) << "no failure to report";
  platform::test::SetMessageHandler(nullptr);
  CStatistics reread(m_dir.path());
  ASSERT_EQ(reread.Load(), "");
  EXPECT_TRUE(reread.All().empty());

  // A game after Reset counts from nothing.
  statistics.Record(kCarsAlone, GameOutcome::Lost);
  ASSERT_EQ(statistics.Save(), "");
  ExpectFigures(statistics, kCarsAlone, {1, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(statistics.All().size(), 1u);
}

}  // namespace
}  // namespace gemino::test
