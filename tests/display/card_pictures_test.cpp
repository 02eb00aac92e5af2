// The pictures the build makes: every file loads with the loader its set names, sizes fit the
// board, no two faces of a set look alike at a glance, and the files cover the encodings the
// loaders handle.
#include "display/dib_image.h"
#include "tests/display/picture_files.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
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

// How far apart two faces of a set look at a glance. Both cards are seen without their common
// frame (a 6-pixel margin) and blurred to 16 x 16 blocks of 4 x 4 pixels, about the detail an eye
// takes in when it sweeps over a board. The colour part is the mean CIE-Lab difference (CIE76) of
// the blocks; the outline part is 1 minus the correlation of the lightness edges of the blocks, so
// it is 0 for the same layout in other colours (France beside Italy) and near 1 for unrelated
// shapes. Their product is small when either is small: faces of one outline, or of one colour
// where they differ only in fine detail, are the ones a player mixes up.
class GlanceView {
 public:
  explicit GlanceView(const QImage& card) {
    for (int by = 0; by < kBlocks; ++by) {
      for (int bx = 0; bx < kBlocks; ++bx) {
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < kBlock; ++y) {
          for (int x = 0; x < kBlock; ++x) {
            const QRgb p = card.pixel(kMargin + bx * kBlock + x, kMargin + by * kBlock + y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
          }
        }
        const double n = kBlock * kBlock;
        m_lab.push_back(ToLab(r / n, g / n, b / n));
      }
    }
    for (int y = 1; y + 1 < kBlocks; ++y) {
      for (int x = 1; x + 1 < kBlocks; ++x) {
        const double gx = L(x + 1, y) - L(x - 1, y), gy = L(x, y + 1) - L(x, y - 1);
        m_edges.push_back(std::hypot(gx, gy));
      }
    }
  }

  friend double Apart(const GlanceView& a, const GlanceView& b) {
    double colour = 0;
    for (size_t i = 0; i < a.m_lab.size(); ++i) {
      colour += std::hypot(a.m_lab[i][0] - b.m_lab[i][0], a.m_lab[i][1] - b.m_lab[i][1],
                           a.m_lab[i][2] - b.m_lab[i][2]);
    }
    colour /= static_cast<double>(a.m_lab.size());
    return colour * (1 - Correlation(a.m_edges, b.m_edges));
  }

 private:
  static constexpr int kMargin = 6, kBlock = 4, kBlocks = (76 - 2 * kMargin) / kBlock;

  // sRGB (D65) to CIE L*a*b*.
  static std::array<double, 3> ToLab(double r, double g, double b) {
    const auto linear = [](double c) {
      c /= 255;
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto f = [](double t) {
      return t > 216.0 / 24389 ? std::cbrt(t) : (841.0 / 108) * t + 4.0 / 29;
    };
    r = linear(r);
    g = linear(g);
    b = linear(b);
    const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
  }

  static double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
    const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      ab += (a[i] - ma) * (b[i] - mb);
      aa += (a[i] - ma) * (a[i] - ma);
      bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1;
  }

  double L(int x, int y) const { return m_lab[static_cast<size_t>(y * kBlocks + x)][0]; }

  std::vector<std::array<double, 3>> m_lab;
  std::vector<double> m_edges;
};

// Between the look-alikes players met in the earlier sets, 0.2 (France and Italy), 2.9 (mouse
// and koala), 4.0 (car and pickup truck) and 4.7 (red heart and sparkling heart), and the pairs
// no player mixed up: the animals, whose closest pair (cow and pig) measures 5.5.
constexpr double kLookAlike = 5.0;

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
  std::vector<GlanceView> faces;
  for (int id = 0; id < 32; ++id) {
    const std::string path = FacePath(set, id);
    auto img = std::make_unique<DibImage>();
    ASSERT_TRUE(Load(*img, path)) << path;
    EXPECT_EQ(76, img->m_nWidth) << path;
    EXPECT_EQ(76, img->m_nHeight) << path;
    // Transparent corners (RGBA, tRNS) hold white under the alpha, which the loader shows as
    // stored.
    ExpectWhiteCorner(*img, path, jpeg ? 8 : 0);
    faces.emplace_back(img->ToImage());
  }
  for (size_t i = 0; i < faces.size(); ++i) {
    for (size_t j = i + 1; j < faces.size(); ++j) {
      const double apart = Apart(faces[i], faces[j]);
      EXPECT_GT(apart, kLookAlike)
          << set.dir << " " << i + 1 << " and " << j + 1 << " look alike (" << apart << ")";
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
