// Resource ids and resource data of the game and the application shell: menu, accelerator,
// toolbar, strings, icon and the New Game dialog template.
#pragma once

#include "platform/dialog.h"
#include "platform/frame.h"
#include "res/app_messages.h"

#include <span>

// The main frame's resource set: menu, accelerator table, toolbar, title and icon.
constexpr UINT IDR_MAINFRAME = 128;

// Commands of our own (the framework's About, Exit, Cut, Copy, Paste and Print are in
// platform/types.h).
constexpr UINT ID_NEW_GAME = 32771;
constexpr UINT ID_SHOW_ADDRESS = 32775;
constexpr UINT ID_VIEW_CHAT = 32784;
constexpr UINT ID_BEST_RESULTS = 32790;

// Dialog templates.
constexpr UINT IDD_NEW_GAME = 130;

// Child windows of the game view.
constexpr UINT IDC_BOARD = 100;
constexpr UINT IDC_SCORE = 101;

// Controls of the New Game dialog.
constexpr int IDC_CARD_SET = 1002;
constexpr int IDC_MODE_ONE_PLAYER = 1003;
constexpr int IDC_PLAYER1_NAME = 1004;
constexpr int IDC_MODE_NETWORK = 1005;
constexpr int IDC_MODE_TWO_PLAYERS = 1006;
constexpr int IDC_ROLE_SERVER = 1007;
constexpr int IDC_PLAYER2_NAME = 1008;
constexpr int IDC_CARD_SET_LABEL = 1009;
constexpr int IDC_PLAYER2_LABEL = 1010;
constexpr int IDC_SERVER_ADDRESS = 1014;
constexpr int IDC_ROLE_CLIENT = 1016;
constexpr int IDC_MODE_COMPUTER = 1030;
constexpr int IDC_LEVEL = 1031;
constexpr int IDC_LEVEL_LABEL = 1032;
constexpr int IDC_GAMES_FOUND = 1051;
constexpr int IDC_GAMES_FOUND_LABEL = 1052;
constexpr int IDC_DISCOVERY_STATE = 1053;

namespace res {

extern const DialogTemplate kNewGameDialog;      // 130
extern const FrameResource kMainFrame;           // 128: menu, accelerator, toolbar, title, icon
// The string table: application title, idle prompt, command prompts and tooltips, indicators.
std::span<const StringResource> StringTable();

// The program icon as PNG bytes (res/gemino_icon.png, drawn by tools/make_icon.py).
std::span<const unsigned char> IconPng();

}  // namespace res
