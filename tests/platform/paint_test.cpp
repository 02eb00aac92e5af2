// Painting: when WM_PAINT comes, erasing, text and 24-bit bitmaps on the backing surface.
#include "platform_fixture.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace platform_tests {
namespace {

using platform::test::ProcessEvents;
using platform::test::SurfaceImage;
using platform::test::SurfaceText;

// A 24-bit bitmap as a picture loader makes it: header, then rows padded to 4 bytes.
struct Bitmap {
  BITMAPINFO info{};
  std::vector<unsigned char> bits;
  int width;
  int height;

  // Pixel (x, y) of the picture, y from the top, is pattern(x, y).
  Bitmap(int w, int h, bool topDown, QRgb (*pattern)(int, int)) : width(w), height(h) {
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = topDown ? -h : h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const int stride = (w * 3 + 3) & ~3;
    bits.assign(static_cast<std::size_t>(stride * h), 0xEE);  // padding bytes are not pixels
    for (int y = 0; y < h; ++y) {
      const int row = topDown ? y : h - 1 - y;
      for (int x = 0; x < w; ++x) {
        const QRgb c = pattern(x, y);
        unsigned char* p = &bits[static_cast<std::size_t>(row * stride + x * 3)];
        p[0] = static_cast<unsigned char>(qBlue(c));
        p[1] = static_cast<unsigned char>(qGreen(c));
        p[2] = static_cast<unsigned char>(qRed(c));
      }
    }
  }
  int Draw(HDC dc, int x, int y) {
    return SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0,
                             0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
  }
};

QRgb Gradient(int x, int y) {
  return qRgb(10 + 40 * x, 20 + 50 * y, 200 - 30 * x - 10 * y);
}
QRgb Blue(int, int) {
  return qRgb(0, 0, 255);
}
QRgb Red(int, int) {
  return qRgb(255, 0, 0);
}

class PaintTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    ProcessEvents();
  }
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

TEST_F(PaintTest, ABitmapLandsPixelForPixelTopRowAtTheTop) {
  // 5 pixels wide: each row carries one byte of padding.
  for (bool topDown : {true, false}) {
    Bitmap bmp(5, 3, topDown, &Gradient);
    {
      CClientDC dc(&wnd);
      EXPECT_EQ(bmp.Draw(dc, 7, 4), 3);
    }
    const QImage img = SurfaceImage(wnd);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(img.pixel(7 + x, 4 + y) & 0xFFFFFF, Gradient(x, y) & 0xFFFFFF)
            << "topDown " << topDown << " at " << x << "," << y;
      }
    }
    EXPECT_TRUE(AllWhite(img, QRect(0, 0, 40, 4)));
    EXPECT_TRUE(AllWhite(img, QRect(12, 4, 28, 3)));
    GdiForgetBitmap(bmp.bits.data());
  }
}

TEST_F(PaintTest, ABitmapIsClippedAtTheWindowEdge) {
  Bitmap bmp(5, 3, true, &Gradient);
  {
    CClientDC dc(&wnd);
    bmp.Draw(dc, 37, 28);  // 3 columns and 2 rows fall outside
    bmp.Draw(dc, -3, -1);  // partly before the top-left corner
  }
  const QImage img = SurfaceImage(wnd);
  ASSERT_EQ(img.size(), QSize(40, 30));
  EXPECT_EQ(img.pixel(37, 28) & 0xFFFFFF, Gradient(0, 0) & 0xFFFFFF);
  EXPECT_EQ(img.pixel(39, 29) & 0xFFFFFF, Gradient(2, 1) & 0xFFFFFF);
  EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, Gradient(3, 1) & 0xFFFFFF);
  EXPECT_EQ(img.pixel(1, 1) & 0xFFFFFF, Gradient(4, 2) & 0xFFFFFF);
  GdiForgetBitmap(bmp.bits.data());
}

TEST_F(PaintTest, ARedrawnBlockShowsItsNewPixelsNeverTheCachedOnes) {
  Bitmap bmp(4, 4, true, &Blue);
  {
    CClientDC dc(&wnd);
    bmp.Draw(dc, 0, 0);
  }
  EXPECT_EQ(SurfaceImage(wnd).pixel(1, 1) & 0xFFFFFF, 0x0000FFu);

  // The block is released and its memory gets a new picture: forgetting it drops the copy.
  GdiForgetBitmap(bmp.bits.data());
  Bitmap red(4, 4, true, &Red);
  bmp.bits = red.bits;  // same size, same address
  {
    CClientDC dc(&wnd);
    bmp.Draw(dc, 0, 0);
  }
  EXPECT_EQ(SurfaceImage(wnd).pixel(1, 1) & 0xFFFFFF, 0xFF0000u);

  // A header that no longer matches the cached copy is never shown with the old pixels either.
  Bitmap narrow(2, 4, true, &Blue);
  std::copy(narrow.bits.begin(), narrow.bits.end(), bmp.bits.begin());
  bmp.info = narrow.info;
  bmp.width = 2;
  {
    CClientDC dc(&wnd);
    bmp.Draw(dc, 10, 0);
  }
  EXPECT_EQ(SurfaceImage(wnd).pixel(11, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(SurfaceImage(wnd).pixel(12, 1) & 0xFFFFFF, 0xFFFFFFu);
  GdiForgetBitmap(bmp.bits.data());
}

TEST_F(PaintTest, MalformedBitmapsDrawNothing) {
  Bitmap bmp(4, 4, true, &Blue);
  CClientDC dc(&wnd);
  BITMAPINFO bad = bmp.info;
  bad.bmiHeader.biBitCount = 32;
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, bmp.bits.data(), &bad, DIB_RGB_COLORS),
            0);
  bad = bmp.info;
  bad.bmiHeader.biWidth = 0;
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, bmp.bits.data(), &bad, DIB_RGB_COLORS),
            0);
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, nullptr, &bmp.info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 4, 4, 0, 0, 0, 4, bmp.bits.data(), &bmp.info,
                              DIB_RGB_COLORS),
            0);
}

TEST_F(PaintTest, TextRedrawnWhiteOnWhiteErasesWhatItCovers) {
  {
    CClientDC dc(&wnd);
    dc.TextOut(0, 0, "Hi");
    dc.TextOut(0, 15, "Yo");
  }
  ASSERT_EQ(SurfaceText(wnd).size(), 2u);
  EXPECT_EQ(platform::test::SurfaceTextAt(wnd, 0, 0), "Hi");
  EXPECT_EQ(SurfaceText(wnd)[0].color, RGB(0, 0, 0));
  QImage img = SurfaceImage(wnd);
  EXPECT_FALSE(AllWhite(img, QRect(0, 0, 40, 14))) << "black text shows";
  {
    CClientDC dc(&wnd);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(0, 0, "Hi");
  }
  img = SurfaceImage(wnd);
  ASSERT_EQ(SurfaceText(wnd).size(), 1u);
  EXPECT_EQ(SurfaceText(wnd)[0].text, "Yo");
  EXPECT_EQ(platform::test::SurfaceTextAt(wnd, 0, 0), "");
  // The whole first line is white again, as far as the second line leaves it.
  EXPECT_TRUE(AllWhite(img, QRect(0, 0, 8, 6)));
}

class BackgroundWindow : public Recorder {
 public:
  explicit BackgroundWindow(bool background) { SetBackgroundColor(background, RGB(0, 128, 0)); }
};

TEST_F(PaintTest, WmPaintComesOnlyForAnInvalidWindowAndErasesWithTheClassBackground) {
  BackgroundWindow painted(true);
  BackgroundWindow bare(false);
  ASSERT_TRUE(painted.CreateTop(20, 20));
  ASSERT_TRUE(bare.CreateTop(20, 20));
  EXPECT_EQ(painted.paints, 0) << "painting waits for the loop";
  ProcessEvents();
  EXPECT_EQ(painted.paints, 1) << "a new window is painted once";
  EXPECT_EQ(bare.paints, 1);
  EXPECT_EQ(SurfaceImage(painted).pixel(5, 5) & 0xFFFFFF, 0x008000u);
  EXPECT_EQ(SurfaceImage(bare).pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu) << "no background: not filled";

  ProcessEvents();
  EXPECT_EQ(painted.paints, 1) << "nothing invalid, no WM_PAINT";
  painted.Invalidate();
  painted.Invalidate();
  ProcessEvents();
  EXPECT_EQ(painted.paints, 2) << "invalidations gather into one paint";

  {
    CClientDC dc(&bare);
    dc.TextOut(0, 0, "x");
  }
  bare.Invalidate();
  ProcessEvents();
  EXPECT_EQ(SurfaceText(bare).size(), 1u) << "a window without background keeps what it showed";

  painted.Invalidate();
  painted.UpdateWindow();
  EXPECT_EQ(painted.paints, 3) << "UpdateWindow paints at once";
}

TEST_F(PaintTest, AResizedWindowKeepsWhatItShowedAndIsPaintedAgain) {
  {
    CClientDC dc(&wnd);
    dc.FillSolidRect(RECT{0, 0, 40, 30}, RGB(0, 0, 255));
  }
  const int paints = wnd.paints;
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
  EXPECT_TRUE(AllWhite(untouched.GetWidget()->grab().toImage(), QRect(0, 0, 30, 20)));
  {
    CClientDC dc(&untouched);
    dc.FillSolidRect(RECT{0, 0, 30, 20}, RGB(255, 255, 255));
  }
  untouched.MoveWindow(0, 0, 50, 40);
  EXPECT_TRUE(AllWhite(untouched.GetWidget()->grab().toImage(), QRect(0, 0, 50, 40)));
  EXPECT_TRUE(AllWhite(SurfaceImage(untouched), QRect(0, 0, 50, 40)));

  {
    CClientDC dc(&wnd);
    dc.FillSolidRect(RECT{0, 0, 10, 10}, RGB(0, 0, 255));
  }
  const QImage shown = wnd.GetWidget()->grab().toImage();
  EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_TRUE(AllWhite(shown, QRect(10, 0, 30, 30)));

  Recorder bordered;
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
  EXPECT_TRUE(AllWhite(child, QRect(6, 6, 12, 8)));
}

TEST_F(PaintTest, APaintContextDrawsOnlyInsideTheInvalidPart) {
  const int paints = wnd.paints;
  // A paint context opened over a 10x10 corner only.
  RECT corner{0, 0, 10, 10};
  wnd.ValidateRect(nullptr);
  wnd.InvalidateRect(&corner, false);
  {
    CPaintDC dc(&wnd);
    dc.FillSolidRect(RECT{0, 0, 40, 30}, RGB(255, 0, 0));
  }
  const QImage img = SurfaceImage(wnd);
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0xFFFFFFu);
  ProcessEvents();
  EXPECT_EQ(wnd.paints, paints) << "the paint context validated the window";
}

// A window that paints straight to the screen: each paint fills what it may touch with the
// colour of the moment and notes the ratio it painted at.
class ScreenPainter : public CWnd {
 public:
  COLORREF colour = RGB(255, 0, 0);
  int paints = 0;
  int erases = 0;
  double ratio = 0;

 protected:
  void OnPaint() {
    ++paints;
    CPaintDC dc(this);
    ratio = dc.GetDeviceScale();
    dc.FillSolidRect(RECT{0, 0, 40, 30}, colour);
  }
  bool OnEraseBkgnd(CDC*) {
    ++erases;
    return true;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScreenPainter, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class DirectPaintTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    wnd.ShowWindow(SW_SHOW);
    ASSERT_TRUE(
        direct.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &wnd, 9));
    direct.EnableDirectPaint();
    ProcessEvents();
  }
  static QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
  ScreenPainter direct;
};

TEST_F(DirectPaintTest, OnlyTheInvalidPartIsPaintedAgainAndTheScreenShowsIt) {
  EXPECT_EQ(direct.paints, 1);
  EXPECT_EQ(direct.erases, 1) << "what the screen asks for is erased first";
  EXPECT_EQ(At(SurfaceImage(direct), 20, 20), 0xFF0000u);

  // At once with UpdateWindow, and later from the loop: each time only the invalid corner.
  direct.colour = RGB(0, 0, 255);
  RECT corner{0, 0, 10, 10};
  direct.InvalidateRect(&corner, false);
  direct.UpdateWindow();
  EXPECT_EQ(direct.paints, 2);
  direct.colour = RGB(0, 255, 0);
  RECT other{30, 20, 40, 30};
  direct.InvalidateRect(&other, false);
  ProcessEvents();
  EXPECT_EQ(direct.paints, 3);
  EXPECT_EQ(direct.erases, 1) << "a part invalidated without erasing is not erased";
  const QImage shown = SurfaceImage(direct);
  EXPECT_EQ(At(shown, 5, 5), 0x0000FFu);
  EXPECT_EQ(At(shown, 35, 25), 0x00FF00u);
  EXPECT_EQ(At(shown, 20, 20), 0xFF0000u) << "the rest keeps the first paint";

  // Drawing outside a paint has nowhere to go; a resize is painted whole, erased first.
  {
    CClientDC dc(&direct);
    dc.FillSolidRect(RECT{0, 0, 40, 30}, RGB(0, 0, 0));
  }
  EXPECT_EQ(At(SurfaceImage(direct), 20, 20), 0xFF0000u);
  direct.MoveWindow(0, 0, 30, 20);
  ProcessEvents();
  EXPECT_EQ(direct.erases, 2);
  EXPECT_EQ(At(SurfaceImage(direct), 5, 5), 0x00FF00u);
  ProcessEvents();
  EXPECT_EQ(direct.paints, 4) << "nothing invalid, no further paint";
}

TEST_F(DirectPaintTest, AtARatioOfItsOwnItPaintsThatManyDevicePixels) {
  platform::test::SetDevicePixelRatio(direct, 2);
  const QImage shown = SurfaceImage(direct);
  EXPECT_EQ(shown.size(), QSize(80, 60));
  EXPECT_EQ(direct.ratio, 2);
  EXPECT_EQ(At(shown, 79, 59), 0xFF0000u);
}

}  // namespace
}  // namespace platform_tests
