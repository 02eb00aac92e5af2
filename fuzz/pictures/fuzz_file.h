// Shared by the picture fuzzers: the loaders read paths, so each input goes through one scratch file.
#pragma once

#include "display/dib_image.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline volatile unsigned g_sink;  // keeps the reads below from being optimised away

// One file per process in memory-backed /dev/shm, rewritten for every input and removed at exit.
inline const char* ScratchPath(const char* extension) {
  static const std::string path = [extension] {
    std::string p = "/dev/shm/gemino-fuzz-" + std::to_string(getpid()) + extension;
    std::atexit([] { std::remove(ScratchPath(nullptr)); });
    return p;
  }();
  return path.c_str();
}

inline const char* WriteInput(const char* extension, const uint8_t* data, size_t size) {
  const char* path = ScratchPath(extension);
  FILE* file = std::fopen(path, "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

// A loaded picture must keep the record's invariants; reading every row byte lets AddressSanitizer
// check the block really is 40 + stride * height long.
inline void CheckLoaded(const DibImage& img) {
  if (!img.m_bLoaded || img.m_pBits != img.m_pInfo + 40) std::abort();
  if (img.m_nWidth < 1 || img.m_nHeight < 1 || img.m_nWidth > DIB_MAX_SIDE || img.m_nHeight > DIB_MAX_SIDE) {
    std::abort();
  }
  const size_t size = DibStride(img.m_nWidth) * static_cast<size_t>(img.m_nHeight);
  unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum += img.m_pBits[i];
  g_sink = sum;
}

}  // namespace fuzz
