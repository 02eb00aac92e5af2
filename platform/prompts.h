// Message boxes and modal dialogs: the one road every prompt of the game takes, so a test can
// answer them from a script instead of a player.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace gemino::platform {

enum class MessageKind { Plain, Information, Warning };
enum class Answer { Ok, Yes, No };

struct Message {
  QString text;
  QString title;  // empty: the application's title
  MessageKind kind = MessageKind::Plain;
  bool yesNo = false;  // Yes and No (Yes the default); otherwise OK alone
  QWidget* parent = nullptr;
};

// Shows the box over its parent's window and waits for the answer. Closing the box answers No
// (or OK); so does a box asked for once the program is quitting.
Answer ShowMessage(const Message& message);

// Runs a dialog modally over its parent's window; QDialog::Accepted or QDialog::Rejected. A
// dialog run once the program is quitting is rejected without being shown.
int RunModal(QDialog& dialog);

// A box or modal dialog of the program is open, so the windows under it wait for the player.
bool ModalRunning();

// The program's name as the player reads it: the main window's title and a box's without one.
QString ApplicationTitle();

}  // namespace gemino::platform

namespace gemino::platform::test {

// Answers every box instead of showing it; a null handler shows real boxes again.
void SetMessageHandler(std::function<Answer(const Message&)> handler);
// Runs once for each modal dialog, shown and inside its modal run; the script may fill in the
// dialog and accept or reject it. When it does neither, the run goes on until something ends it.
void SetDialogScript(std::function<void(QDialog&)> script);

}  // namespace gemino::platform::test
