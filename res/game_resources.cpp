// Resource data of the game and the application shell: dialog templates, menu, accelerator,
// toolbar with its button pictures, and the string table.
#include "res/game_resources.h"

#include "platform/text.h"  // QT_TRANSLATE_NOOP: every text here is a source text

#include <array>
#include <cstddef>
#include <string_view>

namespace res {
namespace {

// ---- New Game (130) ---------------------------------------------------------------------------
// The order is the tab and group order; the mode radio group is 1003, 1006, 1005 in this order.

constexpr DialogItem kNewGameItems[] = {
    {ControlKind::Edit, IDC_PLAYER1_NAME, "", 19, 99, 68, 12,
     WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
    {ControlKind::DefPushButton, IDOK, QT_TRANSLATE_NOOP("gemino", "OK"), 128, 17, 50, 14,
     WS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, QT_TRANSLATE_NOOP("gemino", "Cancel"), 128, 33, 50, 14,
     WS_TABSTOP},
    {ControlKind::AutoRadioButton, IDC_MODE_ONE_PLAYER,
     QT_TRANSLATE_NOOP("gemino", "1 Player Game"), 22, 36, 62, 10, WS_GROUP},
    {ControlKind::AutoRadioButton, IDC_MODE_TWO_PLAYERS,
     QT_TRANSLATE_NOOP("gemino", "2 Player Game"), 22, 48, 62, 10, 0},
    {ControlKind::AutoRadioButton, IDC_MODE_NETWORK, QT_TRANSLATE_NOOP("gemino", "Network Game"),
     22, 60, 62, 10, 0},
    // The fourth mode; the widest text of the group, so the group and the left column grew.
    {ControlKind::AutoRadioButton, IDC_MODE_COMPUTER,
     QT_TRANSLATE_NOOP("gemino", "Against the Computer"), 22, 72, 88, 10, 0},
    {ControlKind::GroupBox, IDC_STATIC, QT_TRANSLATE_NOOP("gemino", "Game Mode"), 19, 23, 96, 64,
     0},
    {ControlKind::Static, IDC_STATIC, QT_TRANSLATE_NOOP("gemino", "Player1 Name:"), 19, 90, 47, 8,
     WS_GROUP},
    {ControlKind::Static, IDC_STATIC, QT_TRANSLATE_NOOP("gemino", "IP address of server:"), 128, 51,
     68, 8, WS_GROUP},
    {ControlKind::Edit, IDC_SERVER_ADDRESS, "", 128, 61, 68, 12, WS_TABSTOP | ES_AUTOHSCROLL},
    {ControlKind::AutoRadioButton, IDC_ROLE_SERVER, QT_TRANSLATE_NOOP("gemino", "Server"), 128, 79,
     37, 10, WS_GROUP | WS_TABSTOP},
    {ControlKind::AutoRadioButton, IDC_ROLE_CLIENT, QT_TRANSLATE_NOOP("gemino", "Client"), 128, 89,
     33, 10, 0},
    {ControlKind::Edit, IDC_PLAYER2_NAME, "", 19, 125, 68, 12,
     WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
    {ControlKind::Static, IDC_PLAYER2_LABEL, QT_TRANSLATE_NOOP("gemino", "Player2 Name:"), 19, 116,
     47, 8, WS_GROUP},
    {ControlKind::ComboDropList, IDC_CARD_SET, "", 128, 113, 68, 71, WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, IDC_CARD_SET_LABEL, QT_TRANSLATE_NOOP("gemino", "Set of cards:"), 128,
     104, 41, 8, WS_GROUP},
    {ControlKind::ComboDropList, IDC_LEVEL, "", 128, 139, 68, 50, WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, IDC_LEVEL_LABEL, QT_TRANSLATE_NOOP("gemino", "Level:"), 128, 130, 41, 8,
     WS_GROUP},
    // Games found on the network; the dialog sets the texts, which are translated.
    {ControlKind::Static, IDC_GAMES_FOUND_LABEL, "", 209, 7, 138, 8, WS_GROUP},
    {ControlKind::ListBox, IDC_GAMES_FOUND, "", 209, 17, 138, 110, WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Static, IDC_DISCOVERY_STATE, "", 209, 129, 138, 24, 0},
};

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

const DialogTemplate kNewGameDialog = {
    IDD_NEW_GAME,
    QT_TRANSLATE_NOOP("gemino", "New Game"),
    354,
    160,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    kNewGameItems,
};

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
