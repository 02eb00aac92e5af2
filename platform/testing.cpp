// Test seams: scripted message boxes and modal dialogs, event processing, a look at what a
// window's surface shows, and input delivered through Qt's own roads.
#include "platform/testing.h"

#include "platform/window_internals.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QKeyCombination>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

// Qt's own entry for a key pressed on a window, as a keyboard delivers it: shortcut map first,
// then the focus widget. Exported by QtGui for its test library.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false,
                                    ushort count = 1);

namespace platform::test {

void ProcessEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Bounded, so a window that keeps posting to itself cannot hang a test.
  for (int i = 0; i < 1000; ++i) {
    QCoreApplication::sendPostedEvents();
    if (dispatcher == nullptr || !dispatcher->processEvents(QEventLoop::AllEvents)) break;
  }
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer elapsed;
  elapsed.start();
  // Wakes the wait now and then, so the predicate is looked at even when nothing arrives.
  QTimer wake;
  wake.setInterval(5);
  wake.start();
  while (!pred()) {
    if (elapsed.elapsed() > timeoutMs) return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler) {
  if (!handler) {
    platform::detail::g_messageBoxHook = nullptr;
    return;
  }
  platform::detail::g_messageBoxHook = [handler](const platform::detail::MessageBoxRequest& r) {
    return handler(MessageBoxCall{r.text, r.caption, r.type, r.owner});
  };
}

void SetModalHandler(std::function<void(CDialog&)> handler) {
  platform::detail::g_modalHook = std::move(handler);
}

void RenderInto(const CWnd& wnd, QImage& target) {
  WindowInternals* impl = WindowInternals::Of(&wnd);
  if (impl == nullptr || !impl->alive || !impl->widget) return;
  const int m = impl->margin;
  impl->widget->render(
      &target, QPoint(0, 0),
      QRegion(QRect(QPoint(m, m), platform::detail::ClientRectOf(impl->self).size())),
      QWidget::RenderFlags());
}

namespace {

// The pixels Qt keeps for the top-level window of a window that paints directly, and where its
// client area starts in them (device pixels); null where those are not an image or do not hold
// the window yet, the window is not shown or a test has given it a ratio of its own.
const QImage* ScreenOf(const WindowInternals& impl, QPoint& origin) {
  QWidget* widget = impl.widget;
  if (widget == nullptr || !widget->isVisible() || impl.forcedScale > 0 ||
      widget->backingStore() == nullptr) {
    return nullptr;
  }
  QPaintDevice* device = widget->backingStore()->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  const auto* screen = static_cast<const QImage*>(device);
  const qreal ratio = screen->devicePixelRatio();
  origin = (QPointF(widget->mapTo(widget->window(), QPoint(impl.margin, impl.margin))) * ratio)
               .toPoint();
  // A window not painted on the screen yet has no pixels there.
  const QSize size = (QSizeF(platform::detail::ClientRectOf(impl.self).size()) * ratio).toSize();
  return screen->rect().contains(QRect(origin, size)) ? screen : nullptr;
}

}  // namespace

QImage SurfaceImage(const CWnd& wnd) {
  WindowInternals* impl = WindowInternals::Of(&wnd);
  if (impl == nullptr || !impl->alive || !impl->surface) return {};
  if (!impl->direct) return impl->surface->Picture();
  // What is owed is painted first, as the screen would show it.
  const_cast<CWnd&>(wnd).UpdateWindow();
  QPoint origin;
  if (const QImage* screen = ScreenOf(*impl, origin)) {
    const qreal ratio = screen->devicePixelRatio();
    const QSize size = platform::detail::ClientRectOf(impl->self).size();
    QImage shown = screen->copy(QRect(origin, (QSizeF(size) * ratio).toSize()))
                       .convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    return shown;
  }
  // At a ratio of its own (or unshown) the window is painted into an image of that ratio.
  const qreal ratio = impl->forcedScale > 0 ? impl->forcedScale : impl->widget->devicePixelRatioF();
  const QSize size = platform::detail::ClientRectOf(impl->self).size();
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  RenderInto(wnd, image);
  return image;
}

QRgb SurfacePixel(const CWnd& wnd, int x, int y) {
  WindowInternals* impl = WindowInternals::Of(&wnd);
  if (impl != nullptr && impl->alive && impl->direct) {
    // Read where the screen keeps it, without copying the window's pixels.
    const_cast<CWnd&>(wnd).UpdateWindow();
    QPoint origin;
    if (const QImage* screen = ScreenOf(*impl, origin)) {
      const QRect client(QPoint(0, 0), platform::detail::ClientRectOf(impl->self).size());
      const QPoint at = origin + (QPointF(x, y) * screen->devicePixelRatio()).toPoint();
      return client.contains(x, y) && screen->valid(at) ? screen->pixel(at) : qRgb(255, 255, 255);
    }
    const QImage image = SurfaceImage(wnd);
    return image.valid(x, y) ? image.pixel(x, y) : qRgb(255, 255, 255);
  }
  if (impl == nullptr || !impl->alive || !impl->surface || !impl->surface->Pixels().valid(x, y)) {
    return qRgb(255, 255, 255);
  }
  return impl->surface->Pixels().pixel(x, y);
}

std::vector<TextRun> SurfaceText(const CWnd& wnd) {
  std::vector<TextRun> runs;
  WindowInternals* impl = WindowInternals::Of(&wnd);
  if (impl == nullptr || !impl->alive || !impl->surface) return runs;
  for (const auto& r : impl->surface->Runs()) runs.push_back({r.x, r.y, r.text, r.color});
  return runs;
}

std::string SurfaceTextAt(const CWnd& wnd, int x, int y) {
  const std::vector<TextRun> runs = SurfaceText(wnd);
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (it->x == x && it->y == y) return it->text;
  }
  return {};
}

void SetDevicePixelRatio(CWnd& wnd, double ratio) {
  WindowInternals* impl = WindowInternals::Of(&wnd);
  if (impl == nullptr || !impl->alive) return;
  impl->forcedScale = ratio;
  platform::detail::SyncSurfaceScale(&wnd);
}

void ClickAt(CWnd& wnd, int x, int y) {
  QWidget* w = wnd.GetWidget();
  if (w == nullptr) return;
  const int m = WindowInternals::Of(&wnd)->margin;
  const QPoint local(x + m, y + m);
  // The widget under the point takes the click, as the mouse would deliver it.
  QWidget* target = w->childAt(local);
  if (target == nullptr) target = w;
  const QPoint at = target->mapFrom(w, local);
  const QPoint global = w->mapToGlobal(local);
  QPointer<QWidget> guard(target);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

void PressKey(CWnd& wnd, int qtKeyCombination) {
  QWidget* w = wnd.GetWidget();
  if (w == nullptr) return;
  QWidget* top = w->window();
  if (!w->isWindow()) w->setFocus(Qt::OtherFocusReason);
  top->activateWindow();
  ProcessEvents();
  top->winId();
  QWindow* window = top->windowHandle();
  if (window == nullptr) return;
  const QKeyCombination combination = QKeyCombination::fromCombined(qtKeyCombination);
  const int key = static_cast<int>(combination.key());
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  QString text;
  if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
      text = QString(QChar(key));
      if (!(mods & Qt::ShiftModifier)) text = text.toLower();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      text = QStringLiteral("\r");
    } else if (key == Qt::Key_Escape) {
      text = QString(QChar(0x1b));
    }
  }
  QPointer<QWindow> guard(window);
  qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
  if (guard) qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text);
}

void PressKey(CWnd& wnd, QKeyCombination keys) {
  PressKey(wnd, keys.toCombined());
}

}  // namespace platform::test
