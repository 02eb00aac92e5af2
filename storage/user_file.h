// The player's own files (settings, best results): where they are kept, and how one is replaced
// whole, under a lock every copy of the program takes, without ever losing the old one.
#pragma once

#include <QByteArray>
#include <QString>

class QLockFile;

namespace gemino {

// $XDG_CONFIG_HOME, or ~/.config where it is unset, empty or not an absolute path.
QString UserConfigFolder();
// The program's folder in $XDG_DATA_HOME, or in ~/.local/share where that is unset, empty or not
// an absolute path.
QString UserDataFolder();

enum class UserFileLock {
  Held,
  Busy,         // another copy holds it and has not let go in time
  Unavailable,  // no lock can be made there (the folder cannot be written, say)
};
// Takes `lock`, made on the file's name with ".lock" added, waiting a little for another copy.
UserFileLock LockUserFile(QLockFile& lock);

// Writes `bytes` to a new file that takes the place of `path` only once all of it is written; the
// old file stays otherwise. Empty on success, else why it failed.
QString WriteUserFile(const QString& path, const QByteArray& bytes);

// Renames what is at `path` out of the way, to the file's name with ".unreadable" added (and a
// number where that is taken), never over anything. The new name, or empty when it could not be
// moved; a folder never is, since it may hold anything.
QString SetUserFileAside(const QString& path);

// Removes what replacements cut short left beside `path`: regular files named like it with a dot
// and six letters or digits added. Only while holding the file's lock, so no copy is mid-save.
void RemoveSaveLeftovers(const QString& path);

}  // namespace gemino
