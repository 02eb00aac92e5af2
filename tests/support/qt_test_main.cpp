// The main of GUI test executables: a headless QApplication, the platform clock as the core's
// clock, then GoogleTest. Pass it as MAIN to gemino_add_tests.
#include "core/stopwatch.h"
#include "platform/timer.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Tests run without a display unless one is asked for explicitly.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Stopwatches read the same clock as the game's timers, virtual clock included.
  gemino::SetTickSource(&gemino::platform::TickCount);
  const int result = RUN_ALL_TESTS();
  // Widgets of destroyed windows are deleted from the loop; let them go before the application.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  gemino::SetTickSource(nullptr);
  return result;
}
