// The DibImage operations that meet the window system: drawing, and releasing a drawn bitmap.
#include "display/dib_image.h"

#include "platform/gdi.h"

#include <cstdlib>

void DibImage::Draw(HDC hdc, int x, int y) {
  if (!m_bLoaded) return;
  SetDIBitsToDevice(hdc, x, y, static_cast<DWORD>(m_nWidth), static_cast<DWORD>(m_nHeight), 0, 0, 0,
                    static_cast<UINT>(m_nHeight), m_pBits, reinterpret_cast<const BITMAPINFO*>(m_pInfo),
                    DIB_RGB_COLORS);
}

void DibImage::Free() {
  if (!m_bLoaded) return;
  m_bLoaded = false;
  // The window system keeps a converted copy keyed by this address; a later block may reuse it.
  GdiForgetBitmap(m_pBits);
  std::free(m_pInfo);
  m_pInfo = nullptr;
}
