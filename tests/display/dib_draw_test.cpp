// DibImage::Draw: a picture reaches the window at its natural size and place; an empty record draws
// nothing.
#include "display/dib_image.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/wnd.h"
#include "tests/display/picture_files.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class DibDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_wnd.Create(nullptr, "pictures", WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
  }
  QColor At(int x, int y) { return platform::test::SurfaceImage(m_wnd).pixelColor(x, y); }
  void DrawNow(DibImage& img, int x, int y) {
    CClientDC dc(&m_wnd);
    img.Draw(dc, x, y);
  }

  CWnd m_wnd;
  ScratchDir m_dir;
};

TEST_F(DibDraw, EmptyRecordDrawsNothing) {
  DibImage img;
  DrawNow(img, 0, 0);
  const QImage surface = platform::test::SurfaceImage(m_wnd);
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x)
      ASSERT_EQ(QColor(Qt::white), surface.pixelColor(x, y)) << x << "," << y;
  }
}

TEST_F(DibDraw, LoadedPictureLandsAtItsPlaceTopRowFirst) {
  // 3 x 2: a red row above a blue one, each with a green last pixel.
  PngRecipe recipe;
  recipe.width = 3;
  recipe.height = 2;
  recipe.samples = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0};
  DibImage img;
  ASSERT_TRUE(img.LoadPng(m_dir.WritePng("rows.png", recipe).c_str()));
  DrawNow(img, 5, 4);
  EXPECT_EQ(QColor(255, 0, 0), At(5, 4));
  EXPECT_EQ(QColor(255, 0, 0), At(6, 4));
  EXPECT_EQ(QColor(0, 255, 0), At(7, 4));
  EXPECT_EQ(QColor(0, 0, 255), At(5, 5));
  EXPECT_EQ(QColor(0, 255, 0), At(7, 5));
  // Natural size: nothing beyond 3 x 2.
  EXPECT_EQ(QColor(Qt::white), At(4, 4));
  EXPECT_EQ(QColor(Qt::white), At(8, 4));
  EXPECT_EQ(QColor(Qt::white), At(5, 3));
  EXPECT_EQ(QColor(Qt::white), At(5, 6));

  // A released picture draws nothing more.
  img.Free();
  DrawNow(img, 20, 20);
  EXPECT_EQ(QColor(Qt::white), At(20, 20));
}

}  // namespace
