// gemino_bench_board: the board drawn at twice the pixels (next to the same pictures drawn by Qt
// alone) and the cost of one step of dragging a maximised 3840 x 2160 window's edge.
//
//   board_paint_2x_us        one full paint of the board at a device pixel ratio of 2
//   board_paint_2x_floor_us  the same pictures, pre-converted, drawn by Qt at that ratio
//   resize_frame_ms          from a resize of the maximised frame to the board painted at its size
//   resize_board_ms          the game's share of that: the view laid out and the board painted
//   resize_bare_qt_ms        the same step of a bare Qt window that only fills itself white
#include "app/game_app.h"
#include "app/main_frame.h"
#include "bench/paint_timing.h"
#include "platform/testing.h"
#include "res/game_resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>
#include <unistd.h>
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

bool MeasurePaint2x(double& board2x, double& floor2x) {
  CWnd host;
  host.Create(nullptr, "bench", WS_VISIBLE, CRect(0, 0, 800, 560), nullptr, 0);
  CBoardWnd board;
  board.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), &host, 100);
  bench::ArrangeBoard(board);
  platform::test::SetDevicePixelRatio(board, 2);
  board.UpdateWindow();
  // The double-size faces the paint asked for, before any paint is timed.
  bench::WaitForFaces(board);
  board.UpdateWindow();

  // The floor: the double-size pictures already in the surface's format and ratio, drawn by Qt.
  const bench::FloorPictures floorPictures("@2x/", 2);
  if (floorPictures.back.isNull() || floorPictures.empty.isNull() || floorPictures.logo.isNull()) {
    std::fprintf(stderr, "the double-size pictures are missing\n");
    return false;
  }
  QImage target(1600, 1120, QImage::Format_RGB32);
  target.setDevicePixelRatio(2);
  target.fill(Qt::white);
  // The board paints where the screen shows it; a screen of ratio 2 is an image of that ratio.
  QImage screen(1600, 1120, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  screen.fill(Qt::white);
  const auto boardPaint = [&] { platform::test::RenderInto(board, screen); };
  const auto floorPaint = [&] {
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    floorPictures.Draw(p, board);
  };
  std::tie(board2x, floor2x) = bench::MicrosecondsPerPaint(boardPaint, floorPaint, 50, 100);
  // The board must really have drawn the double-size back, pixel for pixel.
  const QImage shown = platform::test::SurfaceImage(board);
  const QImage cell = shown.copy(2 * 80 * 9, 2 * 80 * 3, 152, 152);
  QImage expected = floorPictures.back;
  expected.setDevicePixelRatio(1);
  const bool sharp =
      board.GetState(9, 3) != CARD_DOWN || cell.convertToFormat(QImage::Format_RGB32) == expected;
  board.DestroyWindow();
  host.DestroyWindow();
  if (!sharp) std::fprintf(stderr, "the board at ratio 2 did not show the double-size back\n");
  return sharp;
}

// One step of dragging the bottom edge of a maximised 4K window: the frame shrinks by a few
// pixels, the board with it, and the step ends when the board has painted at its new size. The
// steps alternate between two sizes a cell pitch apart, so every step scales the pictures anew.
bool MeasureResize(double& stepMs) {
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(res::kMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return false;
  AfxGetApp()->m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOW);
  frame->MoveWindow(0, 0, 3840, 2160);
  frame->UpdateWindow();
  CBoardWnd& board = frame->GetView().GetBoard();
  bench::ArrangeBoard(board);
  frame->UpdateWindow();
  platform::test::ProcessEvents();

  std::vector<double> steps;
  int pitches[2] = {0, 0};
  int unchanged = 0;
  for (int i = 0; i < 60; ++i) {
    const int height = i % 2 == 0 ? 2150 : 2160;
    const int before = board.GetLayout().Pitch();
    const double start = ThreadCpuMs();
    // The resize, the layout Qt runs for it from the event loop, and the paint of everything it
    // made invalid.
    frame->MoveWindow(0, 0, 3840, height);
    platform::test::ProcessEvents();
    frame->UpdateWindow();
    steps.push_back(ThreadCpuMs() - start);
    pitches[i % 2] = board.GetLayout().Pitch();
    if (pitches[i % 2] == before) ++unchanged;
  }
  // The game's own share of a step: the view laid out anew and the board painted into its
  // surface, without Qt's repaint of the window around it.
  std::vector<double> own;
  CGameView& view = frame->GetView();
  RECT client{};
  view.GetClientRect(&client);
  for (int i = 0; i < 60; ++i) {
    const int height = client.bottom - (i % 2 == 0 ? 10 : 0);
    const double start = ThreadCpuMs();
    view.MoveWindow(0, 0, client.right, height, false);
    view.UpdateWindow();
    own.push_back(ThreadCpuMs() - start);
  }
  own.erase(own.begin(), own.begin() + 10);
  std::sort(own.begin(), own.end());
  std::printf("resize_board_ms: %.2f ms\n", own[own.size() / 2]);

  frame->DestroyWindow();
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
  platform::test::ProcessEvents();
  std::vector<double> steps;
  for (int i = 0; i < 60; ++i) {
    const int height = i % 2 == 0 ? 2150 : 2160;
    const double start = ThreadCpuMs();
    window.resize(3840, height);
    inside->setGeometry(0, 0, 3840, height);
    platform::test::ProcessEvents();
    steps.push_back(ThreadCpuMs() - start);
  }
  steps.erase(steps.begin(), steps.begin() + 10);
  std::sort(steps.begin(), steps.end());
  return steps[steps.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (chdir(GEMINO_BENCH_DATA_DIR) != 0) {
    std::fprintf(stderr, "cannot enter the picture folder %s\n", GEMINO_BENCH_DATA_DIR);
    return 1;
  }
  // The board's own work is measured, not a display server's: Qt's offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qtApp(argc, argv);
  CGameApp app;
  AfxSetStringTable(res::StringTable());
  platform::test::UseVirtualClock();

  double board2x = 0, floor2x = 0, resizeMs = 0;
  if (!MeasurePaint2x(board2x, floor2x) || !MeasureResize(resizeMs)) return 1;
  std::printf("board_paint_2x_us: %.1f us\n", board2x);
  std::printf("board_paint_2x_floor_us: %.1f us\n", floor2x);
  std::printf("board_paint_2x_vs_floor: %.2f x\n", board2x / floor2x);
  std::printf("resize_frame_ms: %.2f ms\n", resizeMs);
  std::printf("resize_bare_qt_ms: %.2f ms\n", MeasureBareResize());
  return 0;
}
