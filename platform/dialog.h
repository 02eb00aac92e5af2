// Dialogs built from templates held as data, their controls and data exchange.
#pragma once

#include "platform/wnd.h"

#include <span>
#include <string>

// ---- templates --------------------------------------------------------------------------------

enum class ControlKind {
  PushButton,
  DefPushButton,
  AutoRadioButton,
  CheckBox,
  GroupBox,
  Static,  // text label
  Icon,    // the application's icon
  Edit,
  ListBox,
  ComboDropList,  // drop-down list (not editable)
  Progress,
};

// Control styles beyond the WS_ ones (our own bit values).
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD PBS_BORDER = 0x0800;  // progress bar drawn with a border
constexpr int IDC_STATIC = -1;

// One control: position and size in dialog units.
struct DialogItem {
  ControlKind kind;
  int id;
  const char* text;  // UTF-8; may be empty
  int x, y, cx, cy;
  DWORD style;  // WS_GROUP, WS_TABSTOP, WS_DISABLED, WS_VSCROLL, WS_BORDER, ES_*, LBS_*, ...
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
// Each control answers its classic messages (LB_ADDSTRING, CB_SETCURSEL, BM_GETCHECK, PBM_SETPOS,
// EM_LIMITTEXT, WM_SETTEXT ...) through WindowProc; these classes are typed shorthands. The dialog
// makes and owns each control's object; GetDlgItemAs<CListBox>(id) finds it by its id.

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int nCheck);
};
class CStatic : public CWnd {};
class CEdit : public CWnd {
 public:
  void SetLimitText(UINT nMax);  // characters (not bytes)
  UINT GetLimitText() const;
  void SetReadOnly(bool bReadOnly = true);
};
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
class CComboBox : public CWnd {
 public:
  int AddString(const std::string& text);
  int GetCount() const;
  int GetCurSel() const;  // CB_ERR when nothing is selected
  int SetCurSel(int index);
  std::string GetLBText(int index) const;
};
class CProgressCtrl : public CWnd {
 public:
  void SetRange32(int nLower, int nUpper);
  int SetPos(int nPos);  // returns the previous position
  int GetPos() const;
};

// ---- dialogs ----------------------------------------------------------------------------------

class CDataExchange {
 public:
  CDataExchange(CDialog* pDlg, bool bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlg) {}
  bool m_bSaveAndValidate;  // true: controls to members
  CDialog* m_pDlgWnd;
  int m_idLastControl = 0;  // the control the last DDX_ call exchanged (DDV_ calls apply to it)
};

// Edit (or static/combo) text <-> string.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// Radio group <-> index of the checked button, counted from nIDC (the group's first button) in
// the dialog's control order; -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Limits an edit to nChars characters (applied to the control when loading).
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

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

  bool UpdateData(bool bSaveAndValidate = true);
  const DialogTemplate& GetTemplate() const { return m_template; }
  bool IsModal() const;

  virtual bool OnInitDialog();  // base: UpdateData(false); returns true to focus the first tab stop
  virtual void OnOK();          // base: UpdateData(true), EndDialog(IDOK)
  virtual void OnCancel();      // base: EndDialog(IDCANCEL)

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A dialog is created from its template only.
  using CWnd::Create;
  const DialogTemplate& m_template;
  CWnd* m_pParentForCreate;
  friend struct DialogInternals;
  std::unique_ptr<struct DialogInternals> m_pDlg;
};
