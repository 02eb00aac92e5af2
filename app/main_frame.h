// The main frame: menu, accelerator, toolbar and status bar around the game view, which gets every
// command first.
#pragma once

#include "game/game_view.h"
#include "platform/frame.h"

// The frame's outer size at start-up.
constexpr int FRAME_WIDTH = 960;
constexpr int FRAME_HEIGHT = 655;
// The smallest it can be dragged to: well inside an 800 x 600 screen with its panels, and still
// large enough to tell the cards apart.
constexpr int MIN_FRAME_WIDTH = 480;
constexpr int MIN_FRAME_HEIGHT = 360;

class CMainFrame : public CFrameWnd {
 public:
  // The board shows the store's pictures; without one, blank places.
  explicit CMainFrame(gemino::CCardStore* cards = nullptr);
  ~CMainFrame() override;

  // The view first, then the frame and the application.
  bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

  CGameView& GetView() { return m_wndView; }
  CToolBar& GetToolBar() { return m_wndToolBar; }
  CStatusBar& GetStatusBar() { return m_wndStatusBar; }

 protected:
  bool PreCreateWindow(CREATESTRUCT& cs) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSetFocus(CWnd* pOldWnd);
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

  DECLARE_MESSAGE_MAP()

 private:
  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  CGameView m_wndView;
};
