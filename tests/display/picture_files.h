// Test pictures written with libpng and libjpeg-turbo into a scratch folder.
#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One PNG file. `samples` holds width * height * channels values of the file's own bit depth, row
// by row, unpacked (a 1-bit pixel is 0 or 1; a 16-bit sample is 0..65535).
struct PngRecipe {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_RGB;
  bool interlaced = false;
  std::vector<std::uint16_t> samples;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;       // tRNS for palette pictures
  std::optional<png_color_16> transparent;  // tRNS for gray and RGB pictures
  std::optional<png_color_16> background;   // bKGD
  std::optional<double> gamma;              // gAMA
};

// One JPEG file: `samples` holds width * height * components bytes in `colorSpace`.
struct JpegRecipe {
  int width = 1;
  int height = 1;
  int components = 3;
  int colorSpace = 2;  // J_COLOR_SPACE: 1 gray, 2 RGB, 4 CMYK
  bool progressive = false;
  // Above zero: a progressive file of exactly this many scans (at least 2), made by repeating a
  // pair of AC scans over the whole band, a first pass and its refinement, after the DC scan. The
  // pair is the costliest scan a decoder accepts without complaint: the refinement walks all 63
  // coefficients of every block even when it carries no data, and the pair may follow itself
  // any number of times.
  int scans = 0;
  // Above zero, for a progressive file: each coefficient's lowest bits come one refining scan per
  // bit, in the DC scans and in each component's AC scans alike, (bits + 1) * (1 + components)
  // scans in all (44 for three components and 10 bits), as a scan script for cjpeg may ask.
  int approximationBits = 0;
  bool arithmetic = false;  // arithmetic coding instead of Huffman's
  int restartInterval = 0;  // above zero: a restart marker every so many MCUs
  int quality = 100;
  bool subsampled = false;  // chroma at half the resolution each way (4:2:0), as cameras write it
  std::vector<std::uint8_t> samples;
};

// A scratch folder that is removed with everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  std::string WritePng(const std::string& name, const PngRecipe& recipe) const;
  std::string WriteJpeg(const std::string& name, const JpegRecipe& recipe) const;
  std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::string m_path;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// A picture of `width` x `height` with the top half one colour and the bottom half another.
PngRecipe TwoBandPng(int width, int height, std::uint8_t topR, std::uint8_t topG, std::uint8_t topB,
                     std::uint8_t bottomR, std::uint8_t bottomG, std::uint8_t bottomB);
JpegRecipe TwoBandJpeg(int width, int height, std::uint8_t topR, std::uint8_t topG,
                       std::uint8_t topB, std::uint8_t bottomR, std::uint8_t bottomG,
                       std::uint8_t bottomB);

// The costliest pictures by decoding work, all within the file size bound, at 512 x 512:
// Arithmetic-coded, progressive, 4:4:4 noise at the highest quality, a restart every 4 blocks, and
// 44 scans sending the coefficients bit by bit.
JpegRecipe HostileArithmeticJpeg();
// A two-band picture (red above blue) of as many whole-band refining scans as the decoding work
// allows, plus `extraScans`.
JpegRecipe HeaviestTwoBandJpeg(int extraScans);
// 16-bit RGBA gradients.
PngRecipe DeepPng(int width, int height, bool interlaced);
