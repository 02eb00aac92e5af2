// Dialog templates and control ids of the network dialogs: chat and local addresses.
#pragma once

#include "platform/dialog.h"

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

extern const DialogTemplate kChatDialog;     // 132
extern const DialogTemplate kAddressDialog;  // 133

}  // namespace res
