// Drawing: backing surfaces, and the paint and client contexts that fill them.
#include "platform/gdi.h"

#include "platform/window_internals.h"

#include <algorithm>

struct DeviceContextState {
  Surface* surface =
      nullptr;  // null: the context draws nothing (no window, or one without surface)
  QRegion clip;
  QRect clipBounds;        // the clip's bounding rectangle
  bool clipIsRect = true;  // the clip is that rectangle (the usual case: whole window, or one rect)
  bool clipIsWhole = true;  // the clip is the whole surface: no clipping needed
  QRect drawn;
  bool holdsPainter = false;
};

// ---- Surface ----------------------------------------------------------------------------------

namespace {

// A surface's pixels at a device pixel ratio; pages fault in as they are first drawn on.
QImage NewSurfaceImage(QSize size, qreal scale) {
  QImage image(size, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  return image;
}

}  // namespace

Surface::Surface(QSize size) : m_size(size.expandedTo(QSize(0, 0))) {}

Surface::~Surface() = default;

QImage Surface::Picture() const {
  if (!IsBlank()) return m_image.copy();
  QImage white = NewSurfaceImage(DeviceSize(m_size), m_scale);
  white.fill(Qt::white);
  return white;
}

void Surface::SetScale(qreal scale) {
  if (scale == m_scale) return;
  m_scale = scale;
  m_painter.reset();
  m_clipOwner = nullptr;
  m_image = QImage();
  m_store = QImage();
}

QSize Surface::DeviceSize(QSize size) const {
  return m_scale == 1 ? size : (QSizeF(size) * m_scale).toSize();
}

void Surface::ViewStore(QSize device) {
  // A view on the held pixels with their own row length: what lies in the rows stays in place.
  m_image = QImage(m_store.bits(), device.width(), device.height(), m_store.bytesPerLine(),
                   QImage::Format_RGB32);
  m_image.setDevicePixelRatio(m_scale);
}

void Surface::Resize(QSize size) {
  size = size.expandedTo(QSize(0, 0));
  if (size == m_size) return;
  m_size = size;
  if (IsBlank()) return;
  // An open painter holds the old image; the next draw opens one on the new image.
  m_painter.reset();
  m_clipOwner = nullptr;
  const QSize device = DeviceSize(size);
  const QRect kept = QRect(QPoint(0, 0), device) & m_image.rect();

  // Within the pixels already held, and not far fewer, the surface is only seen anew: the kept
  // part is where it was, and only the uncovered rest is filled. Dragging a window's edge then
  // costs no copy of the whole surface at every step.
  const long long held = static_cast<long long>(m_store.width()) * m_store.height();
  const long long wanted = static_cast<long long>(device.width()) * device.height();
  if (device.width() <= m_store.width() && device.height() <= m_store.height() &&
      4 * wanted >= 3 * held && !device.isEmpty()) {
    ViewStore(device);
  } else {
    // A little room beyond the new size, so the next steps of a drag fit.
    const QSize room = device + device / 16;
    QImage next = NewSurfaceImage(room, 1);
    if (next.isNull()) {
      m_image = QImage();
      m_store = QImage();
      return;
    }
    // The kept part is copied and only the rest is filled: each pixel is written once. Both
    // images have the same ratio, so device pixels are copied as they are.
    QPainter p(&next);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage old(m_image.constBits(), m_image.width(), m_image.height(), m_image.bytesPerLine(),
                     QImage::Format_RGB32);
    p.drawImage(QPoint(0, 0), old, kept);
    p.end();
    next.setDevicePixelRatio(m_scale);
    m_store = std::move(next);
    ViewStore(device);
  }
  QImage plain(m_image.bits(), m_image.width(), m_image.height(), m_image.bytesPerLine(),
               QImage::Format_RGB32);
  QPainter p(&plain);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : QRegion(plain.rect()) - QRegion(kept)) p.fillRect(r, Qt::white);
}

QPainter& Surface::AcquirePainter() {
  if (IsBlank() && !m_size.isEmpty()) {
    m_store = NewSurfaceImage(DeviceSize(m_size), m_scale);
    ViewStore(DeviceSize(m_size));
    m_image.fill(Qt::white);
  }
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_clipOwner = nullptr;
    m_mode = QPainter::CompositionMode_SourceOver;
  }
  return *m_painter;
}

void Surface::ReleasePainter() {
  if (m_painterUsers > 0 && --m_painterUsers == 0) {
    m_painter.reset();
    m_clipOwner = nullptr;
  }
}

namespace {

using platform::detail::IsLive;

QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The surface a context may still draw on: its window is alive and still has that surface.
Surface* LiveSurface(CWnd* wnd, DeviceContextState& st) {
  if (st.surface == nullptr || !IsLive(wnd)) return nullptr;
  WindowInternals* impl = WindowInternals::Of(wnd);
  if (impl->surface.get() != st.surface) return nullptr;
  return st.surface;
}

// The shared painter with this context's clip in force.
QPainter* Begin(CWnd* wnd, DeviceContextState& st) {
  Surface* s = LiveSurface(wnd, st);
  if (s == nullptr) return nullptr;
  if (!st.holdsPainter) {
    s->AddUser();
    st.holdsPainter = true;
  }
  QPainter& p = s->AcquirePainter();
  if (s->m_clipOwner != &st) {
    // The surface's own edge clips anyway; a clip set without need slows every blit.
    if (st.clipIsWhole) {
      p.setClipping(false);
    } else if (st.clipIsRect) {
      p.setClipRect(st.clipBounds);
    } else {
      p.setClipRegion(st.clip);
    }
    s->m_clipOwner = &st;
  }
  return &p;
}

void SetClip(DeviceContextState& st, const QRegion& clip) {
  st.clip = clip;
  st.clipBounds = clip.boundingRect();
  st.clipIsRect = clip.rectCount() <= 1;
  st.clipIsWhole =
      st.surface != nullptr && st.clipIsRect && st.clipBounds.contains(st.surface->Rect());
}

// The part of r that the context's clip lets through (as a bounding rectangle).
QRect Visible(const DeviceContextState& st, const QRect& r) {
  if (st.clipIsRect) return r & st.clipBounds;
  return (QRegion(r) & st.clip).boundingRect();
}

void Finish(CWnd* wnd, DeviceContextState& st) {
  Surface* s = LiveSurface(wnd, st);
  if (s == nullptr) return;
  if (st.holdsPainter) {
    if (s->m_clipOwner == &st) s->m_clipOwner = nullptr;
    s->ReleasePainter();
    st.holdsPainter = false;
  }
  if (!st.drawn.isEmpty()) {
    WindowInternals* impl = WindowInternals::Of(wnd);
    // A paint made while the widget copies the surface is shown by that very copy.
    if (impl->widget && !impl->inWidgetPaint)
      impl->widget->update(st.drawn.translated(impl->margin, impl->margin));
  }
}

}  // namespace

// ---- CDC ----------------------------------------------------------------------------------------

CDC::CDC(CWnd* pWnd) : m_pWnd(pWnd), m_pState(std::make_unique<DeviceContextState>()) {
  if (IsLive(pWnd)) {
    WindowInternals* impl = WindowInternals::Of(pWnd);
    m_pState->surface = impl->surface.get();
    if (m_pState->surface != nullptr) SetClip(*m_pState, QRegion(m_pState->surface->Rect()));
  }
}

CDC::~CDC() {
  Finish(m_pWnd, *m_pState);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
  Surface* s = LiveSurface(m_pWnd, *m_pState);
  if (s == nullptr) return;
  const QRect r(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  if (r.isEmpty()) return;
  const QRect visible = Visible(*m_pState, r);
  if (visible.isEmpty()) return;
  // White on a surface that is still all white changes no pixel (a background erase, mostly):
  // the surface stays without pixels of its own.
  if (!s->IsBlank() || color != RGB(255, 255, 255)) {
    QPainter* p = Begin(m_pWnd, *m_pState);
    if (p == nullptr) return;
    s->SetMode(*p, QPainter::CompositionMode_Source);
    p->fillRect(r, ToQColor(color));
  }
  m_pState->drawn |= visible;
}

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(pWnd) {
  if (!IsLive(pWnd)) return;
  WindowInternals* impl = WindowInternals::Of(pWnd);
  ++impl->paintDcCount;
  // Painting covers what was invalid; opening the context validates it and erases first if asked.
  SetClip(*m_pState, m_pState->clip & impl->invalid);
  const bool erase = impl->eraseNeeded;
  impl->invalid = QRegion();
  impl->eraseNeeded = false;
  if (erase)
    platform::detail::Dispatch(pWnd, WM_ERASEBKGND,
                               reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0);
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* pWnd) : CDC(pWnd) {}

CClientDC::~CClientDC() = default;
