// DibImage loaders: the bitmap layout, PNG transformations, refused files, and the record's life.
#include "display/dib_image.h"
#include "platform/jpeg/jpeg_decoder.h"
#include "platform/jpeg/picture_file.h"
#include "tests/display/picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <jpeglib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC marks AddressSanitizer with __SANITIZE_ADDRESS__, and Clang marks it through __has_feature.
// Either one turns on the exact block-size checks in ExpectLayout.
#define GEMINO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GEMINO_ASAN 1
#endif
#endif
#ifdef GEMINO_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace gemino {

namespace {

// Fields are int, so EXPECT_NEAR subtracts them without unsigned wrap-around. They are named in
// the bitmap's byte order: blue, green, red.
struct Bgr {
  int b, g, r;
};

// Addresses a pixel as bits + y * stride + x * 3, with row 0 at the top. For example, x = 2 and y
// = 1 in a 3-wide picture (stride 12) gives byte 18.
Bgr PixelAt(const DibImage& img, int x, int y) {
  const std::uint8_t* p =
      img.m_pBits + static_cast<size_t>(y) * DibStride(img.m_nWidth) + static_cast<size_t>(x) * 3;
  return {p[0], p[1], p[2]};
}

// The do/while(0) makes the macro one statement, so it is safe in an unbraced if/else. The
// tolerance absorbs JPEG rounding, and each message names the channel and the pixel.
#define EXPECT_PIXEL(img, x, y, R, G, B, tol)                      \
  do {                                                             \
    const Bgr px = PixelAt(img, x, y);                             \
    EXPECT_NEAR(px.r, R, tol) << "red at " << (x) << "," << (y);   \
    EXPECT_NEAR(px.g, G, tol) << "green at " << (x) << "," << (y); \
    EXPECT_NEAR(px.b, B, tol) << "blue at " << (x) << "," << (y);  \
  } while (0)

// The header, the bits pointer and, under AddressSanitizer, the exact size of the block.
void ExpectLayout(const DibImage& img, int width, int height, size_t stride) {
  // A fatal assertion here returns only from this helper. The calling test goes on and reports its
  // own failures.
  ASSERT_TRUE(img.m_bLoaded);
  EXPECT_EQ(width, img.m_nWidth);
  EXPECT_EQ(height, img.m_nHeight);
  EXPECT_EQ(stride, DibStride(width));
  // The bits follow the 40-byte header directly, in the same block.
  EXPECT_EQ(img.m_pInfo + 40, img.m_pBits);
  DibHeader h;
  std::memcpy(&h, img.m_pInfo, sizeof h);
  EXPECT_EQ(40u, h.size);
  EXPECT_EQ(width, h.width);
  // A negative height marks a top-down bitmap, which is why PixelAt can index row 0 as the top
  // row.
  EXPECT_EQ(-height, h.height);
  EXPECT_EQ(1, h.planes);
  EXPECT_EQ(24, h.bitCount);
  EXPECT_EQ(DIB_UNCOMPRESSED, h.compression);
  EXPECT_EQ(0u, h.sizeImage);
  EXPECT_EQ(0, h.xPelsPerMeter);
  EXPECT_EQ(0, h.yPelsPerMeter);
  EXPECT_EQ(0u, h.colorsUsed);
  EXPECT_EQ(0u, h.colorsImportant);
#ifdef GEMINO_ASAN
  // For a 5 x 3 picture this is 40 + 16 * 3 = 88 bytes.
  const size_t size = 40 + stride * static_cast<size_t>(height);
  // No poisoned byte within the block, and a poisoned byte just past it. Together they pin the
  // allocation to exactly this size, neither shorter nor padded.
  EXPECT_EQ(nullptr, __asan_region_is_poisoned(img.m_pInfo, size));
  EXPECT_TRUE(__asan_address_is_poisoned(img.m_pInfo + size))
      << "block longer than 40 + stride * height";
#endif
}

// Chooses the loader by extension. Every path not ending in .png goes to the JPEG loader.
bool Load(DibImage& img, const std::string& path) {
  return path.ends_with(".png") ? img.LoadPng(path.c_str()) : img.LoadJpeg(path.c_str());
}

// ---------------------------------------------------------------------------------------------
// Layout: strides, padding and row order, the same for both loaders.

struct LayoutCase {
  const char* name;
  // "png" and "jpeg" pick the writer, and "progressive" also sets the progressive flag on the JPEG
  // recipe.
  const char* kind;  // "png", "jpeg", "progressive"
  int width;
  // The expected bytes per row: width * 3 rounded up to a multiple of 4.
  size_t stride;
};

// gtest prints parameters through this, so a failure names the case instead of dumping raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class DibLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DibLayout, RowsArePaddedToFourBytesTopRowFirst) {
  const LayoutCase& c = GetParam();
  ScratchDir dir;
  const int height = 16;  // two JPEG block rows: red above, blue below
  std::string path;
  int tolerance = 0;
  if (std::string(c.kind) == "png") {
    // The first colour triple fills the top half and the second fills the bottom half.
    path = dir.WritePng("bands.png", TwoBandPng(c.width, height, 250, 20, 10, 10, 20, 250));
  } else {
    JpegRecipe recipe = TwoBandJpeg(c.width, height, 250, 20, 10, 10, 20, 250);
    recipe.progressive = std::string(c.kind) == "progressive";
    path = dir.WriteJpeg("bands.jpg", recipe);
    // JPEG is lossy, so the bands may come back a few steps off their exact colours.
    tolerance = 4;
  }
  DibImage img;
  ASSERT_TRUE(Load(img, path));
  ExpectLayout(img, c.width, height, c.stride);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (y < height / 2) {
        EXPECT_PIXEL(img, x, y, 250, 20, 10, tolerance);
      } else {
        EXPECT_PIXEL(img, x, y, 10, 20, 250, tolerance);
      }
    }
    // The padding has no meaning, but both loaders write it, so the block holds no stale memory.
    const std::uint8_t* row = img.m_pBits + static_cast<size_t>(y) * c.stride;
    // The padding bytes run from width * 3 up to the stride. At width 5 that is byte 15 alone, and
    // at width 4 there are none.
    for (size_t i = static_cast<size_t>(c.width) * 3; i < c.stride; ++i) EXPECT_EQ(0, row[i]);
  }
}

// Width 1 pads 3 bytes to 4, width 4 fills 12 bytes with no padding, and width 5 pads 15 to 16.
// Each case is checked for both loaders and for a progressive JPEG.
INSTANTIATE_TEST_SUITE_P(
    Widths, DibLayout,
    ::testing::Values(LayoutCase{"png_w1", "png", 1, 4}, LayoutCase{"png_w4", "png", 4, 12},
                      LayoutCase{"png_w5", "png", 5, 16}, LayoutCase{"jpeg_w1", "jpeg", 1, 4},
                      LayoutCase{"jpeg_w4", "jpeg", 4, 12}, LayoutCase{"jpeg_w5", "jpeg", 5, 16},
                      LayoutCase{"progressive_w5", "progressive", 5, 16}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// PNG transformations: every colour type and depth ends as 8-bit blue-green-red.

struct Expected {
  // One pixel's position and its expected red, green and blue, given in that order even though the
  // bitmap stores blue first.
  int x, y, r, g, b;
};

struct PngCase {
  const char* name;
  PngRecipe recipe;
  std::vector<Expected> pixels;
  // Zero means the channels must match exactly.
  int tolerance = 0;
};

// Samples are 16-bit, so one vector serves every depth. Recipe fields not set here keep their
// defaults: no palette, transparency, background, gamma or interlace.
PngRecipe Recipe(int width, int height, int bitDepth, int colorType,
                 std::vector<std::uint16_t> samples) {
  PngRecipe s;
  s.width = width;
  s.height = height;
  s.bitDepth = bitDepth;
  s.colorType = colorType;
  s.samples = std::move(samples);
  return s;
}

// Fills only the gray field. Gray colour types read tRNS and bKGD from it.
png_color_16 Gray16(std::uint16_t gray) {
  png_color_16 c{};
  c.gray = gray;
  return c;
}

// Fills only the red, green and blue fields, for RGB and RGBA files.
png_color_16 Rgb16(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  png_color_16 c{};
  c.red = r;
  c.green = g;
  c.blue = b;
  return c;
}

// Fills only the index field, since a palette background names a palette entry.
png_color_16 Index16(png_byte index) {
  png_color_16 c{};
  c.index = index;
  return c;
}

// Sixteen distinct colours, enough for any index up to depth 4, so a wrong index shows as a wrong
// colour.
const std::vector<png_color> kPalette = {{200, 0, 0},  {0, 150, 0},     {0, 0, 100},  {10, 20, 30},
                                         {40, 50, 60}, {70, 80, 90},    {1, 2, 3},    {4, 5, 6},
                                         {7, 8, 9},    {250, 240, 230}, {11, 12, 13}, {14, 15, 16},
                                         {17, 18, 19}, {20, 21, 22},    {23, 24, 25}, {90, 91, 92}};

PngRecipe Paletted(int bitDepth, std::vector<std::uint16_t> indices) {
  const int width = static_cast<int>(indices.size());
  PngRecipe s = Recipe(width, 1, bitDepth, PNG_COLOR_TYPE_PALETTE, std::move(indices));
  // The palette has 2^depth entries, capped at 16. Depth 2 gets 4 entries and depth 8 gets 16, so
  // depth-8 cases must use indices below 16.
  s.palette.assign(kPalette.begin(), kPalette.begin() + (1 << std::min(bitDepth, 4)));
  return s;
}

std::vector<PngCase> PngCases() {
  std::vector<PngCase> cases;
  // The high byte is kept and the low byte dropped. 0x7FFF gives 0x7F, where scaling by 255/65535
  // with rounding would give 0x80.
  cases.push_back(
      {"rgb16_keeps_high_bytes",
       Recipe(2, 1, 16, PNG_COLOR_TYPE_RGB, {0x1234, 0xABCD, 0xFF00, 0x00FF, 0x8000, 0x7FFF}),
       {{0, 0, 0x12, 0xAB, 0xFF}, {1, 0, 0x00, 0x80, 0x7F}}});
  cases.push_back({"gray1",
                   Recipe(3, 1, 1, PNG_COLOR_TYPE_GRAY, {0, 1, 0}),
                   {{0, 0, 0, 0, 0}, {1, 0, 255, 255, 255}, {2, 0, 0, 0, 0}}});
  // Two-bit gray is scaled by 85, so 1, 2 and 3 become 85, 170 and 255.
  cases.push_back(
      {"gray2",
       Recipe(4, 1, 2, PNG_COLOR_TYPE_GRAY, {0, 1, 2, 3}),
       {{0, 0, 0, 0, 0}, {1, 0, 85, 85, 85}, {2, 0, 170, 170, 170}, {3, 0, 255, 255, 255}}});
  // Four-bit gray is scaled by 17, so 5 becomes 85 and 15 becomes 255.
  cases.push_back({"gray4",
                   Recipe(3, 1, 4, PNG_COLOR_TYPE_GRAY, {0, 5, 15}),
                   {{0, 0, 0, 0, 0}, {1, 0, 85, 85, 85}, {2, 0, 255, 255, 255}}});
  cases.push_back({"gray8",
                   Recipe(3, 1, 8, PNG_COLOR_TYPE_GRAY, {0, 77, 255}),
                   {{0, 0, 0, 0, 0}, {1, 0, 77, 77, 77}, {2, 0, 255, 255, 255}}});
  cases.push_back(
      {"gray16", Recipe(1, 1, 16, PNG_COLOR_TYPE_GRAY, {0x9A01}), {{0, 0, 0x9A, 0x9A, 0x9A}}});
  // Index 1 is the green entry {0, 150, 0} and index 0 is the red one.
  cases.push_back({"palette1",
                   Paletted(1, {1, 0, 1}),
                   {{0, 0, 0, 150, 0}, {1, 0, 200, 0, 0}, {2, 0, 0, 150, 0}}});
  cases.push_back({"palette2", Paletted(2, {3, 2}), {{0, 0, 10, 20, 30}, {1, 0, 0, 0, 100}}});
  cases.push_back({"palette4",
                   Paletted(4, {9, 15, 0}),
                   {{0, 0, 250, 240, 230}, {1, 0, 90, 91, 92}, {2, 0, 200, 0, 0}}});
  // Index 9 is {250, 240, 230}, beyond what a 2-bit palette could reach.
  cases.push_back({"palette8", Paletted(8, {9, 1}), {{0, 0, 250, 240, 230}, {1, 0, 0, 150, 0}}});

  // Alpha without a background: the stored colour shows, transparency is ignored.
  cases.push_back({"gray_alpha_without_bkgd",
                   Recipe(2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {200, 0, 50, 255}),
                   {{0, 0, 200, 200, 200}, {1, 0, 50, 50, 50}}});
  cases.push_back({"rgba_without_bkgd",
                   Recipe(2, 1, 8, PNG_COLOR_TYPE_RGBA, {255, 0, 0, 0, 0, 255, 0, 255}),
                   {{0, 0, 255, 0, 0}, {1, 0, 0, 255, 0}}});
  {
    // Entry 0 is fully transparent, yet its own red still shows because no bKGD is given.
    PngCase c{
        "palette_trns_without_bkgd", Paletted(8, {0, 1}), {{0, 0, 200, 0, 0}, {1, 0, 0, 150, 0}}};
    c.recipe.paletteAlpha = {0};
    cases.push_back(c);
  }
  {
    // The transparent colour equals pixel 0 exactly, and pixel 0 keeps that colour.
    PngCase c{"rgb_trns_without_bkgd",
              Recipe(2, 1, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30, 40, 50, 60}),
              {{0, 0, 10, 20, 30}, {1, 0, 40, 50, 60}}};
    c.recipe.transparent = Rgb16(10, 20, 30);
    cases.push_back(c);
  }

  // With a background the alpha is composited over it.
  {
    // Pixel 0 has alpha 0 and becomes the blue background. Pixel 1 has alpha 255 and keeps its
    // green.
    PngCase c{"rgba_with_bkgd",
              Recipe(2, 1, 8, PNG_COLOR_TYPE_RGBA, {255, 0, 0, 0, 0, 255, 0, 255}),
              {{0, 0, 0, 0, 255}, {1, 0, 0, 255, 0}}};
    c.recipe.background = Rgb16(0, 0, 255);
    cases.push_back(c);
  }
  {
    // Gray 200 at alpha 0 becomes the background 30. Gray 50 at alpha 255 stays 50.
    PngCase c{"gray_alpha_with_bkgd",
              Recipe(2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {200, 0, 50, 255}),
              {{0, 0, 30, 30, 30}, {1, 0, 50, 50, 50}}};
    c.recipe.background = Gray16(30);
    cases.push_back(c);
  }
  {
    // Palette entry 0 is transparent, so pixel 0 takes background entry 2, {0, 0, 100}.
    PngCase c{
        "palette_trns_with_bkgd", Paletted(8, {0, 1}), {{0, 0, 0, 0, 100}, {1, 0, 0, 150, 0}}};
    c.recipe.paletteAlpha = {0};
    c.recipe.background = Index16(2);
    cases.push_back(c);
  }
  {
    // tRNS marks gray 100 as transparent, so pixel 0 becomes the background 20. Gray 101 is one
    // step off and stays.
    PngCase c{"gray_trns_with_bkgd",
              Recipe(2, 1, 8, PNG_COLOR_TYPE_GRAY, {100, 101}),
              {{0, 0, 20, 20, 20}, {1, 0, 101, 101, 101}}};
    c.recipe.transparent = Gray16(100);
    c.recipe.background = Gray16(20);
    cases.push_back(c);
  }

  // gAMA: the file's gamma against a screen gamma of 2.2. A file already at 1/2.2 stays as it is.
  {
    // 1/2.2 multiplied by the screen gamma of 2.2 is 1, so no sample moves.
    PngCase c{"gamma_045455_unchanged",
              Recipe(3, 1, 8, PNG_COLOR_TYPE_GRAY, {0, 64, 200}),
              {{0, 0, 0, 0, 0}, {1, 0, 64, 64, 64}, {2, 0, 200, 200, 200}}};
    c.recipe.gamma = 1 / 2.2;
    cases.push_back(c);
  }
  {
    // Linear samples: 255 * (v / 255) ^ (1 / 2.2).
    PngCase c{
        "gamma_linear_corrected",
        Recipe(4, 1, 8, PNG_COLOR_TYPE_GRAY, {0, 64, 200, 255}),
        {{0, 0, 0, 0, 0}, {1, 0, 136, 136, 136}, {2, 0, 228, 228, 228}, {3, 0, 255, 255, 255}},
        1};
    // For example, 64/255 = 0.251, raised to 1/2.2 gives 0.534, times 255 gives 136. Likewise 200
    // maps to 228. The tolerance of 1 covers rounding.
    c.recipe.gamma = 1.0;
    cases.push_back(c);
  }

  // Interlaced files come out in plain row order.
  {
    std::vector<std::uint16_t> samples;
    std::vector<Expected> pixels;
    // 9 x 9 runs past one 8 x 8 Adam7 tile, so every pass carries pixels. Red encodes x and green
    // encodes y, so any pixel out of place is easy to read.
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) {
        samples.insert(samples.end(),
                       {static_cast<std::uint16_t>(x * 20), static_cast<std::uint16_t>(y * 20), 7});
        pixels.push_back({x, y, x * 20, y * 20, 7});
      }
    }
    PngCase c{"interlaced", Recipe(9, 9, 8, PNG_COLOR_TYPE_RGB, samples), pixels};
    c.recipe.interlaced = true;
    cases.push_back(c);
  }
  return cases;
}

void PrintTo(const PngCase& c, std::ostream* os) {
  *os << c.name;
}

class PngTransform : public ::testing::TestWithParam<PngCase> {};

// Writes the recipe, loads it and checks the header, the block size and each listed pixel in BGR
// order.
TEST_P(PngTransform, DecodesToEightBitBlueGreenRed) {
  const PngCase& c = GetParam();
  ScratchDir dir;
  DibImage img;
  ASSERT_TRUE(img.LoadPng(dir.WritePng("case.png", c.recipe).c_str()));
  // The stride is taken from DibStride itself. Its values are pinned separately by DibLayout.
  ExpectLayout(img, c.recipe.width, c.recipe.height, DibStride(c.recipe.width));
  for (const Expected& e : c.pixels) EXPECT_PIXEL(img, e.x, e.y, e.r, e.g, e.b, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngTransform, ::testing::ValuesIn(PngCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Refused files. PNG: the record stays as it was. JPEG: the record ends empty.

std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
  // The reflected CRC-32 that PNG chunks use, with initial and final inversion. 0u - (crc & 1u) is
  // all ones when the low bit is set, which selects the polynomial without a branch.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores lengths, sizes and CRCs most significant byte first.
void PutBigEndian(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A noisy picture, so its compressed data is long enough to cut in the middle.
PngRecipe NoisyPng() {
  PngRecipe s;
  s.width = s.height = 32;
  // A fixed seed makes the noise, and so the file, the same on every run. The top byte of this
  // generator varies the most.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 32 * 32 * 3; ++i) {
    seed = seed * 1103515245u + 12345u;
    s.samples.push_back(static_cast<std::uint16_t>(seed >> 24));
  }
  return s;
}

// The same 32 x 32 RGB noise as NoisyPng, written as a JPEG.
JpegRecipe NoisyJpeg() {
  const PngRecipe png = NoisyPng();
  JpegRecipe s;
  s.width = s.height = 32;
  s.samples.assign(png.samples.begin(), png.samples.end());
  return s;
}

// A flat gray 90. The flat image compresses to a small file, so only its size can trip a limit.
PngRecipe GrayPng(int width, int height) {
  return Recipe(width, height, 8, PNG_COLOR_TYPE_GRAY,
                std::vector<std::uint16_t>(static_cast<size_t>(width * height), 90));
}

// One JCS_GRAYSCALE component, also flat 90.
JpegRecipe GrayJpeg(int width, int height) {
  JpegRecipe s;
  s.width = width;
  s.height = height;
  s.components = 1;
  s.colorSpace = JCS_GRAYSCALE;
  s.samples.assign(static_cast<size_t>(width * height), 90);
  return s;
}

// Three samples a pixel: white noise, or with `smooth` what a camera sees (gradients and shapes
// under a little grain).
std::vector<std::uint8_t> RgbSamples(int width, int height, bool smooth) {
  std::vector<std::uint8_t> samples(static_cast<size_t>(width) * height * 3);
  std::uint32_t seed = 2024;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        seed = seed * 1103515245u + 12345u;
        const int grain = static_cast<int>(seed >> 24);
        // A checkerboard of 37 x 23 tiles adds 0 or 60, on top of a per-channel ramp. For example,
        // x = 40, y = 0, c = 0 gives 60 + 40 / 8 = 65. The grain / 16 term adds 0 to 15 more.
        const int shape = (x / 37 + y / 23) % 2 * 60 + (x * (c + 1) + y * (3 - c)) / 8;
        samples[(static_cast<size_t>(y) * width + x) * 3 + c] =
            static_cast<std::uint8_t>(smooth ? std::clamp(shape + grain / 16, 0, 255) : grain);
      }
    }
  }
  return samples;
}

JpegRecipe RgbJpeg(int width, int height, bool smooth) {
  JpegRecipe s;
  s.width = width;
  s.height = height;
  s.samples = RgbSamples(width, height, smooth);
  return s;
}

// A file made to cost decoding work, checked to be within the size bound so that only its work
// can be what refuses it.
std::string WithinSizeBound(const std::string& path) {
  // A check that adds a failure but still returns the path, so the caller goes on to the load.
  EXPECT_LE(ReadBytes(path).size(), static_cast<size_t>(platform::kPictureFileMaxBytes)) << path;
  return path;
}

// Takes the bytes by value and keeps the first `size` of them.
std::vector<std::uint8_t> Head(std::vector<std::uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

std::string MakeFifo(const std::string& path) {
  // A failure is recorded, but the path is still returned, so the caller carries on and fails at
  // the load.
  if (mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make a named pipe";
  return path;
}

// A good picture followed by zeros up to one byte past the file bound: the decoders stop at the
// picture's end and would never see them.
std::string Padded(const ScratchDir& dir, const std::string& name,
                   std::vector<std::uint8_t> bytes) {
  // The file is exactly one byte over kPictureFileMaxBytes, so the size check alone has to refuse
  // it.
  bytes.resize(platform::kPictureFileMaxBytes + 1, 0);
  return dir.WriteBytes(name, bytes);
}

// Makes the file a test case names; everything is written inside `dir`.
std::string MakeBadFile(const ScratchDir& dir, const std::string& which) {
  // Both good files are written for every case, because several cases cut or alter them and two
  // return them as they are.
  const std::vector<std::uint8_t> png = ReadBytes(dir.WritePng("good.png", NoisyPng()));
  const std::vector<std::uint8_t> jpeg = ReadBytes(dir.WriteJpeg("good.jpg", NoisyJpeg()));
  if (which == "empty") return dir.WriteBytes("empty", {});
  // Seven bytes, one short of the 8-byte PNG signature.
  if (which == "png_first_7_bytes") return dir.WriteBytes("seven.png", Head(png, 7));
  if (which == "jpeg_first_7_bytes") return dir.WriteBytes("seven.jpg", Head(jpeg, 7));
  if (which == "jpeg_file") return dir.Path("good.jpg");
  if (which == "png_file") return dir.Path("good.png");
  if (which == "truncated_png") return dir.WriteBytes("cut.png", Head(png, png.size() / 2));
  if (which == "truncated_jpeg") return dir.WriteBytes("cut.jpg", Head(jpeg, jpeg.size() / 2));
  if (which == "png_corrupt_data") {
    std::vector<std::uint8_t> bad = png;
    bad[bad.size() / 2] ^= 0x40;  // inside IDAT, whose CRC no longer matches
    return dir.WriteBytes("crc.png", bad);
  }
  if (which == "missing") return dir.Path("no-such-file");
  // The scratch directory itself, which opens as a path but holds no picture bytes.
  if (which == "directory") return dir.Path(".");
  if (which == "fifo") return MakeFifo(dir.Path("fifo"));
  if (which == "device") return "/dev/zero";  // endless zeros: read to the end, it never ends
  if (which == "png_over_a_megabyte") return Padded(dir, "big.png", png);
  if (which == "jpeg_over_a_megabyte") return Padded(dir, "big.jpg", jpeg);
  if (which == "png_2049_wide") return dir.WritePng("wide.png", GrayPng(DIB_MAX_SIDE + 1, 1));
  if (which == "png_2049_high") return dir.WritePng("high.png", GrayPng(1, DIB_MAX_SIDE + 1));
  // 513 x 512 keeps both sides within the side limit, but the area is one column over the 512 x
  // 512 that loads in PicturesAtTheLimitsLoad.
  if (which == "png_513_by_512") return dir.WritePng("area.png", GrayPng(513, 512));
  if (which == "png_declares_10000_square") {
    // A one-pixel file whose header claims 10000 x 10000, with a correct CRC so only the size is
    // wrong.
    std::vector<std::uint8_t> bomb = ReadBytes(dir.WritePng("one.png", GrayPng(1, 1)));
    // Width sits at byte 16 and height at byte 20: 8 bytes of signature, then the IHDR length and
    // type at 4 bytes each.
    PutBigEndian(bomb, 16, 10000);
    PutBigEndian(bomb, 20, 10000);
    // The IHDR CRC covers 17 bytes, the 4-byte type at offset 12 plus 13 bytes of data, and is
    // stored at 12 + 17 = 29.
    PutBigEndian(bomb, 29, Crc32(bomb.data() + 12, 17));
    return dir.WriteBytes("bomb.png", bomb);
  }
  // Height 8 is a single JPEG block row, so only the width breaks the limit.
  if (which == "jpeg_2049_wide") return dir.WriteJpeg("wide.jpg", GrayJpeg(DIB_MAX_SIDE + 1, 8));
  if (which == "jpeg_2049_high") return dir.WriteJpeg("high.jpg", GrayJpeg(8, DIB_MAX_SIDE + 1));
  if (which == "jpeg_512_by_513") return dir.WriteJpeg("area.jpg", GrayJpeg(512, 513));
  if (which == "jpeg_too_many_scans") {
    JpegRecipe s = GrayJpeg(16, 16);
    // A small, flat picture with one scan more than kJpegMaxScans. Only the scan count can refuse
    // it.
    s.scans = platform::kJpegMaxScans + 1;
    return dir.WriteJpeg("scans.jpg", s);
  }
  if (which == "jpeg_arithmetic_progressive_noise") {
    return WithinSizeBound(dir.WriteJpeg("arith.jpg", HostileArithmeticJpeg()));
  }
  if (which == "jpeg_arithmetic_baseline_noise") {
    // A 512 x 512 picture of white noise, arithmetic-coded but not progressive.
    JpegRecipe s = RgbJpeg(512, 512, false);
    s.arithmetic = true;
    return WithinSizeBound(dir.WriteJpeg("arith-baseline.jpg", s));
  }
  if (which == "jpeg_44_scans_of_noise") {
    JpegRecipe s = HostileArithmeticJpeg();
    // The same picture with Huffman coding, so the scans alone, not the arithmetic coder, must
    // trip the bound.
    s.arithmetic = false;
    return WithinSizeBound(dir.WriteJpeg("scans-of-noise.jpg", s));
  }
  if (which == "jpeg_one_scan_past_the_work") {
    // HeaviestTwoBandJpeg(0) loads in PicturesAtTheLimitsLoad, so this file sits just past what is
    // accepted.
    return WithinSizeBound(dir.WriteJpeg("past.jpg", HeaviestTwoBandJpeg(1)));
  }
  if (which == "png_16_bit_rgba_interlaced") {
    // 16-bit RGBA interlaced at 512 x 512. The same kind loads at 512 x 384, and without
    // interlacing at 512 x 512, in UsualPicturesWithinTheWorkLoad.
    return WithinSizeBound(dir.WritePng("deep.png", DeepPng(512, 512, true)));
  }
  if (which == "cmyk_jpeg") {
    JpegRecipe s;
    s.width = s.height = 8;
    // Four CMYK components, which the JPEG loader refuses.
    s.components = 4;
    s.colorSpace = JCS_CMYK;
    s.samples.assign(8 * 8 * 4, 60);
    return dir.WriteJpeg("cmyk.jpg", s);
  }
  // A misspelt case name fails the test and returns an empty path, so the load that follows is
  // refused too.
  ADD_FAILURE() << "unknown case " << which;
  return {};
}

// The parameter strings serve as test names, so they must stay letters, digits and underscores, as
// gtest requires.
std::string Name(const ::testing::TestParamInfo<const char*>& info) {
  return info.param;
}

class PngRefused : public ::testing::TestWithParam<const char*> {};

// Each bad file is tried twice: on a fresh, empty record and on one that already holds a picture.
TEST_P(PngRefused, ReturnsFalseAndLeavesTheRecordAsItWas) {
  ScratchDir dir;
  const std::string bad = MakeBadFile(dir, GetParam());
  DibImage empty;
  EXPECT_FALSE(empty.LoadPng(bad.c_str()));
  EXPECT_FALSE(empty.m_bLoaded);
  EXPECT_EQ(nullptr, empty.m_pInfo);

  DibImage held;
  ASSERT_TRUE(held.LoadPng(dir.WritePng("held.png", TwoBandPng(3, 2, 1, 2, 3, 4, 5, 6)).c_str()));
  // The block address is kept, so the check below can tell that the failed load neither freed nor
  // replaced it.
  std::uint8_t* const block = held.m_pInfo;
  EXPECT_FALSE(held.LoadPng(bad.c_str()));
  EXPECT_TRUE(held.m_bLoaded);
  EXPECT_EQ(block, held.m_pInfo);
  EXPECT_EQ(3, held.m_nWidth);
  EXPECT_EQ(2, held.m_nHeight);
  // The bottom-right pixel still shows the held picture's bottom band.
  EXPECT_PIXEL(held, 2, 1, 4, 5, 6, 0);
}

// There is no PNG counterpart of the CMYK and scan-count cases.
INSTANTIATE_TEST_SUITE_P(Files, PngRefused,
                         ::testing::Values("empty", "png_first_7_bytes", "jpeg_file",
                                           "truncated_png", "png_corrupt_data", "missing",
                                           "directory", "fifo", "device", "png_over_a_megabyte",
                                           "png_2049_wide", "png_2049_high", "png_513_by_512",
                                           "png_declares_10000_square",
                                           "png_16_bit_rgba_interlaced"),
                         Name);

class JpegRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(JpegRefused, ReturnsFalseAndEmptiesTheRecord) {
  ScratchDir dir;
  const std::string bad = MakeBadFile(dir, GetParam());
  DibImage held;
  ASSERT_TRUE(held.LoadJpeg(dir.WriteJpeg("held.jpg", GrayJpeg(8, 8)).c_str()));
  EXPECT_FALSE(held.LoadJpeg(bad.c_str()));
  EXPECT_FALSE(held.m_bLoaded);
  EXPECT_EQ(nullptr, held.m_pInfo);
  // A second failure on an emptied record must not touch the block the first call released.
  EXPECT_FALSE(held.LoadJpeg(bad.c_str()));  // again, on the now empty record
  EXPECT_FALSE(held.m_bLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegRefused,
    ::testing::Values("empty", "jpeg_first_7_bytes", "png_file", "truncated_jpeg", "missing",
                      "directory", "fifo", "device", "jpeg_over_a_megabyte", "cmyk_jpeg",
                      "jpeg_2049_wide", "jpeg_2049_high", "jpeg_512_by_513", "jpeg_too_many_scans",
                      "jpeg_arithmetic_progressive_noise", "jpeg_arithmetic_baseline_noise",
                      "jpeg_44_scans_of_noise", "jpeg_one_scan_past_the_work"),
    Name);

// The largest pictures of each shape, and the heaviest progressive JPEG, still load.
TEST(DibImageLimits, PicturesAtTheLimitsLoad) {
  ScratchDir dir;
  // Each size has the same area as 512 x 512, and the last two stretch one side to DIB_MAX_SIDE.
  const std::pair<int, int> sizes[] = {{512, 512}, {DIB_MAX_SIDE, 128}, {128, DIB_MAX_SIDE}};
  for (const auto& [w, h] : sizes) {
    DibImage png;
    EXPECT_TRUE(png.LoadPng(dir.WritePng("edge.png", GrayPng(w, h)).c_str())) << w << "x" << h;
    DibImage jpeg;
    EXPECT_TRUE(jpeg.LoadJpeg(dir.WriteJpeg("edge.jpg", GrayJpeg(w, h)).c_str())) << w << "x" << h;
  }
  DibImage jpeg;
  ASSERT_TRUE(jpeg.LoadJpeg(dir.WriteJpeg("heavy.jpg", HeaviestTwoBandJpeg(0)).c_str()));
  // Sampling one pixel from each band shows the heavy file was decoded in full, not just accepted.
  EXPECT_PIXEL(jpeg, 3, 3, 200, 0, 0, 4);
  EXPECT_PIXEL(jpeg, 500, 500, 0, 0, 200, 4);
}

// The bound on decoding work keeps every usual picture of the largest size, and the costlier
// codings at a smaller one.
TEST(DibImageLimits, UsualPicturesWithinTheWorkLoad) {
  ScratchDir dir;
  struct Case {
    const char* name;
    JpegRecipe recipe;
  };
  std::vector<Case> jpegs;
  // Quality 90 with chroma subsampling, as cameras usually write.
  JpegRecipe camera = RgbJpeg(512, 512, true);
  camera.quality = 90;
  camera.subsampled = true;
  jpegs.push_back({"camera baseline", camera});
  // The same recipe coded as progressive.
  camera.progressive = true;
  jpegs.push_back({"camera progressive", camera});
  JpegRecipe finest = RgbJpeg(512, 512, false);
  finest.progressive = true;
  jpegs.push_back({"progressive 4:4:4 noise at quality 100", finest});
  JpegRecipe card = RgbJpeg(76, 76, true);
  card.arithmetic = true;
  card.progressive = true;
  // An arithmetic-coded progressive card with a restart marker every 4 MCUs, at card size.
  card.restartInterval = 4;
  jpegs.push_back({"arithmetic-coded progressive card", card});
  for (const Case& c : jpegs) {
    const std::string path = WithinSizeBound(dir.WriteJpeg("usual.jpg", c.recipe));
    DibImage jpeg;
    EXPECT_TRUE(jpeg.LoadJpeg(path.c_str())) << c.name;
  }
  // Interlacing costs a third more: 16-bit RGBA interlaced is held to three quarters of the area.
  const std::pair<PngRecipe, const char*> pngs[] = {
      {DeepPng(512, 512, false), "16-bit RGBA"},
      {DeepPng(512, 384, true), "16-bit RGBA interlaced, 512 x 384"},
  };
  for (const auto& [recipe, name] : pngs) {
    DibImage png;
    EXPECT_TRUE(png.LoadPng(WithinSizeBound(dir.WritePng("deep.png", recipe)).c_str())) << name;
  }
  DibImage png;
  // 16-bit RGB interlaced at 512 x 512 loads, although 16-bit RGBA interlaced at that size is
  // refused, since the alpha channel adds work.
  PngRecipe rgb16 =
      Recipe(512, 512, 16, PNG_COLOR_TYPE_RGB, std::vector<std::uint16_t>(512u * 512u * 3, 40000));
  rgb16.interlaced = true;
  EXPECT_TRUE(png.LoadPng(dir.WritePng("rgb16.png", rgb16).c_str()));
}

// A chunk of `type` carrying `data`, length and CRC included.
std::vector<std::uint8_t> Chunk(const char* type, const std::vector<std::uint8_t>& data) {
  // Length (4), type (4), data, then CRC (4). A 3-byte chunk takes 15 bytes.
  std::vector<std::uint8_t> chunk(8 + data.size() + 4);
  PutBigEndian(chunk, 0, static_cast<std::uint32_t>(data.size()));
  std::memcpy(chunk.data() + 4, type, 4);
  std::copy(data.begin(), data.end(), chunk.begin() + 8);
  // The CRC covers the type and the data but not the length.
  PutBigEndian(chunk, 8 + data.size(), Crc32(chunk.data() + 4, 4 + data.size()));
  return chunk;
}

// Metadata passed over never stops a picture: compressed text that would inflate to 16 MB, more
// than any chunk may take, and a chunk libpng does not know change nothing about it.
TEST(DibImageLimits, TextAndUnknownChunksDoNotStopAPicture) {
  ScratchDir dir;
  std::vector<std::uint8_t> png =
      ReadBytes(dir.WritePng("a.png", TwoBandPng(4, 4, 9, 8, 7, 6, 5, 4)));
  // 16u << 20 is 16 777 216 zero bytes. They deflate to a small chunk, and inflating them again
  // would exceed any chunk limit.
  const std::vector<std::uint8_t> zeros(16u << 20, 0);
  uLongf size = compressBound(zeros.size());
  std::vector<std::uint8_t> deflated(size);
  // Level 9 gives the smallest output. compress2 writes a zlib stream, which is what zTXt carries.
  ASSERT_EQ(Z_OK, compress2(deflated.data(), &size, zeros.data(), zeros.size(), 9));
  deflated.resize(size);
  // The zTXt layout: keyword, a null separator, then compression method 0.
  std::vector<std::uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  text.insert(text.end(), deflated.begin(), deflated.end());
  std::vector<std::uint8_t> extra = Chunk("zTXt", text);
  // The lowercase first letter marks the chunk as ancillary, so a decoder that does not know it
  // may skip it.
  const std::vector<std::uint8_t> unknown = Chunk("prVt", {1, 2, 3});
  extra.insert(extra.end(), unknown.begin(), unknown.end());
  // Offset 33 is the 8-byte signature plus the 25-byte IHDR chunk (4 + 4 + 13 + 4).
  png.insert(png.begin() + 33, extra.begin(), extra.end());  // after the signature and IHDR

  DibImage img;
  ASSERT_TRUE(img.LoadPng(dir.WriteBytes("meta.png", png).c_str()));
  EXPECT_PIXEL(img, 0, 0, 9, 8, 7, 0);
  EXPECT_PIXEL(img, 3, 3, 6, 5, 4, 0);
}

// A named pipe is refused even when a whole picture waits in it: only regular files are read.
TEST(DibImageLimits, APictureInANamedPipeIsRefused) {
  ScratchDir dir;
  for (const char* name : {"pipe.png", "pipe.jpg"}) {
    const std::string good = std::string(name).ends_with(".png")
                                 ? dir.WritePng("good.png", TwoBandPng(8, 8, 1, 2, 3, 4, 5, 6))
                                 : dir.WriteJpeg("good.jpg", GrayJpeg(8, 8));
    const std::vector<std::uint8_t> bytes = ReadBytes(good);
    const std::string pipe = MakeFifo(dir.Path(name));
    // Held open for reading and writing, so the pipe has a writer and its bytes wait in it.
    const int fd = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // The small picture fits in the pipe's buffer, so the non-blocking write must take every byte
    // at once.
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
    DibImage img;
    EXPECT_FALSE(Load(img, pipe)) << name;
    EXPECT_FALSE(img.m_bLoaded) << name;
    // Closed only after the load, so the pipe still had a writer and its data while the loader
    // looked at it.
    close(fd);
  }
}

// ---------------------------------------------------------------------------------------------
// The record's life.

TEST(DibImageRecord, GrayJpegIsReplicatedIntoAllThreeBytes) {
  ScratchDir dir;
  DibImage img;
  // A 5 x 3 one-component JPEG, whose rows take 15 bytes padded to 16.
  ASSERT_TRUE(img.LoadJpeg(dir.WriteJpeg("gray.jpg", GrayJpeg(5, 3)).c_str()));
  ExpectLayout(img, 5, 3, 16);
  // The last row is checked, and each of B, G and R must carry the gray value 90, give or take 1.
  for (int x = 0; x < 5; ++x) EXPECT_PIXEL(img, x, 2, 90, 90, 90, 1);
}

TEST(DibImageRecord, ASuccessfulLoadReplacesTheHeldPicture) {
  ScratchDir dir;
  const std::string small = dir.WritePng("small.png", TwoBandPng(2, 2, 255, 0, 0, 255, 0, 0));
  const std::string wide = dir.WritePng("wide.png", TwoBandPng(7, 3, 0, 255, 0, 0, 255, 0));
  const std::string jpeg = dir.WriteJpeg("blue.jpg", TwoBandJpeg(9, 8, 0, 0, 255, 0, 0, 255));
  DibImage img;
  ASSERT_TRUE(img.LoadPng(small.c_str()));
  ASSERT_TRUE(img.LoadPng(wide.c_str()));  // the first block is released (LeakSanitizer watches)
  // A width of 7 gives 21 bytes, padded to 24. The block has grown to fit the new picture.
  ExpectLayout(img, 7, 3, 24);
  EXPECT_PIXEL(img, 6, 2, 0, 255, 0, 0);
  ASSERT_TRUE(img.LoadJpeg(jpeg.c_str()));
  // A width of 9 gives 27 bytes, padded to 28, after a PNG-to-JPEG switch on the same record.
  ExpectLayout(img, 9, 8, 28);
  EXPECT_PIXEL(img, 8, 7, 0, 0, 255, 4);
  ASSERT_TRUE(img.LoadPng(small.c_str()));
  // Going back to the small picture shrinks the block to the exact new size.
  ExpectLayout(img, 2, 2, 8);
}

TEST(DibImageRecord, FreeOnAnEmptyRecordAndTwiceDoesNothing) {
  DibImage img;
  img.Free();
  EXPECT_FALSE(img.m_bLoaded);
  EXPECT_EQ(nullptr, img.m_pInfo);

  ScratchDir dir;
  ASSERT_TRUE(img.LoadPng(dir.WritePng("a.png", TwoBandPng(5, 4, 1, 1, 1, 2, 2, 2)).c_str()));
  // Kept to show that Free clears only m_pInfo and m_bLoaded, while m_pBits still points into the
  // released block.
  std::uint8_t* const bits = img.m_pBits;
  img.Free();
  EXPECT_FALSE(img.m_bLoaded);
  EXPECT_EQ(nullptr, img.m_pInfo);
  // What Free leaves alone keeps its stale values.
  EXPECT_EQ(bits, img.m_pBits);
  EXPECT_EQ(5, img.m_nWidth);
  EXPECT_EQ(4, img.m_nHeight);
  img.Free();  // a second release would be a double free under AddressSanitizer
  EXPECT_FALSE(img.m_bLoaded);
}

}  // namespace

}  // namespace gemino
