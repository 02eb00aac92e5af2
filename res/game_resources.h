// Resource data of the main window: the tool bar's button pictures and the program icon.
#pragma once

#include <span>

namespace gemino::res {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

enum class ToolButton { Cut, Copy, Paste, Print, About };

// A button's picture as rows of characters, one per pixel: see ArtRgb.
std::span<const char* const, kButtonHeight> ButtonArt(ToolButton button);

// The colour of a character of the art as 0xRRGGBB; -1 for '.', the button's own face.
constexpr long ArtRgb(char c) {
  switch (c) {
    case 'k':
      return 0x000000;
    case 'w':
      return 0xFFFFFF;
    case 'g':
      return 0x808080;
    case 'r':
      return 0xC00000;
    case 'b':
      return 0x0040B0;
    case 'n':
      return 0x96641E;
    case 'y':
      return 0xF0C800;
    case 'G':
      return 0x00C000;
    default:
      return -1;
  }
}

// The program icon as PNG bytes (res/gemino_icon.png, drawn by tools/make_icon.py).
std::span<const unsigned char> IconPng();

}  // namespace gemino::res
