// A bare Qt Widgets program, the yardstick of the game's start-up: an empty 960 x 655 window. It
// tells the process that started it when its first paint is on the screen (one byte on the
// descriptor named by its first argument) and ends.
#include "bench/game/display_sync.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

namespace {

class EmptyWindow : public QWidget {
 public:
  explicit EmptyWindow(int fd) : m_fd(fd) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (m_painted) return;
    m_painted = true;
    // Once the paint has been handed on and the windowing system has carried it out, the window
    // is on the screen: the same end point as the game's.
    bench::ReportDisplayedAndQuit(this, m_fd);
  }

 private:
  int m_fd;
  bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  const int fd = argc > 1 ? std::atoi(argv[1]) : -1;
  QApplication app(argc, argv);
  EmptyWindow window(fd);
  window.resize(960, 655);
  window.show();
  return QApplication::exec();
}
