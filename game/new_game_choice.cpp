// The last confirmed New Game in the player's settings, section [NewGame].
#include "game/new_game_choice.h"

#include "display/card_store.h"
#include "platform/text.h"
#include "storage/profile.h"

#include <algorithm>
#include <string>

namespace {

// Entry names of the [NewGame] section; renaming one means an earlier file's value is no longer
// read back, and the first New Game's value is used instead.
constexpr const char* kSection = "NewGame";
constexpr const char* kMode = "GameMode";
constexpr const char* kRole = "Role";
constexpr const char* kPlayer1 = "Player1Name";
constexpr const char* kPlayer2 = "Player2Name";
constexpr const char* kServer = "ServerAddress";
constexpr const char* kCardSet = "CardSet";
constexpr const char* kLevel = "Level";
constexpr const char* kColumns = "BoardColumns";
constexpr const char* kRows = "BoardRows";
constexpr const char* kGroupSize = "GroupSize";
constexpr const char* kMoreSeats = "MoreSeats";
// Seat 3..6's entries: "Seat3Kind" (0 a person, 1 the computer), "Seat3Name", "Seat3Level".
std::string SeatEntry(std::size_t nMore, const char* what) {
  // nMore counts from 0 for seat 3, so SeatEntry(2, "Level") gives "Seat5Level".
  return "Seat" + std::to_string(nMore + 3) + what;
}

constexpr const char* kPlayer1Default = QT_TRANSLATE_NOOP("gemino", "Human1");
constexpr const char* kPlayer2Default = QT_TRANSLATE_NOOP("gemino", "Human2");
// Player 3..6's name until one is typed.
constexpr const char* kPlayerDefault = QT_TRANSLATE_NOOP("gemino", "Player %1");

// The stored number as one of first..last; def when it is none of them.
template <typename Value>
Value InRange(int n, Value first, Value last, Value def) {
  // The range is inclusive at both ends and compared as ints, so enums must keep first..last
  // contiguous. A missing entry, read as -1, falls outside every range used here and gives def.
  return n >= static_cast<int>(first) && n <= static_cast<int>(last) ? static_cast<Value>(n) : def;
}

}  // namespace

namespace gemino {

std::string DefaultPlayerName(int nPlayer) {
  // Above 2 the name is numbered, e.g. 4 gives "Player 4"; 2 gives player 2's default, and every
  // other number, 1 included, gives player 1's.
  if (nPlayer > 2) return TrQ(kPlayerDefault).arg(nPlayer).toStdString();
  return Tr(nPlayer == 2 ? kPlayer2Default : kPlayer1Default);
}

MoreSeats DefaultMoreSeats() {
  MoreSeats seats;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    // Element i holds seat i + 3, the same numbering SeatEntry uses.
    seats[i].strName = DefaultPlayerName(static_cast<int>(i) + 3);
  }
  return seats;
}

void NewGameChoice::ToDialog(CNewGameDlg& dlg) const {
  dlg.m_nGameMode = nGameMode;
  dlg.m_nRole = nRole;
  dlg.m_strPlayer1Name = strPlayer1Name;
  dlg.m_strPlayer2Name = strPlayer2Name;
  dlg.m_strServerAddress = strServerAddress;
  dlg.m_nCardSet = nCardSet;
  dlg.m_nLevel = nLevel;
  dlg.m_board = board;
  dlg.m_nGroupSize = nGroupSize;
  dlg.m_nMoreSeats = nMoreSeats;
  dlg.m_moreSeats = moreSeats;
}

NewGameChoice NewGameChoice::FromDialog(const CNewGameDlg& dlg) {
  NewGameChoice choice;
  // A group with no checked button gives back the fresh choice's value, so the mode becomes
  // TwoPlayers and the role Server.
  choice.nGameMode = dlg.m_nGameMode.value_or(choice.nGameMode);
  choice.nRole = dlg.m_nRole.value_or(choice.nRole);
  choice.strPlayer1Name = dlg.m_strPlayer1Name;
  choice.strPlayer2Name = dlg.m_strPlayer2Name;
  choice.strServerAddress = dlg.m_strServerAddress;
  choice.nCardSet = dlg.m_nCardSet;
  choice.nLevel = dlg.m_nLevel;
  choice.board = dlg.m_board;
  choice.nGroupSize = dlg.m_nGroupSize;
  choice.nMoreSeats = dlg.m_nMoreSeats;
  choice.moreSeats = dlg.m_moreSeats;
  return choice;
}

NewGameChoice LoadNewGameChoice() {
  const CProfile profile;
  NewGameChoice choice;
  choice.nGameMode = InRange(profile.GetInt(kSection, kMode, -1), GameMode::OnePlayer,
                             GameMode::Computer, choice.nGameMode);
  choice.nRole =
      InRange(profile.GetInt(kSection, kRole, -1), Role::Server, Role::Client, choice.nRole);
  choice.nCardSet =
      InRange(profile.GetInt(kSection, kCardSet, -1), 0, CARD_SET_COUNT - 1, choice.nCardSet);
  choice.nLevel = InRange(profile.GetInt(kSection, kLevel, -1), ComputerLevel::Easy,
                          ComputerLevel::Hard, choice.nLevel);
  choice.strPlayer1Name = profile.GetString(kSection, kPlayer1, choice.strPlayer1Name);
  choice.strPlayer2Name = profile.GetString(kSection, kPlayer2, choice.strPlayer2Name);
  choice.strServerAddress = profile.GetString(kSection, kServer, choice.strServerAddress);

  // A file of a version that played the design's board alone has none of the table's entries.
  const BoardSize board{profile.GetInt(kSection, kColumns, -1),
                        profile.GetInt(kSection, kRows, -1)};
  // Columns and rows are matched as a pair against the listed sizes; if either is missing (-1) or
  // the pair is not listed, the default board stays.
  const auto boards = Rules::BoardSizes();
  if (std::find(boards.begin(), boards.end(), board) != boards.end()) choice.board = board;
  choice.nGroupSize = InRange(profile.GetInt(kSection, kGroupSize, -1), Rules::kMinGroupSize,
                              Rules::kMaxGroupSize, choice.nGroupSize);
  // A listed board and a valid group size may still not go together; then both return to the
  // defaults together, so neither is kept alone.
  if (!Rules::ForBoard(choice.board, choice.nGroupSize, 1).IsSupported()) {
    choice.board = NewGameChoice().board;
    choice.nGroupSize = NewGameChoice().nGroupSize;
  }
  choice.nMoreSeats =
      InRange(profile.GetInt(kSection, kMoreSeats, -1), 0, kMoreSeatsMax, choice.nMoreSeats);
  for (std::size_t i = 0; i < choice.moreSeats.size(); ++i) {
    SeatChoice& seat = choice.moreSeats[i];
    // Only a stored 1 makes the computer play; a missing entry reads 0, and any other number also
    // leaves a person.
    seat.bComputer = profile.GetInt(kSection, SeatEntry(i, "Kind").c_str(), 0) == 1;
    seat.strName = profile.GetString(kSection, SeatEntry(i, "Name").c_str(), seat.strName);
    // The level is read even for a person's seat, so it is still there if the seat later becomes
    // the computer's.
    seat.nLevel = InRange(profile.GetInt(kSection, SeatEntry(i, "Level").c_str(), -1),
                          ComputerLevel::Easy, ComputerLevel::Hard, seat.nLevel);
  }
  return choice;
}

bool SaveNewGameChoice(const NewGameChoice& choice) {
  CProfile profile;
  // Enums are stored as their int values, which LoadNewGameChoice checks again with InRange.
  profile.WriteInt(kSection, kMode, static_cast<int>(choice.nGameMode));
  profile.WriteInt(kSection, kRole, static_cast<int>(choice.nRole));
  profile.WriteString(kSection, kPlayer1, choice.strPlayer1Name);
  profile.WriteString(kSection, kPlayer2, choice.strPlayer2Name);
  profile.WriteString(kSection, kServer, choice.strServerAddress);
  profile.WriteInt(kSection, kCardSet, choice.nCardSet);
  profile.WriteInt(kSection, kLevel, static_cast<int>(choice.nLevel));
  profile.WriteInt(kSection, kColumns, choice.board.columns);
  profile.WriteInt(kSection, kRows, choice.board.rows);
  profile.WriteInt(kSection, kGroupSize, choice.nGroupSize);
  profile.WriteInt(kSection, kMoreSeats, choice.nMoreSeats);
  // Every seat is written, not just the first nMoreSeats, so seats not in play keep their names
  // and levels for a later game.
  for (std::size_t i = 0; i < choice.moreSeats.size(); ++i) {
    const SeatChoice& seat = choice.moreSeats[i];
    profile.WriteInt(kSection, SeatEntry(i, "Kind").c_str(), seat.bComputer ? 1 : 0);
    profile.WriteString(kSection, SeatEntry(i, "Name").c_str(), seat.strName);
    profile.WriteInt(kSection, SeatEntry(i, "Level").c_str(), static_cast<int>(seat.nLevel));
  }
  // Writing happens only here; the entries set above are lost if Save fails, and false is the only
  // sign of it.
  return profile.Save();
}

}  // namespace gemino
