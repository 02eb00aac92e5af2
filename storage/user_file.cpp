// The player's own files: the XDG folders, locking, whole-file replacement and setting aside.
#include "storage/user_file.h"

#include "storage/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace gemino {

namespace {

// Another copy holds the lock only while it writes a few kilobytes; a copy that died holding it
// is noticed at once. Waiting longer would only freeze the window.
constexpr int kLockWaitMs = 3000;
constexpr int kLeftoverSuffix = 6;  // QSaveFile's and QTemporaryFile's XXXXXX

// The XDG rules ignore a relative path in these variables: it would name a folder below wherever
// the program was started.
QString XdgFolder(const char* variable, const char* fallback) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
}

bool Renamed(const QString& from, const QString& to, bool& taken) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  taken = false;
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
      0) {
    return true;
  }
  if (errno == EEXIST) {
    taken = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot refuse to replace: looked at first, a small gap left open.
  struct stat st {};
  if (::lstat(target.constData(), &st) == 0 || errno != ENOENT) {
    taken = true;
    return false;
  }
  return std::rename(source.constData(), target.constData()) == 0;
}

bool IsSaveLeftover(const QString& name, const QString& fileName) {
  if (name.size() != fileName.size() + 1 + kLeftoverSuffix || !name.startsWith(fileName) ||
      name[fileName.size()] != QLatin1Char('.')) {
    return false;
  }
  for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    const bool alnum =
        (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

QString UserConfigFolder() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

QString UserDataFolder() {
  // Named as QStandardPaths names the application's data folder.
  QString folder = XdgFolder("XDG_DATA_HOME", ".local/share");
  for (const QString& part :
       {QCoreApplication::organizationName(), QCoreApplication::applicationName()}) {
    if (!part.isEmpty()) folder += QLatin1Char('/') + part;
  }
  return folder;
}

UserFileLock LockUserFile(QLockFile& lock) {
  // A named pipe in the lock's place would stop the lock's look at who holds it for ever.
  if (!IsRegularOrMissing(QFile::encodeName(lock.fileName()).constData())) {
    return UserFileLock::Busy;
  }
  if (lock.tryLock(kLockWaitMs)) return UserFileLock::Held;
  if (lock.error() != QLockFile::LockFailedError) return UserFileLock::Unavailable;
  // A holder writes who it is the moment it has made the lock. One still empty after the whole
  // wait was left by a copy killed in between, and names nobody whose death would free it: it
  // would block every save until it grows old.
  if (QFileInfo(lock.fileName()).size() == 0 && QFile::remove(lock.fileName()) && lock.tryLock(0)) {
    return UserFileLock::Held;
  }
  return UserFileLock::Busy;
}

QString WriteUserFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, every write reaches the file system at once and its error is seen there: a
  // buffered write that fails only at commit() would still put the short file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString error = file.errorString();
    file.cancelWriting();  // the new file goes when `file` does
    return error;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

QString SetUserFileAside(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
  for (int n = 1; n < 1000; ++n) {
    const QString aside =
        path + (n == 1 ? QStringLiteral(".unreadable") : QStringLiteral(".unreadable-%1").arg(n));
    bool taken = false;
    if (Renamed(path, aside, taken)) return aside;
    if (!taken) return {};
  }
  return {};
}

void RemoveSaveLeftovers(const QString& path) {
  const QFileInfo info(path);
  const QString fileName = info.fileName();
  const QFileInfoList found =
      info.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : found) {
    if (IsSaveLeftover(entry.fileName(), fileName)) QFile::remove(entry.filePath());
  }
}

}  // namespace gemino
