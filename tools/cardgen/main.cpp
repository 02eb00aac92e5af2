// gemino_cardgen: draws the game's pictures (card sets, back, taken cell, logo) into a data folder.
//
//   gemino_cardgen <data dir>                         makes every picture, and each again at
//                                                     twice the size in <data dir>/@2x
//   gemino_cardgen --contact-sheet <data dir> <png>   lays the made pictures out on one sheet to
//   look at
#include "tools/cardgen/catalogue.h"
#include "tools/cardgen/faces.h"
#include "tools/cardgen/writers.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace gemino::cardgen {
namespace {

constexpr const char* kFlagDir = "/usr/share/iso-flags-png-320x240";

[[noreturn]] void Die(const QString& message) {
  std::fprintf(stderr, "gemino_cardgen: %s\n", qPrintable(message));
  std::exit(1);
}

// Qt's offscreen platform complains about a missing runtime directory it never uses here.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths:"))) return;
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "gemino_cardgen: %s\n", qPrintable(message));
}

QString Number(int i) {
  return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

void Png(const QString& path, const QImage& image, const PngOptions& options) {
  QString error;
  if (!WritePng(path, image, options, &error)) Die(error);
}

void Jpeg(const QString& path, const QImage& image, const JpegOptions& options) {
  QString error;
  if (!WriteJpeg(path, image, options, &error)) Die(error);
}

void MakeDir(const QString& path) {
  if (!QDir().mkpath(path)) Die(QStringLiteral("cannot create %1").arg(path));
}

template <size_t N>
void CheckEmoji(const std::array<const char*, N>& list) {
  for (const char* e : list) {
    if (!EmojiFontHas(QString::fromUtf8(e))) {
      Die(QStringLiteral("the Noto Color Emoji font (fonts-noto-color-emoji) has no glyph for U+%1")
              .arg(QString::fromUtf8(e).toUcs4().value(0), 0, 16));
    }
  }
}

// The drawn sets come as JPEG (Cars, Erotic) or PNG (Cartoon); the kinds alternate within a set
// so that the real files go through every path of the loaders.
void MakeJpegSet(const QString& dir, const CardTheme& theme,
                 const std::array<const char*, 32>& emoji, bool baselineFirst) {
  MakeDir(dir);
  for (int i = 0; i < 32; ++i) {
    JpegOptions options;
    options.progressive = (i % 2 == 0) != baselineFirst;
    options.subsampled = i % 4 < 2;
    Jpeg(dir + QLatin1Char('/') + Number(i) + QStringLiteral(".jpg"),
         DrawEmojiCard(theme, QString::fromUtf8(emoji[i])), options);
  }
}

void MakeCartoon(const QString& dir, const CardTheme& theme) {
  MakeDir(dir);
  for (int i = 0; i < 32; ++i) {
    PngOptions options;
    switch (i % 4) {
      case 0:
        options.kind = PngKind::Palette8;
        break;
      case 1:
        options.kind = PngKind::Rgba8;
        break;
      case 2:
        options.kind = PngKind::Rgb8;
        break;
      case 3:
        options.kind = PngKind::Rgba8;
        options.whiteBackground = true;
        options.gamma = true;
        break;
    }
    options.interlaced = i % 8 == 4;
    Png(dir + QLatin1Char('/') + Number(i) + QStringLiteral(".png"),
        DrawEmojiCard(theme, QString::fromUtf8(kAnimals[i])), options);
  }
}

void MakeFlags(const QString& dir, const CardTheme& theme) {
  MakeDir(dir);
  for (int i = 0; i < 32; ++i) {
    const QString source =
        QStringLiteral("%1/%2.png").arg(QLatin1String(kFlagDir), QLatin1String(kCountries[i]));
    const QImage flag(source);
    if (flag.isNull())
      Die(QStringLiteral("cannot read %1 (package iso-flags-png-320x240)").arg(source));
    PngOptions options;
    options.kind = i % 3 == 1 ? PngKind::Rgb16 : PngKind::Rgb8;
    options.gamma = i % 3 == 2;
    Png(dir + QLatin1Char('/') + Number(i) + QStringLiteral(".png"), DrawFlagCard(theme, flag),
        options);
  }
}

void MakePictures(const QString& out);

void Make(const QString& out) {
  if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"))) {
    Die(QStringLiteral("the font Noto Color Emoji is missing (package fonts-noto-color-emoji)"));
  }
  if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
    Die(QStringLiteral("the font DejaVu Sans is missing (package fonts-dejavu-core)"));
  }
  CheckEmoji(kVehicles);
  CheckEmoji(kAnimals);
  CheckEmoji(kRomance);

  MakePictures(out);
  // The same pictures at twice the size, for screens with two device pixels per pixel.
  SetPictureScale(2);
  MakePictures(out + QStringLiteral("/@2x"));
  SetPictureScale(1);
}

// Every picture of the game in one folder, at the present picture scale.
void MakePictures(const QString& out) {
  MakeDir(out);
  Png(out + QStringLiteral("/back.png"), DrawBack(), {PngKind::Palette4});
  Png(out + QStringLiteral("/empty.png"), DrawEmpty(), {PngKind::Gray8});
  Png(out + QStringLiteral("/lo.png"), DrawLogo(), {PngKind::Rgb8, true});

  const CardTheme sky{QColor(0xf3, 0xf8, 0xff), QColor(0xd6, 0xe6, 0xf7), QColor(0x6f, 0x8c, 0xb0)};
  const CardTheme sunny{QColor(0xff, 0xfc, 0xec), QColor(0xfb, 0xec, 0xbe),
                        QColor(0xbf, 0x9c, 0x45)};
  const CardTheme paper{QColor(0xfd, 0xfd, 0xfd), QColor(0xe6, 0xe9, 0xee),
                        QColor(0x86, 0x8e, 0x99)};
  const CardTheme blush{QColor(0xff, 0xf5, 0xf8), QColor(0xfa, 0xdc, 0xe6),
                        QColor(0xc4, 0x76, 0x90)};
  MakeJpegSet(out + QStringLiteral("/cars"), sky, kVehicles, true);
  MakeCartoon(out + QStringLiteral("/cartoon"), sunny);
  MakeFlags(out + QStringLiteral("/flags"), paper);
  MakeJpegSet(out + QStringLiteral("/erotic"), blush, kRomance, false);
}

// One row per set and a row for the fixed pictures, on a white ground like the board's.
void ContactSheet(const QString& data, const QString& sheetPath) {
  const int pitch = 80;
  const char* sets[][2] = {
      {"cars", "jpg"}, {"cartoon", "png"}, {"flags", "png"}, {"erotic", "jpg"}};
  QImage sheet(16 * pitch, 9 * pitch, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < 32; ++i) {
      const QString path =
          QStringLiteral("%1/%2/%3.%4")
              .arg(data, QLatin1String(sets[s][0]), Number(i), QLatin1String(sets[s][1]));
      const QImage face(path);
      if (face.isNull()) Die(QStringLiteral("cannot read %1").arg(path));
      p.drawImage((i % 16) * pitch, (s * 2 + i / 16) * pitch, face);
    }
  }
  const char* fixed[] = {"back.png", "empty.png", "lo.png"};
  for (int f = 0; f < 3; ++f) {
    const QImage image(data + QLatin1Char('/') + QLatin1String(fixed[f]));
    if (image.isNull()) Die(QStringLiteral("cannot read %1").arg(QLatin1String(fixed[f])));
    p.drawImage(f * pitch, 8 * pitch, image);
  }
  p.end();
  if (!sheet.save(sheetPath)) Die(QStringLiteral("cannot write %1").arg(sheetPath));
}

}  // namespace
}  // namespace gemino::cardgen

int main(int argc, char** argv) {
  // No window is ever shown: the pictures are drawn in memory, also on machines without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(gemino::cardgen::QuietMessages);
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 2 && !args[1].startsWith(QLatin1Char('-'))) {
    gemino::cardgen::Make(args[1]);
  } else if (args.size() == 4 && args[1] == QStringLiteral("--contact-sheet")) {
    gemino::cardgen::ContactSheet(args[2], args[3]);
  } else {
    gemino::cardgen::Die(QStringLiteral(
        "usage: gemino_cardgen <data dir> | --contact-sheet <data dir> <sheet.png>"));
  }
  return 0;
}
