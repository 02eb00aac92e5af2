// The pictures of the game, drawn at build time: card faces on a light card, back, taken cell,
// logo.
#include "tools/cardgen/faces.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace gemino::cardgen {

namespace {

constexpr qreal kRadius = 7;
// Noto Color Emoji holds its bitmaps at 109 pixels per em; drawing at that size copies them as
// they are, and the one smooth scale down to the card happens in AtScale.
constexpr int kEmojiPixels = 109;
constexpr int kEmojiBox = 56;  // the largest side of an emoji on a card

QFont EmojiFont() {
  QFont font(QStringLiteral("Noto Color Emoji"));
  font.setPixelSize(kEmojiPixels);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

int g_scale = 1;

// A canvas of the design's size in pixels of the present scale; painters on it draw in design
// pixels.
QImage Canvas(int width, int height) {
  QImage image(width * g_scale, height * g_scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(g_scale);
  return image;
}

// A picture cut to the design's size w x h at the present scale.
QImage AtScale(const QImage& image, int width, int height) {
  QImage fitted = image.scaled(width * g_scale, height * g_scale, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
  fitted.setDevicePixelRatio(g_scale);
  return fitted;
}

// Premultiplied pixels over white: colour + (1 - alpha) * white, keeping alpha.
QImage OnWhite(const QImage& premultiplied) {
  QImage out(premultiplied.size(), QImage::Format_ARGB32);
  out.setDevicePixelRatio(premultiplied.devicePixelRatio());
  for (int y = 0; y < out.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int a = qAlpha(src[x]);
      dst[x] = qRgba(qRed(src[x]) + 255 - a, qGreen(src[x]) + 255 - a, qBlue(src[x]) + 255 - a, a);
    }
  }
  return out;
}

// The smallest rectangle holding every visible pixel.
QRect Opaque(const QImage& image, int threshold) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) > threshold) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage RenderEmoji(const QString& emoji) {
  // The font's own bitmap, at its own size whatever the scale.
  QImage big(kEmojiPixels * 2, kEmojiPixels * 2, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::transparent);
  QPainter p(&big);
  p.setFont(EmojiFont());
  p.drawText(big.rect(), Qt::AlignCenter, emoji);
  p.end();
  const QRect box = Opaque(big, 0);
  return AtScale(big.copy(box), kEmojiBox, kEmojiBox)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QRectF CardRect() {
  return QRectF(0.5, 0.5, kCardSize - 1, kCardSize - 1);
}

void PaintCard(QPainter& p, const CardTheme& theme) {
  QLinearGradient fill(0, 0, 0, kCardSize);
  fill.setColorAt(0, theme.top);
  fill.setColorAt(1, theme.bottom);
  p.setPen(QPen(theme.border, 1));
  p.setBrush(fill);
  p.drawRoundedRect(CardRect(), kRadius, kRadius);
}

QImage CardOnClear(const CardTheme& theme, const QImage& picture) {
  QImage image = Canvas(kCardSize, kCardSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  PaintCard(p, theme);
  const QSizeF size = picture.deviceIndependentSize();
  p.drawImage(QPointF(std::floor((kCardSize - size.width()) / 2),
                      std::floor((kCardSize - size.height()) / 2)),
              picture);
  p.end();
  return image;
}

QImage Card(const CardTheme& theme, const QImage& picture) {
  return OnWhite(CardOnClear(theme, picture));
}

QPolygonF Star(QPointF centre, qreal outer, qreal inner, int points) {
  QPolygonF star;
  for (int i = 0; i < points * 2; ++i) {
    const qreal r = i % 2 ? inner : outer;
    const qreal angle = M_PI * i / points - M_PI / 2;
    star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
  }
  return star;
}

}  // namespace

void SetPictureScale(int scale) {
  g_scale = scale < 1 ? 1 : scale;
}

bool EmojiFontHas(const QString& emoji) {
  const QRawFont raw = QRawFont::fromFont(EmojiFont());
  if (!raw.isValid() || !raw.familyName().contains(QStringLiteral("Noto Color Emoji")))
    return false;
  for (const char32_t c : emoji.toUcs4()) {
    if (c != 0xFE0F && !raw.supportsCharacter(static_cast<uint>(c))) return false;
  }
  return true;
}

QImage DrawEmojiCard(const CardTheme& theme, const QString& emoji) {
  return Card(theme, RenderEmoji(emoji));
}

QImage DrawFlagCard(const CardTheme& theme, const QImage& flag) {
  // The flag files carry a glossy flag with a soft shadow on a clear canvas; keep what shows.
  const QImage premultiplied = flag.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage cropped = premultiplied.copy(Opaque(premultiplied, 8));
  return Card(theme, AtScale(cropped, kCardSize - 10, kCardSize - 16));
}

QImage DrawBack() {
  const QColor navy(0x17, 0x3f, 0x73), blue(0x25, 0x5f, 0xa6), gold(0xf2, 0xc1, 0x4e);
  QImage image = Canvas(kCardSize, kCardSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x0d, 0x26, 0x47), 1));
  p.setBrush(navy);
  p.drawRoundedRect(CardRect(), kRadius, kRadius);

  // A lattice of diamonds inside a gold frame, the classic look of a card's back.
  const QRectF field(6, 6, kCardSize - 12, kCardSize - 12);
  p.save();
  p.setClipRect(field);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  const qreal step = 8;
  for (int row = 0; row * step / 2 <= kCardSize; ++row) {
    for (int col = 0; col * step <= kCardSize; ++col) {
      const QPointF c(field.left() + col * step + (row % 2 ? step / 2 : 0),
                      field.top() + row * step / 2);
      p.drawPolygon(QPolygonF{c + QPointF(0, -step / 2 + 1), c + QPointF(step / 2 - 1, 0),
                              c + QPointF(0, step / 2 - 1), c + QPointF(-step / 2 + 1, 0)});
    }
  }
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(gold, 1.5));
  p.drawRoundedRect(field.adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);

  // The emblem: a gold star on a navy medallion.
  const QPointF centre(kCardSize / 2.0, kCardSize / 2.0);
  p.setPen(QPen(gold, 1.5));
  p.setBrush(navy);
  p.drawEllipse(centre, 15, 15);
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawPolygon(Star(centre, 11, 4.5, 5));
  p.end();
  return OnWhite(image);
}

QImage DrawEmpty() {
  // A quiet, slightly sunken slot: the card that lay here has been taken.
  QImage image = Canvas(kCardSize, kCardSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xcf, 0xcf, 0xcf), 1));
  p.setBrush(QColor(0xee, 0xee, 0xee));
  p.drawRoundedRect(CardRect(), kRadius, kRadius);
  p.setPen(QPen(QColor(0xe2, 0xe2, 0xe2), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(CardRect().adjusted(2, 2, -2, -2), kRadius - 2, kRadius - 2);
  p.end();
  return OnWhite(image);
}

QImage DrawLogo() {
  QImage image = Canvas(kLogoWidth, kLogoHeight);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);

  QLinearGradient fill(0, 0, 0, kLogoHeight);
  fill.setColorAt(0, QColor(0x33, 0x5c, 0x96));
  fill.setColorAt(1, QColor(0x1b, 0x33, 0x57));
  p.setPen(QPen(QColor(0x12, 0x24, 0x3f), 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(0.5, 0.5, kLogoWidth - 1, kLogoHeight - 1), 9, 9);

  // A matched pair of small cards, the heart of the game, on each side of the name.
  const CardTheme light{QColor(0xff, 0xfd, 0xf5), QColor(0xf6, 0xe9, 0xc4),
                        QColor(0x8a, 0x6d, 0x2a)};
  const QImage card =
      CardOnClear(light, AtScale(RenderEmoji(QStringLiteral("\U0001F31F")), 44, 44));
  for (const auto& [x, angle] : {std::pair{42.0, -9.0}, std::pair{92.0, 7.0},
                                 std::pair{388.0, -7.0}, std::pair{438.0, 9.0}}) {
    p.save();
    p.translate(x, kLogoHeight / 2.0);
    p.rotate(angle);
    p.scale(0.72, 0.72);
    p.drawImage(QPointF(-kCardSize / 2.0, -kCardSize / 2.0), card);
    p.restore();
  }

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(50);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  p.setFont(font);
  const QRectF text(0, -3, kLogoWidth, kLogoHeight);
  p.setPen(QColor(0x0b, 0x18, 0x2c));
  p.drawText(text.translated(2, 2), Qt::AlignCenter, QStringLiteral("gemino"));
  p.setPen(QColor(0xff, 0xd1, 0x66));
  p.drawText(text, Qt::AlignCenter, QStringLiteral("gemino"));
  p.end();
  return OnWhite(image);
}

}  // namespace gemino::cardgen
