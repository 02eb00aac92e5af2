// The network dialogs' templates as data: controls in tab order, positions in dialog units.
#include "res/net_resources.h"

#include "platform/text.h"  // QT_TRANSLATE_NOOP: every text here is a source text

namespace res {
namespace {

constexpr DialogItem kChatItems[] = {
    {ControlKind::ListBox, IDC_CHAT_LINES, "", 7, 7, 267, 85,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {ControlKind::Edit, IDC_CHAT_TEXT, "", 7, 98, 203, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {ControlKind::PushButton, IDC_CHAT_SEND, QT_TRANSLATE_NOOP("gemino", "Poslat"), 221, 98, 50, 14,
     WS_TABSTOP},
};

constexpr DWORD kAddressEditStyle = ES_READONLY | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// The labels' texts are set by the dialog, which has them translated.
constexpr DialogItem kAddressItems[] = {
    {ControlKind::DefPushButton, IDOK, QT_TRANSLATE_NOOP("gemino", "OK"), 190, 36, 50, 14,
     WS_TABSTOP},
    {ControlKind::Edit, IDC_ADDRESS_FIRST, "", 7, 17, 66, 14, kAddressEditStyle},
    {ControlKind::Edit, IDC_ADDRESS_THIRD, "", 7, 53, 66, 14, kAddressEditStyle},
    {ControlKind::Edit, IDC_ADDRESS_SECOND, "", 7, 35, 66, 14, kAddressEditStyle},
    {ControlKind::Edit, IDC_ADDRESS_HOSTNAME, "", 78, 17, 162, 14, kAddressEditStyle},
    {ControlKind::Static, IDC_ADDRESS_IPV4_LABEL, "", 7, 7, 66, 8, 0},
    {ControlKind::Static, IDC_ADDRESS_HOST_LABEL, "", 78, 7, 100, 8, 0},
    {ControlKind::Static, IDC_ADDRESS_IPV6_LABEL, "", 7, 72, 150, 8, 0},
    {ControlKind::ListBox, IDC_ADDRESS_IPV6, "", 7, 82, 233, 44,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP},
};

}  // namespace

// Not visible at creation: the view shows it once it has been created.
constinit const DialogTemplate kChatDialog = {IDD_CHAT,
                                              QT_TRANSLATE_NOOP("gemino", "Chat "),
                                              289,
                                              121,
                                              "MS Sans Serif",
                                              8,
                                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                              kChatItems};

constinit const DialogTemplate kAddressDialog = {
    IDD_ADDRESS,
    QT_TRANSLATE_NOOP("gemino", "Your IP address(es):"),
    247,
    133,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    kAddressItems};

}  // namespace res
