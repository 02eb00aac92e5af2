// DibImage: one decoded picture held as a 24-bit top-down bitmap that the window system copies as
// is.
#pragma once

#include "platform/types.h"

#include <cstddef>

// Limits on a picture, checked from the file's header before any pixel is decoded; a file beyond
// them is refused like an unreadable one. The board shows a card 76 pixels square and the logo
// 480 x 76; a HiDPI screen draws them at twice that (152 square, 960 x 152), and a large window
// scales the board up further. 512 x 512 pixels is over three times a card's HiDPI size each way
// and holds the HiDPI logo, while a set of 32 such faces stays near 60 MB (3 bytes a pixel here, 4
// more in the window system's copy once drawn) and decodes in about a second however its files
// are made.
constexpr long DIB_MAX_PIXELS = 512L * 512;
// No side longer than the whole board (800 x 560) at twice its size, with room to spare: a longer
// one is a damaged or hostile file whatever its area.
constexpr int DIB_MAX_SIDE = 2048;

class DibImage {
 public:
  DibImage() = default;
  ~DibImage();
  DibImage(const DibImage&) = delete;
  DibImage& operator=(const DibImage&) = delete;

  // Both loaders open the path as given (relative to the current directory) and return true when
  // the picture was decoded. Only a regular file within PICTURE_FILE_MAX_BYTES and a picture within
  // the limits above are decoded; anything else is refused without waiting. A failed LoadPng leaves
  // the record as it was; LoadJpeg releases the held picture first, so after a failure the record
  // is empty.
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
