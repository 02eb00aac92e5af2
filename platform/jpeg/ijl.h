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
  IJL_BAD_DATA = -5,          // not a JPEG, truncated or corrupt, or more than IJL_MAX_SCANS scans
  IJL_UNSUPPORTED = -6,       // a colour conversion or channel count the decoder does not do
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
// even when it carries no data, so a hostile file of repeated empty passes takes minutes. Encoders
// write a dozen or two; at the largest picture DibImage accepts a pass costs about 0.2 ms, so a
// hundred keep a whole set of such files well under a second.
constexpr int IJL_MAX_SCANS = 100;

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
