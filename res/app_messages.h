// The program's private window messages, shared by the game view, the network dialogs and the
// frame.
#pragma once

#include "platform/types.h"

// Sent by the chat window to the main frame; lParam points to the zero-terminated line.
constexpr UINT WM_CHAT_LINE = WM_USER + 1;
// Socket notifications of the game socket: the client's and the server's.
constexpr UINT WM_CLIENT_SOCKET = WM_USER + 3;
constexpr UINT WM_SERVER_SOCKET = WM_USER + 4;
// Socket notifications of the connection dialog: the connecting and the listening socket.
constexpr UINT WM_CONNECT_SOCKET = WM_USER + 5;
constexpr UINT WM_LISTEN_SOCKET = WM_USER + 6;
