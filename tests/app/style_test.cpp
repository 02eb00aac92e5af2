// The application's style: the base style's look, with the extension buttons' icons read only when
// they are first drawn.
#include "app/style.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

namespace {

QImage Drawn(const QIcon& icon) {
  return icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ApplicationStyleTest, IconsDrawAsTheBaseStylesInEitherDirection) {
  const std::unique_ptr<QStyle> style(gemino::CreateApplicationStyle());
  const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
  ASSERT_NE(base, nullptr);
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxWarning}) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      QStyleOption option;
      option.direction = direction;
      const QIcon icon = style->standardIcon(which, &option);
      EXPECT_FALSE(icon.isNull()) << which;
      const QImage expected = Drawn(base->standardIcon(which, &option));
      ASSERT_FALSE(expected.isNull()) << which;
      EXPECT_EQ(Drawn(icon), expected) << which << " " << direction;
    }
  }
  // The arrows point the reading way: a left-to-right icon is not the right-to-left one.
  QStyleOption rtl;
  rtl.direction = Qt::RightToLeft;
  EXPECT_NE(Drawn(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)),
            Drawn(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl)));
}

}  // namespace
