// Reading one of the player's own files of the game (best results, statistics, a kept game) with
// a reason a player can read when it cannot be read.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace gemino {

// None of the player's game files grows anywhere near this: best results hold 16 lines of about
// 100 bytes, statistics about 100 kB for every kind of game there is, a kept game at most four
// bytes a turned cell of its 200,000. A larger file is no file of ours, and parsing it would cost
// seconds and gigabytes, so it is not read at all.
constexpr long long kMaxPlayerFileBytes = 1024 * 1024;

struct PlayerFileBytes {
  bool exists = false;
  std::optional<QByteArray> bytes;  // empty when it exists but cannot be read
  QString reason;                   // why it cannot be read
};

// Opens the file without blocking and only if it is a regular file of at most
// kMaxPlayerFileBytes.
PlayerFileBytes ReadPlayerFile(const QString& path);

// Why a file could not be saved: its folder cannot be made.
QString NoFolderReason();

}  // namespace gemino
