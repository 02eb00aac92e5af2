// The choices of the last confirmed New Game, remembered between games and runs of the program.
#pragma once

#include "game/new_game_dlg.h"

#include <string>

namespace gemino {

// The name player 1..6 has until the player types one, in the player's language.
std::string DefaultPlayerName(int nPlayer);
// Seats 3..6 as the first New Game offers them: persons with their default names.
MoreSeats DefaultMoreSeats();

struct NewGameChoice {
  GameMode nGameMode = GameMode::TwoPlayers;
  Role nRole = Role::Server;
  std::string strPlayer1Name = DefaultPlayerName(1);
  std::string strPlayer2Name = DefaultPlayerName(2);
  std::string strServerAddress = "127.0.0.1";
  int nCardSet = 1;  // Cartoon
  ComputerLevel nLevel = ComputerLevel::Normal;
  // The table: the board, the cards of a group, and the seats after the first two.
  BoardSize board{Rules::kMaxColumns, Rules::kMaxRows};
  int nGroupSize = Rules::kMinGroupSize;
  int nMoreSeats = 0;
  MoreSeats moreSeats = DefaultMoreSeats();

  // Shows the choice in a dialog about to open, and takes it back from one closed with OK; a
  // group the player left with nothing checked takes the first New Game's value.
  void ToDialog(CNewGameDlg& dlg) const;
  static NewGameChoice FromDialog(const CNewGameDlg& dlg);
};

// The last confirmed choice from the player's settings; every value missing from them, or not
// one the dialog can show, is the first New Game's.
NewGameChoice LoadNewGameChoice();
// Remembers the choice; false when the settings file could not be written.
bool SaveNewGameChoice(const NewGameChoice& choice);

}  // namespace gemino
