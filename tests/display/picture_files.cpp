// Writers of the test pictures: exact control of PNG colour types, depths and chunks, and of JPEG
// colour spaces and processes.
#include "tests/display/picture_files.h"

#include "platform/jpeg/jpeg_decoder.h"

#include <jpeglib.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// Packs unpacked samples into PNG rows: below 8 bits most significant first, 16 bits big-endian.
std::vector<png_byte> PackRows(const PngRecipe& s, size_t* rowBytes) {
  const size_t perRow = static_cast<size_t>(s.width) * static_cast<size_t>(Channels(s.colorType));
  *rowBytes = (perRow * static_cast<size_t>(s.bitDepth) + 7) / 8;
  std::vector<png_byte> bytes(*rowBytes * static_cast<size_t>(s.height), 0);
  if (s.samples.size() != perRow * static_cast<size_t>(s.height))
    throw std::logic_error("sample count");
  for (size_t y = 0; y < static_cast<size_t>(s.height); ++y) {
    png_byte* row = bytes.data() + y * *rowBytes;
    for (size_t i = 0; i < perRow; ++i) {
      const std::uint16_t v = s.samples[y * perRow + i];
      if (s.bitDepth == 16) {
        row[2 * i] = static_cast<png_byte>(v >> 8);
        row[2 * i + 1] = static_cast<png_byte>(v & 0xFF);
      } else if (s.bitDepth == 8) {
        row[i] = static_cast<png_byte>(v);
      } else {
        const size_t bit = i * static_cast<size_t>(s.bitDepth);
        row[bit / 8] |= static_cast<png_byte>(v << (8 - s.bitDepth - bit % 8));
      }
    }
  }
  return bytes;
}

FILE* OpenForWriting(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot create " + path);
  return file;
}

// The libpng calls, apart from anything with a destructor because libpng errors leave by longjmp.
bool WritePngFile(FILE* file, const PngRecipe& s, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height),
               s.bitDepth, s.colorType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty())
    png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
  if (!s.paletteAlpha.empty()) {
    png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()),
                 nullptr);
  }
  if (s.transparent) png_set_tRNS(png, info, nullptr, 0, &*s.transparent);
  if (s.background) png_set_bKGD(png, info, &*s.background);
  if (s.gamma) png_set_gAMA(png, info, *s.gamma);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Where the entropy-coded data that starts at `from` ends: at the first marker that is neither a
// stuffed zero nor a restart marker.
size_t EntropyEnd(const std::vector<std::uint8_t>& bytes, size_t from) {
  for (size_t i = from; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] != 0 && (bytes[i + 1] < 0xD0 || bytes[i + 1] > 0xD7))
      return i;
  }
  throw std::runtime_error("scan without an end");
}

// Cuts a JPEG stream after each scan's data, so every piece is one scan with the markers (its
// Huffman tables) that lead up to it; the last piece is what follows the last scan.
std::vector<std::vector<std::uint8_t>> SplitAfterScans(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::vector<std::uint8_t>> pieces;
  size_t start = 0;
  size_t at = 2;  // after SOI
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF && bytes[at + 1] != 0xD9) {
    const size_t end = at + 2 + (static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3]);
    if (bytes[at + 1] != 0xDA) {
      at = end;
      continue;
    }
    at = EntropyEnd(bytes, end);
    pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at));
    start = at;
  }
  pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return pieces;
}

// The DC scan, then per component a first AC pass keeping all but the lowest bit and the pass that
// refines that bit, over the whole band.
std::vector<jpeg_scan_info> RefinementScript(int components) {
  std::vector<jpeg_scan_info> script(1);
  script[0].comps_in_scan = components;
  for (int c = 0; c < components; ++c) script[0].component_index[c] = c;
  for (int c = 0; c < components; ++c) {
    for (int bit : {1, 0}) {
      jpeg_scan_info scan{};
      scan.comps_in_scan = 1;
      scan.component_index[0] = c;
      scan.Ss = 1;
      scan.Se = 63;
      scan.Ah = bit == 1 ? 0 : 1;
      scan.Al = bit;
      script.push_back(scan);
    }
  }
  return script;
}

// DC and AC first passes without the lowest `bits` bits, then one refining scan per bit for each.
std::vector<jpeg_scan_info> ApproximationScript(int components, int bits) {
  std::vector<jpeg_scan_info> script;
  for (int bit = bits; bit >= 0; --bit) {
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c) dc.component_index[c] = c;
    dc.Ah = bit == bits ? 0 : bit + 1;
    dc.Al = bit;
    script.push_back(dc);
    for (int c = 0; c < components; ++c) {
      jpeg_scan_info ac{};
      ac.comps_in_scan = 1;
      ac.component_index[0] = c;
      ac.Ss = 1;
      ac.Se = 63;
      ac.Ah = dc.Ah;
      ac.Al = bit;
      script.push_back(ac);
    }
  }
  return script;
}

// Repeats the AC pieces in their order after the DC scan until the file has `scans` scans. The
// decoder accepts each first pass again because the refinement before it left the coefficients
// complete.
std::vector<std::uint8_t> RepeatScans(const std::vector<std::uint8_t>& bytes, int scans) {
  const std::vector<std::vector<std::uint8_t>> pieces = SplitAfterScans(bytes);
  const size_t acPieces = pieces.size() - 2;  // less the DC scan and what follows the last scan
  std::vector<std::uint8_t> out = pieces.front();
  for (int n = 1; n < scans; ++n) {
    const auto& piece = pieces[1 + static_cast<size_t>(n - 1) % acPieces];
    out.insert(out.end(), piece.begin(), piece.end());
  }
  out.insert(out.end(), pieces.back().begin(), pieces.back().end());
  return out;
}

bool WriteJpegFile(FILE* file, const JpegRecipe& s) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);  // a writer error ends the test run: the fixtures are ours
  jpeg_create_compress(&cinfo);
  unsigned char* memory = nullptr;
  unsigned long memorySize = 0;
  if (s.scans > 0) {
    jpeg_mem_dest(&cinfo, &memory, &memorySize);
  } else {
    jpeg_stdio_dest(&cinfo, file);
  }
  cinfo.image_width = static_cast<JDIMENSION>(s.width);
  cinfo.image_height = static_cast<JDIMENSION>(s.height);
  cinfo.input_components = s.components;
  cinfo.in_color_space = static_cast<J_COLOR_SPACE>(s.colorSpace);
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, s.quality, TRUE);
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;  // keep colours exact
  }
  if (s.subsampled) cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 2;
  cinfo.arith_code = s.arithmetic ? TRUE : FALSE;
  cinfo.restart_interval = static_cast<unsigned>(s.restartInterval);
  if (s.progressive) jpeg_simple_progression(&cinfo);
  const std::vector<jpeg_scan_info> script =
      s.approximationBits > 0 ? ApproximationScript(cinfo.num_components, s.approximationBits)
                              : RefinementScript(cinfo.num_components);
  if (s.scans > 0 || s.approximationBits > 0) {
    cinfo.scan_info = script.data();
    cinfo.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(s.width) * static_cast<size_t>(s.components);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(s.samples.data()) + cinfo.next_scanline * stride;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  if (s.scans > 0) {
    const std::vector<std::uint8_t> bytes =
        RepeatScans(std::vector<std::uint8_t>(memory, memory + memorySize), s.scans);
    std::free(memory);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  return true;
}

}  // namespace

ScratchDir::ScratchDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "gemino-pictures-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  m_path = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchDir::WritePng(const std::string& name, const PngRecipe& recipe) const {
  size_t rowBytes = 0;
  std::vector<png_byte> bytes = PackRows(recipe, &rowBytes);
  std::vector<png_bytep> rows;
  for (int y = 0; y < recipe.height; ++y)
    rows.push_back(bytes.data() + static_cast<size_t>(y) * rowBytes);
  const std::string path = Path(name);
  FILE* file = OpenForWriting(path);
  const bool ok = WritePngFile(file, recipe, rows.data());
  std::fclose(file);
  if (!ok) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string ScratchDir::WriteJpeg(const std::string& name, const JpegRecipe& recipe) const {
  if (recipe.samples.size() !=
      static_cast<size_t>(recipe.width * recipe.height * recipe.components)) {
    throw std::logic_error("sample count");
  }
  const std::string path = Path(name);
  FILE* file = OpenForWriting(path);
  const bool ok = WriteJpegFile(file, recipe);
  std::fclose(file);
  if (!ok) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string ScratchDir::WriteBytes(const std::string& name,
                                   const std::vector<std::uint8_t>& bytes) const {
  const std::string path = Path(name);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// RGB samples of a picture whose top half is one colour and bottom half another.
template <typename Samples>
Samples TwoBandSamples(int width, int height, std::array<std::uint8_t, 3> top,
                       std::array<std::uint8_t, 3> bottom) {
  Samples samples;
  for (int y = 0; y < height; ++y) {
    const auto& rgb = y < height / 2 ? top : bottom;
    for (int x = 0; x < width; ++x) {
      samples.insert(samples.end(), rgb.begin(), rgb.end());
    }
  }
  return samples;
}

}  // namespace

PngRecipe TwoBandPng(int width, int height, std::uint8_t topR, std::uint8_t topG, std::uint8_t topB,
                     std::uint8_t bottomR, std::uint8_t bottomG, std::uint8_t bottomB) {
  PngRecipe s;
  s.width = width;
  s.height = height;
  s.samples = TwoBandSamples<decltype(s.samples)>(width, height, {topR, topG, topB},
                                                  {bottomR, bottomG, bottomB});
  return s;
}

JpegRecipe TwoBandJpeg(int width, int height, std::uint8_t topR, std::uint8_t topG,
                       std::uint8_t topB, std::uint8_t bottomR, std::uint8_t bottomG,
                       std::uint8_t bottomB) {
  JpegRecipe s;
  s.width = width;
  s.height = height;
  s.samples = TwoBandSamples<decltype(s.samples)>(width, height, {topR, topG, topB},
                                                  {bottomR, bottomG, bottomB});
  return s;
}

JpegRecipe HostileArithmeticJpeg() {
  JpegRecipe s;
  s.width = s.height = 512;
  s.samples.resize(512u * 512u * 3);
  std::uint32_t seed = 2024;
  for (std::uint8_t& v : s.samples) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(seed >> 24);
  }
  s.progressive = true;
  s.arithmetic = true;
  s.restartInterval = 4;
  s.approximationBits = 10;
  return s;
}

JpegRecipe HeaviestTwoBandJpeg(int extraScans) {
  JpegRecipe s = TwoBandJpeg(512, 512, 200, 0, 0, 0, 0, 200);
  // The DC scan covers the three components' 4096 blocks each; every AC scan then refines the
  // whole band of one component's.
  const long dcScan = 3L * 4096 * gemino::platform::kJpegBlockWork;
  const long acScan = 4096L * 63;
  s.scans = 1 + static_cast<int>((gemino::platform::kJpegMaxWork - dcScan) / acScan) + extraScans;
  return s;
}

PngRecipe DeepPng(int width, int height, bool interlaced) {
  PngRecipe png;
  png.width = width;
  png.height = height;
  png.bitDepth = 16;
  png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  png.interlaced = interlaced;
  png.samples.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Gradients, which deflate well below the file size bound.
  for (size_t i = 0; i < png.samples.size(); ++i) {
    const size_t pixel = i / 4;
    const size_t x = pixel % static_cast<size_t>(width);
    const size_t y = pixel / static_cast<size_t>(width);
    png.samples[i] = static_cast<std::uint16_t>(x * 97 + y * 31 + (i % 4) * 4099);
  }
  return png;
}
