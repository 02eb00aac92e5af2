// The main frame: menu, accelerators, a dockable toolbar, a status bar and one view.
#pragma once

#include "platform/wnd.h"

#include <span>

struct MenuItemResource {
  UINT id;           // 0 with a null text: separator
  const char* text;  // "New Game...\tCtrl+N"; '&' marks the mnemonic
};
struct MenuPopupResource {
  const char* text;  // "&Game"
  std::span<const MenuItemResource> items;
};
struct AcceleratorResource {
  UINT id;
  char key;  // an upper-case letter
  bool control;
  bool shift;
  bool alt;
};
struct StringResource {
  UINT id;
  const char* text;  // a command's string: status-bar prompt, '\n', tooltip
};
struct ToolbarResource {
  int buttonWidth;                // 16
  int buttonHeight;               // 15
  std::span<const UINT> buttons;  // ID_SEPARATOR for a gap
  // One picture per non-separator button, in order: rows of '.'-free ASCII art are awkward, so
  // each picture is a 24-bit top-down BGR block of buttonWidth x buttonHeight pixels.
  std::span<const unsigned char* const> images;
};
struct FrameResource {
  UINT id;
  const char* title;
  std::span<const MenuPopupResource> menu;
  std::span<const AcceleratorResource> accelerators;
  ToolbarResource toolbar;
  const unsigned char* iconPng;  // PNG bytes of the program icon (may be null)
  std::size_t iconPngSize;
};

// The program's string table (status prompts, tooltips, the application title).
void AfxSetStringTable(std::span<const StringResource> strings);
std::string AfxLoadString(UINT id);  // empty when there is none

constexpr DWORD CBRS_TOP = 0x2000;
constexpr DWORD CBRS_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0080;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CFrameWnd;

class CControlBar : public CWnd {
 public:
  void EnableDocking(DWORD dwDockStyle);
};

class CToolBar : public CControlBar {
 public:
  bool CreateEx(CFrameWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle,
                UINT nID = AFX_IDW_TOOLBAR);
  bool LoadToolBar(const ToolbarResource& res);
  // Whether the button of that command is enabled now (tests read the toolbar through this).
  bool IsButtonEnabled(UINT nID) const;
  void ClickButton(UINT nID);
};

class CStatusBar : public CControlBar {
 public:
  bool Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT nID = AFX_IDW_STATUS_BAR);
  bool SetIndicators(const UINT* lpIDArray, int nIDCount);
  std::string GetPaneText(int nIndex) const;

 private:
  // A status bar is made by the Create above only.
  using CWnd::Create;
};

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the top-level frame from a resource set: title, menu, accelerators, icon.
  bool LoadFrame(const FrameResource& res, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                 void* pContext = nullptr);
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar);
  void RecalcLayout();
  // Asks the command targets which commands are enabled and updates menu items and buttons.
  void UpdateCommandUI();
  // Runs a command as the menu would (tests and accelerators use the same road).
  void SendCommand(UINT nID);
  bool IsMenuItemEnabled(UINT nID);

  // Command routing: this frame's table, then the application's.
  bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

 protected:
  bool PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;  // the frame is deleted with its window
};
