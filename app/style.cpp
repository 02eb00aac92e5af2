// The application's style: the desktop's own, with the extension buttons' icons read when first
// drawn.
#include "app/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace gemino {
namespace {

// A standard icon of a style, asked of it when the icon is first drawn or measured.
class DeferredStandardIcon final : public QIconEngine {
 public:
  DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
      : m_style(style), m_which(which), m_direction(direction) {}

  QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }
  QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
  // Asked as widgets are made; the style's own icons are never null.
  bool isNull() override { return false; }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }

 private:
  const QIcon& Icon() {
    if (!m_read) {
      m_read = true;
      QStyleOption option;
      option.direction = m_direction;
      if (m_style) m_icon = m_style->standardIcon(m_which, &option);
    }
    return m_icon;
  }

  QPointer<QStyle> m_style;
  QStyle::StandardPixmap m_which;
  Qt::LayoutDirection m_direction;
  bool m_read = false;
  QIcon m_icon;
};

class ApplicationStyle final : public QProxyStyle {
 public:
  explicit ApplicationStyle(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which != SP_ToolBarHorizontalExtensionButton &&
        which != SP_ToolBarVerticalExtensionButton) {
      return QProxyStyle::standardIcon(which, option, widget);
    }
    // The direction decides which way the arrows point; nothing else of the request counts.
    const Qt::LayoutDirection direction =
        option != nullptr
            ? option->direction
            : (widget != nullptr ? widget->layoutDirection() : QGuiApplication::layoutDirection());
    return QIcon(new DeferredStandardIcon(baseStyle(), which, direction));
  }
};

}  // namespace

QStyle* CreateApplicationStyle() {
  // The style Qt would have chosen, so the desktop's choice and any override still count.
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  return new ApplicationStyle(base);
}

}  // namespace gemino
