// Dialog templates and control ids of the network dialogs: connection, chat and local addresses.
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

// Local address dialog: the host name and up to three addresses, read-only.
constexpr UINT IDD_ADDRESS = 133;
constexpr int IDC_ADDRESS_FIRST = 1022;
constexpr int IDC_ADDRESS_THIRD = 1024;
constexpr int IDC_ADDRESS_SECOND = 1025;
constexpr int IDC_ADDRESS_HOSTNAME = 1026;
constexpr int IDC_ADDRESS_IPV4_LABEL = 1044;
constexpr int IDC_ADDRESS_HOST_LABEL = 1045;
constexpr int IDC_ADDRESS_IPV6_LABEL = 1046;
constexpr int IDC_ADDRESS_IPV6 = 1047;

namespace res {

extern const DialogTemplate kConnectDialog;  // 131
extern const DialogTemplate kChatDialog;     // 132
extern const DialogTemplate kAddressDialog;  // 133

}  // namespace res
