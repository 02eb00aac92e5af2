// The chat window: lines are shown here and typed lines go to the main frame as WM_CHAT_LINE.
#include "net/chat_dlg.h"

#include "core/display_text.h"
#include "platform/app.h"
#include "res/app_messages.h"
#include "res/net_resources.h"

BEGIN_MESSAGE_MAP(CChatDlg, CDialog)
  ON_BN_CLICKED(IDC_CHAT_SEND, &CChatDlg::OnSend)
END_MESSAGE_MAP()

CChatDlg::CChatDlg(CWnd* pParent) : CDialog(res::kChatDialog, pParent) {}

void CChatDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CHAT_TEXT, m_strText);
  DDV_MaxChars(pDX, m_strText, CHAT_TEXT_MAX);
}

bool CChatDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A taskbar button of its own, so a minimised chat is easy to bring back.
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  // The window lives as long as the game's connection; closing it would lose the conversation.
  EnableSystemMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  return true;
}

CListBox& CChatDlg::Lines() const {
  return *GetDlgItemAs<CListBox>(IDC_CHAT_LINES);
}

void CChatDlg::AddLine(const std::string& line) {
  // A line for a window that could not be made, or is gone, has nowhere to show.
  CListBox* lines = GetDlgItemAs<CListBox>(IDC_CHAT_LINES);
  if (lines == nullptr) return;
  while (lines->GetCount() >= CHAT_LINES_MAX) {
    lines->DeleteString(0);
  }
  lines->AddString(MakeDisplayText(line));
}

void CChatDlg::OnSend() {
  UpdateData(true);
  if (m_strText.empty()) {
    return;
  }
  // The line travels as a zero-terminated text that the frame copies during the call. It is
  // passed whole: 40 characters may take up to 160 bytes of UTF-8, more than a fixed 128-byte
  // buffer holds without cutting a character in two.
  const std::string line = m_strText;
  ::SendMessage(AfxGetMainWnd(), WM_CHAT_LINE, 0, reinterpret_cast<LPARAM>(line.c_str()));
}
