// The chat window of a network game: the conversation's lines, an edit box and a send button.
#pragma once

#include "platform/dialog.h"

#include <string>

constexpr int CHAT_TEXT_MAX = 40;  // characters of one typed line
// Lines the window keeps; the oldest go first. A peer that sends lines without end must not
// grow the conversation, and this machine's memory, without end.
constexpr int CHAT_LINES_MAX = 2000;

class CChatDlg : public CDialog {
 public:
  explicit CChatDlg(CWnd* pParent = nullptr);

  // Shows the window, restored and with the keyboard focus, whether it was hidden or minimised.
  void Bring();
  // Shows the window, restored, where a line arrives; the keyboard stays where it was.
  void ShowUnobtrusively();
  // Places the window beside the given one, right of it, or left of it when there is no room on
  // its screen to the right, so that it covers none of the board.
  void PlaceBeside(CWnd& wnd);

  // Appends a line at the end of the list; the list neither scrolls nor selects it. Text from
  // the peer in it must have been made one line first (MakeDisplayText). Beyond CHAT_LINES_MAX
  // lines the oldest is dropped.
  void AddLine(const std::string& line);

  // The conversation's lines; there while the window is.
  CListBox& Lines() const;
  std::string m_strText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  // Enter sends the line typed; the close box and Escape only hide the window, which View,
  // Chat or the peer's next line brings back with the conversation.
  void OnOK() override { OnSend(); }
  void OnCancel() override { ShowWindow(SW_HIDE); }

  void OnSend();

  DECLARE_MESSAGE_MAP()
};
