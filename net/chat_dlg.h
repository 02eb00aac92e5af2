// The chat window of a network game: the conversation's lines, an edit box and a send button.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace gemino {

constexpr int CHAT_TEXT_MAX = 40;  // characters of one typed line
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

  QListWidget& Lines() const { return *m_pLines; }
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
};

}  // namespace gemino
