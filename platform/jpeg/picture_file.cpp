// Opening picture files: only regular files of a bounded size, and without ever waiting.
#include "platform/jpeg/picture_file.h"

#include "storage/regular_file.h"

#include <unistd.h>

std::FILE* OpenPictureFile(const char* path) {
  const int fd = gemino::OpenRegularFile(path, PICTURE_FILE_MAX_BYTES);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}
