// Windows with message tables: the one dispatch path every window message and command takes.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#include <memory>
#include <string>

class QWidget;
class CWnd;
class CCmdTarget;
class CCmdUI;
class CDialog;

// ---- message tables ---------------------------------------------------------------------------

// One row of a message table: a window message (or WM_COMMAND with a command id) and the thunk
// that unpacks wParam/lParam and calls the typed handler on the object.
struct MessageMapEntry {
  UINT nMessage;   // 0 ends the table
  UINT nID;        // command id for WM_COMMAND and command-enabling rows; 0 otherwise
  bool bUpdateUI;  // a command-enabling row (ON_UPDATE_COMMAND_UI)
  LRESULT (*pfn)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};
struct MessageMap {
  const MessageMap* (*pfnGetBaseMap)();
  const MessageMapEntry* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const MessageMap* GetThisMessageMap();     \
  const MessageMap* GetMessageMap() const override; \
                                                    \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
  const MessageMap* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                       \
  }                                                   \
  const MessageMap* theClass::GetThisMessageMap() {   \
    using ThisClass = theClass;                       \
    using TheBaseClass = baseClass;                   \
    static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                    \
  { 0, 0, false, nullptr }                                                   \
  }                                                                          \
  ;                                                                          \
  static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                               \
  }

#define GEMINO_MSG_THUNK(body) \
  [](CCmdTarget * t, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT body

#define ON_WM_CREATE()                                                                      \
  {WM_CREATE, 0, false, GEMINO_MSG_THUNK({                                                  \
     return static_cast<ThisClass*>(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); \
   })},
#define ON_WM_DESTROY()                       \
  {WM_DESTROY, 0, false, GEMINO_MSG_THUNK({   \
     static_cast<ThisClass*>(t)->OnDestroy(); \
     return 0;                                \
   })},
#define ON_WM_PAINT()                       \
  {WM_PAINT, 0, false, GEMINO_MSG_THUNK({   \
     static_cast<ThisClass*>(t)->OnPaint(); \
     return 0;                              \
   })},
#define ON_WM_TIMER()                                                    \
  {WM_TIMER, 0, false, GEMINO_MSG_THUNK({                                \
     static_cast<ThisClass*>(t)->OnTimer(static_cast<UINT_PTR>(wParam)); \
     return 0;                                                           \
   })},
#define ON_WM_ERASEBKGND()                                                                    \
  {WM_ERASEBKGND, 0, false, GEMINO_MSG_THUNK({                                                \
     return static_cast<ThisClass*>(t)->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)) ? 1 : 0; \
   })},
#define ON_WM_LBUTTONDOWN()                                                                        \
  {WM_LBUTTONDOWN, 0, false, GEMINO_MSG_THUNK({                                                    \
     static_cast<ThisClass*>(t)->OnLButtonDown(static_cast<UINT>(wParam),                          \
                                               CPoint(static_cast<std::int16_t>(LOWORD(lParam)),   \
                                                      static_cast<std::int16_t>(HIWORD(lParam)))); \
     return 0;                                                                                     \
   })},
#define ON_WM_SETFOCUS()                                                      \
  {WM_SETFOCUS, 0, false, GEMINO_MSG_THUNK({                                  \
     static_cast<ThisClass*>(t)->OnSetFocus(reinterpret_cast<CWnd*>(wParam)); \
     return 0;                                                                \
   })},
#define ON_WM_KILLFOCUS()                                                      \
  {WM_KILLFOCUS, 0, false, GEMINO_MSG_THUNK({                                  \
     static_cast<ThisClass*>(t)->OnKillFocus(reinterpret_cast<CWnd*>(wParam)); \
     return 0;                                                                 \
   })},
#define ON_WM_KEYDOWN()                                                               \
  {WM_KEYDOWN, 0, false, GEMINO_MSG_THUNK({                                           \
     static_cast<ThisClass*>(t)->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), \
                                           static_cast<UINT>(HIWORD(lParam)));        \
     return 0;                                                                        \
   })},
#define ON_WM_SIZE()                                                               \
  {WM_SIZE, 0, false, GEMINO_MSG_THUNK({                                           \
     static_cast<ThisClass*>(t)->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), \
                                        HIWORD(lParam));                           \
     return 0;                                                                     \
   })},
#define ON_WM_GETMINMAXINFO()                                                            \
  {WM_GETMINMAXINFO, 0, false, GEMINO_MSG_THUNK({                                        \
     static_cast<ThisClass*>(t)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); \
     return 0;                                                                           \
   })},
// A private message: the handler takes (WPARAM, LPARAM) and returns LRESULT.
#define ON_MESSAGE(message, memberFxn) \
  {message, 0, false,                  \
   GEMINO_MSG_THUNK({ return (static_cast<ThisClass*>(t)->*(memberFxn))(wParam, lParam); })},
// A command from a menu, an accelerator, a toolbar button or a dialog button: void handler().
#define ON_COMMAND(id, memberFxn)                  \
  {WM_COMMAND, id, false, GEMINO_MSG_THUNK({       \
     (static_cast<ThisClass*>(t)->*(memberFxn))(); \
     return 0;                                     \
   })},
// Push and radio buttons notify their dialog through WM_COMMAND with the control id.
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)
// A command-enabling query: void handler(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                         \
  {WM_COMMAND, id, true, GEMINO_MSG_THUNK({                                         \
     (static_cast<ThisClass*>(t)->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam)); \
     return 0;                                                                      \
   })},

// ---- command targets --------------------------------------------------------------------------

// Asked whether a command is available before a menu opens and while the toolbar idles.
// A command nobody handles shows disabled.
class CCmdUI {
 public:
  UINT m_nID = 0;
  bool m_bEnabled = true;   // what the handler decided
  bool m_bHandled = false;  // somebody answered (a row in a table, or a command handler exists)
  void Enable(bool bOn = true) {
    m_bEnabled = bOn;
    m_bHandled = true;
  }
};

class CCmdTarget {
 public:
  CCmdTarget();
  virtual ~CCmdTarget();
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Looks the command up in this object's table chain. With pCmdUI it answers the enabling
  // query instead of running the command. Returns true when this object handled it.
  virtual bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

 protected:
  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const;
  // The first row of the table chain matching (message, id), or null.
  const MessageMapEntry* FindEntry(UINT nMessage, UINT nID, bool bUpdateUI) const;
};

// ---- windows ----------------------------------------------------------------------------------

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;  // destroys the window if it still exists

  // Creates a child (WS_CHILD) or top-level window. rect is in parent client pixels.
  virtual bool Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
  virtual bool DestroyWindow();
  bool IsWindow() const;  // the window exists (created and not yet destroyed)
  HWND GetSafeHwnd() const { return IsWindow() ? const_cast<CWnd*>(this) : nullptr; }

  // The one entry point of every message; looks up the table, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Timers: one per (window, id); a second SetTimer with the same id replaces the first.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
  bool KillTimer(UINT_PTR nIDEvent);

  // Painting.
  void Invalidate(bool bErase = true);
  void InvalidateRect(const RECT* lpRect, bool bErase = true);
  void ValidateRect(const RECT* lpRect);
  void UpdateWindow();  // paints now if anything is invalid
  void GetClientRect(RECT* lpRect) const;
  void GetWindowRect(RECT* lpRect) const;
  void MoveWindow(int x, int y, int cx, int cy, bool bRepaint = true);

  // Text, state, focus.
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  bool ShowWindow(int nCmdShow);
  bool IsWindowVisible() const;
  bool IsIconic() const;
  bool EnableWindow(bool bEnable = true);  // returns whether it was disabled before
  bool IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void CloseWindow();  // minimises
  bool ModifyStyle(DWORD dwRemove, DWORD dwAdd);
  bool ModifyStyleEx(DWORD dwRemove, DWORD dwAdd);
  DWORD GetStyle() const { return m_dwStyle; }
  DWORD GetExStyle() const { return m_dwExStyle; }
  // Greys or enables an item of the system menu; SC_CLOSE greyed makes the close button and
  // Alt+F4 do nothing.
  void EnableSystemMenuItem(UINT nIDItem, UINT nEnable);
  CWnd* GetParent() const { return m_pParent; }
  CWnd* GetDlgItem(int nID) const;
  // The child with that id as the class it was made as (a dialog makes each control's object after
  // its kind: CButton, CListBox ...); null when there is none or it is of another class.
  template <class T>
  T* GetDlgItemAs(int nID) const {
    return dynamic_cast<T*>(GetDlgItem(nID));
  }
  int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // Message box owned by this window; caption null means the application title.
  int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);

  // Default handlers a derived class calls as its base (e.g. CWnd::OnCreate).
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);
  bool OnEraseBkgnd(CDC* pDC);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnSetFocus(CWnd* pOldWnd);
  void OnKillFocus(CWnd* pNewWnd);
  // A key a window acts on: nChar a VK_ code; other keys go on to the window's parents and
  // shortcuts. Only a window created with WS_TABSTOP takes the keyboard focus.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSize(UINT nType, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

  // The Qt widget behind the window (platform and tests only).
  QWidget* GetWidget() const;

 protected:
  virtual bool PreCreateWindow(CREATESTRUCT& cs);
  // Called after WM_DESTROY when the window is gone; frames delete themselves here.
  virtual void PostNcDestroy();
  // The window's background when erasing; a window without one is not filled (class brush).
  void SetBackgroundColor(bool bHasBackground, COLORREF color = RGB(255, 255, 255));
  // Routes command enabling through the focus chain; frames override.
  LRESULT Default();  // DefWindowProc of the message being handled

  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  UINT m_nID = 0;
  CWnd* m_pParent = nullptr;

 private:
  friend class WindowWidget;
  friend class CDC;
  friend class CDialog;
  friend class CFrameWnd;
  friend struct WindowInternals;
  std::unique_ptr<struct WindowInternals> m_pImpl;
};

// Sends a message to a window by handle; a window that no longer exists gets nothing (returns 0).
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
bool IsWindow(HWND hWnd);
