// The second yardstick of the game's start-up: the plainest Qt main window that shows what a
// desktop program shows, a menu bar, a tool bar of five icons, a status bar with a message and
// three panes, and a line of text, at 960 x 655. Unlike the empty window it reads the desktop's
// fonts and lays out text. It tells the process that started it when its first paint is on the
// screen (one byte on the descriptor named by its first argument) and ends.
#include "bench/game/display_sync.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include <cstdlib>

namespace {

// A line of text that reports the window's first paint once it has drawn itself.
class Text : public QLabel {
 public:
  Text(const QString& text, int fd) : QLabel(text), m_fd(fd) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (m_painted) return;
    m_painted = true;
    // The same end point as the game's and the empty window's.
    bench::ReportDisplayedAndQuit(this, m_fd);
  }

 private:
  int m_fd;
  bool m_painted = false;
};

// A tool-bar icon drawn in code, so no picture file is read.
QIcon Square(const QColor& colour) {
  QPixmap pixmap(16, 15);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
  const int fd = argc > 1 ? std::atoi(argv[1]) : -1;
  QApplication app(argc, argv);
  QMainWindow window;
  QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
  for (const char* item : {"&New Game...", "&Best Results...", "Show &IP Address...", "E&xit"})
    game->addAction(QString::fromLatin1(item));
  QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
  for (const char* item : {"&Toolbar", "&Status Bar", "&Chat"})
    view->addAction(QString::fromLatin1(item));
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));
  QToolBar* bar = window.addToolBar(QStringLiteral("Toolbar"));
  for (const Qt::GlobalColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan})
    bar->addAction(Square(colour), QStringLiteral("Button"));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  for (const char* pane : {"CAP", "NUM", "SCRL"})
    window.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(pane)));
  window.setCentralWidget(new Text(QStringLiteral("Player 1: 0 pairs, 0 moves, 00:00:00"), fd));
  window.resize(960, 655);
  window.show();
  return QApplication::exec();
}
