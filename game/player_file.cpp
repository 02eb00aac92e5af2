// Reading the player's game files, with the reasons shown when they cannot be read.
#include "game/player_file.h"

#include "platform/text.h"
#include "storage/regular_file.h"

#include <QFile>

#include <string>

namespace gemino {
namespace {

constexpr const char* kNoFolder = QT_TRANSLATE_NOOP("gemino", "the folder cannot be made");
constexpr const char* kTooLarge = QT_TRANSLATE_NOOP("gemino", "the file is too large");
constexpr const char* kNotAFile = QT_TRANSLATE_NOOP("gemino", "it is not an ordinary file");

}  // namespace

// Only a missing file gives exists false, with no bytes and an empty reason; every other outcome
// counts as existing. Only a full read fills bytes, and the other outcomes leave it empty and give
// a reason, the system's error text for a failed read.
PlayerFileBytes ReadPlayerFile(const QString& path) {
  PlayerFileBytes file;
  std::string bytes;
  int error = 0;
  // QFile::encodeName gives the path in the local file system's 8-bit encoding, which
  // ReadRegularFile takes as a C string.
  const QByteArray name = QFile::encodeName(path);
  switch (ReadRegularFile(name.constData(), kMaxPlayerFileBytes, bytes, &error)) {
    case FileRead::Missing:
      return file;
    case FileRead::Read:
      file.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
      break;
    case FileRead::NotRegular:
      file.reason = TrQ(kNotAFile);
      break;
    case FileRead::TooLarge:
      file.reason = TrQ(kTooLarge);
      break;
    case FileRead::Failed:
      file.reason = qt_error_string(error);
      break;
  }
  file.exists = true;
  return file;
}

QString NoFolderReason() {
  return TrQ(kNoFolder);
}

}  // namespace gemino
