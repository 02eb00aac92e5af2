// Test entry of the network layer: the Qt application, the game's application object and the
// card pictures every game window loads.
#include "app/game_app.h"
#include "net_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Headless wherever it runs, including when CTest lists the tests without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  CGameApp app;
  nettest::PictureDir pictures;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
