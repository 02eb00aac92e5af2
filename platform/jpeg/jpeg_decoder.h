// JPEG decoding on libjpeg-turbo: a file's frame header first, then the whole picture into a
// caller's blue-green-red bitmap.
#pragma once

#include <cstdint>
#include <memory>

namespace gemino::platform {

enum class JpegError {
  None,
  InvalidArgument,  // no path, no picture open, or a bitmap that does not fit the picture
  OutOfMemory,
  CannotOpenFile,  // missing, unreadable, not a regular file, or over kPictureFileMaxBytes
  BadData,         // not a JPEG, truncated or corrupt, over kJpegMaxScans or kJpegMaxWork
  Unsupported,     // a colour space with no conversion to blue-green-red (CMYK, YCCK ...)
};

// The file's colour space; the markers of the file decide it.
enum class JpegColor {
  Gray,   // one channel
  YCbCr,  // three channels, luma and chroma
  Rgb,    // three channels coded without the luma/chroma transform
  Other,  // anything else: no conversion, decoding it is Unsupported
};

// What the frame header says.
struct JpegInfo {
  int width = 0;
  int height = 0;
  int channels = 0;
  JpegColor color = JpegColor::Other;
};

// The caller's bitmap: `height` rows, top row first, each `width` pixels of blue, green and red
// bytes followed by `padBytes` bytes, which the decoder zeroes.
struct BgrBitmap {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int padBytes = 0;
};

// The most scans a progressive file may carry. Each scan is a pass over its component's blocks
// even when it carries no data; encoders write a dozen or two.
constexpr int kJpegMaxScans = 100;

// The most work one picture may cost to decode, counted scan by scan as the decoder reaches it
// (so it holds whatever the file's header claims) and checked for the first scan before any data
// is read. A scan costs, for each of its blocks, one unit per coefficient of its band but at least
// kJpegBlockWork (a DC scan, or a short band, still costs a block's set-up), plus
// kJpegRestartWork per restart marker; arithmetic coding multiplies it all by
// kJpegArithmeticWeight.
//
// Measured with libjpeg-turbo 2.1 on the development machine, at 512 x 512 pixels: with Huffman
// coding a unit costs 5 to 8 ns where the coefficients carry data (noise at quality 100: 8 ns in
// one baseline scan, 5 ns in 44 scans refining it bit by bit, 42 ms from 0.9 MB), but such data
// fills the file size bound within 1 to 2 M units; a whole-band refinement of a flat picture walks
// its coefficients at 0.4 ns, and a DC scan costs 14 ns a block, 23 ns with a restart marker per
// block. Arithmetic decoding is not held back by the file size, since a well-predicted decision
// costs next to no bits: noise at quality 100 takes 103 ms in a single baseline scan (143 ns a
// unit), 122 ms in 44 refining scans, and a flat picture refined bit by bit 60 ms from 100 KB.
// Restarts add a fifth at most. So the budget keeps a picture near 20 ms, a set of 32 near 0.6 s
// and with its double-size faces near 1.3 s (1.6 s on a busy machine), while the heaviest usual
// file at the largest size, a progressive 4:4:4 one of ten scans, needs half of it (about 2 M).
constexpr long kJpegMaxWork = 4'000'000;
constexpr int kJpegBlockWork = 8;
constexpr int kJpegRestartWork = 16;
constexpr int kJpegArithmeticWeight = 32;

// Decodes one picture at a time: Open reads a file's frame header, Decode the picture itself.
// The decoder may be reused for file after file; it writes no message anywhere.
class JpegDecoder {
 public:
  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Closes the picture open before, opens `path` and reads its frame header into `info`, which
  // is left as it was on an error.
  JpegError Open(const char* path, JpegInfo& info);
  // Decodes the open picture, unscaled, into `bitmap`, whose width and height must be the
  // picture's, and closes it whatever the outcome. Nothing is written to the bitmap unless it
  // fits and the colour space converts; a picture found damaged on the way leaves it part-written.
  JpegError Decode(const BgrBitmap& bitmap);

 private:
  struct State;
  std::unique_ptr<State> m_state;  // made by the first Open, kept for the next ones
};

}  // namespace gemino::platform
