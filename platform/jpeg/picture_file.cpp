// Opening picture files: only regular files of a bounded size, and without ever waiting.
#include "platform/jpeg/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Acceptable(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_size <= PICTURE_FILE_MAX_BYTES;
}

}  // namespace

std::FILE* OpenPictureFile(const char* path) {
  // Looked at before opening, so a device is never opened at all: opening one may have effects of
  // its own (a tape rewinds, a terminal becomes ours).
  struct stat st {};
  if (::stat(path, &st) != 0 || !Acceptable(st)) return nullptr;
  // A named pipe without a writer blocks a plain open() for ever, so the open does not wait, and
  // what was opened is checked again: the path may have been replaced since the look.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (::fstat(fd, &st) != 0 || !Acceptable(st)) {
    ::close(fd);
    return nullptr;
  }
  // Reads from a regular file never wait; the flag goes so the stream sees an ordinary file.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}
