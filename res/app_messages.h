// The program's private window messages, shared by the board, the game view and the network
// dialogs.
#pragma once

#include "platform/types.h"

// Sent by the board window to the game view; wParam column, lParam row.
constexpr UINT WM_CELL_CLICKED = WM_USER + 2;
// Socket notifications of the game socket: the client's and the server's.
constexpr UINT WM_CLIENT_SOCKET = WM_USER + 3;
constexpr UINT WM_SERVER_SOCKET = WM_USER + 4;
// Socket notifications of the connection dialog: the connecting and the listening socket.
constexpr UINT WM_CONNECT_SOCKET = WM_USER + 5;
constexpr UINT WM_LISTEN_SOCKET = WM_USER + 6;
