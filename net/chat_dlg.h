// The chat window of a network game: the conversation's lines, an edit box and a send button.
#pragma once

#include "core/game_message.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gemino {

// Bytes of UTF-8 that one typed line may take while nothing else is known: what a record holds.
constexpr int CHAT_TEXT_MAX = static_cast<int>(GM_TEXT_SIZE) - 1;
// Lines the window keeps; the oldest go first. A peer that sends lines without end must not
// grow the conversation, and this machine's memory, without end.
constexpr int CHAT_LINES_MAX = 2000;

// A window of its own, with a taskbar entry, beside the game rather than over it; it has no
// parent, so its owner deletes it.
class CChatDlg : public QDialog {
  Q_OBJECT

 public:
  CChatDlg();

  // Shows the window, restored and with the keyboard focus, whether it was hidden or minimised.
  void Bring();
  // Shows the window, restored, where a line arrives; the keyboard stays where it was.
  void ShowUnobtrusively();
  // Places the window beside the given one, right of it, or left of it when there is no room on
  // its screen to the right, so that it covers none of the board.
  void PlaceBeside(const QWidget& window);

  // Appends a line at the end of the list; the list neither scrolls nor selects it. Text from
  // the peer in it must have been made one line first (MakeDisplayText). Beyond CHAT_LINES_MAX
  // lines the oldest is dropped.
  void AddLine(const std::string& line);

  // Tells whether a typed line still goes whole into one message; typing beyond is refused and
  // the window says why. Until it is set, a line holds CHAT_TEXT_MAX bytes of UTF-8.
  void SetLineFits(std::function<bool(const QString&)> fits);

  QListWidget& Lines() const { return *m_pLines; }
  // Shown while the line typed is as long as a message carries.
  QLabel& LimitNote() const { return *m_pLimit; }
  QLineEdit& TextBox() const { return *m_pText; }
  QPushButton& SendButton() const { return *m_pSend; }

  // The close box and Escape only hide the window, which View, Chat or the peer's next line
  // brings back with the conversation.
  void reject() override;

 signals:
  // A line typed and sent, never empty.
  void LineTyped(const QString& line);

 protected:
  // Enter sends the line typed.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnSend();

  QListWidget* m_pLines;
  QLineEdit* m_pText;
  QPushButton* m_pSend;
  QLabel* m_pLimit;
  std::function<bool(const QString&)> m_fits;
};

}  // namespace gemino
