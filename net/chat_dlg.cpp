// The chat window: lines are shown here and typed lines go to the main frame as WM_CHAT_LINE.
#include "net/chat_dlg.h"

#include "platform/app.h"
#include "res/app_messages.h"
#include "res/net_resources.h"

#include <QGuiApplication>
#include <QScreen>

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
  // The line comes made to show: the peer's parts of it are already one line each, isolated.
  lines->AddString(line);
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
  // The next line starts from an empty box.
  m_strText.clear();
  UpdateData(false);
}

void CChatDlg::Bring() {
  ShowWindow(SW_SHOW);
  ShowWindow(SW_RESTORE);
  SetFocus();
}

void CChatDlg::ShowUnobtrusively() {
  ShowWindow(SW_SHOWNOACTIVATE);
}

void CChatDlg::PlaceBeside(CWnd& wnd) {
  CRect beside;
  wnd.GetWindowRect(&beside);
  CRect own;
  GetWindowRect(&own);
  const int gap = 8;
  int x = beside.right + gap;
  const QScreen* screen = QGuiApplication::screenAt(QPoint(beside.left, beside.top));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    if (x + own.Width() > area.right() + 1) {
      // No room to the right: to the left if it fits there, else over the right edge of the
      // screen (on a maximised window that is the score panel, not the board), never off it.
      x = beside.left - gap - own.Width() >= area.left() ? beside.left - gap - own.Width()
                                                         : area.right() + 1 - own.Width();
    }
  }
  MoveWindow(x, beside.top, own.Width(), own.Height());
}
