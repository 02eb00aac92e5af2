// Decoding PNG and JPEG files into DibImage bitmaps.
#include "display/dib_image.h"

#include "platform/jpeg/jpeg_decoder.h"
#include "platform/jpeg/picture_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace gemino {

namespace {

constexpr size_t kHeaderSize = sizeof(DibHeader);

void FillHeader(std::uint8_t* block, std::int32_t width, std::int32_t height) {
  DibHeader header{};
  header.size = kHeaderSize;
  header.width = width;
  header.height = -height;  // top row first
  header.planes = 1;
  header.bitCount = 24;
  header.compression = DIB_UNCOMPRESSED;
  std::memcpy(block, &header, kHeaderSize);
}

}  // namespace

DibImage::~DibImage() {
  Free();
}

DibImage::DibImage(DibImage&& other) noexcept {
  *this = std::move(other);
}

DibImage& DibImage::operator=(DibImage&& other) noexcept {
  if (this == &other) return *this;
  Free();
  m_pInfo = std::exchange(other.m_pInfo, nullptr);
  m_pBits = other.m_pBits;
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  m_bLoaded = std::exchange(other.m_bLoaded, false);
  return *this;
}

void DibImage::Free() {
  if (!m_bLoaded) return;
  m_bLoaded = false;
  std::free(m_pInfo);
  m_pInfo = nullptr;
}

QImage DibImage::ToImage() const {
  if (!m_bLoaded) return {};
  const QImage view(m_pBits, static_cast<int>(m_nWidth), static_cast<int>(m_nHeight),
                    static_cast<qsizetype>(DibStride(m_nWidth)), QImage::Format_BGR888);
  return view.convertToFormat(QImage::Format_RGB32);
}

// libpng reports errors by longjmp back to the setjmp below, so this function holds no object with
// a destructor, and the two buffers the jump may leave behind are volatile plain pointers that the
// error path frees. libpng writes blue, green, red straight into the bitmap's rows: no second
// buffer and no second pass over the pixels.
bool DibImage::LoadPng(const char* path) {
  FILE* file = platform::OpenPictureFile(path);
  if (!file) return false;
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    std::fclose(file);
    return false;
  }
  // No error or warning callbacks: libpng's own handlers report on the standard error stream.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    std::fclose(file);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::fclose(file);
    return false;
  }
  std::uint8_t* volatile block = nullptr;
  png_bytepp volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    std::free(rows);
    std::free(block);
    return false;
  }

  png_init_io(png, file);
  png_set_sig_bytes(png, sizeof signature);
  // Checked while the header is read, before libpng allocates anything by the declared size.
  png_set_user_limits(png, DIB_MAX_SIDE, DIB_MAX_SIDE);
  // Text and other metadata chunks are never looked at, and a compressed one may inflate a
  // thousandfold: they are passed over without being inflated or kept, like every chunk libpng
  // does not know.
  static const png_byte kIgnored[] = "tEXt\0zTXt\0iTXt\0sPLT\0eXIf";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, sizeof kIgnored / 5);
  png_set_chunk_malloc_max(png, platform::kPictureFileMaxBytes);
  png_read_info(png, info);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  if (static_cast<unsigned long long>(width) * height > DIB_MAX_PIXELS) {
    png_error(png, "picture larger than the board can show");
  }
  // Bytes per pixel in the file, in eighths, so packed pixels count for their bits.
  const unsigned long long eighths =
      static_cast<unsigned long long>(bitDepth) * png_get_channels(png, info);
  unsigned long long work = static_cast<unsigned long long>(width) * height * eighths / 8;
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) work += work / 3;
  if (work > static_cast<unsigned long long>(DIB_MAX_PNG_WORK)) {
    png_error(png, "picture too costly to decode");
  }

  // Every picture ends as 8-bit colour channels, with or without alpha.
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (bitDepth < 8) png_set_expand(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // A file that names its own background has its alpha composited over it and removed.
  png_color_16p background = nullptr;
  if (png_get_bKGD(png, info, &background)) {
    png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  }
  double fileGamma = 0;
  if (png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, 2.2, fileGamma);
  // png_read_image deinterlaces either way, but warns unless asked for it before the update.
  png_set_interlace_handling(png);
  // An alpha channel left after that is dropped without compositing; the bitmap wants blue first.
  png_set_strip_alpha(png);
  png_set_bgr(png);
  png_read_update_info(png, info);

  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  const size_t rowBytes = png_get_rowbytes(png, info);
  if (bitDepth != 8 || png_get_channels(png, info) != 3 ||
      rowBytes != static_cast<size_t>(width) * 3) {
    png_error(png, "unexpected pixel layout after transformation");
  }

  const size_t stride = DibStride(static_cast<std::int32_t>(width));
  block = static_cast<std::uint8_t*>(std::malloc(kHeaderSize + stride * height));
  if (!block) png_error(png, "Nedostatek pameti");
  rows = static_cast<png_bytepp>(std::malloc(height * sizeof(png_bytep)));
  if (!rows) png_error(png, "Nedostatek pameti");
  FillHeader(block, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = block + kHeaderSize + y * stride;
    // The padding after each row's pixels is zero.
    std::memset(rows[y] + rowBytes, 0, stride - rowBytes);
  }
  png_read_image(png, rows);
  png_read_end(png, nullptr);

  // No libpng call follows: the jump point is no longer needed.
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);

  Free();
  m_pInfo = block;
  m_pBits = block + kHeaderSize;
  m_nWidth = static_cast<std::int32_t>(width);
  m_nHeight = static_cast<std::int32_t>(height);
  m_bLoaded = true;
  return true;
}

bool DibImage::LoadJpeg(const char* path) {
  Free();
  platform::JpegDecoder decoder;
  platform::JpegInfo info;
  if (decoder.Open(path, info) != platform::JpegError::None) return false;
  const std::int32_t width = info.width;
  const std::int32_t height = info.height;
  if (width <= 0 || height <= 0 || width > DIB_MAX_SIDE || height > DIB_MAX_SIDE ||
      static_cast<long long>(width) * height > DIB_MAX_PIXELS) {
    return false;
  }
  const size_t stride = DibStride(width);
  auto* block =
      static_cast<std::uint8_t*>(std::malloc(kHeaderSize + stride * static_cast<size_t>(height)));
  if (!block) return false;
  FillHeader(block, width, height);
  const platform::BgrBitmap bitmap{block + kHeaderSize, width, height,
                                   static_cast<int>(stride - static_cast<size_t>(width) * 3)};
  if (decoder.Decode(bitmap) != platform::JpegError::None) {
    std::free(block);
    return false;
  }
  m_pInfo = block;
  m_pBits = block + kHeaderSize;
  m_nWidth = width;
  m_nHeight = height;
  m_bLoaded = true;
  return true;
}

}  // namespace gemino
