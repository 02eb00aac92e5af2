// DibImage::Draw, in a file of its own: only code that paints needs the window system's bitmap
// copy.
#include "display/dib_image.h"

#include "platform/gdi.h"

void DibImage::Draw(HDC hdc, int x, int y) {
  if (!m_bLoaded) return;
  SetDIBitsToDevice(hdc, x, y, static_cast<DWORD>(m_nWidth), static_cast<DWORD>(m_nHeight), 0, 0, 0,
                    static_cast<UINT>(m_nHeight), m_pBits,
                    reinterpret_cast<const BITMAPINFO*>(m_pInfo), DIB_RGB_COLORS);
}
