// What a shown widget repaints, gathered from its paint events.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace gemino::test {

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
  ~PaintWatch() override { m_widget.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;

 private:
  QWidget& m_widget;
};

}  // namespace gemino::test
