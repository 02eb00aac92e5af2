// Message boxes and modal dialogs on Qt's own, with their buttons in the program's language.
#include "platform/prompts.h"

#include "platform/quit.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace gemino::platform {
namespace {

constexpr const char* kYesButton = QT_TRANSLATE_NOOP("gemino", "&Yes");
constexpr const char* kNoButton = QT_TRANSLATE_NOOP("gemino", "&No");
constexpr const char* kOkButton = QT_TRANSLATE_NOOP("gemino", "OK");
constexpr const char* kApplicationTitle = QT_TRANSLATE_NOOP("gemino", "gemino");

std::function<Answer(const Message&)> g_messageHandler;
std::function<void(QDialog&)> g_dialogScript;

Answer DefaultAnswer(const Message& message) {
  return message.yesNo ? Answer::No : Answer::Ok;
}

// Centres the box on its owner's window (on the screen without one) and keeps all of it, its
// frame included, inside the available area of the screen it is on: an owner near an edge of the
// screen would otherwise push part of it off.
void Place(QDialog& dialog) {
  const QWidget* owner =
      dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  QScreen* screen = owner != nullptr ? owner->screen() : dialog.screen();
  if (owner != nullptr && owner->isVisible()) {
    if (QScreen* under = QGuiApplication::screenAt(owner->frameGeometry().center())) screen = under;
  }
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect over = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : area;
  QRect frame(QPoint(0, 0), dialog.frameGeometry().size());
  frame.moveCenter(over.center());
  // Too large a box shows its top left corner, where its title and text begin.
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  if (frame.topLeft() != dialog.pos()) dialog.move(frame.topLeft());
}

// Runs the dialog's own loop until it finishes, as one of the program's modal runs, so a quit
// request ends it and the computer waits while it is open.
void RunUntilFinished(QDialog& dialog, const std::function<void()>& onShown) {
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, [&loop] { loop.exit(0); });
  dialog.setWindowModality(dialog.parentWidget() != nullptr ? Qt::WindowModal
                                                            : Qt::ApplicationModal);
  // Placed at the size its layout asks for, then again at the size showing gave it: a message box
  // settles its size only then.
  dialog.adjustSize();
  Place(dialog);
  dialog.show();
  Place(dialog);
  dialog.raise();
  dialog.activateWindow();
  if (onShown) {
    // Queued, so the script runs inside the dialog's own run as a player's input would.
    QPointer<QDialog> guard(&dialog);
    QTimer::singleShot(0, &loop, [guard, onShown] {
      if (guard && guard->isVisible()) onShown();
    });
  }
  if (dialog.isVisible()) RunModalLoop(loop);
  if (dialog.isVisible()) dialog.hide();
}

}  // namespace

Answer ShowMessage(const Message& message) {
  if (g_messageHandler) return g_messageHandler(message);
  if (QCoreApplication::instance() == nullptr || QuitReached()) return DefaultAnswer(message);

  QMessageBox box(message.parent != nullptr ? message.parent->window() : nullptr);
  box.setWindowTitle(message.title.isEmpty() ? ApplicationTitle() : message.title);
  box.setTextFormat(Qt::PlainText);
  box.setText(message.text);
  switch (message.kind) {
    case MessageKind::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageKind::Plain:
      break;
  }
  if (message.yesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // The buttons speak the program's language even where Qt's own catalogue is not installed.
  for (QAbstractButton* button : box.buttons()) {
    const auto which = box.standardButton(button);
    button->setText(TrQ(which == QMessageBox::Yes  ? kYesButton
                        : which == QMessageBox::No ? kNoButton
                                                   : kOkButton));
  }
  RunUntilFinished(box, {});
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) return DefaultAnswer(message);
  switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Ok;
  }
}

int RunModal(QDialog& dialog) {
  if (QCoreApplication::instance() == nullptr || QuitReached()) return QDialog::Rejected;
  dialog.setResult(QDialog::Rejected);
  const auto script = g_dialogScript;
  RunUntilFinished(dialog, script ? std::function<void()>([&dialog, script] { script(dialog); })
                                  : std::function<void()>());
  return dialog.result();
}

bool ModalRunning() {
  return ModalLoopRunning();
}

QString ApplicationTitle() {
  return TrQ(kApplicationTitle);
}

}  // namespace gemino::platform

namespace gemino::platform::test {

void SetMessageHandler(std::function<Answer(const Message&)> handler) {
  g_messageHandler = std::move(handler);
}

void SetDialogScript(std::function<void(QDialog&)> script) {
  g_dialogScript = std::move(script);
}

}  // namespace gemino::platform::test
