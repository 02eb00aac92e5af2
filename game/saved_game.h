// A game kept for later: the game's set-up, every cell turned and the clocks, in a file of the
// player's data folder, and the match it plays again into.
#pragma once

#include "core/match.h"
#include "game/game_controller.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gemino {

struct SavedGame {
  // Seats of people and the computer only: a network game is never kept.
  GameSetup setup;
  // Every cell turned since the deal, in order.
  std::vector<Cell> turned;
  // The cells up in the move under way when the game was left; a complete move among them still
  // waits for its reveal.
  std::vector<Cell> up;
  // Each seat's thinking time so far.
  std::vector<std::int32_t> elapsedMs;
};

// Deals the saved game's board and plays its cells again through a new match, telling `seen` of
// every card as it comes up. The stopwatches count on from the saved times. Null when the game
// cannot be what was saved: rules no match plays, a cell the match refuses, a game that ends on
// the way, or a move under way that is not the saved one.
std::unique_ptr<CMatch> ReplaySavedGame(const SavedGame& saved,
                                        const std::function<void(Cell, int)>& seen = {});

// The file's text for a saved game, and the game back from it; nullopt, with the reason for the
// player, when it is no saved game of this version or a value in it makes no sense.
QByteArray SavedGameDocument(const SavedGame& saved);
std::optional<SavedGame> ParseSavedGame(const QByteArray& bytes, QString& reason);

class CSavedGameFile {
 public:
  enum class Outcome { Missing, Read, Damaged };
  struct Reading {
    Outcome outcome = Outcome::Missing;
    SavedGame game;
    QString reason;  // why a damaged file cannot be played
  };

  // The file lives in `folder`; empty means the program's folder in the player's data folder.
  explicit CSavedGameFile(QString folder = {});

  QString FilePath() const;
  // The game in the file, read and played again through a match to be sure it is one.
  Reading Load() const;
  // Replaces the file whole with this game; empty on success, else why it failed.
  QString Save(const SavedGame& saved) const;
  // Nothing more to resume: the game ended, another started, or the player chose a new one.
  void Remove() const;
  // Renames a damaged file out of the way; returns the text that tells the player.
  QString SetAside(const QString& reason) const;

 private:
  QString Folder() const;

  QString m_strFolder;
};

}  // namespace gemino
