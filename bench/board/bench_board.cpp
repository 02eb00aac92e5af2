// gemino_bench_board: the board drawn at twice the pixels (next to the same pictures drawn by Qt
// alone) and the cost of one step of dragging a maximised 3840 x 2160 window's edge.
//
//   board_paint_2x_us        one full paint of the board at a device pixel ratio of 2
//   board_paint_2x_floor_us  the same pictures, pre-converted, drawn by Qt at that ratio
//   resize_frame_ms          from a resize of the maximised frame to the board painted at its size
//   resize_board_ms          the game's share of that: the view laid out and the board painted
//   resize_bare_qt_ms        the same step of a bare Qt window that only fills itself white
#include "app/main_frame.h"
#include "bench/paint_timing.h"
#include "display/card_store.h"
#include "platform/testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Milliseconds of processor time this thread has used. The machine these figures come from is
// shared, and wall time there counts the other programs' turns; a resize step's cost is its own
// work.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

const std::string kData = GEMINO_BENCH_DATA_DIR;

bool MeasurePaint2x(double& board2x, double& floor2x) {
  const std::unique_ptr<gemino::CCardStore> store = bench::OpenStore(kData);
  gemino::CBoardModel cells;
  gemino::CBoardWnd board;
  board.SetBoard(&cells);
  board.SetCardStore(store.get());
  board.resize(800, 560);
  bench::ArrangeBoard(cells, *store);
  // The board paints where the screen shows it; a screen of ratio 2 is an image of that ratio.
  QImage screen(1600, 1120, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  screen.fill(Qt::white);
  const auto boardPaint = [&] {
    board.render(&screen, QPoint(), QRegion(), QWidget::DrawChildren);
  };
  // The double-size faces the paint asked for, before any paint is timed.
  boardPaint();
  bench::WaitForFaces(*store);

  // The floor: the double-size pictures already in the screen's format and ratio, drawn by Qt.
  const bench::FloorPictures floorPictures(kData + "/@2x", 2);
  if (floorPictures.back.isNull() || floorPictures.empty.isNull() || floorPictures.logo.isNull()) {
    std::fprintf(stderr, "the double-size pictures are missing\n");
    return false;
  }
  QImage target(1600, 1120, QImage::Format_RGB32);
  target.setDevicePixelRatio(2);
  target.fill(Qt::white);
  const auto floorPaint = [&] {
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    floorPictures.Draw(p, cells);
  };
  std::tie(board2x, floor2x) = bench::MicrosecondsPerPaint(boardPaint, floorPaint, 50, 100);
  // The board must really have drawn the double-size back, pixel for pixel.
  QImage shown = screen;
  shown.setDevicePixelRatio(1);
  const QImage cell = shown.copy(2 * 80 * 9, 2 * 80 * 3, 152, 152);
  QImage expected = floorPictures.back;
  expected.setDevicePixelRatio(1);
  const bool sharp = cells.GetState(9, 3) != gemino::CardState::Down ||
                     cell.convertToFormat(QImage::Format_RGB32) == expected;
  if (!sharp) std::fprintf(stderr, "the board at ratio 2 did not show the double-size back\n");
  return sharp;
}

// One step of dragging the bottom edge of a maximised 4K window: the frame shrinks by a few
// pixels, the board with it, and the step ends when the board has painted at its new size. The
// steps alternate between two sizes a cell pitch apart, so every step scales the pictures anew.
bool MeasureResize(double& stepMs) {
  const std::unique_ptr<gemino::CCardStore> store = bench::OpenStore(kData);
  auto* frame = new gemino::CMainFrame(store.get());
  frame->show();
  frame->setGeometry(0, 0, 3840, 2160);
  gemino::platform::test::ProcessEvents();
  // The frame's board shows a game in progress.
  gemino::CBoardModel cells;
  gemino::CBoardWnd& board = frame->GetView().GetBoardWnd();
  board.SetBoard(&cells);
  bench::ArrangeBoard(cells, *store);
  gemino::platform::test::ProcessEvents();

  std::vector<double> steps;
  int pitches[2] = {0, 0};
  int unchanged = 0;
  for (int i = 0; i < 60; ++i) {
    const int height = i % 2 == 0 ? 2150 : 2160;
    const int before = board.GetLayout().Pitch();
    const double start = ThreadCpuMs();
    // The resize, the layout Qt runs for it from the event loop, and the paint of everything it
    // made invalid, all delivered before the step ends.
    frame->setGeometry(0, 0, 3840, height);
    gemino::platform::test::ProcessEvents();
    steps.push_back(ThreadCpuMs() - start);
    pitches[i % 2] = board.GetLayout().Pitch();
    if (pitches[i % 2] == before) ++unchanged;
  }
  // The game's own share of a step: the view laid out anew and the board painted, without Qt's
  // repaint of the window around it.
  std::vector<double> own;
  gemino::CGameView& view = frame->GetView();
  const QSize client = view.size();
  for (int i = 0; i < 60; ++i) {
    const int height = client.height() - (i % 2 == 0 ? 10 : 0);
    const double start = ThreadCpuMs();
    view.resize(client.width(), height);
    board.repaint();
    own.push_back(ThreadCpuMs() - start);
  }
  own.erase(own.begin(), own.begin() + 10);
  std::sort(own.begin(), own.end());
  std::printf("resize_board_ms: %.2f ms\n", own[own.size() / 2]);

  delete frame;
  if (pitches[0] == pitches[1] || unchanged > 0) {
    std::fprintf(stderr, "the resize steps did not change the board's size (pitch %d)\n",
                 pitches[0]);
    return false;
  }
  std::printf("resize pitches: %d and %d\n", pitches[0], pitches[1]);
  // The first steps warm caches and allocators; the median of the rest stands for a drag.
  steps.erase(steps.begin(), steps.begin() + 10);
  std::sort(steps.begin(), steps.end());
  stepMs = steps[steps.size() / 2];
  std::printf("resize_frame_ms_p90: %.2f ms\n", steps[steps.size() * 9 / 10]);
  return true;
}

// The yardstick: the same resize step of a bare Qt window of that size whose one widget only
// fills itself white, the least any program pays Qt for repainting a resized window.
class WhiteWidget : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
  }
};

double MeasureBareResize() {
  QWidget window;
  auto* inside = new WhiteWidget;
  inside->setAttribute(Qt::WA_OpaquePaintEvent);
  inside->setParent(&window);
  window.resize(3840, 2160);
  window.show();
  gemino::platform::test::ProcessEvents();
  std::vector<double> steps;
  for (int i = 0; i < 60; ++i) {
    const int height = i % 2 == 0 ? 2150 : 2160;
    const double start = ThreadCpuMs();
    window.resize(3840, height);
    inside->setGeometry(0, 0, 3840, height);
    gemino::platform::test::ProcessEvents();
    steps.push_back(ThreadCpuMs() - start);
  }
  steps.erase(steps.begin(), steps.begin() + 10);
  std::sort(steps.begin(), steps.end());
  return steps[steps.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // The board's own work is measured, not a display server's: Qt's offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qtApp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  gemino::platform::test::UseVirtualClock();

  double board2x = 0, floor2x = 0, resizeMs = 0;
  if (!MeasurePaint2x(board2x, floor2x) || !MeasureResize(resizeMs)) return 1;
  std::printf("board_paint_2x_us: %.1f us\n", board2x);
  std::printf("board_paint_2x_floor_us: %.1f us\n", floor2x);
  std::printf("board_paint_2x_vs_floor: %.2f x\n", board2x / floor2x);
  std::printf("resize_frame_ms: %.2f ms\n", resizeMs);
  std::printf("resize_bare_qt_ms: %.2f ms\n", MeasureBareResize());
  return 0;
}
