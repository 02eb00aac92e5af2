// Opening picture files: only regular files of a bounded size, and without ever waiting.
#pragma once

#include <cstdio>

namespace gemino::platform {

// The largest picture file either decoder reads. The largest accepted picture (see DibImage)
// stored as uncompressed 8-bit RGB takes 768 KiB; a megabyte holds that or a top-quality JPEG of
// it with room for its metadata. The bound is also what keeps decoding time in check: entropy-coded
// data, skipped chunks and markers all cost time by the byte.
constexpr long kPictureFileMaxBytes = 1L << 20;

// Opens `path` for binary reading. Null when the path names nothing, cannot be read, is not a
// regular file (a named pipe, a device, a directory, a socket) or is longer than
// kPictureFileMaxBytes.
std::FILE* OpenPictureFile(const char* path);

}  // namespace gemino::platform
