// Drawing: device contexts over a window's backing surface, for the windows that still paint
// through WM_PAINT (their background).
#pragma once

#include "platform/types.h"

#include <memory>

class Surface;  // a window's backing surface; private to the platform

// A drawing context on one window. CPaintDC is opened by a WM_PAINT handler; CClientDC draws
// at once, outside painting. Both draw into the window's backing surface, which the screen shows.
class CDC {
 public:
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Fills a rectangle with a solid colour (used where a window paints its own background).
  void FillSolidRect(const RECT& rect, COLORREF color);

  CWnd* GetWindow() const { return m_pWnd; }
  HDC GetSafeHdc() { return this; }
  operator HDC() { return this; }

 protected:
  explicit CDC(CWnd* pWnd);
  CWnd* m_pWnd;
  // Where the context draws (the window's surface) and what it may touch (its clip).
  std::unique_ptr<struct DeviceContextState> m_pState;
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
