// Opening picture files: only regular files of a bounded size, and without ever waiting.
#include "platform/jpeg/picture_file.h"

#include "storage/regular_file.h"

#include <unistd.h>

namespace gemino::platform {

std::FILE* OpenPictureFile(const char* path) {
  const int fd = OpenRegularFile(path, kPictureFileMaxBytes);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}

}  // namespace gemino::platform
