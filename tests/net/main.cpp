// Test entry of the network layer: the Qt application, the card pictures every game window loads,
// stopwatches on the game's clock and a settings folder of each test's own.
#include "core/stopwatch.h"
#include "discovery_roles.h"
#include "net_fixture.h"
#include "platform/timer.h"
#include "settings_sandbox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

int main(int argc, char** argv) {
  // Headless wherever it runs, including when CTest lists the tests without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Stopwatches read the same clock as the game's timers, virtual clock included.
  gemino::SetTickSource(&gemino::platform::TickCount);
  gemino::nettest::PictureDir pictures;
  // One machine's game of the discovery test, started by that test.
  constexpr std::string_view kRole = "--lan-role=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(kRole)) {
    return gemino::nettest::RunLanRole(std::string(argv[1] + kRole.size()));
  }
  ::testing::InitGoogleTest(&argc, argv);
  gemino::test::SettingsSandbox::Install();
  return RUN_ALL_TESTS();
}
