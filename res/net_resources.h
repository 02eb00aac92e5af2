// Dialog templates and control ids of the network dialogs: connection and chat.
#pragma once

#include "platform/dialog.h"

// Connection dialog: waits for or makes the TCP connection before a network game.
constexpr UINT IDD_CONNECT = 131;
constexpr int IDC_CONNECT_PROGRESS = 1017;
constexpr int IDC_CONNECT_WAITING = 1018;
constexpr int IDC_CONNECT_STATE = 1019;
constexpr int IDC_CONNECT_EVENTS = 1020;

// Chat window.
constexpr UINT IDD_CHAT = 132;
constexpr int IDC_CHAT_LINES = 1021;
constexpr int IDC_CHAT_TEXT = 1022;
constexpr int IDC_CHAT_SEND = 1023;

namespace res {

extern const DialogTemplate kConnectDialog;  // 131
extern const DialogTemplate kChatDialog;     // 132

}  // namespace res
