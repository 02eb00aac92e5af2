// Shared by the picture fuzzers: the loaders read paths, so each input goes through one scratch
// file.
#pragma once

#include "display/dib_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

inline volatile unsigned g_sink;  // keeps the reads below from being optimised away

// One file per process in memory-backed /dev/shm, unlinked at once so that nothing is left behind
// however the run ends (libFuzzer leaves by _Exit, skipping atexit). The loaders open it again by
// its /proc/self/fd path, which starts a fresh read at offset 0 each time.
inline const char* WriteInput(const char* extension, const uint8_t* data, size_t size) {
  static int fd = -1;
  static std::string path;
  if (fd < 0) {
    const std::string name = "/dev/shm/gemino-fuzz-" + std::to_string(getpid()) + extension;
    fd = open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    unlink(name.c_str());
    path = "/proc/self/fd/" + std::to_string(fd);
  }
  if (ftruncate(fd, 0) != 0) std::abort();
  if (size && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  return path.c_str();
}

// A loaded picture must keep the record's invariants; reading every row byte lets AddressSanitizer
// check the block really is 40 + stride * height long.
inline void CheckLoaded(const gemino::DibImage& img) {
  if (!img.m_bLoaded || img.m_pBits != img.m_pInfo + 40) std::abort();
  if (img.m_nWidth < 1 || img.m_nHeight < 1 || img.m_nWidth > gemino::DIB_MAX_SIDE ||
      img.m_nHeight > gemino::DIB_MAX_SIDE ||
      static_cast<long>(img.m_nWidth) * img.m_nHeight > gemino::DIB_MAX_PIXELS) {
    std::abort();
  }
  const size_t size = gemino::DibStride(img.m_nWidth) * static_cast<size_t>(img.m_nHeight);
  unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum += img.m_pBits[i];
  g_sink = sum;
}

}  // namespace fuzz
