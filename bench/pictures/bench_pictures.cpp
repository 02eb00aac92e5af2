// Times decoding a card set of 32 faces with DibImage, next to a bare libpng / libjpeg-turbo decode
// of the same files into a plain buffer, and prints "NAME: VALUE UNIT" lines.
//
// The bare decodes do the same work a card needs (PNG: the same conditional transformations;
// JPEG: blue-green-red output) but keep the rows in one unpadded buffer, so the ratio is what the
// bitmap layout, its header and the loaders' bookkeeping cost on top of decoding.
#include "display/dib_image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kData = GEMINO_BENCH_DATA_DIR;
constexpr int kRounds = 41;

std::vector<std::string> SetFiles(const char* dir, const char* ext) {
  std::vector<std::string> files;
  for (int i = 1; i <= 32; ++i)
    files.push_back(kData + "/" + dir + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ext);
  return files;
}

// libpng with the loader's transformations, into a plain buffer. Plain data only across setjmp.
bool BarePng(const char* path, std::vector<unsigned char>& out) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_bytepp volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    std::free(rows);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE || depth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_color_16p background = nullptr;
  if (png_get_bKGD(png, info, &background))
    png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  double gamma = 0;
  if (png_get_gAMA(png, info, &gamma)) png_set_gamma(png, 2.2, gamma);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  out.resize(rowBytes * height);
  rows = static_cast<png_bytepp>(std::malloc(height * sizeof(png_bytep)));
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.data() + y * rowBytes;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// libjpeg-turbo into a plain blue-green-red buffer.
bool BareJpeg(const char* path, std::vector<unsigned char>& out) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  jpeg_decompress_struct cinfo{};
  JpegErrors err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  const size_t rowBytes = static_cast<size_t>(cinfo.output_width) * 3;
  out.resize(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + cinfo.output_scanline * rowBytes;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
  return true;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  double setMs;
  double bareMs;
};

// Alternates the two ways round by round, so both see the same state of the machine, and keeps
// the median of the rounds for each set, then averages over the sets of the format.
Figures Measure(const std::vector<std::vector<std::string>>& sets,
                bool (DibImage::*load)(const char*),
                bool (*bare)(const char*, std::vector<unsigned char>&)) {
  double setTotal = 0, bareTotal = 0;
  for (const auto& files : sets) {
    std::vector<double> viaDib, viaBare;
    for (int round = 0; round < kRounds; ++round) {
      viaDib.push_back(Milliseconds([&] {
        DibImage faces[32];
        for (size_t i = 0; i < files.size(); ++i) {
          if (!(faces[i].*load)(files[i].c_str())) {
            std::fprintf(stderr, "cannot load %s\n", files[i].c_str());
            std::exit(1);
          }
        }
      }));
      viaBare.push_back(Milliseconds([&] {
        std::vector<unsigned char> buffers[32];
        for (size_t i = 0; i < files.size(); ++i) {
          if (!bare(files[i].c_str(), buffers[i])) std::exit(1);
        }
      }));
    }
    setTotal += Median(viaDib);
    bareTotal += Median(viaBare);
  }
  return {setTotal / static_cast<double>(sets.size()),
          bareTotal / static_cast<double>(sets.size())};
}

void Print(const char* format, const Figures& f) {
  std::printf("%s_set_ms: %.3f ms\n", format, f.setMs);
  std::printf("%s_bare_ms: %.3f ms\n", format, f.bareMs);
  std::printf("%s_overhead: %.3f x\n", format, f.setMs / f.bareMs);
}

}  // namespace

int main() {
  const Figures png = Measure({SetFiles("cartoon", ".png"), SetFiles("flags", ".png")},
                              &DibImage::LoadPng, BarePng);
  const Figures jpeg = Measure({SetFiles("cars", ".jpg"), SetFiles("erotic", ".jpg")},
                               &DibImage::LoadJpeg, BareJpeg);
  Print("png", png);
  Print("jpeg", jpeg);
  return 0;
}
