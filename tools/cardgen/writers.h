// Writing pictures with libpng and libjpeg so that the colour type and the JPEG process are ours to
// pick.
#pragma once

#include <QImage>
#include <QString>

namespace gemino::cardgen {

// The PNG colour types and depths the picture files come in.
enum class PngKind {
  Palette4,  // 16 colours, 4 bits per pixel, opaque
  Palette8,  // 256 colours; transparent corners through a tRNS chunk
  Gray8,
  Rgb8,
  Rgb16,
  Rgba8,
};

struct PngOptions {
  PngKind kind = PngKind::Rgb8;
  bool interlaced = false;       // Adam7
  bool gamma = false;            // a gAMA chunk of 1/2.2: the samples are plain sRGB-like values
  bool whiteBackground = false;  // a bKGD chunk naming white
};

struct JpegOptions {
  bool progressive = false;
  bool subsampled = true;  // 4:2:0 chroma; otherwise 4:4:4
  int quality = 92;
};

// `image` is Format_ARGB32 with straight alpha whose colours are what the picture shows over
// white, so the kinds without alpha drop it and lose nothing.
bool WritePng(const QString& path, const QImage& image, const PngOptions& options, QString* error);
bool WriteJpeg(const QString& path, const QImage& image, const JpegOptions& options,
               QString* error);

}  // namespace gemino::cardgen
