// Test seams: scripted message boxes and modal dialogs, event processing, a look at what a
// window's surface shows, and input delivered through Qt's own roads.
#include "platform/testing.h"

#include "platform/window_internals.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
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

QImage SurfaceImage(const CWnd& wnd) {
  WindowInternals* impl = WindowInternals::Of(&wnd);
  if (impl == nullptr || !impl->alive || !impl->surface) return {};
  return impl->surface->Picture();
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
  if (QWidget* w = wnd.GetWidget()) PressKey(*w, qtKeyCombination);
}

void PressKey(QWidget& widget, int qtKeyCombination) {
  QWidget* w = &widget;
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
