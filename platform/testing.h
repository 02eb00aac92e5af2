// Test seams: a clock the test advances, scripted message boxes and modal dialogs, and a look at
// what a window's surface shows. Production code never calls these and cannot tell they exist.
#pragma once

#include "platform/dialog.h"

#include <QImage>
#include <QKeyCombination>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform::test {

// From now on GetTickCount and every timer follow a virtual clock starting at startTick;
// nothing fires by itself.
void UseVirtualClock(DWORD startTick = 1000);
void UseRealClock();
bool IsVirtualClock();
// Moves the virtual clock forward, firing each due timer at its own time, in time order, and
// delivering posted messages between them.
void AdvanceClock(DWORD ms);

// Delivers posted messages and pending socket notifications until nothing is left to do now.
void ProcessEvents();
// Processes real events (sockets, posted messages) until pred holds or timeoutMs passes.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

struct MessageBoxCall {
  std::string text;
  std::string caption;
  UINT type = 0;
  CWnd* owner = nullptr;  // null when the box had no owner
};
// Answers every message box instead of showing it; the handler returns IDOK, IDYES or IDNO.
// A null handler restores real message boxes.
void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler);

// Called once for each modal dialog after OnInitDialog, inside its modal loop. The script may set
// controls, send messages, press buttons (BM_CLICK) and end the dialog; if it does not, the
// modal loop goes on and later events (or a test's WaitUntil) end it.
void SetModalHandler(std::function<void(CDialog&)> handler);

// What a window's backing surface shows.
QImage SurfaceImage(const CWnd& wnd);

// Simulates a left click at client point (x, y) through the same road as a real mouse press.
void ClickAt(CWnd& wnd, int x, int y);
// Presses a key combination on the window (e.g. Qt::CTRL | Qt::Key_N) through Qt's shortcut
// machinery, as a keyboard would.
void PressKey(CWnd& wnd, int qtKeyCombination);
void PressKey(CWnd& wnd, QKeyCombination keys);
// The same for a widget of a window (which takes the keyboard focus first).
void PressKey(QWidget& widget, int qtKeyCombination);

}  // namespace platform::test
