// Basic value types, window messages and constants shared by every layer above the platform.
#pragma once

#include <cstdint>
#include <string>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

// CWnd and CDC are only declared here, so HWND and HDC stay plain pointers and this header needs
// no window headers; a null HWND names no window.
class CWnd;
class CDC;
using HWND = CWnd*;  // a window is named by its object; the platform checks it is still alive
using HDC = CDC*;

// Red goes in bits 0–7, green in 8–15 and blue in 16–23, each masked to 8 bits first. For example,
// RGB(255, 128, 0) is 0x0080FF, and RGB(256, 0, 0) wraps to 0 instead of spilling into green.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// GetRValue, GetGValue and GetBValue undo RGB by shifting and masking. GetGValue(0x0080FF) shifts
// right by 8 and keeps the low byte, giving 128.
constexpr int GetRValue(COLORREF c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(LPARAM v) {
  return static_cast<WORD>(static_cast<std::uintptr_t>(v) & 0xFFFF);
}
// The shift is done on the unsigned value, so a negative LPARAM shifts in a well-defined way. The
// mask then keeps only bits 16–31.
constexpr WORD HIWORD(LPARAM v) {
  return static_cast<WORD>((static_cast<std::uintptr_t>(v) >> 16) & 0xFFFF);
}
// The low word fills bits 0–15 and the high word bits 16–31. MAKELPARAM(5, 3) is 0x30005, and
// LOWORD and HIWORD give back 5 and 3. Socket notifications use this to carry the event in the low
// word and the error in the high word.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
// CPoint adds only a constructor, so it can be passed wherever a POINT is taken. Its default
// coordinates are 0 from POINT.
struct CPoint : POINT {
  CPoint() = default;
  CPoint(int px, int py) {
    x = px;
    y = py;
  }
};
struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
struct CRect : RECT {
  CRect() = default;
  CRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  // Width and Height are plain differences, so the right and bottom edges lie outside the
  // rectangle. CRect(10, 20, 110, 70) is 100 by 50, and a rectangle with right below left gets a
  // negative width, not zero.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// lpszName and lpszClass are std::string values, so the struct owns its texts and a copy carries
// them along.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  CWnd* hwndParent = nullptr;
  int cy = 0, cx = 0, y = 0, x = 0;
  LONG style = 0;
  std::string lpszName;
  std::string lpszClass;
  DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Window messages. Values follow the classic desktop numbering so traces read familiarly.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Virtual key codes of WM_KEYDOWN: the keys a window without a text field of its own acts on.
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;

// Control messages.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr WORD LBN_SELCHANGE = 1;  // notification code of a list box's WM_COMMAND
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// The progress-bar messages are counted from WM_USER, so PBM_SETPOS is 0x0402.
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

// Window styles (our own bit values; only their meaning matters).
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
// WS_CAPTION contains the WS_BORDER bit 0x00800000, so a captioned style also tests true for
// WS_BORDER.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX =
    0x00020000;  // shares a bit with WS_GROUP, as on the classic desktop
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_POPUP = 0x80000000;
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX reuse the WS_GROUP and WS_TABSTOP bits. As a result, a test
// for WS_TABSTOP is also true for this style.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNOACTIVATE = 4;  // shown and restored, neither raised nor activated
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// System menu.
constexpr UINT SC_CLOSE = 0xF060;
// MF_BYCOMMAND and MF_ENABLED are both 0 and add nothing when combined; only MF_GRAYED sets a bit.
constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_GRAYED = 0x1;

// Message boxes.
constexpr UINT MB_OK = 0x0;
// Button sets sit in the low bits and icons in 0x30 or 0x40, so they combine: MB_YESNO |
// MB_ICONEXCLAMATION is 0x34.
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
// These are the results a message box returns: IDOK or IDCANCEL for MB_OK, and IDYES or IDNO for
// MB_YESNO.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Well-known command and control ids.
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_PANE_FIRST = 59648;
