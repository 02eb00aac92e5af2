// Test seams: a clock the test advances, events delivered on demand, keys pressed through Qt's own
// roads, and the quit request taken off the loop. Production code never calls these and cannot
// tell they exist.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace gemino::platform::test {

// From now on TickCount and every timer follow a virtual clock starting at startTick; nothing
// fires by itself.
void UseVirtualClock(std::uint32_t startTick = 1000);
void UseRealClock();
bool IsVirtualClock();
// Moves the virtual clock forward, firing each due timer at its own time, in time order, and
// delivering posted events between them.
void AdvanceClock(std::uint32_t ms);

// Delivers posted events and pending socket notifications until nothing is left to do now.
void ProcessEvents();
// Processes real events (sockets, posted events) until pred holds or timeoutMs passes.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Presses a key combination (e.g. Qt::CTRL | Qt::Key_N) on the widget's window as a keyboard
// would: the widget takes the focus, then the shortcut map and the focus widget see the key.
void PressKey(QWidget& widget, int qtKeyCombination);

// Runs the event loop until the quit requested so far is reached and returns its exit code; -1
// when none was requested. The next quit request starts afresh.
int TakeQuitRequest();

}  // namespace gemino::platform::test
