// The program's private window messages, shared by the board, the game view, the chat window and
// the frame.
#pragma once

#include "platform/types.h"

// Sent by the chat window to the main frame; lParam points to the zero-terminated line.
constexpr UINT WM_CHAT_LINE = WM_USER + 1;
// Sent by the board window to the game view; wParam column, lParam row.
constexpr UINT WM_CELL_CLICKED = WM_USER + 2;
