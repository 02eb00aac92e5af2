// Opening the files the program reads: only regular files of a bounded size, and without ever
// waiting.
#include "storage/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gemino {

namespace {

FileRead Judge(const struct stat& st, long long maxBytes) {
  if (!S_ISREG(st.st_mode)) return FileRead::NotRegular;
  return st.st_size > maxBytes ? FileRead::TooLarge : FileRead::Read;
}

// ENOTDIR: a file stands where a folder of the path should be, so nothing has the name.
bool IsMissing(int err) {
  return err == ENOENT || err == ENOTDIR;
}

int Fail(FileRead why, int err, FileRead* outcome, int* error) {
  if (outcome) *outcome = why;
  if (error) *error = err;
  return -1;
}

}  // namespace

int OpenRegularFile(const char* path, long long maxBytes, FileRead* outcome, int* error) {
  if (outcome) *outcome = FileRead::Read;
  if (error) *error = 0;
  // Looked at before opening, so a device is never opened at all: opening one may have effects of
  // its own (a tape rewinds, a terminal becomes ours).
  struct stat st {};
  if (::stat(path, &st) != 0) {
    const int err = errno;
    return Fail(IsMissing(err) ? FileRead::Missing : FileRead::Failed, err, outcome, error);
  }
  if (const FileRead why = Judge(st, maxBytes); why != FileRead::Read) {
    return Fail(why, 0, outcome, error);
  }
  // A named pipe without a writer blocks a plain open() for ever, so the open does not wait, and
  // what was opened is checked again: the path may have been replaced since the look.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return Fail(IsMissing(err) ? FileRead::Missing : FileRead::Failed, err, outcome, error);
  }
  FileRead why = FileRead::Read;
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    why = FileRead::Failed;
    err = errno;
  } else {
    why = Judge(st, maxBytes);
  }
  // Reads from a regular file never wait; the flag goes so the descriptor acts as an ordinary one.
  const int flags = why == FileRead::Read ? ::fcntl(fd, F_GETFL) : 0;
  if (why == FileRead::Read && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    why = FileRead::Failed;
    err = errno;
  }
  if (why != FileRead::Read) {
    ::close(fd);
    return Fail(why, err, outcome, error);
  }
  return fd;
}

FileRead ReadRegularFile(const char* path, long long maxBytes, std::string& bytes, int* error) {
  bytes.clear();
  FileRead outcome = FileRead::Read;
  const int fd = OpenRegularFile(path, maxBytes, &outcome, error);
  if (fd < 0) return outcome;
  // The file may grow after the look: one byte past the bound is enough to know it is too long.
  std::string data;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      outcome = FileRead::Failed;
      if (error) *error = errno;
      break;
    }
    data.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<long long>(data.size()) > maxBytes) {
      outcome = FileRead::TooLarge;
      break;
    }
  }
  ::close(fd);
  if (outcome == FileRead::Read) bytes = std::move(data);
  return outcome;
}

bool IsRegularOrMissing(const char* path) {
  struct stat st {};
  if (::lstat(path, &st) != 0) return IsMissing(errno);
  return S_ISREG(st.st_mode);
}

}  // namespace gemino
