// The program's run from start to end: the Qt application, the card store, the main window and
// the event loop, as main() takes it and as the start-up benchmark watches it.
#pragma once

#include <functional>

class QApplication;

namespace gemino {

class CMainFrame;

// Where a watcher may look in on the start: once the application exists, and once the main
// window is made (before it shows).
struct ProgramHooks {
  std::function<void(QApplication&)> applicationMade;
  std::function<void(CMainFrame&)> windowMade;
};

// Runs the program; returns its exit code: 0 when the main window was closed, the missing
// pictures' code after they were reported, 1 without a display.
int RunProgram(int argc, char** argv, const ProgramHooks& hooks = {});

}  // namespace gemino
