// Resource data of the game and the application shell: menu, accelerator, toolbar with its
// button pictures, and the string table.
#include "res/game_resources.h"

#include "platform/text.h"  // QT_TRANSLATE_NOOP: every text here is a source text

#include <array>
#include <cstddef>
#include <string_view>

namespace res {
namespace {

// ---- menu and accelerator (128) ---------------------------------------------------------------

constexpr MenuItemResource kGameMenu[] = {
    {ID_NEW_GAME, QT_TRANSLATE_NOOP("gemino", "New Game...\tCtrl+N")},
    {ID_BEST_RESULTS, QT_TRANSLATE_NOOP("gemino", "Best Results...")},
    {0, nullptr},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("gemino", "Exit\tAlt+F4")},
};
constexpr MenuItemResource kViewMenu[] = {
    {ID_VIEW_CHAT, QT_TRANSLATE_NOOP("gemino", "Chat...")},
};
constexpr MenuItemResource kHelpMenu[] = {
    {ID_SHOW_ADDRESS, QT_TRANSLATE_NOOP("gemino", "Show IP Address...")},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("gemino", "&About gemino...")},
};
constexpr MenuPopupResource kMenu[] = {
    {QT_TRANSLATE_NOOP("gemino", "&Game"), kGameMenu},
    {QT_TRANSLATE_NOOP("gemino", "&View"), kViewMenu},
    {QT_TRANSLATE_NOOP("gemino", "&Help"), kHelpMenu},
};

constexpr AcceleratorResource kAccelerators[] = {
    {ID_NEW_GAME, 'N', true, false, false},
};

// ---- toolbar (128) ----------------------------------------------------------------------------
// Button pictures are drawn here as 16 x 15 character art and turned into 24-bit blue-green-red
// blocks at compile time. '.' is the classic button-face grey.

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
using ArtRows = const char* const[kButtonHeight];
using ButtonPicture = std::array<unsigned char, kButtonWidth * kButtonHeight * 3>;

constexpr COLORREF ArtColour(char c) {
  switch (c) {
    case '.':
      return RGB(192, 192, 192);
    case 'k':
      return RGB(0, 0, 0);
    case 'w':
      return RGB(255, 255, 255);
    case 'g':
      return RGB(128, 128, 128);
    case 'r':
      return RGB(192, 0, 0);
    case 'b':
      return RGB(0, 64, 176);
    case 'n':
      return RGB(150, 100, 30);
    case 'y':
      return RGB(240, 200, 0);
    case 'G':
      return RGB(0, 192, 0);
    default:
      throw "unknown colour in toolbar art";  // stops the build
  }
}

constexpr ButtonPicture MakeButtonPicture(ArtRows& rows) {
  ButtonPicture out{};
  for (int y = 0; y < kButtonHeight; ++y) {
    if (std::string_view(rows[y]).size() != kButtonWidth) throw "toolbar art row is not 16 wide";
    for (int x = 0; x < kButtonWidth; ++x) {
      const COLORREF c = ArtColour(rows[y][x]);
      const std::size_t at = static_cast<std::size_t>((y * kButtonWidth + x) * 3);
      out[at] = static_cast<unsigned char>(GetBValue(c));
      out[at + 1] = static_cast<unsigned char>(GetGValue(c));
      out[at + 2] = static_cast<unsigned char>(GetRValue(c));
    }
  }
  return out;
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

constexpr ButtonPicture kCutPicture = MakeButtonPicture(kCutArt);
constexpr ButtonPicture kCopyPicture = MakeButtonPicture(kCopyArt);
constexpr ButtonPicture kPastePicture = MakeButtonPicture(kPasteArt);
constexpr ButtonPicture kPrintPicture = MakeButtonPicture(kPrintArt);
constexpr ButtonPicture kAboutPicture = MakeButtonPicture(kAboutArt);

constexpr UINT kToolbarButtons[] = {
    ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
    ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT,
};
constexpr const unsigned char* kToolbarImages[] = {
    kCutPicture.data(),   kCopyPicture.data(),  kPastePicture.data(),
    kPrintPicture.data(), kAboutPicture.data(),
};

// ---- icon (128) ------------------------------------------------------------------------------

constexpr unsigned char kIconPng[] = {
#include "res/gemino_icon.inc"
};

// ---- strings ----------------------------------------------------------------------------------
// A command's string is its status-bar prompt, a line break, then its tooltip. New Game, Show IP
// Address, Chat and Print have none.

constexpr StringResource kStrings[] = {
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("gemino", "gemino")},
    {AFX_IDS_APP_TITLE, QT_TRANSLATE_NOOP("gemino", "gemino")},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("gemino", "Ready")},
    {ID_EDIT_COPY,
     QT_TRANSLATE_NOOP("gemino", "Copy the selection and put it on the Clipboard\nCopy")},
    {ID_EDIT_CUT,
     QT_TRANSLATE_NOOP("gemino", "Cut the selection and put it on the Clipboard\nCut")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("gemino", "Insert Clipboard contents\nPaste")},
    {ID_APP_ABOUT,
     QT_TRANSLATE_NOOP("gemino",
                       "Display program information, version number and copyright\nAbout")},
    {ID_APP_EXIT,
     QT_TRANSLATE_NOOP("gemino", "Quit the application; prompts to save documents\nExit")},
    {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("gemino", "CAP")},
    {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("gemino", "NUM")},
    {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("gemino", "SCRL")},
};

}  // namespace

const FrameResource kMainFrame = {
    IDR_MAINFRAME,
    QT_TRANSLATE_NOOP("gemino", "gemino"),
    kMenu,
    kAccelerators,
    ToolbarResource{kButtonWidth, kButtonHeight, kToolbarButtons, kToolbarImages},
    kIconPng,
    sizeof kIconPng,
};

std::span<const StringResource> StringTable() {
  return kStrings;
}
std::span<const unsigned char> IconPng() {
  return kIconPng;
}

}  // namespace res
