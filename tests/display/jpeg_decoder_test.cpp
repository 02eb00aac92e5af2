// The JPEG decoder on its own: what it reports, and what it refuses to write.
#include "platform/jpeg/jpeg_decoder.h"
#include "tests/display/picture_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace gemino::platform {
namespace {

// Same recipe as the other decoder test: a flat picture of width*height*components equal samples.
JpegRecipe Flat(int width, int height, int components, int colorSpace, std::uint8_t value) {
  JpegRecipe s;
  s.width = width;
  s.height = height;
  s.components = components;
  s.colorSpace = colorSpace;
  s.samples.assign(static_cast<size_t>(width * height * components), value);
  return s;
}

// Open alone fills JpegInfo from the header. RGB input is reported as YCbCr because libjpeg's
// defaults store it that way. CMYK is reported as Other.
TEST(JpegDecoder, OpenReportsSizeChannelsAndColour) {
  ScratchDir dir;
  struct Case {
    const char* name;
    JpegRecipe recipe;
    int channels;
    JpegColor color;
  };
  const Case cases[] = {{"gray", Flat(3, 5, 1, JCS_GRAYSCALE, 9), 1, JpegColor::Gray},
                        {"rgb", Flat(7, 2, 3, JCS_RGB, 9), 3, JpegColor::YCbCr},
                        {"cmyk", Flat(4, 4, 4, JCS_CMYK, 9), 4, JpegColor::Other}};
  for (const Case& c : cases) {
    const std::string path = dir.WriteJpeg(std::string(c.name) + ".jpg", c.recipe);
    // A fresh decoder per case keeps one case's open picture from affecting the next.
    JpegDecoder decoder;
    JpegInfo info;
    EXPECT_EQ(JpegError::None, decoder.Open(path.c_str(), info)) << c.name;
    EXPECT_EQ(c.recipe.width, info.width) << c.name;
    EXPECT_EQ(c.recipe.height, info.height) << c.name;
    EXPECT_EQ(c.channels, info.channels) << c.name;
    EXPECT_EQ(c.color, info.color) << c.name;
  }
}

// By the fitting case, a BgrBitmap lists the bits, the width, the height and the pad bytes per
// row. The 5x2 RGB picture with one pad byte takes 16 bytes per row.
TEST(JpegDecoder, DecodeNeedsABitmapThatFitsAndAColourItConverts) {
  ScratchDir dir;
  const std::string rgb = dir.WriteJpeg("rgb.jpg", Flat(5, 2, 3, JCS_RGB, 200));
  // The CMYK file opens normally; only Decode refuses it, since there is no conversion to BGR.
  const std::string cmyk = dir.WriteJpeg("cmyk.jpg", Flat(5, 2, 4, JCS_CMYK, 200));
  std::vector<std::uint8_t> bits(16 * 2, 0xEE);
  struct Case {
    const char* name;
    // This refers to rgb or cmyk, both of which outlive the cases array.
    const std::string& path;
    BgrBitmap bitmap;
    JpegError expected;
  };
  const Case cases[] = {
      {"fits", rgb, {bits.data(), 5, 2, 1}, JpegError::None},
      {"wrong width", rgb, {bits.data(), 4, 2, 1}, JpegError::InvalidArgument},
      {"bottom-up height", rgb, {bits.data(), 5, -2, 1}, JpegError::InvalidArgument},
      {"no bits", rgb, {nullptr, 5, 2, 1}, JpegError::InvalidArgument},
      {"no conversion", cmyk, {bits.data(), 5, 2, 1}, JpegError::Unsupported},
  };
  for (const Case& c : cases) {
    std::fill(bits.begin(), bits.end(), 0xEE);
    JpegDecoder decoder;
    JpegInfo info;
    // Every case must open, so any refusal checked below comes from Decode alone.
    ASSERT_EQ(JpegError::None, decoder.Open(c.path.c_str(), info)) << c.name;
    EXPECT_EQ(c.expected, decoder.Decode(c.bitmap)) << c.name;
    if (c.expected == JpegError::None) {
      for (int y = 0; y < 2; ++y) {
        for (int i = 0; i < 15; ++i)
          EXPECT_NEAR(200, bits[static_cast<size_t>(y * 16 + i)], 2) << "row " << y;
        EXPECT_EQ(0, bits[static_cast<size_t>(y * 16 + 15)]) << "padding of row " << y;
      }
    } else {
      // Any refused Decode must leave all 32 bytes at 0xEE.
      EXPECT_EQ(std::vector<std::uint8_t>(32, 0xEE), bits) << c.name << ": bitmap written";
    }
  }
}

// An Open closes the picture before it even when it fails, and the decoder still decodes after
// its refusals.
TEST(JpegDecoder, NothingOpenOrNoFileIsRefused) {
  ScratchDir dir;
  const std::string gray = dir.WriteJpeg("gray.jpg", Flat(2, 2, 1, JCS_GRAYSCALE, 50));
  // For a 2x2 picture with two pad bytes, each row is 2*3+2 = 8 bytes, 16 in all.
  std::vector<std::uint8_t> bits(8 * 2, 0xEE);
  const BgrBitmap bitmap{bits.data(), 2, 2, 2};
  JpegDecoder decoder;
  JpegInfo info;
  EXPECT_EQ(JpegError::InvalidArgument, decoder.Decode(bitmap));  // before any Open
  ASSERT_EQ(JpegError::None, decoder.Open(gray.c_str(), info));
  // This failed Open still closes the gray picture opened before it, so the next Decode finds
  // nothing open.
  EXPECT_EQ(JpegError::InvalidArgument, decoder.Open(nullptr, info));
  EXPECT_EQ(JpegError::InvalidArgument, decoder.Decode(bitmap));
  ASSERT_EQ(JpegError::None, decoder.Open(gray.c_str(), info));
  EXPECT_EQ(JpegError::CannotOpenFile, decoder.Open("/nonexistent/x.jpg", info));
  EXPECT_EQ(JpegError::InvalidArgument, decoder.Decode(bitmap));
  // None of the refused Decode calls above wrote to the bitmap.
  EXPECT_EQ(std::vector<std::uint8_t>(16, 0xEE), bits) << "written with nothing open";

  ASSERT_EQ(JpegError::None, decoder.Open(gray.c_str(), info));
  EXPECT_EQ(JpegError::None, decoder.Decode(bitmap));
  EXPECT_NEAR(50, bits[0], 2);
  // Bytes 6 and 7 of row 0 are its padding.
  EXPECT_EQ(0, bits[7]);                                          // padding
  // The successful Decode closed the picture, so decoding again needs a new Open.
  EXPECT_EQ(JpegError::InvalidArgument, decoder.Decode(bitmap));  // decoded and closed
}

}  // namespace
}  // namespace gemino::platform
