// Resource data of the main window: the tool bar's button pictures and the program icon.
#include "res/game_resources.h"

#include <string_view>

namespace gemino::res {
namespace {

// Button pictures are drawn here as 16 x 15 character art; '.' is the button's own face, left
// transparent.
using ArtRows = const char* const[kButtonHeight];

// Checks at compile time that a picture has exactly kButtonHeight rows of exactly kButtonWidth
// characters, each being '.' or a letter ArtRgb gives a colour for. A row of 15 characters, or a
// letter such as 'x', makes it false.
constexpr bool IsArt(const ArtRows& rows) {
  for (int y = 0; y < kButtonHeight; ++y) {
    if (std::string_view(rows[y]).size() != kButtonWidth) return false;
    for (char c : std::string_view(rows[y])) {
      // '.' must be let through by name, because ArtRgb returns -1 for it just as it does for an
      // unknown letter.
      if (ArtRgb(c) < 0 && c != '.') return false;
    }
  }
  return true;
}

constexpr ArtRows kCutArt = {
    "................", "....k.....k.....", "....k.....k.....", "....kk...kk.....",
    ".....k...k......", ".....kk.kk......", "......kkk.......", ".......k........",
    "......kkk.......", "....rrr.rrr.....", "...r..r.r..r....", "...r..r.r..r....",
    "...r..r.r..r....", "....rr...rr.....", "................",
};
constexpr ArtRows kCopyArt = {
    "................", ".kkkkkk.........", ".kwwwwkk........", ".kwkkwkwk.......",
    ".kwwwwkkkkkkk...", ".kwkkkkwwwwwkk..", ".kwwwwkwwwwwkwk.", ".kwkkkkwkkkwkkkk",
    ".kwwwwkwwwwwwwwk", ".kkkkkkwkkkkkkwk", "......kwwwwwwwwk", "......kwkkkkkkwk",
    "......kwwwwwwwwk", "......kkkkkkkkkk", "................",
};
constexpr ArtRows kPasteArt = {
    "................", ".....kkkkkk.....", ".kkkkyyyyyykkk..", ".knnkkkkkkkknk..",
    ".knnnnnnnnnnnk..", ".knnnnnkkkkkkkk.", ".knnnnnkwwwwwkwk", ".knnnnnkwkkkwkkk",
    ".knnnnnkwwwwwwwk", ".knnnnnkwkkkkkwk", ".knnnnnkwwwwwwwk", ".kkkkkkkwkkkkkwk",
    ".......kwwwwwwwk", ".......kkkkkkkkk", "................",
};
constexpr ArtRows kPrintArt = {
    "................", "....kkkkkkkk....", "....kwwwwwwk....", "....kwkkkkwk....",
    "....kwwwwwwk....", "..kkkkkkkkkkkk..", ".kwwwwwwwwwwwwk.", ".kwwwwwwwwwwGwk.",
    ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", ".kggkwwwwwwkggk.", "....kwkkkkwk....",
    "....kwwwwwwk....", "....kkkkkkkk....", "................",
};
constexpr ArtRows kAboutArt = {
    "................", ".....bbbbbb.....", "...bbbbbbbbbb...", "..bbbbwwwwbbbb..",
    "..bbbwwbbwwbbb..", ".bbbbbbbbwwbbbb.", ".bbbbbbbwwbbbbb.", ".bbbbbbwwbbbbbb.",
    ".bbbbbbwwbbbbbb.", "..bbbbbbbbbbbb..", "..bbbbbwwbbbbb..", "...bbbbwwbbbb...",
    ".....bbbbbb.....", "................", "................",
};

// A mistyped row stops the build here, so ButtonArt never hands out a picture of the wrong size or
// with an unknown letter.
static_assert(IsArt(kCutArt) && IsArt(kCopyArt) && IsArt(kPasteArt) && IsArt(kPrintArt) &&
              IsArt(kAboutArt));

// The included file supplies the initialiser list, so the array's length is whatever that file
// holds, and IconPng's span takes the same length.
constexpr unsigned char kIconPng[] = {
#include "res/gemino_icon.inc"
};

}  // namespace

// Each array has kButtonHeight rows, so it converts straight to the fixed-extent span. The span
// views static storage and stays valid for the whole run.
std::span<const char* const, kButtonHeight> ButtonArt(ToolButton button) {
  switch (button) {
    case ToolButton::Cut:
      return kCutArt;
    case ToolButton::Copy:
      return kCopyArt;
    case ToolButton::Paste:
      return kPasteArt;
    case ToolButton::Print:
      return kPrintArt;
    // About breaks out to the return after the switch. Any value outside the enum also gets
    // kAboutArt, so every path returns a picture.
    case ToolButton::About:
      break;
  }
  return kAboutArt;
}

std::span<const unsigned char> IconPng() {
  // The span covers the whole array, with its length taken from the array itself.
  return kIconPng;
}

}  // namespace gemino::res
