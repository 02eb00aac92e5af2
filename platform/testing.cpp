// Test seams: event processing and input delivered through Qt's own roads.
#include "platform/testing.h"

#include "platform/quit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyCombination>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Qt's own entry for a key pressed on a window, as a keyboard delivers it: shortcut map first,
// then the focus widget. Exported by QtGui for its test library.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false,
                                    ushort count = 1);

namespace gemino::platform::test {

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

int TakeQuitRequest() {
  RequestQuit(-1);  // ignored when a request is already on its way
  return RunUntilQuit();
}

}  // namespace gemino::platform::test
