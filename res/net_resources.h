// The dialog template and control ids of the connection dialog.
#pragma once

#include "platform/dialog.h"

// Connection dialog: waits for or makes the TCP connection before a network game.
constexpr UINT IDD_CONNECT = 131;
constexpr int IDC_CONNECT_PROGRESS = 1017;
constexpr int IDC_CONNECT_WAITING = 1018;
constexpr int IDC_CONNECT_STATE = 1019;
constexpr int IDC_CONNECT_EVENTS = 1020;

namespace res {

extern const DialogTemplate kConnectDialog;  // 131

}  // namespace res
