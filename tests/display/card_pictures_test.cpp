// The pictures the build makes: every file loads with the loader its set names, sizes fit the
// board, no two faces of a set look alike, and the files cover the encodings the loaders handle.
#include "display/dib_image.h"
#include "tests/display/picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gemino {

namespace {

const std::string kData = GEMINO_TEST_DATA_DIR;

struct CardSet {
  const char* dir;
  const char* ext;
};
const CardSet kSets[] = {
    {"cars", ".jpg"}, {"cartoon", ".png"}, {"flags", ".png"}, {"erotic", ".jpg"}};

std::string FacePath(const CardSet& set, int id) {
  const std::string number = (id < 9 ? "0" : "") + std::to_string(id + 1);
  return kData + "/" + set.dir + "/" + number + set.ext;
}

bool Load(DibImage& img, const std::string& path) {
  return path.ends_with(".png") ? img.LoadPng(path.c_str()) : img.LoadJpeg(path.c_str());
}

// Mean absolute difference of two pictures of the same size, over all samples.
double Difference(const DibImage& a, const DibImage& b) {
  const size_t stride = DibStride(a.m_nWidth);
  double sum = 0;
  for (std::int32_t y = 0; y < a.m_nHeight; ++y) {
    for (size_t i = 0; i < static_cast<size_t>(a.m_nWidth) * 3; ++i) {
      sum += std::abs(a.m_pBits[static_cast<size_t>(y) * stride + i] -
                      b.m_pBits[static_cast<size_t>(y) * stride + i]);
    }
  }
  return sum / (static_cast<double>(a.m_nWidth) * a.m_nHeight * 3);
}

void ExpectWhiteCorner(const DibImage& img, const std::string& path, int tolerance) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(255, img.m_pBits[i], tolerance) << path << ": the board shows round the card";
}

void PrintTo(const CardSet& set, std::ostream* os) {
  *os << set.dir;
}

class CardSetPictures : public ::testing::TestWithParam<CardSet> {};

TEST_P(CardSetPictures, ThirtyTwoDistinctCardsLoad) {
  const CardSet& set = GetParam();
  const bool jpeg = std::string(set.ext) == ".jpg";
  std::vector<std::unique_ptr<DibImage>> faces;
  for (int id = 0; id < 32; ++id) {
    const std::string path = FacePath(set, id);
    auto img = std::make_unique<DibImage>();
    ASSERT_TRUE(Load(*img, path)) << path;
    EXPECT_EQ(76, img->m_nWidth) << path;
    EXPECT_EQ(76, img->m_nHeight) << path;
    // Transparent corners (RGBA, tRNS) hold white under the alpha, which the loader shows as
    // stored.
    ExpectWhiteCorner(*img, path, jpeg ? 8 : 0);
    faces.push_back(std::move(img));
  }
  for (size_t i = 0; i < faces.size(); ++i) {
    for (size_t j = i + 1; j < faces.size(); ++j) {
      // The closest pair today differs by about 11; a repeated picture would differ by under 2.
      EXPECT_GT(Difference(*faces[i], *faces[j]), 5.0)
          << set.dir << " " << i + 1 << " and " << j + 1 << " look alike";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, CardSetPictures, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.dir); });

TEST(FixedPictures, BackLogoAndEmptyLoadAtTheirSizes) {
  const struct {
    const char* name;
    int width;
  } fixed[] = {{"back.png", 76}, {"empty.png", 76}, {"lo.png", 480}};
  for (const auto& f : fixed) {
    DibImage img;
    const std::string path = kData + "/" + f.name;
    ASSERT_TRUE(img.LoadPng(path.c_str())) << path;
    EXPECT_EQ(f.width, img.m_nWidth) << path;
    EXPECT_EQ(76, img.m_nHeight) << path;
    ExpectWhiteCorner(img, path, 0);
  }
}

// Reads the encoding of a picture file from its header bytes.
std::string Encoding(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  if (path.ends_with(".png")) {
    // IHDR data starts at byte 16: width, height, bit depth (24), colour type (25), ..., interlace
    // (28).
    std::string kind =
        "png type " + std::to_string(bytes.at(25)) + " depth " + std::to_string(bytes.at(24));
    if (bytes.at(28)) kind += " interlaced";
    for (const char* chunk : {"tRNS", "bKGD", "gAMA"}) {
      if (std::search(bytes.begin(), bytes.end(), chunk, chunk + 4) != bytes.end())
        kind += std::string(" ") + chunk;
    }
    return kind;
  }
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC1)) return "baseline";
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) return "progressive";
  }
  return "unknown";
}

TEST(PictureEncodings, TheFilesCoverWhatTheLoadersTransform) {
  std::set<std::string> png;
  for (const char* name : {"back.png", "empty.png", "lo.png"})
    png.insert(Encoding(kData + "/" + name));
  for (const CardSet& set : kSets) {
    std::set<std::string> kinds;
    for (int id = 0; id < 32; ++id) kinds.insert(Encoding(FacePath(set, id)));
    if (std::string(set.ext) == ".jpg") {
      EXPECT_EQ((std::set<std::string>{"baseline", "progressive"}), kinds) << set.dir;
    } else {
      png.insert(kinds.begin(), kinds.end());
    }
  }
  for (const char* expected : {"png type 3 depth 4",                // palette below 8 bits
                               "png type 3 depth 8 tRNS",           // palette with transparency
                               "png type 0 depth 8",                // gray
                               "png type 2 depth 8",                // RGB
                               "png type 2 depth 16",               // 16-bit
                               "png type 2 depth 8 gAMA",           // gamma
                               "png type 6 depth 8",                // RGBA
                               "png type 6 depth 8 bKGD gAMA",      // RGBA over a background
                               "png type 2 depth 8 interlaced"}) {  // interlaced
    EXPECT_TRUE(png.count(expected)) << "no picture file is " << expected;
  }
}

}  // namespace

}  // namespace gemino
