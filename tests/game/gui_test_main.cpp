// The main of the window-level test executables: a headless Qt application, stopwatches that read
// the platform's clock (the test clock while a test uses it), and a settings folder of each test's
// own.
#include "core/stopwatch.h"
#include "platform/timer.h"
#include "settings_sandbox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Headless wherever the tests run, also when CTest lists them without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Whatever a test saves in the player's data folder stays out of the real one.
  QTemporaryDir dataHome;
  qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
  gemino::SetTickSource(&gemino::platform::TickCount);
  gemino::test::SettingsSandbox::Install();
  return RUN_ALL_TESTS();
}
