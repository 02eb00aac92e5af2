// DibImage: one decoded picture held as a 24-bit top-down bitmap, the one layout both decoders
// write into, with the limits every picture file is held to.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>

namespace gemino {

// The 40-byte header that precedes the bitmap's pixel rows, laid out as a device-independent
// bitmap's.
struct DibHeader {
  std::uint32_t size;
  std::int32_t width;
  std::int32_t height;  // negative: rows stored top row first
  std::uint16_t planes;
  std::uint16_t bitCount;
  std::uint32_t compression;
  std::uint32_t sizeImage;
  std::int32_t xPelsPerMeter;
  std::int32_t yPelsPerMeter;
  std::uint32_t colorsUsed;
  std::uint32_t colorsImportant;
};
static_assert(sizeof(DibHeader) == 40);
// The header's compression: none, the pixels stored as they are.
constexpr std::uint32_t DIB_UNCOMPRESSED = 0;

// Limits on a picture, checked from the file's header before any pixel is decoded; a file beyond
// them is refused like an unreadable one. The board shows a card 76 pixels square and the logo
// 480 x 76; a HiDPI screen draws them at twice that (152 square, 960 x 152), and a large window
// scales the board up further. 512 x 512 pixels is over three times a card's HiDPI size each way
// and holds the HiDPI logo, while a set of 32 such faces stays near 34 MB (4 bytes a pixel in the
// picture the card store keeps, this bitmap released once converted) and decodes in about a second
// however its files are made.
constexpr long DIB_MAX_PIXELS = 512L * 512;
// No side longer than the whole board (800 x 560) at twice its size, with room to spare: a longer
// one is a damaged or hostile file whatever its area.
constexpr int DIB_MAX_SIDE = 2048;
// The most work one PNG may cost: its pixels times the bytes each takes in the file, a third more
// when interlaced, as its header declares them. Measured with libpng 1.6 on the development
// machine at 512 x 512 pixels, a byte costs up to 9 ns (16-bit RGBA with a gamma and a background
// to composite over: 17.6 ms plain, 22.9 ms interlaced; 8-bit colour noise interlaced 5.9 ms), so
// this keeps a picture near 20 ms like a JPEG's budget: every picture of the largest area loads
// except an interlaced one of 16-bit RGBA, which is held to three quarters of it.
constexpr long DIB_MAX_PNG_WORK = DIB_MAX_PIXELS * 8;

class DibImage {
 public:
  DibImage() = default;
  ~DibImage();
  DibImage(const DibImage&) = delete;
  DibImage& operator=(const DibImage&) = delete;
  // The picture block changes hands and keeps its address; the target's own picture is released.
  DibImage(DibImage&& other) noexcept;
  DibImage& operator=(DibImage&& other) noexcept;

  // Both loaders open the path as given (relative to the current directory) and return true when
  // the picture was decoded. Only a regular file within kPictureFileMaxBytes and a picture within
  // the limits above (and kJpegMaxWork for a JPEG) are decoded; anything else is refused without
  // waiting. Either may run on any thread for a record that has never been drawn. A failed LoadPng
  // leaves the record as it was; LoadJpeg releases the held picture first, so after a failure the
  // record is empty.
  bool LoadPng(const char* path);
  bool LoadJpeg(const char* path);
  // The picture as Qt draws it fastest (QImage::Format_RGB32); a null image when empty.
  QImage ToImage() const;
  // Releases the picture; nothing when empty. m_pBits, m_nWidth and m_nHeight keep stale values.
  void Free();

  // The picture block: a 40-byte DibHeader (negative height: top row first) followed by the rows,
  // blue-green-red, each padded to a multiple of 4 bytes. Null when nothing is held.
  std::uint8_t* m_pInfo = nullptr;
  std::uint8_t* m_pBits = nullptr;  // the first row, m_pInfo + 40
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;  // positive
  bool m_bLoaded = false;      // the only member ToImage and Free look at
};

// Bytes per bitmap row: width * 3 rounded up to a multiple of 4.
constexpr std::size_t DibStride(std::int32_t width) {
  return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
}

}  // namespace gemino
