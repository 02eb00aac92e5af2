// The JPEG decoder interface on its own: what it reports, and what it refuses to write.
#include "platform/jpeg/ijl.h"
#include "tests/display/picture_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// Builds a recipe whose interleaved samples all hold one value: width*height*components bytes. For
// example, Flat(5, 2, 3, JCS_RGB, 200) holds 30 samples of 200.
JpegRecipe Flat(int width, int height, int components, int colorSpace, std::uint8_t value) {
  JpegRecipe s;
  s.width = width;
  s.height = height;
  s.components = components;
  s.colorSpace = colorSpace;
  s.samples.assign(static_cast<size_t>(width * height * components), value);
  return s;
}

// Each case writes a flat picture and reads only its header. libjpeg's defaults store RGB input as
// YCbCr, so the three-component case reports IJL_YCBCR. CMYK comes back as IJL_OTHER.
TEST(JpegDecoder, ReadParamsReportsSizeChannelsAndColour) {
  ScratchDir dir;
  struct Case {
    const char* name;
    JpegRecipe recipe;
    int channels;
    IJL_COLOR color;
  };
  const Case cases[] = {{"gray", Flat(3, 5, 1, JCS_GRAYSCALE, 9), 1, IJL_G},
                        {"rgb", Flat(7, 2, 3, JCS_RGB, 9), 3, IJL_YCBCR},
                        {"cmyk", Flat(4, 4, 4, JCS_CMYK, 9), 4, IJL_OTHER}};
  for (const Case& c : cases) {
    const std::string path = dir.WriteJpeg(std::string(c.name) + ".jpg", c.recipe);
    JPEG_CORE_PROPERTIES props{};
    // A failed init leaves a record that cannot be read, so the case stops here.
    ASSERT_EQ(IJL_OK, ijlInit(&props));
    props.JPGFile = path.c_str();
    EXPECT_EQ(IJL_OK, ijlRead(&props, IJL_JFILE_READPARAMS)) << c.name;
    EXPECT_EQ(c.recipe.width, props.JPGWidth) << c.name;
    EXPECT_EQ(c.recipe.height, props.JPGHeight) << c.name;
    EXPECT_EQ(c.channels, props.JPGChannels) << c.name;
    EXPECT_EQ(c.color, props.JPGColor) << c.name;
    // Besides succeeding, freeing must leave the record's decoder pointer null.
    EXPECT_EQ(IJL_OK, ijlFree(&props));
    EXPECT_EQ(nullptr, props.decoder);
  }
}

// A 5x2 RGB picture is decoded into a BGR bitmap with one pad byte per row. Each row is 5*3+1 = 16
// bytes, 32 in all. The 0xEE fill shows any byte the decoder touched.
TEST(JpegDecoder, WholeImageNeedsABitmapThatFitsThePicture) {
  ScratchDir dir;
  const std::string path = dir.WriteJpeg("rgb.jpg", Flat(5, 2, 3, JCS_RGB, 200));
  std::vector<unsigned char> bits(16 * 2, 0xEE);
  auto setUp = [&](JPEG_CORE_PROPERTIES& p) {
    p.JPGFile = path.c_str();
    p.JPGColor = IJL_YCBCR;
    p.DIBWidth = 5;
    p.DIBHeight = 2;
    p.DIBChannels = 3;
    p.DIBColor = IJL_BGR;
    p.DIBPadBytes = 1;
    p.DIBBytes = bits.data();
  };
  struct Case {
    const char* name;
    void (*spoil)(JPEG_CORE_PROPERTIES&);
    IJLERR expected;
  };
  // Each case spoils one field of the working set-up. Size and pointer faults give
  // IJL_INVALID_ARGUMENT. Colour or channel combinations the decoder does not convert give
  // IJL_UNSUPPORTED.
  const Case cases[] = {
      {"fits", [](JPEG_CORE_PROPERTIES&) {}, IJL_OK},
      {"wrong width", [](JPEG_CORE_PROPERTIES& p) { p.DIBWidth = 4; }, IJL_INVALID_ARGUMENT},
      {"bottom-up height", [](JPEG_CORE_PROPERTIES& p) { p.DIBHeight = -2; }, IJL_INVALID_ARGUMENT},
      {"no bits", [](JPEG_CORE_PROPERTIES& p) { p.DIBBytes = nullptr; }, IJL_INVALID_ARGUMENT},
      {"four channels", [](JPEG_CORE_PROPERTIES& p) { p.DIBChannels = 4; }, IJL_UNSUPPORTED},
      {"gray claimed for colour", [](JPEG_CORE_PROPERTIES& p) { p.JPGColor = IJL_G; },
       IJL_UNSUPPORTED},
      {"no conversion", [](JPEG_CORE_PROPERTIES& p) { p.JPGColor = p.DIBColor = IJL_OTHER; },
       IJL_UNSUPPORTED},
  };
  for (const Case& c : cases) {
    // The fill is renewed per case, so a write by an earlier case cannot hide or fake one in this
    // case.
    std::fill(bits.begin(), bits.end(), 0xEE);
    JPEG_CORE_PROPERTIES props{};
    ASSERT_EQ(IJL_OK, ijlInit(&props));
    setUp(props);
    c.spoil(props);
    // Without READPARAMS first: the decoder reads the header itself.
    EXPECT_EQ(c.expected, ijlRead(&props, IJL_JFILE_READWHOLEIMAGE)) << c.name;
    // The record is freed whatever the read returned; the free's own result is not checked here.
    ijlFree(&props);
    if (c.expected == IJL_OK) {
      for (int y = 0; y < 2; ++y) {
        // Row y starts at byte y*16. Bytes 0 to 14 are samples near 200, with a tolerance of 2 for
        // lossy coding. Byte 15 is the pad, which must be zeroed.
        for (int i = 0; i < 15; ++i)
          EXPECT_NEAR(200, bits[static_cast<size_t>(y * 16 + i)], 2) << "row " << y;
        EXPECT_EQ(0, bits[static_cast<size_t>(y * 16 + 15)]) << "padding of row " << y;
      }
    } else {
      // A refused read must leave all 32 bytes at 0xEE.
      EXPECT_EQ(std::vector<unsigned char>(32, 0xEE), bits) << c.name << ": bitmap written";
    }
  }
}

// A zeroed record frees without error. A read before ijlInit is refused even with a file name set.
// After init, a null name is refused as an argument error, and a missing file as one that cannot
// be opened.
TEST(JpegDecoder, UnpreparedRecordsAreRefused) {
  JPEG_CORE_PROPERTIES props{};
  EXPECT_EQ(IJL_OK, ijlFree(&props));  // nothing to release
  props.JPGFile = "x.jpg";
  EXPECT_EQ(IJL_NOT_INITIALIZED, ijlRead(&props, IJL_JFILE_READPARAMS));
  ASSERT_EQ(IJL_OK, ijlInit(&props));
  props.JPGFile = nullptr;
  EXPECT_EQ(IJL_INVALID_ARGUMENT, ijlRead(&props, IJL_JFILE_READPARAMS));
  props.JPGFile = "/nonexistent/x.jpg";
  EXPECT_EQ(IJL_CANNOT_OPEN_FILE, ijlRead(&props, IJL_JFILE_READPARAMS));
  EXPECT_EQ(IJL_OK, ijlFree(&props));
}

}  // namespace
