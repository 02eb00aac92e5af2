// PNG and JPEG writers for the generated pictures, with a median-cut quantizer for the palette
// kinds.
#include "tools/cardgen/writers.h"

#include <QFile>

#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace gemino::cardgen {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Reads each scanline as QRgb values, so the image must already be 32-bit ARGB; both writers
// convert it to Format_ARGB32 first. The result is row-major, so pixel (x, y) sits at index y *
// width + x, which is how Encode indexes it.
std::vector<Rgba> Pixels(const QImage& image) {
  std::vector<Rgba> out;
  out.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      out.push_back({static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                     static_cast<std::uint8_t>(qBlue(p)), static_cast<std::uint8_t>(qAlpha(p))});
    }
  }
  return out;
}

// Squared distance over all four channels. The alpha difference is doubled before squaring, so it
// weighs four times as much: an alpha gap of 4 adds 64, while the same gap in red adds 16.
int Distance(const Rgba& a, const Rgba& b) {
  int sum = 0;
  for (int c = 0; c < 4; ++c) {
    const int d = (a[c] - b[c]) * (c == 3 ? 2 : 1);  // alpha errors show more than colour errors
    sum += d * d;
  }
  return sum;
}

// Median cut: split the box with the widest channel range at its median until there are
// `maxColours` boxes; each box becomes its mean colour. Deterministic: ties sort by full value.
std::vector<Rgba> Quantize(const std::vector<Rgba>& pixels, size_t maxColours) {
  // If the picture has no more distinct colours than allowed, they become the palette exactly,
  // sorted, with no averaging.
  std::vector<Rgba> unique = pixels;
  std::sort(unique.begin(), unique.end());
  unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  if (unique.size() <= maxColours) return unique;

  struct Box {
    std::vector<Rgba> members;
    int channel = 0;
    int range = 0;
  };
  // Finds the channel with the largest max-minus-min spread. Starting at -1 means a box whose
  // members are all one colour still gets range 0 and channel 0. minmax_element needs a non-empty
  // box, which the split below keeps.
  auto measure = [](Box& box) {
    box.range = -1;
    for (int c = 0; c < 4; ++c) {
      auto [lo, hi] =
          std::minmax_element(box.members.begin(), box.members.end(),
                              [c](const Rgba& a, const Rgba& b) { return a[c] < b[c]; });
      if ((*hi)[c] - (*lo)[c] > box.range) {
        box.range = (*hi)[c] - (*lo)[c];
        box.channel = c;
      }
    }
  };
  std::vector<Box> boxes(1);
  // The first box holds every pixel, duplicates included, so medians are weighted by pixel count
  // and common colours end up in more boxes.
  boxes[0].members = pixels;
  measure(boxes[0]);
  while (boxes.size() < maxColours) {
    auto widest = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.range < b.range; });
    // A range of 0 means every box holds one colour, so splitting further would gain nothing.
    if (widest->range <= 0) break;
    Box& box = *widest;
    const int c = box.channel;
    // Equal channel values are ordered by the whole colour, so the same image always splits the
    // same way.
    std::sort(box.members.begin(), box.members.end(),
              [c](const Rgba& a, const Rgba& b) { return a[c] != b[c] ? a[c] < b[c] : a < b; });
    // Split at the median, moved off a run of equal values so both halves are non-empty.
    size_t cut = box.members.size() / 2;
    while (cut < box.members.size() && box.members[cut][c] == box.members[cut - 1][c]) ++cut;
    // Moving up ran off the end, so the cut moves down instead. With [10,20,20,20] the cut goes 2
    // → 3 → 4, then restarts at 2 and moves to 1, giving [10] and [20,20,20]. With [10,10,10,20]
    // it stops at 3. Because the box's range is above 0, both halves are non-empty.
    if (cut == box.members.size()) {
      cut = box.members.size() / 2;
      while (cut > 0 && box.members[cut][c] == box.members[cut - 1][c]) --cut;
    }
    Box upper;
    upper.members.assign(box.members.begin() + static_cast<std::ptrdiff_t>(cut), box.members.end());
    // `box` refers into `boxes`, so it is shrunk and measured before the push_back, which may
    // reallocate and leave the reference dangling.
    box.members.resize(cut);
    measure(box);
    measure(upper);
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgba> palette;
  for (const Box& box : boxes) {
    std::array<size_t, 4> sum{};
    for (const Rgba& p : box.members) {
      for (int c = 0; c < 4; ++c) sum[c] += p[c];
    }
    // Rounded mean: the values 10 and 11 give (21 + 1) / 2 = 11.
    Rgba mean;
    for (int c = 0; c < 4; ++c)
      mean[c] = static_cast<std::uint8_t>((sum[c] + box.members.size() / 2) / box.members.size());
    // Fully clear and fully opaque pixels keep exact alpha, so corners stay clear and faces solid.
    if (mean[3] < 8) mean[3] = 0;
    if (mean[3] > 247) mean[3] = 255;
    palette.push_back(mean);
  }
  // Two boxes can round to the same mean, so the palette may come out shorter than maxColours.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

// Everything libpng needs, held as plain data before any setjmp is armed.
struct PngData {
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;  // tRNS entries of the first palette colours
  std::vector<png_byte> bytes;   // packed rows
  size_t rowBytes = 0;
};

PngData Encode(const QImage& image, PngKind kind) {
  auto pixels = Pixels(image);
  // Alpha is forced opaque before quantizing, so none of the 16 entries is spent on transparency.
  if (kind == PngKind::Palette4) {
    for (Rgba& p : pixels) p[3] = 255;  // opaque: the colours are already those over white
  }
  const size_t width = static_cast<size_t>(image.width());
  const size_t height = static_cast<size_t>(image.height());
  PngData d;
  auto put = [&](const std::vector<png_byte>& row) {
    d.bytes.insert(d.bytes.end(), row.begin(), row.end());
  };
  switch (kind) {
    case PngKind::Palette4:
    case PngKind::Palette8: {
      const bool four = kind == PngKind::Palette4;
      auto palette = Quantize(pixels, four ? 16 : 256);
      // Translucent entries first, so the tRNS chunk stays short.
      std::stable_sort(palette.begin(), palette.end(),
                       [](const Rgba& a, const Rgba& b) { return (a[3] < 255) > (b[3] < 255); });
      for (const Rgba& p : palette) {
        d.palette.push_back({p[0], p[1], p[2]});
        if (p[3] < 255) d.alphas.push_back(p[3]);
      }
      if (four) d.alphas.clear();
      d.colorType = PNG_COLOR_TYPE_PALETTE;
      d.bitDepth = four ? 4 : 8;
      // Two pixels per byte, rounded up: a width of 76 gives 38 bytes, and a width of 5 gives 3.
      d.rowBytes = four ? (width + 1) / 2 : width;
      for (size_t y = 0; y < height; ++y) {
        std::vector<png_byte> row(d.rowBytes, 0);
        for (size_t x = 0; x < width; ++x) {
          const Rgba& p = pixels[y * width + x];
          size_t best = 0;
          // Linear search for the nearest entry; the strict < keeps the lowest index on ties.
          for (size_t i = 1; i < palette.size(); ++i) {
            if (Distance(p, palette[i]) < Distance(p, palette[best])) best = i;
          }
          if (four) {
            // Even x goes in the high nibble and odd x in the low one: indices 3 and 5 at x = 0
            // and 1 pack to 0x35.
            row[x / 2] |= static_cast<png_byte>(x % 2 ? best : best << 4);
          } else {
            row[x] = static_cast<png_byte>(best);
          }
        }
        put(row);
      }
      break;
    }
    case PngKind::Gray8:
      d.colorType = PNG_COLOR_TYPE_GRAY;
      d.rowBytes = width;
      for (const Rgba& p : pixels)
        d.bytes.push_back(static_cast<png_byte>(qGray(p[0], p[1], p[2])));
      break;
    case PngKind::Rgb8:
      d.rowBytes = width * 3;
      for (const Rgba& p : pixels) d.bytes.insert(d.bytes.end(), {p[0], p[1], p[2]});
      break;
    case PngKind::Rgb16:
      d.bitDepth = 16;
      d.rowBytes = width * 6;
      for (const Rgba& p : pixels) {
        for (int c = 0; c < 3; ++c)
          d.bytes.insert(d.bytes.end(), {p[c], p[c]});  // v * 257, big-endian
      }
      break;
    case PngKind::Rgba8:
      d.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
      d.rowBytes = width * 4;
      for (const Rgba& p : pixels) d.bytes.insert(d.bytes.end(), p.begin(), p.end());
      break;
  }
  return d;
}

// The libpng part: only plain data from here, as libpng leaves by longjmp on an error.
bool WritePngFile(FILE* file, const PngData& d, png_uint_32 width, png_uint_32 height,
                  const PngOptions& o, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng errors longjmp here from any call below. Only plain pointers live in this frame, so no
  // destructor is skipped.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, width, height, d.bitDepth, d.colorType,
               o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!d.palette.empty())
    png_set_PLTE(png, info, d.palette.data(), static_cast<int>(d.palette.size()));
  if (!d.alphas.empty())
    png_set_tRNS(png, info, d.alphas.data(), static_cast<int>(d.alphas.size()), nullptr);
  // The fixed-point gamma is in units of 1/100000, so 45455 stands for 1/2.2.
  if (o.gamma) png_set_gAMA_fixed(png, info, 45455);
  png_color_16 white{};
  if (o.whiteBackground) {
    // The bKGD sample must use the image's own depth, so 16-bit images name white as 65535.
    const png_uint_16 max = d.bitDepth == 16 ? 65535 : 255;
    white.red = white.green = white.blue = white.gray = max;
    png_set_bKGD(png, info, &white);
  }
  png_set_rows(png, info, rows);
  // The identity transform writes the rows as Encode packed them. `rows` needs one pointer per
  // image row, each pointing at rowBytes bytes.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// `pub` must come first so that cinfo->err, which points at it, can be cast back to the whole
// struct.
struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// libjpeg's error_exit must not return, so it jumps back to WriteJpegFile's setjmp.
[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

bool WriteJpegFile(FILE* file, const std::vector<JSAMPLE>& rgb, int width, int height,
                   const JpegOptions& o) {
  jpeg_compress_struct cinfo{};
  JpegErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnJpegError;
  // This is armed before jpeg_create_compress, so a failure in any later libjpeg call lands here
  // and the compressor is destroyed.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE forces baseline-compatible quantization tables, whose values fit in 8 bits.
  jpeg_set_quality(&cinfo, o.quality, TRUE);
  // This comes after jpeg_set_defaults, which would reset it. With luma at 1×1 like the chroma
  // components, the file is 4:4:4.
  if (!o.subsampled) cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
  // Progressive files use the library's simple scan script. Baseline files get optimized Huffman
  // tables instead.
  if (o.progressive)
    jpeg_simple_progression(&cinfo);
  else
    cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each row of the packed buffer is 3 × width bytes.
    JSAMPROW row = const_cast<JSAMPLE*>(rgb.data()) +
                   static_cast<size_t>(cinfo.next_scanline) * 3 * static_cast<size_t>(width);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

FILE* Create(const QString& path, QString* error) {
  // encodeName turns the path into the local 8-bit file name encoding expected by fopen.
  FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file) *error = QStringLiteral("cannot create %1").arg(path);
  return file;
}

bool Close(FILE* file, bool written, const QString& path, QString* error) {
  // The file is closed in every case, and either a failed encode or a failed close, such as a late
  // flush error, reports "cannot write".
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) *error = QStringLiteral("cannot write %1").arg(path);
  return written && closed;
}

}  // namespace

bool WritePng(const QString& path, const QImage& image, const PngOptions& options, QString* error) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // `rows` points into data.bytes, so `data` must stay alive until WritePngFile returns. Encoding
  // happens before the file is opened.
  const PngData data = Encode(argb, options.kind);
  std::vector<png_bytep> rows;
  for (int y = 0; y < argb.height(); ++y) {
    rows.push_back(const_cast<png_bytep>(data.bytes.data()) +
                   static_cast<size_t>(y) * data.rowBytes);
  }
  FILE* file = Create(path, error);
  if (!file) return false;
  const bool written = WritePngFile(file, data, static_cast<png_uint_32>(argb.width()),
                                    static_cast<png_uint_32>(argb.height()), options, rows.data());
  return Close(file, written, path, error);
}

bool WriteJpeg(const QString& path, const QImage& image, const JpegOptions& options,
               QString* error) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<JSAMPLE> rgb;
  // Alpha is dropped, leaving tightly packed RGB triples for libjpeg.
  for (const Rgba& p : Pixels(argb)) rgb.insert(rgb.end(), {p[0], p[1], p[2]});
  FILE* file = Create(path, error);
  if (!file) return false;
  const bool written = WriteJpegFile(file, rgb, argb.width(), argb.height(), options);
  return Close(file, written, path, error);
}

}  // namespace gemino::cardgen
