// The saved game's file: a small JSON document with a format name and a version, replaced whole,
// and its game played again through a match, which is also the check that the file is whole.
#include "game/saved_game.h"

#include "display/card_store.h"
#include "platform/text.h"
#include "game/player_file.h"
#include "storage/regular_file.h"
#include "storage/user_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gemino {

namespace {

constexpr const char* kFileName = "saved-game.json";
constexpr const char* kFormat = "gemino saved game";
constexpr int kVersion = 1;
// Cells turned in one game: more than a day and a half of turning a card a second. A game that
// long is no game a person left; its file is damaged.
constexpr qsizetype kMaxTurned = 200'000;
// Longer seat names are cut to this many UTF-16 characters when read.
constexpr qsizetype kMaxNameChars = 4096;

// Filled with the file's path, the reason and the name the file was set aside under.
constexpr const char* kUnreadable = QT_TRANSLATE_NOOP(
    "gemino",
    "The saved game in %1 could not be read (%2). The file was set aside as %3 and a new game "
    "starts.");
// Filled with the path and the reason when the file could not be renamed away.
constexpr const char* kStuck = QT_TRANSLATE_NOOP(
    "gemino", "The saved game in %1 could not be read (%2) nor set aside. A new game starts.");
constexpr const char* kNotSaved = QT_TRANSLATE_NOOP("gemino", "not a saved game");
constexpr const char* kOtherVersion =
    QT_TRANSLATE_NOOP("gemino", "it was saved by another version of the game");
constexpr const char* kBadValue = QT_TRANSLATE_NOOP("gemino", "a value in it makes no sense");
constexpr const char* kRefused = QT_TRANSLATE_NOOP("gemino", "a move in it cannot be played");
// The same texts as the best results file's.

int CellNumber(Cell cell) {
  return CBoardModel::CellIndex(cell.col, cell.row);
}

// A cell from its number inside the largest board; nullopt for a number outside it.
std::optional<Cell> CellOf(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // Rejects non-numbers, NaN (which fails both comparisons), negatives, fractions and anything
  // past the last cell of the largest board.
  if (!(d >= 0 && d < Rules::kMaxColumns * Rules::kMaxRows) || d != std::trunc(d))
    return std::nullopt;
  const int n = static_cast<int>(d);
  // Column n / kMaxRows and row n % kMaxRows, so a number stands for column times kMaxRows plus
  // row.
  return Cell{n / Rules::kMaxRows, n % Rules::kMaxRows};
}

// Any JSON number within min to max with no fractional part; otherwise nullopt.
std::optional<std::int64_t> WholeNumber(const QJsonValue& value, std::int64_t min,
                                        std::int64_t max) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // Compared as doubles first: a cast of a value outside the range is undefined, and NaN fails
  // every comparison.
  if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)) || d != std::trunc(d))
    return std::nullopt;
  return static_cast<std::int64_t>(d);
}

// The whole list fails if it is not an array, holds more than max items or any item is no valid
// cell; the size is checked before reserving, so a huge array allocates nothing.
std::optional<std::vector<Cell>> Cells(const QJsonValue& value, qsizetype max) {
  if (!value.isArray()) return std::nullopt;
  const QJsonArray array = value.toArray();
  if (array.size() > max) return std::nullopt;
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(array.size()));
  for (const QJsonValue& item : array) {
    const std::optional<Cell> cell = CellOf(item);
    if (!cell) return std::nullopt;
    cells.push_back(*cell);
  }
  return cells;
}

QJsonArray CellArray(const std::vector<Cell>& cells) {
  QJsonArray array;
  for (const Cell& cell : cells) array.append(CellNumber(cell));
  return array;
}

// Which source a seat's moves are played as during a replay; a person, and any kind not listed,
// plays as here.
MoveSource SourceOf(SeatKind kind) {
  switch (kind) {
    case SeatKind::Remote:
      return MoveSource::Peer;
    case SeatKind::Computer:
      return MoveSource::Computer;
    case SeatKind::Person:
      break;
  }
  return MoveSource::Here;
}

}  // namespace

// Seats with a remote player, a network game, or a clock count unlike the seat count are refused
// before any match is made. The match is dealt from the saved rules, seat kinds and seed.
std::unique_ptr<CMatch> ReplaySavedGame(const SavedGame& saved,
                                        const std::function<void(Cell, int)>& seen) {
  const GameSetup& setup = saved.setup;
  std::vector<SeatKind> kinds;
  for (const GameSetup::Seat& seat : setup.seats) {
    if (seat.kind == SeatKind::Remote) return nullptr;
    kinds.push_back(seat.kind);
  }
  if (setup.network || saved.elapsedMs.size() != kinds.size()) return nullptr;
  auto match = std::make_unique<CMatch>(setup.GetRules(), kinds, setup.seed);
  if (!match->IsPlayable()) return nullptr;
  // The last move stays up when the game was left with it up; any earlier one was resolved.
  const bool leftUp = !saved.up.empty();
  for (std::size_t i = 0; i < saved.turned.size(); ++i) {
    // The mover is whichever seat the match says is current, not anything stored in the file.
    const SeatKind mover = kinds[static_cast<std::size_t>(match->Current())];
    const TurnOutcome turned = match->Turn(saved.turned[i], SourceOf(mover));
    if (!turned.Turned()) return nullptr;
    if (seen) seen(turned.cell, turned.card);
    // A move still short of its group goes on; a complete one is resolved at once, except the last
    // cell when the game was left with cards up. Worked: group size 2, turned holding 4 cells and
    // up 2: the move of cells 1 and 2 is resolved, and cells 3 and 4 stay up to be compared with
    // up.
    if (!turned.complete || (leftUp && i + 1 == saved.turned.size())) continue;
    // A game kept for later was never over.
    if (match->Resolve().over) return nullptr;
  }
  const auto up = match->UpCells();
  // The four-iterator std::equal also compares lengths, so the up cells must match in number and
  // order.
  if (!std::equal(up.begin(), up.end(), saved.up.begin(), saved.up.end())) return nullptr;
  for (std::size_t seat = 0; seat < kinds.size(); ++seat) {
    const std::int32_t ms = saved.elapsedMs[seat];
    // A seat whose turn never came has counted nothing.
    if (!match->SetElapsed(static_cast<int>(seat), ms) && ms != 0) return nullptr;
  }
  return match;
}

// Only computer seats carry a level, and a seat past the end of elapsedMs is written with 0 ms.
// The network flag is not written, and the compact form puts the document on one line.
QByteArray SavedGameDocument(const SavedGame& saved) {
  const GameSetup& setup = saved.setup;
  QJsonArray seats;
  for (std::size_t i = 0; i < setup.seats.size(); ++i) {
    const GameSetup::Seat& seat = setup.seats[i];
    QJsonObject entry{{"kind", seat.kind == SeatKind::Computer ? "computer" : "person"},
                      {"name", QString::fromStdString(seat.name)},
                      {"ms", i < saved.elapsedMs.size() ? saved.elapsedMs[i] : 0}};
    if (seat.kind == SeatKind::Computer) entry.insert("level", static_cast<int>(seat.level));
    seats.append(entry);
  }
  // The seed goes in as a 64-bit integer so every 32-bit unsigned value survives as a JSON number.
  const QJsonObject root{{"format", kFormat},
                         {"version", kVersion},
                         {"columns", setup.board.columns},
                         {"rows", setup.board.rows},
                         {"groupSize", setup.groupSize},
                         {"seed", static_cast<qint64>(setup.seed)},
                         {"cardSet", setup.cardSet},
                         {"seats", seats},
                         {"turned", CellArray(saved.turned)},
                         {"up", CellArray(saved.up)}};
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Once format and version pass, the reason is set to a bad value so every later early return
// reports it; it is cleared only on success.
std::optional<SavedGame> ParseSavedGame(const QByteArray& bytes, QString& reason) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  // QJsonDocument::object() gives an empty object for a document that is not one, so root then
  // lacks a format and the check below fails.
  const QJsonObject root = doc.object();
  if (error.error != QJsonParseError::NoError || !doc.isObject() ||
      root.value("format").toString() != kFormat) {
    reason = TrQ(kNotSaved);
    return std::nullopt;
  }
  // A missing or non-numeric version reads as -1, which never equals kVersion.
  if (root.value("version").toDouble(-1) != kVersion) {
    reason = TrQ(kOtherVersion);
    return std::nullopt;
  }
  reason = TrQ(kBadValue);
  SavedGame saved;
  GameSetup& setup = saved.setup;
  const auto columns = WholeNumber(root.value("columns"), 1, Rules::kMaxColumns);
  const auto rows = WholeNumber(root.value("rows"), 1, Rules::kMaxRows);
  const auto groupSize =
      WholeNumber(root.value("groupSize"), Rules::kMinGroupSize, Rules::kMaxGroupSize);
  const auto seed = WholeNumber(root.value("seed"), 0, std::numeric_limits<std::uint32_t>::max());
  const auto cardSet = WholeNumber(root.value("cardSet"), 0, CARD_SET_COUNT - 1);
  const QJsonValue seats = root.value("seats");
  // A game needs one to kMaxPlayers seats.
  if (!columns || !rows || !groupSize || !seed || !cardSet || !seats.isArray() ||
      seats.toArray().isEmpty() || seats.toArray().size() > Rules::kMaxPlayers) {
    return std::nullopt;
  }
  setup.board = {static_cast<int>(*columns), static_cast<int>(*rows)};
  setup.groupSize = static_cast<int>(*groupSize);
  setup.seed = static_cast<std::uint32_t>(*seed);
  setup.cardSet = static_cast<int>(*cardSet);
  for (const QJsonValue& item : seats.toArray()) {
    const QJsonObject entry = item.toObject();
    const QString kind = entry.value("kind").toString();
    const auto ms = WholeNumber(entry.value("ms"), 0, std::numeric_limits<std::int32_t>::max());
    // A seat that is not an object reads as an empty object above; the isObject test rejects it,
    // as it does a wrong kind, a non-string name or a clock outside 0 to INT32_MAX.
    if (!item.isObject() || (kind != "person" && kind != "computer") ||
        !entry.value("name").isString() || !ms) {
      return std::nullopt;
    }
    GameSetup::Seat seat;
    // The cut is made in UTF-16 units before conversion to UTF-8 for std::string.
    seat.name = entry.value("name").toString().left(kMaxNameChars).toStdString();
    if (kind == "computer") {
      // Levels run from 0 to Hard; a computer seat without a valid level spoils the whole file.
      const auto level =
          WholeNumber(entry.value("level"), 0, static_cast<int>(ComputerLevel::Hard));
      if (!level) return std::nullopt;
      seat.kind = SeatKind::Computer;
      seat.level = static_cast<ComputerLevel>(*level);
    }
    setup.seats.push_back(seat);
    saved.elapsedMs.push_back(static_cast<std::int32_t>(*ms));
  }
  // Only a board New Game offers was ever played, and only rules a match deals are a game.
  const auto boards = Rules::BoardSizes();
  if (std::find(boards.begin(), boards.end(), setup.board) == boards.end() ||
      !setup.GetRules().IsSupported()) {
    return std::nullopt;
  }
  // Turned is limited to kMaxTurned cells, and up to one group's worth, kMaxGroupSize.
  auto turned = Cells(root.value("turned"), kMaxTurned);
  auto up = Cells(root.value("up"), Rules::kMaxGroupSize);
  if (!turned || !up) return std::nullopt;
  saved.turned = std::move(*turned);
  saved.up = std::move(*up);
  reason.clear();
  return saved;
}

CSavedGameFile::CSavedGameFile(QString folder) : m_strFolder(std::move(folder)) {}

QString CSavedGameFile::Folder() const {
  return m_strFolder.isEmpty() ? UserDataFolder() : m_strFolder;
}

QString CSavedGameFile::FilePath() const {
  return QDir(Folder()).filePath(kFileName);
}

// Missing only when ReadPlayerFile finds nothing; from there on the outcome is Damaged until every
// check passes. The reason comes from the read, the parse, or a refused replay, in that order. The
// replayed match is discarded: the replay here only proves that the file plays through.
CSavedGameFile::Reading CSavedGameFile::Load() const {
  Reading reading;
  const PlayerFileBytes file = ReadPlayerFile(FilePath());
  if (!file.exists) return reading;
  reading.reason = file.reason;
  reading.outcome = Outcome::Damaged;
  if (!file.bytes) return reading;
  std::optional<SavedGame> game = ParseSavedGame(*file.bytes, reading.reason);
  if (!game) return reading;
  if (ReplaySavedGame(*game) == nullptr) {
    reading.reason = TrQ(kRefused);
    return reading;
  }
  reading.outcome = Outcome::Read;
  reading.game = std::move(*game);
  return reading;
}

QString CSavedGameFile::Save(const SavedGame& saved) const {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(Folder())) return NoFolderReason();
  return WriteUserFile(FilePath(), SavedGameDocument(saved));
}

void CSavedGameFile::Remove() const {
  // Only an ordinary file: whatever else has the name is no game of ours.
  const QString path = FilePath();
  if (IsRegularOrMissing(QFile::encodeName(path).constData())) QFile::remove(path);
}

// An empty name from SetUserFileAside is taken as failure to move the file, giving the shorter
// message without a new name.
QString CSavedGameFile::SetAside(const QString& reason) const {
  const QString path = FilePath();
  const QString aside = SetUserFileAside(path);
  if (aside.isEmpty()) return TrQ(kStuck).arg(path, reason);
  return TrQ(kUnreadable).arg(path, reason, aside);
}

}  // namespace gemino
