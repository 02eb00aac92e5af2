// Drawing: device contexts over a window's backing surface, text output and 24-bit bitmaps.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string_view>

// The 40-byte header that precedes a device-independent bitmap's pixel rows.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows stored top row first
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
};
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

class Surface;  // a window's backing surface; private to the platform

// A drawing context on one window. CPaintDC is opened by a WM_PAINT handler; CClientDC draws
// at once, outside painting. Both draw into the window's backing surface, which the screen shows.
// Defaults: the system font, black text drawn opaque on a white background.
class CDC {
 public:
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  COLORREF SetTextColor(COLORREF color);  // returns the previous colour
  COLORREF SetBkColor(COLORREF color);
  bool TextOut(int x, int y, std::string_view utf8Text);
  // Fills a rectangle with a solid colour (used where a window paints its own background).
  void FillSolidRect(const RECT& rect, COLORREF color);
  // How StretchDIBits scales: COLORONCOLOR (the default) or HALFTONE. Returns the previous mode.
  int SetStretchBltMode(int nMode);
  // Device pixels per window pixel of what this context draws on (2 on a doubled desktop).
  double GetDeviceScale() const;

  CWnd* GetWindow() const { return m_pWnd; }
  HDC GetSafeHdc() { return this; }
  operator HDC() { return this; }

 protected:
  explicit CDC(CWnd* pWnd);
  CWnd* m_pWnd;
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crBk = RGB(255, 255, 255);
  int m_nStretchMode = COLORONCOLOR;
  // Where the context draws (the window's surface) and what it may touch (its clip).
  std::unique_ptr<struct DeviceContextState> m_pState;
  friend int SetDIBitsToDevice(HDC, int, int, DWORD, DWORD, int, int, UINT, UINT, const void*,
                               const BITMAPINFO*, UINT);
  friend int StretchDIBits(HDC, int, int, int, int, int, int, int, int, const void*,
                           const BITMAPINFO*, UINT, DWORD);
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);  // validates the window
  ~CPaintDC() override;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;  // shows what was drawn without a WM_PAINT
};

// Copies a 24-bit blue-green-red bitmap (header with negative height: top row first, rows padded
// to 4 bytes) to (xDest, yDest) at its natural size, clipped by the window. The platform keeps a
// converted copy of each bitmap it has drawn, keyed by the address of its bits, so repeated draws
// do not convert pixels; GdiForgetBitmap must be called before such a block is freed.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse);
void GdiForgetBitmap(const void* bits);

constexpr DWORD SRCCOPY = 0x00CC0020;
// Copies the source rectangle of a 24-bit bitmap (as SetDIBitsToDevice takes it) into the target
// rectangle, scaled by the context's stretch mode. On a surface with more device pixels than
// window pixels the target is measured in window pixels and filled with device pixels, so a
// bitmap of twice the target's size lands pixel for pixel at a ratio of 2. A whole bitmap
// stretched in HALFTONE mode is scaled once per target size and copied after that. Returns the
// rows copied, 0 on bad arguments.
int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop);
