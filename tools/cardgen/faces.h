// Drawing the card faces, the card back, the taken cell and the logo with QPainter.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace gemino::cardgen {

constexpr int kCardSize = 76;
constexpr int kLogoWidth = 480;
constexpr int kLogoHeight = 76;

// The look of one set's card faces: a light gradient and a thin border.
struct CardTheme {
  QColor top;
  QColor bottom;
  QColor border;
};

// Draws every later picture at this many pixels per design pixel (1 or 2): the same picture,
// sharper. The sizes above stay the design's.
void SetPictureScale(int scale);

// Every function returns Format_ARGB32 with straight alpha whose colours are what the picture
// shows over the white board: outside the rounded card the pixels are clear white.
QImage DrawEmojiCard(const CardTheme& theme, const QString& emoji);
QImage DrawFlagCard(const CardTheme& theme, const QImage& flag);
QImage DrawBack();
QImage DrawEmpty();
QImage DrawLogo();

// Whether the colour emoji font can draw this text (no glyph may come from a fallback font).
bool EmojiFontHas(const QString& emoji);

}  // namespace gemino::cardgen
