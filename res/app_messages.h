// The program's private window messages, shared by the chat window and the frame.
#pragma once

#include "platform/types.h"

// Sent by the chat window to the main frame; lParam points to the zero-terminated line.
constexpr UINT WM_CHAT_LINE = WM_USER + 1;
