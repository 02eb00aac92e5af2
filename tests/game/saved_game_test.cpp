// A game kept for later: what comes back is the game that was left, a network game is never kept,
// and a damaged file is set aside and told rather than played.
#include "game/saved_game.h"

#include "core/card_memory.h"
#include "game/computer_player.h"
#include "game/game_controller.h"
#include "platform/prompts.h"
#include "platform/testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using gemino::Cell;
using gemino::CGameController;
using gemino::ComputerLevel;
using gemino::CSavedGameFile;
using gemino::GameSetup;
using gemino::SavedGame;
using gemino::SeatKind;
namespace platform = gemino::platform;

// The virtual clock starts at 1000 ms and moves only when a test advances it, so reveal delays and
// computer moves happen at known steps. Every message is answered No so no prompt waits. TearDown
// undoes both for the next test.
class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::UseVirtualClock(1000);
    platform::test::SetMessageHandler(
        [](const platform::Message&) { return platform::Answer::No; });
  }
  void TearDown() override {
    platform::test::SetMessageHandler(nullptr);
    platform::test::UseRealClock();
  }
};

// The face-down card cells of the board, in reading order of their index.
std::vector<Cell> DownCells(const gemino::CMatch& match) {
  // Cells are gathered column by column and, within a column, from the top row down. Cells that
  // hold no card, and cards not face down, are skipped.
  std::vector<Cell> cells;
  const gemino::Rules& rules = match.GetRules();
  for (int col = 0; col < rules.columns; ++col)
    for (int row = 0; row < rules.rows; ++row)
      if (rules.IsCardCell(col, row) && match.State({col, row}) == gemino::CardState::Down)
        cells.push_back({col, row});
  return cells;
}

// Plays `steps` steps of a game, counted on from `from`: the person at the table turns a card (a
// whole group now and then, otherwise cards that are likely to differ), and otherwise the clock
// runs on for reveals and the computer's cards.
void Play(CGameController& game, int steps, int from = 0) {
  // The step number alone picks the cell, so playing one step at a time with a rising `from` turns
  // the same cells as one long call. With 20 cells down at step 3, for example, 3 * 7 % 20 = 1
  // picks down[1].
  for (int step = from; step < from + steps; ++step) {
    const gemino::CMatch& match = *game.GetMatch();
    const auto seat = static_cast<std::size_t>(match.Current());
    // While input is off (a reveal is waiting or the computer is moving) or the seat is not a
    // person, the step only runs the clock 250 ms on.
    if (!game.IsInputEnabled() || match.Seats()[seat].kind != SeatKind::Person) {
      platform::test::AdvanceClock(250);
      continue;
    }
    const std::vector<Cell> down = DownCells(match);
    ASSERT_FALSE(down.empty());
    Cell cell = down[static_cast<std::size_t>(step * 7) % down.size()];
    // Every third move takes the group of the card already up.
    if (!match.UpCells().empty() && step % 3 == 0) {
      // The loop keeps the last face-down cell showing the same card as the first one up, so the
      // move adds to that group whenever such a cell is left.
      const int card = match.Card(match.UpCells().front());
      for (const Cell& other : down)
        if (match.Card(other) == card) cell = other;
    }
    game.ChooseCell(cell.col, cell.row);
    // A little time passes after each move, so the seats' clocks differ between steps.
    platform::test::AdvanceClock(130);
  }
}

// Everything a player and the computer could tell apart, compared between the game left and the
// game come back.
void ExpectSameGame(const CGameController& left, const CGameController& back) {
  // Every cell up to kMaxColumns by kMaxRows is compared, not only the board's own, so cells
  // outside the board must agree too.
  const gemino::CMatch& a = *left.GetMatch();
  const gemino::CMatch& b = *back.GetMatch();
  EXPECT_EQ(a.GetRules(), b.GetRules());
  EXPECT_EQ(a.Seed(), b.Seed());
  EXPECT_EQ(a.GetPhase(), b.GetPhase());
  EXPECT_EQ(a.Current(), b.Current());
  EXPECT_EQ(std::vector<Cell>(a.UpCells().begin(), a.UpCells().end()),
            std::vector<Cell>(b.UpCells().begin(), b.UpCells().end()));
  EXPECT_EQ(left.IsRevealPending(), back.IsRevealPending());
  for (int col = 0; col < gemino::Rules::kMaxColumns; ++col) {
    for (int row = 0; row < gemino::Rules::kMaxRows; ++row) {
      EXPECT_EQ(a.State({col, row}), b.State({col, row})) << col << "," << row;
      EXPECT_EQ(a.Card({col, row}), b.Card({col, row})) << col << "," << row;
    }
  }
  // ASSERT rather than EXPECT, since the loop below indexes both games' seats by the same number.
  ASSERT_EQ(left.Seats(), back.Seats());
  for (int seat = 0; seat < left.Seats(); ++seat) {
    const gemino::SeatScore x = left.Score(seat);
    const gemino::SeatScore y = back.Score(seat);
    EXPECT_EQ(x.name, y.name) << seat;
    EXPECT_EQ(x.groups, y.groups) << seat;
    EXPECT_EQ(x.moves, y.moves) << seat;
    EXPECT_EQ(x.elapsedMs, y.elapsedMs) << seat;
    const auto& sa = a.Seats()[static_cast<std::size_t>(seat)].stopwatch;
    const auto& sb = b.Seats()[static_cast<std::size_t>(seat)].stopwatch;
    EXPECT_EQ(sa.IsStarted(), sb.IsStarted()) << seat;
    EXPECT_EQ(sa.IsPaused(), sb.IsPaused()) << seat;
    const gemino::CComputerPlayer* ca = left.GetComputer(seat);
    const gemino::CComputerPlayer* cb = back.GetComputer(seat);
    // A computer must be at the same seats in both games. Its memory is compared cell by cell,
    // with strengths equal to within a few units of the last place.
    ASSERT_EQ(ca == nullptr, cb == nullptr) << seat;
    if (ca == nullptr) continue;
    EXPECT_EQ(ca->GetLevel(), cb->GetLevel());
    for (int col = 0; col < gemino::Rules::kMaxColumns; ++col) {
      for (int row = 0; row < gemino::Rules::kMaxRows; ++row) {
        EXPECT_EQ(ca->GetMemory().HasSeen(col, row), cb->GetMemory().HasSeen(col, row));
        EXPECT_DOUBLE_EQ(ca->GetMemory().Strength(col, row), cb->GetMemory().Strength(col, row))
            << "seat " << seat << " at " << col << "," << row;
      }
    }
  }
}

// The fixed seed 4242 and card set 2 make every deal repeat. The file test edits "seed":4242 and
// "columns":10 in the saved text, which relies on these defaults.
GameSetup GameOf(std::vector<GameSetup::Seat> seats, gemino::BoardSize board = {10, 7},
                 int groupSize = 2) {
  GameSetup setup;
  setup.seats = std::move(seats);
  setup.seed = 4242;
  setup.cardSet = 2;
  setup.board = board;
  setup.groupSize = groupSize;
  return setup;
}

// Left after every step of a game, so it is left between moves, with a card up, with a
// move waiting for its reveal and in the computer's turn; through the file's text and back.
TEST_F(SavedGameTest, AResumedGameIsTheGameThatWasLeft) {
  // The cases cover one player alone, the computer at Hard, two computers of different levels with
  // triples on 6 x 5, and fours on 4 x 4.
  const struct {
    const char* name;
    GameSetup setup;
  } games[] = {
      {"alone", GameOf({{SeatKind::Person, "Anna"}})},
      {"against the computer",
       GameOf({{SeatKind::Person, "Anna"}, {SeatKind::Computer, "Comp", ComputerLevel::Hard}})},
      {"two computers, triples on 6 x 5",
       GameOf({{SeatKind::Person, "Anna"},
               {SeatKind::Computer, "Easy", ComputerLevel::Easy},
               {SeatKind::Computer, "Normal", ComputerLevel::Normal}},
              {6, 5}, 3)},
      {"alone, fours on 4 x 4", GameOf({{SeatKind::Person, "Anna"}}, {4, 4}, 4)},
  };
  for (const auto& game : games) {
    std::vector<gemino::Phase> phases;
    CGameController left;
    left.Start(game.setup);
    // Up to 45 steps, stopping once the game is over. After each step the game must be keepable,
    // and what it keeps goes through the document text, is parsed, resumed in a fresh controller
    // and compared.
    for (int step = 1; step <= 45; ++step) {
      SCOPED_TRACE(std::string(game.name) + ", step " + std::to_string(step));
      Play(left, 1, step);
      if (left.GetMatch()->GetPhase() == gemino::Phase::Over) break;
      ASSERT_TRUE(left.CanKeep());
      phases.push_back(left.GetMatch()->GetPhase());

      QString reason;
      // The reason is filled only when parsing fails, and is shown then.
      const std::optional<SavedGame> read =
          gemino::ParseSavedGame(gemino::SavedGameDocument(left.Kept()), reason);
      ASSERT_TRUE(read.has_value()) << reason.toStdString();
      CGameController back;
      ASSERT_TRUE(back.Resume(*read));
      ExpectSameGame(left, back);
    }
    // The steps reach each way a game can be left.
    for (const gemino::Phase phase :
         {gemino::Phase::NothingUp, gemino::Phase::OneUp, gemino::Phase::Revealing})
      EXPECT_NE(std::find(phases.begin(), phases.end(), phase), phases.end())
          << game.name << " never left in phase " << static_cast<int>(phase);
  }
}

// A game that comes back with its move complete shows it for the reveal, then plays on as the
// game would have.
TEST_F(SavedGameTest, AMoveLeftCompleteIsRevealedAfterTheResume) {
  CGameController left;
  left.Start(GameOf({{SeatKind::Person, "Anna"}}));
  const std::vector<Cell> down = DownCells(*left.GetMatch());
  // The loop leaves `second` on a cell with down[0]'s card, so the two turns make a pair on this
  // pairs board and leave its reveal waiting.
  Cell second = down[1];
  for (const Cell& cell : down)
    if (left.GetMatch()->Card(cell) == left.GetMatch()->Card(down[0]) && !(cell == down[0]))
      second = cell;
  left.ChooseCell(down[0].col, down[0].row);
  left.ChooseCell(second.col, second.row);
  ASSERT_TRUE(left.IsRevealPending());
  const SavedGame saved = left.Kept();

  CGameController back;
  ASSERT_TRUE(back.Resume(saved));
  EXPECT_TRUE(back.IsRevealPending());
  // On the virtual clock the reveal completes only when the clock is advanced by kRevealDelayMs.
  // Then the pair is taken and seat 0 has one group.
  platform::test::AdvanceClock(CGameController::kRevealDelayMs);
  EXPECT_FALSE(back.IsRevealPending());
  EXPECT_EQ(back.Score(0).groups, 1);
  EXPECT_EQ(back.GetMatch()->State(second), gemino::CardState::Taken);
}

TEST_F(SavedGameTest, OnlyAGameAloneOrAgainstTheComputerThatHasBegunIsKept) {
  // A case with cards 0 is left untouched; otherwise one card, at cell 0,0, is turned before
  // asking whether the game can be kept.
  const struct {
    const char* name;
    GameSetup setup;
    bool network;
    int cards;
    bool kept;
  } cases[] = {
      {"alone, begun", GameOf({{SeatKind::Person, "A"}}), false, 1, true},
      {"alone, untouched", GameOf({{SeatKind::Person, "A"}}), false, 0, false},
      {"against the computer", GameOf({{SeatKind::Person, "A"}, {SeatKind::Computer, "C"}}), false,
       1, true},
      {"two people at one machine", GameOf({{SeatKind::Person, "A"}, {SeatKind::Person, "B"}}),
       false, 1, false},
      {"network", GameOf({{SeatKind::Person, "A"}, {SeatKind::Remote, "B"}}), true, 1, false},
  };
  for (const auto& c : cases) {
    CGameController game;
    GameSetup setup = c.setup;
    setup.network = c.network;
    game.Start(setup);
    if (c.cards > 0) game.ChooseCell(0, 0);
    EXPECT_EQ(game.CanKeep(), c.kept) << c.name;
  }
  // A network game's record is not played again, whatever a file says.
  SavedGame network;
  network.setup = GameOf({{SeatKind::Person, "A"}, {SeatKind::Remote, "B"}});
  // One elapsed time per seat, as the setup has two seats.
  network.elapsedMs = {0, 0};
  CGameController game;
  EXPECT_FALSE(game.Resume(network));
  // A refused resume leaves the controller with no game at all.
  EXPECT_FALSE(game.HasGame());
}

// ---- the file ----------------------------------------------------------------------------------

class SavedGameFileTest : public SavedGameTest {
 protected:
  // Puts the given bytes at the path the saved-game file reads from.
  void Write(const QByteArray& bytes) {
    QFile file(files.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A game against the computer a few moves in.
  static SavedGame AGame() {
    // Twenty steps of Play, so the kept game has turns, seats' times and the computer's memory in
    // it.
    CGameController game;
    game.Start(GameOf({{SeatKind::Person, "Anna"}, {SeatKind::Computer, "Comp"}}));
    Play(game, 20);
    return game.Kept();
  }

  QTemporaryDir folder;
  // Declared after `folder`, so it is built once the temporary folder exists, using that folder's
  // path.
  CSavedGameFile files{folder.path()};
};

TEST_F(SavedGameFileTest, SavedLoadedAndRemoved) {
  EXPECT_EQ(files.Load().outcome, CSavedGameFile::Outcome::Missing);
  const SavedGame saved = AGame();
  // Save returns an empty string when it succeeds and a message otherwise.
  ASSERT_EQ(files.Save(saved), QString());
  const CSavedGameFile::Reading reading = files.Load();
  ASSERT_EQ(reading.outcome, CSavedGameFile::Outcome::Read) << reading.reason.toStdString();
  EXPECT_EQ(reading.game.turned, saved.turned);
  EXPECT_EQ(reading.game.up, saved.up);
  EXPECT_EQ(reading.game.elapsedMs, saved.elapsedMs);
  EXPECT_EQ(reading.game.setup.seats.at(1).name, "Comp");
  files.Remove();
  EXPECT_FALSE(QFileInfo::exists(files.FilePath()));
}

TEST_F(SavedGameFileTest, ADamagedFileIsSetAsideWithItsReason) {
  const QByteArray good = gemino::SavedGameDocument(AGame());
  // The check that `from` occurs keeps an edit from silently leaving the document unchanged.
  const auto edited = [&](const QByteArray& from, const QByteArray& to) {
    QByteArray bytes = good;
    EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
    return bytes.replace(from, to);
  };
  // The first cell turned again at once: the match refuses a card already up.
  SavedGame twice = AGame();
  // The first turned cell is repeated right after itself, so the match is asked to turn a card
  // already up.
  twice.turned.insert(twice.turned.begin() + 1, twice.turned.front());
  // A cell beyond the end of the game's turns where the log says one is up.
  SavedGame wrongUp = AGame();
  wrongUp.up = {wrongUp.turned.front()};
  SavedGame tooLong = AGame();
  // 200,001 turns of cell 0,0.
  tooLong.turned.assign(200'001, Cell{0, 0});

  // Each case gives the bytes put in the file and the reason Load must report. For the huge clock,
  // a new "ms" of 3,000,000,000 exceeds a signed 32-bit int, and the old key is renamed "x". The
  // seven-seats case adds six person seats to the two already there. The largest case is 2 MiB of
  // spaces.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"truncated", good.left(good.size() / 2), "not a saved game"},
      {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "not a saved game"},
      {"empty", QByteArray(), "not a saved game"},
      {"another program's JSON", R"({"format":"gemino best results","version":1})",
       "not a saved game"},
      {"a later version", edited("\"version\":1", "\"version\":2"),
       "it was saved by another version of the game"},
      {"a refused move", gemino::SavedGameDocument(twice), "a move in it cannot be played"},
      {"up cells that are not the move", gemino::SavedGameDocument(wrongUp),
       "a move in it cannot be played"},
      {"a cell outside the board", edited("\"turned\":[", "\"turned\":[70,"),
       "a value in it makes no sense"},
      {"a huge seed", edited("\"seed\":4242", "\"seed\":1e300"), "a value in it makes no sense"},
      {"a huge clock", edited("\"ms\":", "\"ms\":3000000000,\"x\":"),
       "a value in it makes no sense"},
      {"a board too large", edited("\"columns\":10", "\"columns\":1000000"),
       "a value in it makes no sense"},
      {"a board no game is dealt on", edited("\"columns\":10", "\"columns\":3"),
       "a value in it makes no sense"},
      {"seven seats",
       edited("\"seats\":[",
              "\"seats\":[" + QByteArray(R"({"kind":"person","name":"X","ms":0},)").repeated(6)),
       "a value in it makes no sense"},
      {"a level no computer has", edited("\"level\":1", "\"level\":9"),
       "a value in it makes no sense"},
      {"a network seat", edited("\"kind\":\"computer\"", "\"kind\":\"remote\""),
       "a value in it makes no sense"},
      {"too many turns", gemino::SavedGameDocument(tooLong), "a value in it makes no sense"},
      {"larger than any game", QByteArray(2 * 1024 * 1024, ' '), "the file is too large"},
  };
  // Each case is loaded, set aside and checked. The file must leave its place and reappear
  // unchanged under ".unreadable", and the told message must name both paths. The set-aside copy
  // is then removed, so the next case starts with neither file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    const CSavedGameFile::Reading reading = files.Load();
    ASSERT_EQ(reading.outcome, CSavedGameFile::Outcome::Damaged);
    EXPECT_EQ(reading.reason.toStdString(), c.reason);
    const QString told = files.SetAside(reading.reason);
    const QString aside = files.FilePath() + ".unreadable";
    EXPECT_EQ(told.toStdString(), "The saved game in " + files.FilePath().toStdString() +
                                      " could not be read (" + c.reason +
                                      "). The file was set aside as " + aside.toStdString() +
                                      " and a new game starts.");
    EXPECT_FALSE(QFileInfo::exists(files.FilePath()));
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), c.bytes) << "the file is kept as it was";
    kept.close();
    ASSERT_TRUE(QFile::remove(aside));
  }
}

TEST_F(SavedGameFileTest, AFolderInTheFilesPlaceIsNeitherReadNorMoved) {
  // A directory takes the saved-game file's place, so Load finds something that is no ordinary
  // file.
  ASSERT_TRUE(QDir(folder.path()).mkdir("saved-game.json"));
  const CSavedGameFile::Reading reading = files.Load();
  ASSERT_EQ(reading.outcome, CSavedGameFile::Outcome::Damaged);
  EXPECT_EQ(reading.reason.toStdString(), "it is not an ordinary file");
  // The message says the file was not set aside, and a new game starts anyway.
  EXPECT_EQ(files.SetAside(reading.reason).toStdString(),
            "The saved game in " + files.FilePath().toStdString() +
                " could not be read (it is not an ordinary file) nor set aside. A new game "
                "starts.");
  // Remove leaves a directory in that place alone.
  files.Remove();
  EXPECT_TRUE(QFileInfo(files.FilePath()).isDir());
}

}  // namespace
