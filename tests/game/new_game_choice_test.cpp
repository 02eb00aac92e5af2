// The remembered New Game choice: what comes back from the settings file, and what a missing,
// unreadable or corrupt file gives.
#include "game/new_game_choice.h"

#include "storage/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace gemino::test {
namespace {

// The file the program reads, inside the test's own settings folder.
QString SettingsFile() {
  return CProfile::FilePath();
}

// Creates the parent folder first, since the sandboxed settings folder may not exist yet, then
// writes exactly the given bytes.
void WriteSettingsFile(const QByteArray& bytes) {
  const QString path = SettingsFile();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  // Truncate matters because each case rewrites the same file: a shorter case would otherwise keep
  // the tail of a longer one, which changes what is loaded and breaks the byte-for-byte comparison
  // after loading.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A file that cannot be opened, including one that does not exist, reads as an empty array, so a
// comparison against this result cannot tell a missing file from an empty one.
QByteArray ReadSettingsFile() {
  QFile file(SettingsFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks the seven fields every test shares; board, group size and the extra seats are compared
// separately by the tests that set them. The label names the case in each failure message.
void ExpectChoice(const NewGameChoice& got, const NewGameChoice& want, const char* what) {
  EXPECT_EQ(got.nGameMode, want.nGameMode) << what;
  EXPECT_EQ(got.nRole, want.nRole) << what;
  EXPECT_EQ(got.strPlayer1Name, want.strPlayer1Name) << what;
  EXPECT_EQ(got.strPlayer2Name, want.strPlayer2Name) << what;
  EXPECT_EQ(got.strServerAddress, want.strServerAddress) << what;
  EXPECT_EQ(got.nCardSet, want.nCardSet) << what;
  EXPECT_EQ(got.nLevel, want.nLevel) << what;
}

// Nothing from an earlier test is read here, because each test has its own settings folder.
TEST(NewGameChoiceTest, WithoutAFileTheFirstNewGamesValuesComeAndNothingIsWritten) {
  const NewGameChoice choice = LoadNewGameChoice();
  ExpectChoice(choice, NewGameChoice{}, "no file");
  EXPECT_EQ(choice.nGameMode, GameMode::TwoPlayers);
  EXPECT_EQ(choice.strPlayer1Name, "Human1");
  EXPECT_EQ(choice.strServerAddress, "127.0.0.1");
  // Loading alone must not create the file.
  EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

TEST(NewGameChoiceTest, ASavedChoiceComesBackAsItWasTyped) {
  NewGameChoice saved;
  saved.nGameMode = GameMode::Network;
  saved.nRole = Role::Client;
  // The name holds a comma, quotes, an equals sign, brackets and non-ASCII letters, all of which
  // mean something on an INI-style line, so the round trip shows they come back unchanged.
  saved.strPlayer1Name = "Jiří, \"the first\" = [1]";
  // An empty second name must come back empty, not as the default name.
  saved.strPlayer2Name = "";
  saved.strServerAddress = "192.168.1.20";
  saved.nCardSet = 3;
  ASSERT_TRUE(SaveNewGameChoice(saved));
  // Searching the raw bytes shows the choice actually reached the file, rather than only being
  // held in memory.
  EXPECT_TRUE(ReadSettingsFile().contains("192.168.1.20"));
  ExpectChoice(LoadNewGameChoice(), saved, "saved");
}

TEST(NewGameChoiceTest, AGameAgainstTheComputerComesBackWithItsLevel) {
  NewGameChoice saved;
  saved.nGameMode = GameMode::Computer;
  saved.nLevel = ComputerLevel::Hard;
  saved.nCardSet = 0;
  // Through the dialog and back, then through the file.
  CNewGameDlg dlg;
  // Dialog and back must lose none of these fields; the same value then goes through the file as a
  // second, separate round trip.
  saved.ToDialog(dlg);
  ExpectChoice(NewGameChoice::FromDialog(dlg), saved, "dialog");
  ASSERT_TRUE(SaveNewGameChoice(saved));
  ExpectChoice(LoadNewGameChoice(), saved, "saved");

  // A level out of range is the first New Game's, the mode stays.
  WriteSettingsFile("[NewGame]\nGameMode=3\nLevel=3\n");
  EXPECT_EQ(LoadNewGameChoice().nGameMode, GameMode::Computer);
  EXPECT_EQ(LoadNewGameChoice().nLevel, ComputerLevel::Normal);
}

// The mode, role and level are kept by their numbers, so files of earlier versions still read.
TEST(NewGameChoiceTest, TheFileKeepsTheModeRoleAndLevelByTheirNumbers) {
  using enum GameMode;
  using enum Role;
  using enum ComputerLevel;
  NewGameChoice saved;
  saved.nGameMode = Network;
  saved.nRole = Client;
  saved.nLevel = Hard;
  ASSERT_TRUE(SaveNewGameChoice(saved));
  // Matching whole lines means "GameMode=2" must stand as its own line, not appear inside some
  // longer value.
  const QList<QByteArray> lines = ReadSettingsFile().split('\n');
  // With the enums above, Network is 2, Client is 1 and Hard is 2; these numbers are what the file
  // stores.
  for (const char* line : {"GameMode=2", "Role=1", "Level=2"}) {
    EXPECT_TRUE(lines.contains(line)) << line;
  }

  // Every number the dialog can show, and the first past either end of each refused.
  const struct {
    // The lines after the section header, with the values each should load as; the last two rows
    // are one past each end and give the defaults TwoPlayers, Server and Normal.
    QByteArray numbers;
    GameMode mode;
    Role role;
    ComputerLevel level;
  } cases[] = {
      {"GameMode=0\nRole=0\nLevel=0\n", OnePlayer, Server, Easy},
      {"GameMode=1\nRole=1\nLevel=1\n", TwoPlayers, Client, Normal},
      {"GameMode=2\nRole=1\nLevel=2\n", Network, Client, Hard},
      {"GameMode=3\nRole=0\nLevel=0\n", Computer, Server, Easy},
      {"GameMode=4\nRole=2\nLevel=3\n", TwoPlayers, Server, Normal},
      {"GameMode=-1\nRole=-1\nLevel=-1\n", TwoPlayers, Server, Normal},
  };
  // Every case overwrites the whole file, so no value carries over from the previous case.
  for (const auto& c : cases) {
    WriteSettingsFile("[NewGame]\n" + c.numbers);
    const NewGameChoice choice = LoadNewGameChoice();
    EXPECT_EQ(choice.nGameMode, c.mode) << c.numbers.toStdString();
    EXPECT_EQ(choice.nRole, c.role) << c.numbers.toStdString();
    EXPECT_EQ(choice.nLevel, c.level) << c.numbers.toStdString();
  }
}

TEST(NewGameChoiceTest, AValueThatIsMissingOrNotValidIsTheDefaultTheOthersStay) {
  // The bytes include a NUL, so the QByteArray below is built with an explicit length; subtracting
  // one drops only the terminator the literal adds.
  static const char kGarbage[] = "\x00\xff\xfe[[[=\x01\n\x80=\x7f";
  struct Case {
    const char* what;
    QByteArray file;
    NewGameChoice expected;
  };
  // Every field the file sets, so nothing here comes from a default by accident.
  NewGameChoice valid;
  valid.nGameMode = GameMode::OnePlayer;
  valid.nRole = Role::Client;
  valid.strPlayer1Name = "Eva";
  valid.strServerAddress = "10.0.0.2";
  valid.nCardSet = 0;
  // The same file with the numbers refused: GameMode 7, a Role that is not a number and CardSet -1
  // each fall back on their own, while both strings survive.
  NewGameChoice namesOnly;
  namesOnly.strPlayer1Name = "Eva";
  namesOnly.strServerAddress = "10.0.0.2";
  NewGameChoice handWritten;
  // The comma stays part of the name, since a hand-written line carries no quoting.
  handWritten.strPlayer1Name = "Smith, John";
  const Case cases[] = {
      {"valid",
       "[NewGame]\nGameMode=0\nRole=1\nPlayer1Name=Eva\nServerAddress=10.0.0.2\nCardSet=0\n",
       valid},
      {"out of range and not numbers",
       "[NewGame]\nGameMode=7\nRole=banana\nPlayer1Name=Eva\nServerAddress=10.0.0.2\nCardSet=-1\n",
       namesOnly},
      {"cut off in the middle", "[NewGame]\nGameMode=0\nRole=1\nPlayer1Name=Eva\nServerAdd",
       [] {
         // The last line stops inside a key, so the address keeps its default while the complete
         // lines before it still load.
         NewGameChoice c;
         c.nGameMode = GameMode::OnePlayer;
         c.nRole = Role::Client;
         c.strPlayer1Name = "Eva";
         return c;
       }()},
      {"binary garbage", QByteArray(kGarbage, sizeof kGarbage - 1), NewGameChoice{}},
      {"another section only", "[Other]\nGameMode=0\n", NewGameChoice{}},
      {"a name with a comma written by hand", "[NewGame]\nPlayer1Name=Smith, John\n", handWritten},
  };
  for (const Case& c : cases) {
    WriteSettingsFile(c.file);
    ExpectChoice(LoadNewGameChoice(), c.expected, c.what);
    // Reading never rewrites the file: what it held stays until the player confirms a choice.
    EXPECT_EQ(ReadSettingsFile(), c.file) << c.what;
  }
}

// The table: through the dialog and the file, and from files that lack it or hold values no
// dialog can show.
TEST(NewGameChoiceTest, TheTableComesBackAndAFileWithoutOneReadsAsTheDesignsBoard) {
  // Index 3 is set beyond nMoreSeats = 2, and the comparisons below cover the whole array, so
  // entries past the count must survive the dialog and the file too.
  NewGameChoice saved;
  saved.nGameMode = GameMode::Computer;
  saved.board = {8, 6};
  saved.nGroupSize = 3;
  saved.nMoreSeats = 2;
  saved.moreSeats[0] = {true, "Ignored", ComputerLevel::Hard};
  saved.moreSeats[1] = {false, "Olga = [x]", ComputerLevel::Normal};
  saved.moreSeats[3] = {true, "Kept", ComputerLevel::Easy};
  CNewGameDlg dlg;
  saved.ToDialog(dlg);
  const NewGameChoice back = NewGameChoice::FromDialog(dlg);
  EXPECT_EQ(back.board, saved.board);
  EXPECT_EQ(back.nGroupSize, 3);
  EXPECT_EQ(back.nMoreSeats, 2);
  EXPECT_EQ(back.moreSeats, saved.moreSeats);
  ASSERT_TRUE(SaveNewGameChoice(saved));
  const NewGameChoice loaded = LoadNewGameChoice();
  ExpectChoice(loaded, saved, "saved");
  EXPECT_EQ(loaded.board, saved.board);
  EXPECT_EQ(loaded.nGroupSize, 3);
  EXPECT_EQ(loaded.nMoreSeats, 2);
  EXPECT_EQ(loaded.moreSeats, saved.moreSeats);

  // A default choice gives the design's board of 10 x 7, pairs and no extra seats; the extra
  // seats' names count on from "Player 3".
  const NewGameChoice first;
  EXPECT_EQ(first.board, (BoardSize{10, 7}));
  EXPECT_EQ(first.nGroupSize, 2);
  EXPECT_EQ(first.nMoreSeats, 0);
  EXPECT_EQ(first.moreSeats[0].strName, "Player 3");
  EXPECT_EQ(first.moreSeats[3].strName, "Player 6");
  const struct {
    const char* what;
    QByteArray table;
    BoardSize board;
    int groupSize, moreSeats;
  } cases[] = {
      {"a file of the design's board alone", "", {10, 7}, 2, 0},
      {"valid", "BoardColumns=4\nBoardRows=3\nGroupSize=4\nMoreSeats=4\n", {4, 3}, 4, 4},
      {"a board not offered", "BoardColumns=7\nBoardRows=7\nGroupSize=3\n", {10, 7}, 3, 0},
      {"half a board", "BoardColumns=4\nGroupSize=3\n", {10, 7}, 3, 0},
      {"out of range", "BoardColumns=6\nBoardRows=6\nGroupSize=5\nMoreSeats=5\n", {6, 6}, 2, 0},
      {"not numbers", "BoardColumns=x\nBoardRows=6\nGroupSize=two\nMoreSeats=-1\n", {10, 7}, 2, 0},
  };
  for (const auto& c : cases) {
    // The seat entries after the table hold values no dialog offers; since every case expects the
    // default seats, they are refused. A board that is not offered, or only half of one, falls
    // back to 10 x 7, while a valid group size beside it stays; 6 x 6 is kept but group size 5 and
    // 5 more seats are refused.
    WriteSettingsFile("[NewGame]\nGameMode=3\nLevel=2\nPlayer1Name=Eva\n" + c.table +
                      "Seat3Kind=7\nSeat4Level=9\n");
    const NewGameChoice choice = LoadNewGameChoice();
    EXPECT_EQ(choice.board, c.board) << c.what;
    EXPECT_EQ(choice.nGroupSize, c.groupSize) << c.what;
    EXPECT_EQ(choice.nMoreSeats, c.moreSeats) << c.what;
    EXPECT_EQ(choice.moreSeats, first.moreSeats) << c.what;
    // What the file held before the table stays.
    EXPECT_EQ(choice.nGameMode, GameMode::Computer) << c.what;
    EXPECT_EQ(choice.nLevel, ComputerLevel::Hard) << c.what;
    EXPECT_EQ(choice.strPlayer1Name, "Eva") << c.what;
  }
}

TEST(NewGameChoiceTest, AnUnreadableFileGivesTheDefaultsAndASaveThatFailsSaysSo) {
  // A folder where the file should be can be neither read nor replaced, even by root.
  ASSERT_TRUE(QDir().mkpath(SettingsFile()));
  // A directory at the file's path makes opening fail, so loading falls back to every default.
  ExpectChoice(LoadNewGameChoice(), NewGameChoice{}, "unreadable");
  NewGameChoice choice;
  choice.strPlayer1Name = "Eva";
  // The save has to report failure instead of replacing the folder, which the next line confirms
  // is still there.
  EXPECT_FALSE(SaveNewGameChoice(choice));
  EXPECT_TRUE(QFileInfo(SettingsFile()).isDir());
}

}  // namespace
}  // namespace gemino::test
