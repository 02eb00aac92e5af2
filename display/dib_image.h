// DibImage: one decoded picture held as a 24-bit top-down bitmap that the window system copies as
// is.
#pragma once

#include "platform/types.h"

#include <cstddef>

// Pictures larger than this in either direction are refused: no card, logo or cell picture comes
// near it, and a file that declares more is damaged or hostile.
constexpr int DIB_MAX_SIDE = 4096;

class DibImage {
 public:
  DibImage() = default;
  ~DibImage();
  DibImage(const DibImage&) = delete;
  DibImage& operator=(const DibImage&) = delete;

  // Both loaders open the path as given (relative to the current directory) and return true when
  // the picture was decoded. A failed LoadPng leaves the record as it was; LoadJpeg releases the
  // held picture first, so after a failure the record is empty.
  bool LoadPng(const char* path);
  bool LoadJpeg(const char* path);
  // Copies the picture at its natural size with its top-left corner at (x, y); nothing when empty.
  void Draw(HDC hdc, int x, int y);
  // Releases the picture; nothing when empty. m_pBits, m_nWidth and m_nHeight keep stale values.
  void Free();

  // The picture block: a 40-byte BITMAPINFOHEADER (negative height: top row first) followed by
  // the rows, blue-green-red, each padded to a multiple of 4 bytes. Null when nothing is held.
  BYTE* m_pInfo = nullptr;
  BYTE* m_pBits = nullptr;  // the first row, m_pInfo + 40
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;      // positive
  bool m_bLoaded = false;  // the only member Draw and Free look at
};

// Bytes per bitmap row: width * 3 rounded up to a multiple of 4.
constexpr size_t DibStride(LONG width) {
  return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
}
