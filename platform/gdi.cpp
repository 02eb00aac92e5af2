// Drawing: backing surfaces, paint and client contexts, text output and 24-bit bitmaps with a
// cache of converted pixels.
#include "platform/gdi.h"

#include "platform/window_internals.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cstring>
#include <unordered_map>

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
  m_runs.clear();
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

void Surface::Attach(QPainter* painter, qreal scale) {
  m_external = painter;
  m_scale = scale;
  m_clipOwner = nullptr;
  m_mode = painter->compositionMode();
}

void Surface::Detach() {
  m_external = nullptr;
  m_clipOwner = nullptr;
}

QPainter& Surface::AcquirePainter() {
  if (m_external != nullptr) return *m_external;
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

void Surface::Cover(const QRect& rect) {
  if (rect.isEmpty() || m_runs.empty()) return;
  std::erase_if(m_runs, [&](const Run& run) {
    const QRect overlap = run.rect & rect;
    const long long area = static_cast<long long>(run.rect.width()) * run.rect.height();
    return !overlap.isEmpty() && 2LL * overlap.width() * overlap.height() >= area;
  });
}

void Surface::AddRun(Run run) {
  m_runs.push_back(std::move(run));
}

namespace {

using platform::detail::IsLive;

QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The surface a context may still draw on: its window is alive and still has that surface, and
// a window that paints directly is inside its paint.
Surface* LiveSurface(CWnd* wnd, DeviceContextState& st) {
  if (st.surface == nullptr || !IsLive(wnd)) return nullptr;
  WindowInternals* impl = WindowInternals::Of(wnd);
  if (impl->surface.get() != st.surface) return nullptr;
  if (impl->direct && !st.surface->IsAttached()) return nullptr;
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

QFont WindowFont(CWnd* wnd) {
  QWidget* w = wnd ? wnd->GetWidget() : nullptr;
  return w ? w->font() : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

// ---- converted bitmaps ------------------------------------------------------------------------

struct CachedBitmap {
  BITMAPINFOHEADER header;
  std::uint64_t fingerprint;
  QImage image;
  // The last smooth stretch of the whole bitmap: a board draws one picture at one size many
  // times, and scaling it once per size keeps every later draw a copy.
  QImage stretched;
  QSize lastSize;  // the size of the last draw that was not a copy
  // The bitmap marked with a surface's device pixel ratio, so it is drawn pixel for pixel there;
  // marking a shared image copies its pixels, so that is done once, not at every draw.
  QImage atRatio;
};

std::unordered_map<const void*, CachedBitmap>& BitmapCache() {
  static std::unordered_map<const void*, CachedBitmap> cache;
  return cache;
}

// A few words spread over the pixel block: a block reused at the same address with other pixels,
// without GdiForgetBitmap, is then converted again instead of showing the old picture.
std::uint64_t Fingerprint(const unsigned char* bits, std::size_t size) {
  std::uint64_t h = 1469598103934665603ULL ^ size;
  constexpr int kSamples = 16;
  for (int i = 0; i < kSamples; ++i) {
    const std::size_t at = size * static_cast<std::size_t>(i) / kSamples;
    std::uint64_t word = 0;
    std::memcpy(&word, bits + at, std::min<std::size_t>(sizeof word, size - at));
    h = (h ^ word) * 1099511628211ULL;
  }
  return h;
}

bool SameHeader(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b) {
  return a.biSize == b.biSize && a.biWidth == b.biWidth && a.biHeight == b.biHeight &&
         a.biBitCount == b.biBitCount && a.biCompression == b.biCompression;
}

// The bitmap as RGB32, converted once per pixel block.
const QImage* ConvertedBitmap(const void* bits, const BITMAPINFOHEADER& h) {
  const int width = h.biWidth;
  const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const std::size_t stride =
      (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
  const std::size_t size = stride * static_cast<std::size_t>(rows);
  const auto* data = static_cast<const unsigned char*>(bits);
  const std::uint64_t fp = Fingerprint(data, size);

  auto& cache = BitmapCache();
  auto it = cache.find(bits);
  if (it != cache.end() && SameHeader(it->second.header, h) && it->second.fingerprint == fp) {
    return &it->second.image;
  }
  QImage view(data, width, rows, static_cast<qsizetype>(stride), QImage::Format_BGR888);
  QImage converted = view.convertToFormat(QImage::Format_RGB32);
  if (h.biHeight > 0) converted = converted.mirrored(false, true);  // rows stored bottom row first
  if (converted.isNull()) return nullptr;
  CachedBitmap& entry = cache[bits];
  entry.header = h;
  entry.fingerprint = fp;
  entry.image = std::move(converted);
  entry.stretched = QImage();
  entry.lastSize = QSize();
  entry.atRatio = QImage();
  return &entry.image;
}

// Checks a bitmap's header as the copies accept it.
bool ValidBitmap(const void* bits, const BITMAPINFO* info, UINT colorUse) {
  if (bits == nullptr || info == nullptr || colorUse != DIB_RGB_COLORS) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  constexpr LONG kMaxSide = 1 << 15;
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biBitCount == 24 && h.biCompression == BI_RGB &&
         h.biWidth > 0 && h.biWidth <= kMaxSide && h.biHeight != 0 && h.biHeight <= kMaxSide &&
         h.biHeight >= -kMaxSide;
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

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF previous = m_crText;
  m_crText = color;
  return previous;
}

int CDC::SetStretchBltMode(int nMode) {
  const int previous = m_nStretchMode;
  if (nMode == COLORONCOLOR || nMode == HALFTONE) m_nStretchMode = nMode;
  return previous;
}

double CDC::GetDeviceScale() const {
  Surface* s = LiveSurface(m_pWnd, *m_pState);
  return s != nullptr ? s->Scale() : 1;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF previous = m_crBk;
  m_crBk = color;
  return previous;
}

bool CDC::TextOut(int x, int y, std::string_view utf8Text) {
  QPainter* p = Begin(m_pWnd, *m_pState);
  if (p == nullptr) return false;
  if (utf8Text.empty()) return true;
  const QString text = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
  const QFont font = WindowFont(m_pWnd);
  const QFontMetrics fm(font);
  const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
  // Opaque text: the background colour fills the line's box first.
  Surface* s = m_pState->surface;
  s->SetMode(*p, QPainter::CompositionMode_Source);
  p->fillRect(box, ToQColor(m_crBk));
  s->SetMode(*p, QPainter::CompositionMode_SourceOver);
  p->setFont(font);
  p->setPen(ToQColor(m_crText));
  p->drawText(x, y + fm.ascent(), text);

  const QRect visible = Visible(*m_pState, box);
  m_pState->surface->Cover(visible);
  if (!visible.isEmpty() && m_crText != m_crBk) {
    m_pState->surface->AddRun({x, y, std::string(utf8Text), m_crText, box});
  }
  m_pState->drawn |= visible;
  return true;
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
  m_pState->surface->Cover(visible);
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

// ---- bitmaps ------------------------------------------------------------------------------------

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
  if (hdc == nullptr || bits == nullptr || info == nullptr || colorUse != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  constexpr LONG kMaxSide = 1 << 15;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 24 || h.biCompression != BI_RGB ||
      h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight > kMaxSide ||
      h.biHeight < -kMaxSide) {
    return 0;
  }
  const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // Only whole bitmaps are handed over here: the scan range starts at the first row.
  if (startScan != 0) return 0;
  const int available =
      std::min(rows, static_cast<int>(std::min<UINT>(scanLines, static_cast<UINT>(rows))));

  QPainter* p = Begin(hdc->m_pWnd, *hdc->m_pState);
  if (p == nullptr) return 0;
  const QImage* image = ConvertedBitmap(bits, h);
  if (image == nullptr) return 0;

  // The source rectangle, in the top-down picture; a bottom-up bitmap counts ySrc from the bottom.
  const int w = static_cast<int>(std::min<DWORD>(width, static_cast<DWORD>(h.biWidth)));
  const int ht = static_cast<int>(std::min<DWORD>(height, static_cast<DWORD>(available)));
  const int top = h.biHeight < 0 ? ySrc : rows - ySrc - ht;
  const QRect source = QRect(xSrc, top, w, ht) & image->rect();
  if (source.isEmpty()) return 0;
  const QPoint at(xDest + (source.left() - xSrc), yDest + (source.top() - top));

  // A straight copy: no blending, no smoothing.
  hdc->m_pState->surface->SetMode(*p, QPainter::CompositionMode_Source);
  if (source == image->rect()) {
    p->drawImage(at, *image);
  } else {
    p->drawImage(at, *image, source);
  }
  const QRect target(at, source.size());
  const QRect visible = Visible(*hdc->m_pState, target);
  hdc->m_pState->surface->Cover(visible);
  hdc->m_pState->drawn |= visible;
  return source.height();
}

void GdiForgetBitmap(const void* bits) {
  BitmapCache().erase(bits);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop) {
  if (hdc == nullptr || rop != SRCCOPY || !ValidBitmap(bits, info, colorUse)) return 0;
  if (wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  QPainter* p = Begin(hdc->m_pWnd, *hdc->m_pState);
  if (p == nullptr) return 0;
  // A paint of a few cells passes over the others without touching a pixel.
  const QRect visible = Visible(*hdc->m_pState, QRect(xDest, yDest, wDest, hDest));
  if (visible.isEmpty()) return hSrc;
  const QImage* image = ConvertedBitmap(bits, h);
  if (image == nullptr) return 0;
  const int top = h.biHeight < 0 ? ySrc : rows - ySrc - hSrc;
  const QRect source = QRect(xSrc, top, wSrc, hSrc);
  if (source != (source & image->rect())) return 0;

  // The target in device pixels, with its edges on whole pixels so neighbours meet exactly.
  Surface* surface = hdc->m_pState->surface;
  const qreal scale = surface->Scale();
  const int left = qRound(xDest * scale);
  const int upper = qRound(yDest * scale);
  const QSize device(qRound((xDest + wDest) * scale) - left,
                     qRound((yDest + hDest) * scale) - upper);
  const QPointF at(left / scale, upper / scale);
  surface->SetMode(*p, QPainter::CompositionMode_Source);

  CachedBitmap& entry = BitmapCache()[bits];
  const bool whole = source == image->rect();
  if (device == source.size() && whole) {
    // Device pixel for device pixel.
    if (scale == 1) {
      p->drawImage(at, *image);
    } else {
      if (entry.atRatio.isNull() || entry.atRatio.devicePixelRatio() != scale) {
        entry.atRatio = *image;
        entry.atRatio.setDevicePixelRatio(scale);
      }
      p->drawImage(at, entry.atRatio);
    }
  } else if (hdc->m_nStretchMode == HALFTONE && whole &&
             ((entry.stretched.size() == device && entry.stretched.devicePixelRatio() == scale) ||
              entry.lastSize == device || device.width() < image->width() ||
              device.height() < image->height())) {
    // A second draw at one size (the same picture again in a paint, or a later paint at the
    // size) keeps the stretch. An enlargement to a size seen once is blended straight onto the
    // window, as at each step of a drag: the same pixels, without a copy in between.
    if (entry.stretched.size() != device || entry.stretched.devicePixelRatio() != scale) {
      if (device.width() >= image->width() && device.height() >= image->height()) {
        // Enlarged: blending the nearest four pixels looks as good as averaging and costs a
        // fraction, which counts while a window's edge is dragged.
        entry.stretched = QImage(device, QImage::Format_RGB32);
        QPainter p2(&entry.stretched);
        p2.setCompositionMode(QPainter::CompositionMode_Source);
        p2.setRenderHint(QPainter::SmoothPixmapTransform);
        p2.drawImage(entry.stretched.rect(), *image);
      } else {
        entry.stretched = image->scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      }
      entry.stretched.setDevicePixelRatio(scale);
    }
    p->drawImage(at, entry.stretched);
  } else {
    if (whole) entry.lastSize = device;
    p->setRenderHint(QPainter::SmoothPixmapTransform, hdc->m_nStretchMode == HALFTONE);
    p->drawImage(QRectF(at, QSizeF(device) / scale), *image, source);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  surface->Cover(visible);
  hdc->m_pState->drawn |= visible;
  return hSrc;
}
