// Resource ids and resource data of the game and the application shell: menu, accelerator,
// toolbar, strings and icon.
#pragma once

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

namespace res {

extern const FrameResource kMainFrame;  // 128: menu, accelerator, toolbar, title, icon
// The string table: application title, idle prompt, command prompts and tooltips, indicators.
std::span<const StringResource> StringTable();

// The program icon as PNG bytes (res/gemino_icon.png, drawn by tools/make_icon.py).
std::span<const unsigned char> IconPng();

}  // namespace res
