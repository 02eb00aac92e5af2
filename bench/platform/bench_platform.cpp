// Timed harness of the window services: posted-message round trips and a full board paint.
#include "platform/app.h"
#include "platform/gdi.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

constexpr UINT WM_PING = WM_USER + 1;

// Each message it gets is posted on to its partner, until the count runs out.
class Pinger : public CWnd {
 public:
  Pinger* partner = nullptr;
  int* remaining = nullptr;
  QEventLoop* loop = nullptr;

 protected:
  LRESULT OnPing(WPARAM, LPARAM) {
    if (--*remaining <= 0) {
      loop->quit();
    } else {
      partner->PostMessage(WM_PING);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Pinger, CWnd)
  ON_MESSAGE(WM_PING, &Pinger::OnPing)
END_MESSAGE_MAP()

double PostedRoundTripMicros() {
  Pinger a;
  Pinger b;
  a.Create(nullptr, "a", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  b.Create(nullptr, "b", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  QEventLoop loop;
  int remaining = 0;
  a.partner = &b;
  b.partner = &a;
  a.remaining = b.remaining = &remaining;
  a.loop = b.loop = &loop;
  QCoreApplication::processEvents();  // first paints out of the way

  double best = 1e30;
  constexpr int kRoundTrips = 20000;
  for (int run = 0; run < 5; ++run) {
    remaining = 2 * kRoundTrips;
    const auto start = Clock::now();
    a.PostMessage(WM_PING);
    loop.exec();
    best = std::min(best, Micros(Clock::now() - start) / kRoundTrips);
  }
  return best;
}

// The board: 64 cards and the logo, 76 x 76 pictures at an 80-pixel pitch.
struct Picture {
  BITMAPINFO info{};
  std::vector<unsigned char> bits;
  QImage native;
};

constexpr int kSide = 76;
constexpr int kPictures = 65;

std::vector<Picture> MakePictures() {
  std::vector<Picture> pictures(kPictures);
  const int stride = (kSide * 3 + 3) & ~3;
  for (int i = 0; i < kPictures; ++i) {
    Picture& p = pictures[static_cast<std::size_t>(i)];
    p.info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    p.bits.resize(static_cast<std::size_t>(stride * kSide));
    for (std::size_t k = 0; k < p.bits.size(); ++k)
      p.bits[k] = static_cast<unsigned char>(k * 7 + i * 13);
    p.native = QImage(p.bits.data(), kSide, kSide, stride, QImage::Format_BGR888)
                   .convertToFormat(QImage::Format_RGB32);
  }
  return pictures;
}

QPoint Cell(int i) {
  return i == kPictures - 1 ? QPoint(320, 480) : QPoint(80 * (i / 7), 80 * (i % 7));
}

class Board : public CWnd {
 public:
  std::vector<Picture>* pictures = nullptr;

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    for (int i = 0; i < kPictures; ++i) {
      Picture& p = (*pictures)[static_cast<std::size_t>(i)];
      const QPoint at = Cell(i);
      SetDIBitsToDevice(dc, at.x(), at.y(), kSide, kSide, 0, 0, 0, kSide, p.bits.data(), &p.info,
                        DIB_RGB_COLORS);
    }
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Board, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

template <class F>
double BestMicros(F&& f, int reps) {
  double best = 1e30;
  for (int run = 0; run < 7; ++run) {
    const auto start = Clock::now();
    for (int r = 0; r < reps; ++r) f();
    best = std::min(best, Micros(Clock::now() - start) / reps);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::printf("posted_message_roundtrip_us: %.3f us\n", PostedRoundTripMicros());

  std::vector<Picture> pictures = MakePictures();
  Board board;
  board.pictures = &pictures;
  board.Create(nullptr, "board", WS_POPUP, CRect(0, 0, 800, 560), nullptr, 0);
  QCoreApplication::processEvents();
  constexpr int kReps = 200;
  const double viaPlatform = BestMicros(
      [&] {
        board.Invalidate(false);
        board.UpdateWindow();
      },
      kReps);

  QImage surface(800, 560, QImage::Format_RGB32);
  surface.fill(Qt::white);
  const double native = BestMicros(
      [&] {
        QPainter p(&surface);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < kPictures; ++i)
          p.drawImage(Cell(i), pictures[static_cast<std::size_t>(i)].native);
      },
      kReps);
  std::printf("dib_blit_65_us: %.2f us\n", viaPlatform);
  std::printf("dib_blit_65_native_us: %.2f us\n", native);
  std::printf("dib_blit_65_vs_native: %.3f x\n", viaPlatform / native);

  for (Picture& p : pictures) GdiForgetBitmap(p.bits.data());
  board.DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
