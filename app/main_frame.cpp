// The main frame: creation of the view and the bars, its smallest size and command routing.
#include "app/main_frame.h"

#include "res/game_resources.h"

#include <iterator>

namespace {

constexpr UINT kIndicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CMainFrame::CMainFrame(gemino::CCardStore* cards) {
  m_wndView.SetCardStore(cards);
}
CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return false;
  cs.x = 0;
  cs.y = 0;
  cs.cx = FRAME_WIDTH;
  cs.cy = FRAME_HEIGHT;
  // The view draws its own sunken edge.
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return true;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0),
                        this, AFX_IDW_PANE_FIRST, nullptr)) {
    return -1;
  }
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER |
                                 CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
      !m_wndToolBar.LoadToolBar(res::kMainFrame.toolbar)) {
    return -1;
  }
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP) ||
      !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
    return -1;
  }
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}

void CMainFrame::OnSetFocus(CWnd* /*pOldWnd*/) {
  m_wndView.SetFocus();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  lpMMI->ptMinTrackSize.x = MIN_FRAME_WIDTH;
  lpMMI->ptMinTrackSize.y = MIN_FRAME_HEIGHT;
  CWnd::OnGetMinMaxInfo(lpMMI);
}

bool CMainFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
  if (m_wndView.OnCmdMsg(nID, pCmdUI)) return true;
  return CFrameWnd::OnCmdMsg(nID, pCmdUI);
}
