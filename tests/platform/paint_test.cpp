// Painting: when WM_PAINT comes, erasing and filling on the backing surface.
#include "platform_fixture.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace platform_tests {
namespace {

using ::platform::test::ProcessEvents;
using platform::test::SurfaceImage;

// Each test starts with a 40x30 top-level Recorder in wnd whose first paint the loop has already
// delivered, so wnd.paints is counted from a settled state.
class PaintTest : public PlatformTest {
 protected:
  // The base SetUp runs first so the window is created on the virtual clock, and ProcessEvents
  // lets the new window's first WM_PAINT arrive before the test body runs.
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    ProcessEvents();
  }
  // Checks every pixel of r, both edges included, since QRect's right() and bottom() are
  // left+width-1 and top+height-1. QRect(40, 0, 20, 30) covers x 40..59 and y 0..29. Masking to
  // the low 24 bits ignores alpha. An empty rect gives true.
  static bool AllWhite(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
      }
    }
    return true;
  }
  Recorder wnd;
};

// The flag decides whether the window's background is set before creation. With it set, erasing
// fills with RGB(0, 128, 0), which reads back from the surface as 0x008000.
class BackgroundWindow : public Recorder {
 public:
  explicit BackgroundWindow(bool background) { SetBackgroundColor(background, RGB(0, 128, 0)); }
};

TEST_F(PaintTest, WmPaintComesOnlyForAnInvalidWindowAndErasesWithTheClassBackground) {
  BackgroundWindow painted(true);
  BackgroundWindow bare(false);
  ASSERT_TRUE(painted.CreateTop(20, 20));
  ASSERT_TRUE(bare.CreateTop(20, 20));
  // Creating a window sends no paint; the count moves only once the loop runs.
  EXPECT_EQ(painted.paints, 0) << "painting waits for the loop";
  ProcessEvents();
  EXPECT_EQ(painted.paints, 1) << "a new window is painted once";
  EXPECT_EQ(bare.paints, 1);
  EXPECT_EQ(SurfaceImage(painted).pixel(5, 5) & 0xFFFFFF, 0x008000u);
  EXPECT_EQ(SurfaceImage(bare).pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu) << "no background: not filled";

  // A second run of the loop with nothing invalid must leave the count at one.
  ProcessEvents();
  EXPECT_EQ(painted.paints, 1) << "nothing invalid, no WM_PAINT";
  // Two invalidations before the loop runs are expected to give one WM_PAINT, not two.
  painted.Invalidate();
  painted.Invalidate();
  ProcessEvents();
  EXPECT_EQ(painted.paints, 2) << "invalidations gather into one paint";

  {
    // A client DC draws straight onto the surface outside any paint. The scope ends it before the
    // window is invalidated.
    CClientDC dc(&bare);
    dc.FillSolidRect(RECT{0, 0, 4, 4}, RGB(0, 0, 255));
  }
  // The erase of a window with no background fills nothing, so the blue 4x4 corner drawn above
  // must still show after the repaint.
  bare.Invalidate();
  ProcessEvents();
  EXPECT_EQ(SurfaceImage(bare).pixel(1, 1) & 0xFFFFFF, 0x0000FFu)
      << "a window without background keeps what it showed";

  // UpdateWindow delivers the pending paint itself, without the loop running.
  painted.Invalidate();
  painted.UpdateWindow();
  EXPECT_EQ(painted.paints, 3) << "UpdateWindow paints at once";
}

TEST_F(PaintTest, AResizedWindowKeepsWhatItShowedAndIsPaintedAgain) {
  {
    CClientDC dc(&wnd);
    // Fills the whole 40x30 client area, so the old area is blue up to its last pixel at (39, 29).
    dc.FillSolidRect(RECT{0, 0, 40, 30}, RGB(0, 0, 255));
  }
  const int paints = wnd.paints;
  // Growing to 60x50 keeps the old pixels at the top left. The strips beside it (x 40..59) and
  // below it (y 30..49) must come up white.
  wnd.MoveWindow(0, 0, 60, 50);
  ProcessEvents();
  EXPECT_EQ(wnd.paints, paints + 1);
  const QImage img = SurfaceImage(wnd);
  ASSERT_EQ(img.size(), QSize(60, 50));
  EXPECT_EQ(img.pixel(39, 29) & 0xFFFFFF, 0x0000FFu);
  EXPECT_TRUE(AllWhite(img, QRect(40, 0, 20, 30))) << "new area beside the old starts white";
  EXPECT_TRUE(AllWhite(img, QRect(0, 30, 60, 20))) << "new area below the old starts white";

  // Smaller and back: what fell outside is gone for good.
  wnd.MoveWindow(0, 0, 20, 10);
  // After shrinking to 20x10, only x 0..19 and y 0..9 survive. Growing back shows blue up to (19,
  // 9) and white everywhere else.
  wnd.MoveWindow(0, 0, 40, 30);
  const QImage again = SurfaceImage(wnd);
  ASSERT_EQ(again.size(), QSize(40, 30));
  EXPECT_EQ(again.pixel(19, 9) & 0xFFFFFF, 0x0000FFu);
  EXPECT_TRUE(AllWhite(again, QRect(20, 0, 20, 30)));
  EXPECT_TRUE(AllWhite(again, QRect(0, 10, 40, 20)));
}

// What the window's widget puts on the screen: the surface, white where nothing was drawn (also
// before anything was, and after a white erase), and the border of a bordered child.
TEST_F(PaintTest, TheScreenShowsTheSurfaceWhiteWhereNothingWasDrawnAndTheBorder) {
  Recorder untouched;
  ASSERT_TRUE(untouched.CreateTop(30, 20));
  // A window that was never drawn on shows white through its widget's grab.
  EXPECT_TRUE(AllWhite(untouched.GetWidget()->grab().toImage(), QRect(0, 0, 30, 20)));
  {
    CClientDC dc(&untouched);
    // A white fill followed by a resize must leave both the widget and the surface white over the
    // full 50x40.
    dc.FillSolidRect(RECT{0, 0, 30, 20}, RGB(255, 255, 255));
  }
  untouched.MoveWindow(0, 0, 50, 40);
  EXPECT_TRUE(AllWhite(untouched.GetWidget()->grab().toImage(), QRect(0, 0, 50, 40)));
  EXPECT_TRUE(AllWhite(SurfaceImage(untouched), QRect(0, 0, 50, 40)));

  {
    CClientDC dc(&wnd);
    dc.FillSolidRect(RECT{0, 0, 10, 10}, RGB(0, 0, 255));
  }
  // The widget shows the surface: a blue 10x10 corner and white from x 10 on.
  const QImage shown = wnd.GetWidget()->grab().toImage();
  EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_TRUE(AllWhite(shown, QRect(10, 0, 30, 30)));

  Recorder bordered;
  // A 20x16 child with a border. Its outermost pixels, (0, 0) and (19, 15), are black, and client
  // (1, 1) shows at (2, 2), so the client area starts one pixel in.
  ASSERT_TRUE(
      bordered.CreateChild(&wnd, CRect(0, 0, 20, 16), 7, WS_CHILD | WS_VISIBLE | WS_BORDER));
  {
    CClientDC dc(&bordered);
    dc.FillSolidRect(RECT{0, 0, 4, 4}, RGB(255, 0, 0));
  }
  const QImage child = bordered.GetWidget()->grab().toImage();
  EXPECT_EQ(child.pixel(0, 0) & 0xFFFFFF, 0x000000u) << "border";
  EXPECT_EQ(child.pixel(19, 15) & 0xFFFFFF, 0x000000u) << "border";
  EXPECT_EQ(child.pixel(2, 2) & 0xFFFFFF, 0xFF0000u) << "client point (1, 1) inside the border";
  // QRect(6, 6, 12, 8) spans x 6..17 and y 6..13. It is clear of the red corner, which runs to
  // widget pixel 4, and of the border.
  EXPECT_TRUE(AllWhite(child, QRect(6, 6, 12, 8)));
}

TEST_F(PaintTest, APaintContextDrawsOnlyInsideTheInvalidPart) {
  const int paints = wnd.paints;
  // A paint context opened over a 10x10 corner only.
  RECT corner{0, 0, 10, 10};
  // Clears whatever was still invalid, so the 10x10 corner is the only invalid part.
  wnd.ValidateRect(nullptr);
  wnd.InvalidateRect(&corner, false);
  {
    // The paint DC clips to the invalid part, so a fill of the whole client area lands only in the
    // corner. (15, 15) stays white.
    CPaintDC dc(&wnd);
    dc.FillSolidRect(RECT{0, 0, 40, 30}, RGB(255, 0, 0));
  }
  const QImage img = SurfaceImage(wnd);
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0xFFFFFFu);
  // Closing the paint DC validated the corner, so the loop has no WM_PAINT left to send.
  ProcessEvents();
  EXPECT_EQ(wnd.paints, paints) << "the paint context validated the window";
}

}  // namespace
}  // namespace platform_tests
