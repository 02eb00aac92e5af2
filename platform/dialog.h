// Dialogs built from templates held as data, and their controls.
#pragma once

#include "platform/wnd.h"

#include <span>
#include <string>

// ---- templates --------------------------------------------------------------------------------

enum class ControlKind {
  PushButton,
  DefPushButton,
  Static,  // text label
  ListBox,
  Progress,
};

// Control styles beyond the WS_ ones (our own bit values).
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD PBS_BORDER = 0x0800;  // progress bar drawn with a border
constexpr int IDC_STATIC = -1;

// One control: position and size in dialog units.
struct DialogItem {
  ControlKind kind;
  int id;
  const char* text;  // UTF-8; may be empty
  int x, y, cx, cy;
  DWORD style;  // WS_GROUP, WS_TABSTOP, WS_DISABLED, WS_VSCROLL, WS_BORDER, LBS_*, ...
};

struct DialogTemplate {
  UINT id;
  const char* caption;
  int cx, cy;  // dialog units
  const char* fontName;
  int pointSize;
  DWORD style;  // WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, DS_MODALFRAME, WS_VISIBLE ...
  std::span<const DialogItem> items;  // in tab and group order
};

// The pixel size of one dialog-unit step for a template's font: x pixels = du * baseX / 4,
// y pixels = du * baseY / 8.
struct DialogBaseUnits {
  int baseX;
  int baseY;
};
DialogBaseUnits GetDialogBaseUnits(const DialogTemplate& tmpl);
RECT DialogUnitsToPixels(const DialogTemplate& tmpl, int x, int y, int cx, int cy);

// ---- controls ---------------------------------------------------------------------------------
// Each control answers its classic messages (LB_ADDSTRING, PBM_SETPOS, BM_CLICK, WM_SETTEXT ...)
// through WindowProc; these classes are typed shorthands. The dialog makes and owns each control's
// object; GetDlgItemAs<CListBox>(id) finds it by its id.

class CButton : public CWnd {};
class CStatic : public CWnd {};
class CListBox : public CWnd {
 public:
  int AddString(const std::string& text);                // appends (lists are never sorted here)
  int InsertString(int index, const std::string& text);  // before line index; -1 appends
  int DeleteString(int index);  // the number of lines left, or LB_ERR for no such line
  int GetCount() const;
  std::string GetText(int index) const;
  int GetTopIndex() const;   // first visible line
  int GetCurSel() const;     // LB_ERR when no line is selected
  int SetCurSel(int index);  // -1 clears the selection; no LBN_SELCHANGE either way
  void ResetContent();
};
class CProgressCtrl : public CWnd {
 public:
  void SetRange32(int nLower, int nUpper);
  int SetPos(int nPos);  // returns the previous position
  int GetPos() const;
};

// ---- dialogs ----------------------------------------------------------------------------------

class CDialog : public CWnd {
 public:
  explicit CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog modally: timers, sockets and posted messages keep flowing to every window.
  // Returns the EndDialog code; IDCANCEL for Escape and the close box.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless, as a child-owned top-level window of pParentWnd (hidden unless
  // the template says WS_VISIBLE).
  virtual bool Create(CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  const DialogTemplate& GetTemplate() const { return m_template; }
  bool IsModal() const;

  virtual bool OnInitDialog();  // base: returns true to focus the first tab stop
  virtual void OnOK();          // base: EndDialog(IDOK)
  virtual void OnCancel();      // base: EndDialog(IDCANCEL)

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A dialog is created from its template only.
  using CWnd::Create;
  const DialogTemplate& m_template;
  CWnd* m_pParentForCreate;
  friend struct DialogInternals;
  std::unique_ptr<struct DialogInternals> m_pDlg;
};
