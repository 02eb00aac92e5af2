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

  CWnd* GetWindow() const { return m_pWnd; }
  HDC GetSafeHdc() { return this; }
  operator HDC() { return this; }

 protected:
  explicit CDC(CWnd* pWnd);
  CWnd* m_pWnd;
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crBk = RGB(255, 255, 255);
  // Where the context draws (the window's surface) and what it may touch (its clip).
  std::unique_ptr<struct DeviceContextState> m_pState;
  friend int SetDIBitsToDevice(HDC, int, int, DWORD, DWORD, int, int, UINT, UINT, const void*,
                               const BITMAPINFO*, UINT);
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
