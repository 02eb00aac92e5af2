// JPEG decoder interface: reads a JPEG file's parameters, then decodes it into a caller's bitmap.
#pragma once

// Result codes: IJL_OK or a negative error.
enum IJLERR : int {
  IJL_OK = 0,
  IJL_INVALID_ARGUMENT =
      -1,  // null record, no file name, or bitmap fields that do not fit the picture
  IJL_NOT_INITIALIZED = -2,  // ijlInit was not called on the record, or failed
  IJL_OUT_OF_MEMORY = -3,
  IJL_CANNOT_OPEN_FILE = -4,  // missing, unreadable, not a regular file, or over the size bound
  IJL_BAD_DATA = -5,     // not a JPEG, truncated or corrupt, more than IJL_MAX_SCANS scans or more
                         // than IJL_MAX_WORK to decode
  IJL_UNSUPPORTED = -6,  // a colour conversion or channel count the decoder does not do
};

// What one ijlRead call does.
enum IJLIOTYPE : int {
  IJL_JFILE_READPARAMS = 0,  // read the frame header: JPGWidth, JPGHeight, JPGChannels, JPGColor
  IJL_JFILE_READWHOLEIMAGE = 2,  // decode every row into DIBBytes
};

// Colour spaces of the file (JPG...) and of the caller's bitmap (DIB...).
enum IJL_COLOR : int {
  IJL_RGB = 1,      // three channels coded without the luma/chroma transform
  IJL_BGR = 2,      // bitmap pixels: blue, green, red bytes
  IJL_YCBCR = 3,    // three channels, luma and chroma
  IJL_G = 4,        // one channel, gray
  IJL_OTHER = 255,  // anything else (CMYK, YCCK ...): no colour conversion
};

// The most scans a progressive file may carry. Each scan is a pass over its component's blocks
// even when it carries no data; encoders write a dozen or two.
constexpr int IJL_MAX_SCANS = 100;

// The most work one picture may cost to decode, counted scan by scan as the decoder reaches it
// (so it holds whatever the file's header claims) and checked for the first scan before any data
// is read. A scan costs, for each of its blocks, one unit per coefficient of its band but at least
// IJL_BLOCK_WORK (a DC scan, or a short band, still costs a block's set-up), plus
// IJL_RESTART_WORK per restart marker; arithmetic coding multiplies it all by
// IJL_ARITHMETIC_WEIGHT.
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
constexpr long IJL_MAX_WORK = 4'000'000;
constexpr int IJL_BLOCK_WORK = 8;
constexpr int IJL_RESTART_WORK = 16;
constexpr int IJL_ARITHMETIC_WEIGHT = 32;

struct IjlDecoder;  // the decoder's private state, made by ijlInit and released by ijlFree

// The parameter record. Zero it, call ijlInit, fill it between the calls as described, and always
// finish with ijlFree.
struct JPEG_CORE_PROPERTIES {
  // The file: JPGFile is set by the caller; ijlRead(IJL_JFILE_READPARAMS) fills the others.
  const char* JPGFile;
  int JPGWidth;
  int JPGHeight;
  int JPGChannels;
  // The file's colour family as the caller states it for the conversion: IJL_G for one channel,
  // IJL_YCBCR (or IJL_RGB) for three; the markers of the file decide the exact transform.
  IJL_COLOR JPGColor;

  // The bitmap, set by the caller before IJL_JFILE_READWHOLEIMAGE. DIBWidth and DIBHeight must
  // equal the picture's size (no scaling); a positive DIBHeight means top row first. Each row is
  // DIBWidth * DIBChannels bytes of pixels followed by DIBPadBytes bytes, which the decoder zeroes.
  int DIBWidth;
  int DIBHeight;
  int DIBChannels;
  IJL_COLOR DIBColor;
  int DIBPadBytes;
  unsigned char* DIBBytes;

  IjlDecoder* decoder;  // private
};

IJLERR ijlInit(JPEG_CORE_PROPERTIES* props);
IJLERR ijlRead(JPEG_CORE_PROPERTIES* props, IJLIOTYPE ioType);
// Closes the file and releases the decoder; safe on a record whose ijlInit failed or was never
// called as long as the record was zeroed.
IJLERR ijlFree(JPEG_CORE_PROPERTIES* props);
