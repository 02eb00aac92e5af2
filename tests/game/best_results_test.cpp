// The best results store: which results replace the records, and what an unreadable file or an
// unwritable folder does.
#include "game/best_results.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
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

  QTemporaryDir m_dir;
};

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

}  // namespace
}  // namespace gemino::test
