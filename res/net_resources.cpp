// The connection dialog's template as data: controls in tab order, positions in dialog units.
#include "res/net_resources.h"

#include "platform/text.h"  // QT_TRANSLATE_NOOP: every text here is a source text

namespace res {
namespace {

// Each control gives its kind, id, text, four position numbers and style flags. The Ok button
// starts out with WS_DISABLED. The progress bar and the list box have empty texts, while each
// other text goes through QT_TRANSLATE_NOOP, which leaves the source text as written and only
// marks it under the "gemino" context.
constexpr DialogItem kConnectItems[] = {
    {ControlKind::PushButton, IDCANCEL, QT_TRANSLATE_NOOP("gemino", "Zrusit"), 119, 7, 50, 14,
     WS_TABSTOP},
    {ControlKind::Progress, IDC_CONNECT_PROGRESS, "", 7, 7, 103, 14, WS_BORDER | PBS_BORDER},
    {ControlKind::Static, IDC_CONNECT_WAITING, QT_TRANSLATE_NOOP("gemino", "Cekame na spojeni"), 7,
     25, 63, 8, 0},
    {ControlKind::Static, IDC_CONNECT_STATE, QT_TRANSLATE_NOOP("gemino", "Spojeni: Rozpojeno"), 7,
     36, 70, 11, 0},
    {ControlKind::PushButton, IDOK, QT_TRANSLATE_NOOP("gemino", "Ok"), 119, 26, 50, 14,
     WS_DISABLED | WS_TABSTOP},
    {ControlKind::ListBox, IDC_CONNECT_EVENTS, "", 13, 54, 155, 40,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
};

}  // namespace

// With constinit, the template is built at compile time, so code elsewhere that reaches the extern
// declaration while static objects are still being set up never sees it unset. The caption is
// marked for translation like the item texts.
constinit const DialogTemplate kConnectDialog = {IDD_CONNECT,
                                                 QT_TRANSLATE_NOOP("gemino", "Dialog"),
                                                 182,
                                                 102,
                                                 "MS Sans Serif",
                                                 8,
                                                 WS_POPUP | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
                                                 kConnectItems};

}  // namespace res
