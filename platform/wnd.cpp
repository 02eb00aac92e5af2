// Windows: the one dispatch path, message tables, creation and destruction, posted messages,
// invalidation and the widget that shows a window's backing surface.
#include "platform/app.h"
#include "platform/window_internals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using platform::detail::WindowKind;

namespace platform::detail {
namespace {

// Each of the three event types is registered with Qt once, on first use, and kept in a
// function-local static. Every later call therefore returns the same number, which lets
// MessageReceiver::event tell posted messages, callbacks and paint requests apart.
QEvent::Type PostedMessageType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}
// The type of the low-priority paint request that InvalidateWindow posts; while paintPosted is
// set, at most one such request is pending per window.
QEvent::Type PaintRequestType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

QEvent::Type CallbackType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// Carries a closure to be run on the UI thread. MessageReceiver::event runs it only if the window
// is still alive, and otherwise drops it.
class CallbackEvent : public QEvent {
 public:
  explicit CallbackEvent(std::function<void()> fn) : QEvent(CallbackType()), m_fn(std::move(fn)) {}
  std::function<void()> m_fn;
};

// A posted window message held in the event queue until delivery; its three fields go unchanged to
// Dispatch.
class PostedMessageEvent : public QEvent {
 public:
  PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
      : QEvent(PostedMessageType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}
  UINT m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
};

// Holds each window from Register to the end of DestroyWindowImpl. IsLive compares pointers
// against this set without dereferencing them, so a destroyed or deleted CWnd pointer is refused
// before any of its members are read.
std::unordered_set<const CWnd*>& LiveWindows() {
  static std::unordered_set<const CWnd*> live;
  return live;
}
// Maps each registered widget to its window. WindowFromWidget walks up the Qt parent chain through
// this map, so a focused widget nested inside a window's widget still resolves to that window.
std::unordered_map<const QObject*, CWnd*>& WidgetOwners() {
  static std::unordered_map<const QObject*, CWnd*> owners;
  return owners;
}

// The messages being handled, innermost last: Default() finds the one of its window here.
struct CurrentMessage {
  CWnd* wnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// A stack rather than a single slot, because handlers nest. For example, window A handles WM_PAINT
// and sends WM_SIZE to B: B's Default finds B's entry on top, and once that returns, A's Default
// still finds A's WM_PAINT.
std::vector<CurrentMessage>& CurrentMessages() {
  static std::vector<CurrentMessage> stack;
  return stack;
}

// Gives the border width in pixels around the client area. Only child windows get one: 2 for a
// client edge (drawn as a sunken panel), otherwise 1 for a plain border. When both bits are set,
// the client edge wins.
int MarginFor(DWORD style, DWORD exStyle, bool child) {
  if (!child) return 0;
  if (exStyle & WS_EX_CLIENTEDGE) return 2;
  if (style & WS_BORDER) return 1;
  return 0;
}

// Removes every occurrence of w; if w is absent, the list is left unchanged.
void Erase(std::vector<CWnd*>& list, CWnd* w) {
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

}  // namespace

// ---- the widget of a plain window ------------------------------------------------------------

// Shows the backing surface and its border, and turns Qt's input into window messages.
class WindowWidget : public QWidget, public WidgetBackLink {
 public:
  // Opaque painting with no system background is correct here because paintEvent covers every
  // pixel of its region itself, either from the surface or with white.
  WindowWidget(WindowInternals* impl, QWidget* parent, Qt::WindowFlags flags)
      : QWidget(parent, flags), WidgetBackLink(impl) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    // The widget of a destroyed window (DestroyWindowImpl clears m_impl) or of a window with no
    // surface just shows the palette colour.
    if (m_impl == nullptr || !m_impl->surface) {
      p.fillRect(event->rect(), palette().window());
      return;
    }
    // Checked on every paint, so a window moved to a screen with another pixel ratio is resized
    // and invalidated before the copy below.
    SyncSurfaceScale(m_impl->self);
    if (!m_impl->invalid.isEmpty() && m_impl->alive) {
      // The window paints what it owes before the screen shows its surface, as a window is
      // asked to paint when it is shown: a resized window then appears once, at its new size,
      // instead of its old picture first and a second copy after its paint.
      m_impl->inWidgetPaint = true;
      PaintIfInvalid(m_impl->self);
      // The window's paint handler may destroy it, which clears m_impl through DestroyWindowImpl;
      // nothing more is drawn then.
      if (m_impl == nullptr || !m_impl->surface) return;
      m_impl->inWidgetPaint = false;
    }
    const int m = m_impl->margin;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& pixels = m_impl->surface->Pixels();
    const qreal scale = m_impl->surface->Scale();
    // A surface whose pixels are null yields an empty client rectangle, so the whole paint region
    // falls to PaintOutside.
    const QRect client(QPoint(m, m), pixels.isNull() ? QSize() : m_impl->surface->Size());
    // Rectangle by rectangle: the bounding box of two far-apart cells is most of the board.
    for (const QRect& area : event->region() & client) {
      if (scale == 1) {
        // At ratio 1, surface pixels map one to one, shifted only by the border: with margin 2, an
        // area at (12, 12) copies from surface point (10, 10).
        p.drawImage(area.topLeft(), pixels, area.translated(-m, -m));
      } else {
        // The surface holds device pixels: the area's share of them fills the area.
        const QRectF source(QPointF(area.topLeft() - QPoint(m, m)) * scale,
                            QSizeF(area.size()) * scale);
        p.drawImage(QRectF(area), pixels, source);
      }
    }
    // Whatever the surface's pixels do not cover (a surface still all white or not yet resized)
    // shows white.
    PaintOutside(p, event->region() - QRegion(client));
  }

  // The part of a paint outside the client area: white, and the border over it.
  void PaintOutside(QPainter& p, const QRegion& outside) {
    for (const QRect& r : outside) p.fillRect(r, Qt::white);
    // Returns to normal blending so the border lines are drawn over the white rather than
    // replacing it pixel for pixel as the source mode above did.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int m = m_impl->margin;
    // Margin 2 draws a sunken panel over the whole widget. Margin 1 draws a one-pixel black frame;
    // the rectangle is shrunk by one so its right and bottom lines fall inside the widget.
    if (m == 2) {
      qDrawWinPanel(&p, rect(), palette(), true);
    } else if (m == 1) {
      p.setPen(Qt::black);
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

  void resizeEvent(QResizeEvent*) override {
    // Passes the new size on so the surface is resized and WM_SIZE is sent; the widget of a
    // destroyed window ignores the resize.
    if (m_impl != nullptr && m_impl->alive) ClientSizeChanged(m_impl->self);
  }

  void mousePressEvent(QMouseEvent* event) override {
    // Only the left button produces a message; other buttons, and presses on a dead window, are
    // dropped.
    if (m_impl == nullptr || !m_impl->alive || event->button() != Qt::LeftButton) return;
    // Converts to client coordinates by removing the border, so a press on the border lands
    // outside ClientRectOf and is ignored.
    const QPoint pt = event->position().toPoint() - QPoint(m_impl->margin, m_impl->margin);
    if (!ClientRectOf(m_impl->self).contains(pt)) return;
    // The wParam flag reporting the left button as down. lParam packs x into the low word and y
    // into the high word.
    constexpr WPARAM kLeftButton = 0x0001;
    Dispatch(m_impl->self, WM_LBUTTONDOWN, kLeftButton,
             MAKELPARAM(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())));
  }

  void focusInEvent(QFocusEvent*) override {
    // Focus changes become WM_SETFOCUS and WM_KILLFOCUS with no other window named (wParam 0).
    if (m_impl != nullptr && m_impl->alive) Dispatch(m_impl->self, WM_SETFOCUS, 0, 0);
  }

  void focusOutEvent(QFocusEvent*) override {
    if (m_impl != nullptr && m_impl->alive) Dispatch(m_impl->self, WM_KILLFOCUS, 0, 0);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const UINT vk = VirtualKey(event);
    // Keys with no code, and keys combined with Ctrl or Alt, go to QWidget's default handling
    // instead of becoming WM_KEYDOWN.
    if (vk == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
        m_impl == nullptr || !m_impl->alive) {
      QWidget::keyPressEvent(event);
      return;
    }
    // The low word of lParam is a repeat count of 1; the high word is 0x4000 only for
    // auto-repeated presses.
    Dispatch(m_impl->self, WM_KEYDOWN, vk,
             MAKELPARAM(1, static_cast<WORD>(event->isAutoRepeat() ? 0x4000 : 0)));
  }

 private:
  // Only these eight keys get a virtual-key code; every other key returns 0 and is never
  // dispatched as a window message.
  static UINT VirtualKey(const QKeyEvent* event) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return VK_RETURN;
      case Qt::Key_Space:
        return VK_SPACE;
      case Qt::Key_Home:
        return VK_HOME;
      case Qt::Key_End:
        return VK_END;
      case Qt::Key_Left:
        return VK_LEFT;
      case Qt::Key_Up:
        return VK_UP;
      case Qt::Key_Right:
        return VK_RIGHT;
      case Qt::Key_Down:
        return VK_DOWN;
      default:
        return 0;
    }
  }

 protected:
  // A close from the window manager never closes the widget directly; CloseRequested turns it into
  // a window message.
  void closeEvent(QCloseEvent* event) override { CloseRequested(event, *this); }
};

// ---- registry, dispatch ------------------------------------------------------------------------

void SyncSurfaceScale(CWnd* w) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl == nullptr || !impl->alive || !impl->surface || !impl->widget) return;
  const qreal scale = impl->widget->devicePixelRatioF();
  // A ratio of zero or below is ignored, as is an unchanged ratio, so repeated calls from each
  // paint and resize cost nothing.
  if (scale <= 0 || impl->surface->Scale() == scale) return;
  // A surface of the old ratio is useless on the new screen: the window paints itself anew.
  impl->surface->SetScale(scale);
  InvalidateWindow(w, nullptr, true);
}

// The order matters: the scale is synced first, then the client size is compared. Only a real
// change resizes the surface, invalidates it and sends WM_SIZE. For example, a 200x100 widget with
// margin 2 sends width 196 in the low word and height 96 in the high word.
void ClientSizeChanged(CWnd* w) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl == nullptr || !impl->alive || !impl->surface) return;
  SyncSurfaceScale(w);
  const QRect client = ClientRectOf(w);
  if (impl->surface->Size() == client.size()) return;
  // Qt tells a hidden widget of its new size only when it shows: the surface follows at once.
  impl->surface->Resize(client.size());
  InvalidateWindow(w, nullptr, true);
  Dispatch(w, WM_SIZE, 0,
           MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
}

bool IsLive(const CWnd* w) {
  return w != nullptr && LiveWindows().count(w) != 0;
}

// Returns 0 without calling anything when the window is not live. The Pop guard removes the stack
// entry on every way out, including a thrown exception, so the message stack always matches the
// nesting of calls.
LRESULT Dispatch(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(w)) return 0;
  MarkCommandStateDirty();
  auto& stack = CurrentMessages();
  stack.push_back({w, message, wParam, lParam});
  struct Pop {
    std::vector<CurrentMessage>& s;
    ~Pop() { s.pop_back(); }
  } pop{stack};
  // The handler may destroy, or even delete, the window: nothing here touches it afterwards.
  return w->WindowProc(message, wParam, lParam);
}

// w must already own its WindowInternals. The receiver created here is the target of every posted
// message, callback and paint request for the window, and it stays alive until DestroyWindowImpl.
void Register(CWnd* w, QWidget* widget, WindowKind kind) {
  WindowInternals* impl = WindowInternals::Of(w);
  impl->alive = true;
  impl->kind = kind;
  impl->widget = widget;
  impl->receiver = new MessageReceiver(impl);
  LiveWindows().insert(w);
  WidgetOwners()[widget] = w;
}

// Returns the nearest ancestor (or the object itself) that belongs to a window; returns null when
// no ancestor does.
CWnd* WindowFromWidget(const QObject* widget) {
  auto& owners = WidgetOwners();
  for (const QObject* o = widget; o != nullptr; o = o->parent()) {
    auto it = owners.find(o);
    if (it != owners.end()) return it->second;
  }
  return nullptr;
}

// Climbs only through windows with the WS_CHILD style, stopping at the first one that is top-level
// or has no parent.
CWnd* TopLevelOf(CWnd* w) {
  while (w != nullptr && (WindowInternals::Style(w) & WS_CHILD) && w->GetParent() != nullptr) {
    w = w->GetParent();
  }
  return w;
}

QWidget* ClientWidget(CWnd* w) {
  WindowInternals* impl = WindowInternals::Of(w);
  return impl ? impl->widget.data() : nullptr;
}

// The client area always starts at the origin and is the widget size less the border on both
// sides, clamped at 0. For example, a 100x50 widget with margin 1 gives 98x48.
QRect ClientRectOf(CWnd* w) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl == nullptr || !impl->widget) return {};
  const int m = impl->margin;
  return QRect(0, 0, std::max(0, impl->widget->width() - 2 * m),
               std::max(0, impl->widget->height() - 2 * m));
}

// rect is given in the parent's client coordinates. The child widget sits inside the parent's
// widget, so the parent's border is added: rect (10, 10, 50, 30) in a parent with margin 2 gives
// geometry (12, 12) with size 40x20.
void PlaceChild(CWnd* w, const RECT& rect) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl == nullptr || !impl->widget) return;
  WindowInternals* parent = WindowInternals::Of(w->GetParent());
  const int m = parent ? parent->margin : 0;
  impl->widget->setGeometry(rect.left + m, rect.top + m,
                            std::max(0, static_cast<int>(rect.right - rect.left)),
                            std::max(0, static_cast<int>(rect.bottom - rect.top)));
  ClientSizeChanged(w);
}

// Qt's close is always refused. A window that is enabled and has not disabled closing instead
// receives WM_SYSCOMMAND SC_CLOSE, which DefWindowProc turns into WM_CLOSE and then DestroyWindow,
// so a handler along the way can veto the close.
void WidgetBackLink::CloseRequested(QCloseEvent* event, const QWidget& widget) {
  event->ignore();
  if (m_impl != nullptr && m_impl->alive && !m_impl->closeDisabled && widget.isEnabled()) {
    Dispatch(m_impl->self, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void KeepOverOwner(QWidget* widget, QWidget* owner) {
  if (widget == nullptr || owner == nullptr) return;
  QWidget* ownerWindow = owner->window();
  // winId makes both widgets native, so windowHandle is non-null for the transient-parent link
  // below.
  ownerWindow->winId();
  widget->winId();
  if (widget->windowHandle() != nullptr)
    widget->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

// Removes w from its old owner's list before adding it to the new one, so w appears in at most one
// owned list. An owner that is not live becomes null.
void SetOwner(CWnd* w, CWnd* owner) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl->owner != nullptr) Erase(WindowInternals::Of(impl->owner)->owned, w);
  impl->owner = IsLive(owner) ? owner : nullptr;
  if (impl->owner != nullptr) WindowInternals::Of(impl->owner)->owned.push_back(w);
}

// Tears the window down: WM_DESTROY, then its owned windows and children, then its widget. With
// notify, PostNcDestroy follows (a frame deletes itself there); a failed creation does not notify.
bool DestroyWindowImpl(CWnd* w, bool notify) {
  WindowInternals* impl = WindowInternals::Of(w);
  // The destroying flag stops re-entry when a WM_DESTROY handler, or a nested teardown, calls
  // DestroyWindow on the same window again.
  if (impl == nullptr || !impl->alive || impl->destroying) return false;
  impl->destroying = true;
  Dispatch(w, WM_DESTROY, 0, 0);
  impl = WindowInternals::Of(w);

  // These lists are copied because each nested destroy erases itself from them. They are walked in
  // reverse, so the most recently added window goes first.
  const std::vector<CWnd*> owned = impl->owned;
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (IsLive(*it)) DestroyWindowImpl(*it, true);
  }
  const std::vector<CWnd*> children = impl->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (IsLive(*it)) DestroyWindowImpl(*it, true);
  }
  KillWindowTimers(w);
  if (impl->kind == WindowKind::Frame) FrameWindowDestroyed(w);
  if (impl->kind == WindowKind::Dialog) {
    if (auto* dlg = dynamic_cast<CDialog*>(w)) DialogWindowDestroyed(*dlg);
  }

  // Qt objects go later: the window may be torn down from inside one of their own handlers.
  if (QWidget* widget = impl->widget.data()) {
    // Clearing the back links makes any Qt event still pending for the widget or receiver find no
    // window.
    if (auto* link = dynamic_cast<WidgetBackLink*>(widget)) link->m_impl = nullptr;
    if (impl->receiver) QObject::disconnect(widget, nullptr, impl->receiver.data(), nullptr);
    WidgetOwners().erase(widget);
    widget->hide();
    widget->deleteLater();
  }
  if (impl->receiver) {
    impl->receiver->m_impl = nullptr;
    impl->receiver->deleteLater();
  }
  if (CWnd* parent = w->GetParent(); IsLive(parent) && (WindowInternals::Style(w) & WS_CHILD)) {
    Erase(WindowInternals::Of(parent)->children, w);
  }
  if (impl->owner != nullptr && IsLive(impl->owner))
    Erase(WindowInternals::Of(impl->owner)->owned, w);
  // After these resets IsWindow is false, and Create accepts the same CWnd again.
  LiveWindows().erase(w);
  impl->alive = false;
  impl->destroying = false;
  impl->widget = nullptr;
  impl->receiver = nullptr;
  impl->surface.reset();
  impl->invalid = QRegion();
  impl->eraseNeeded = false;
  impl->paintPosted = false;
  impl->children.clear();
  impl->owned.clear();
  impl->owner = nullptr;
  impl->frame.reset();

  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == w) OnMainWindowDestroyed(w);
  // PostNcDestroy comes last, after every use of impl, since a frame may delete itself there.
  if (notify) WindowInternals::CallPostNcDestroy(w);
  return true;
}

// ---- painting ---------------------------------------------------------------------------------

void InvalidateWindow(CWnd* w, const QRegion* region, bool erase) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl == nullptr || !impl->alive || !impl->surface) return;
  const QRect client = ClientRectOf(w);
  // A null region means the whole client area; any given region is clipped to the client area, so
  // nothing outside it is ever invalid.
  const QRegion added = region ? (*region & client) : QRegion(client);
  impl->invalid += added;
  if (erase) impl->eraseNeeded = true;
  // Only one request is posted, however many invalidations arrive before it runs; the accumulated
  // region is painted at once.
  if (!impl->paintPosted && impl->receiver && !impl->invalid.isEmpty()) {
    impl->paintPosted = true;
    // Painting waits behind every other posted message, as WM_PAINT does.
    QCoreApplication::postEvent(impl->receiver.data(), new QEvent(PaintRequestType()),
                                Qt::LowEventPriority);
  }
}

void PaintIfInvalid(CWnd* w) {
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl == nullptr || !impl->alive || impl->invalid.isEmpty()) return;
  // Comparing paintDcCount before and after WM_PAINT tells whether the handler opened a paint
  // context.
  const unsigned before = impl->paintDcCount;
  Dispatch(w, WM_PAINT, 0, 0);
  if (!IsLive(w)) return;
  impl = WindowInternals::Of(w);
  if (impl->paintDcCount == before) {
    // The handler opened no paint context: the window counts as painted, or it would be asked
    // forever.
    impl->invalid = QRegion();
    impl->eraseNeeded = false;
  } else if (!impl->invalid.isEmpty()) {
    // Whatever is still invalid after the paint, such as an area invalidated during the paint,
    // gets a request of its own.
    InvalidateWindow(w, &impl->invalid, false);
  }
}

// Each of the three kinds is consumed (returns true) even when the window is dead, so events
// outliving their window are simply dropped.
bool MessageReceiver::event(QEvent* e) {
  if (e->type() == PostedMessageType()) {
    if (m_impl != nullptr && m_impl->alive) {
      auto* pm = static_cast<PostedMessageEvent*>(e);
      Dispatch(m_impl->self, pm->m_message, pm->m_wParam, pm->m_lParam);
    }
    return true;
  }
  if (e->type() == CallbackType()) {
    if (m_impl != nullptr && m_impl->alive) {
      // Moved into a local before the call, so this frame owns the closure while it runs and it
      // cannot run a second time.
      const std::function<void()> fn = std::move(static_cast<CallbackEvent*>(e)->m_fn);
      fn();
    }
    return true;
  }
  if (e->type() == PaintRequestType()) {
    if (m_impl != nullptr && m_impl->alive) {
      // Cleared before painting, so an invalidation made during the paint can post the next
      // request.
      m_impl->paintPosted = false;
      PaintIfInvalid(m_impl->self);
    }
    return true;
  }
  return QObject::event(e);
}

// Returns false when the window is not live, there is no application object or there is no
// receiver. The message is queued at normal priority, ahead of any pending low-priority paint
// request.
bool PostWindowMessage(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(w) || QCoreApplication::instance() == nullptr) return false;
  WindowInternals* impl = WindowInternals::Of(w);
  if (!impl->receiver) return false;
  QCoreApplication::postEvent(impl->receiver.data(),
                              new PostedMessageEvent(message, wParam, lParam));
  return true;
}

// Without a live window, application or receiver, the closure is dropped with no indication.
void PostWindowCallback(CWnd* w, std::function<void()> fn) {
  if (!IsLive(w) || QCoreApplication::instance() == nullptr) return;
  WindowInternals* impl = WindowInternals::Of(w);
  if (impl->receiver)
    QCoreApplication::postEvent(impl->receiver.data(), new CallbackEvent(std::move(fn)));
}

}  // namespace platform::detail

using namespace platform::detail;

WindowInternals::~WindowInternals() = default;

// ---- command targets --------------------------------------------------------------------------

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The root map has only its terminator entry and names no base map, so a lookup that reaches it
// ends there.
const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {{0, 0, false, nullptr}};
  static const MessageMap map = {nullptr, entries};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

// Searches from the most derived class's map to its bases; within a map, it scans until the
// terminator (message 0 with a null handler). The first match wins, so a derived entry hides a
// base entry with the same message, id and update flag.
const MessageMapEntry* CCmdTarget::FindEntry(UINT nMessage, UINT nID, bool bUpdateUI) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const MessageMapEntry* e = map->lpEntries; e->nMessage != 0 || e->pfn != nullptr; ++e) {
      if (e->nMessage == nMessage && e->nID == nID && e->bUpdateUI == bUpdateUI) return e;
    }
    // A class's map names its base's; the root's names none.
    if (map->pfnGetBaseMap == nullptr || map->pfnGetBaseMap() == map) break;
  }
  return nullptr;
}

// With pCmdUI, an update handler runs if one exists; otherwise the mere presence of a command
// handler enables the item; with neither, it returns false. Without pCmdUI, the command handler
// runs with lParam 0.
bool CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
  if (pCmdUI != nullptr) {
    if (const MessageMapEntry* e = FindEntry(WM_COMMAND, nID, true)) {
      pCmdUI->m_bHandled = true;
      e->pfn(this, nID, reinterpret_cast<LPARAM>(pCmdUI));
      return true;
    }
    if (FindEntry(WM_COMMAND, nID, false) != nullptr) {
      pCmdUI->Enable(true);
      return true;
    }
    return false;
  }
  if (const MessageMapEntry* e = FindEntry(WM_COMMAND, nID, false)) {
    e->pfn(this, nID, 0);
    return true;
  }
  return false;
}

// ---- CWnd -------------------------------------------------------------------------------------

CWnd::CWnd() : m_pImpl(std::make_unique<WindowInternals>(this)) {}

// A live window deleted directly is torn down without PostNcDestroy, since the object is already
// being destroyed.
CWnd::~CWnd() {
  if (m_pImpl && m_pImpl->alive) DestroyWindowImpl(this, false);
}

bool CWnd::PreCreateWindow(CREATESTRUCT&) {
  return true;
}
void CWnd::PostNcDestroy() {}

bool CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext) {
  // Fails for a window that already exists, or before the application object exists.
  if (IsWindow() || QCoreApplication::instance() == nullptr) return false;
  CREATESTRUCT cs;
  cs.lpCreateParams = pContext;
  cs.hwndParent = pParentWnd;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName ? lpszWindowName : "";
  cs.lpszClass = lpszClassName ? lpszClassName : "";
  // PreCreateWindow may change cs, so every value below is read back from cs rather than from the
  // arguments.
  if (!PreCreateWindow(cs)) return false;

  const DWORD style = static_cast<DWORD>(cs.style);
  CWnd* parent = cs.hwndParent;
  const bool child = (style & WS_CHILD) != 0;
  // A child window needs a live parent; without one, nothing is created.
  if (child && !IsLive(parent)) return false;

  m_dwStyle = style;
  m_dwExStyle = cs.dwExStyle;
  m_nID = nID;
  m_pParent = parent;
  m_pImpl->margin = MarginFor(style, cs.dwExStyle, child);

  // A child's widget is nested inside its parent's widget; any other window gets a top-level
  // widget of its own.
  auto* widget = new WindowWidget(m_pImpl.get(), child ? ClientWidget(parent) : nullptr,
                                  child ? Qt::Widget : Qt::Window);
  const QSize size(std::max(0, cs.cx), std::max(0, cs.cy));
  // The surface takes the client size: for example, a 100x50 window with margin 1 gets a 98x48
  // surface.
  m_pImpl->surface =
      std::make_unique<::Surface>(QSize(std::max(0, size.width() - 2 * m_pImpl->margin),
                                        std::max(0, size.height() - 2 * m_pImpl->margin)));
  Register(this, widget, WindowKind::Generic);
  m_pImpl->text = cs.lpszName;
  if (child) {
    WindowInternals::Of(parent)->children.push_back(this);
    WindowInternals* p = WindowInternals::Of(parent);
    // A frame's first pane is placed through SetFrameView instead of at rect; every other child is
    // placed at rect.
    if (p->kind == WindowKind::Frame && nID == AFX_IDW_PANE_FIRST) {
      SetFrameView(parent, this);
    } else {
      PlaceChild(this, RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy});
    }
  } else {
    // A top-level window is owned by the top-level ancestor of the parent it was given, so it
    // stays tied to the main window even when created from a child.
    SetOwner(this, parent ? TopLevelOf(parent) : nullptr);
    widget->setWindowTitle(QString::fromStdString(m_pImpl->text));
    widget->move(cs.x, cs.y);
    widget->resize(size);
  }
  if (style & WS_DISABLED) widget->setEnabled(false);
  // A plain window in the tab order takes the keyboard focus by Tab and by click.
  if (child && (style & WS_TABSTOP)) widget->setFocusPolicy(Qt::StrongFocus);

  m_pImpl->creating = true;
  const LRESULT created = Dispatch(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  // The WM_CREATE handler may destroy the window itself; in that case Create returns false without
  // touching it again. A result of -1 means failure, and the window is torn down without
  // PostNcDestroy.
  if (!IsWindow()) return false;
  m_pImpl->creating = false;
  if (created == -1) {
    DestroyWindowImpl(this, false);
    return false;
  }
  // The whole client area is invalidated, so the first paint request follows creation. The widget
  // is shown only when WS_VISIBLE is set.
  InvalidateWindow(this, nullptr, true);
  if (m_dwStyle & WS_VISIBLE) widget->show();
  return true;
}

bool CWnd::DestroyWindow() {
  return DestroyWindowImpl(this, true);
}

bool CWnd::IsWindow() const {
  return m_pImpl && m_pImpl->alive;
}

// WM_COMMAND is routed by its id in the low word of wParam. Every other message is looked up with
// id 0; unhandled messages fall to DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    if (OnCmdMsg(LOWORD(static_cast<LPARAM>(wParam)), nullptr)) return 0;
    return DefWindowProc(message, wParam, lParam);
  }
  if (const MessageMapEntry* e = FindEntry(message, 0, false)) return e->pfn(this, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A control window first offers the message to ControlMessage; if that does not handle it, the
  // generic cases below apply.
  if (m_pImpl && m_pImpl->alive && m_pImpl->kind == WindowKind::Control) {
    LRESULT result = 0;
    if (ControlMessage(this, message, wParam, lParam, result)) return result;
  }
  switch (message) {
    case WM_PAINT: {
      // Opens a paint context and closes it again without drawing.
      CPaintDC dc(this);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto* dc = reinterpret_cast<CDC*>(wParam);
      // Returns 1 only after filling the client area with the background colour; returns 0 when
      // there is no colour set or no DC.
      if (!m_pImpl->hasBackground || dc == nullptr) return 0;
      const QRect client = ClientRectOf(this);
      dc->FillSolidRect(RECT{0, 0, client.width(), client.height()}, m_pImpl->background);
      return 1;
    }
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before the comparison. The close goes on
      // through WM_CLOSE, so an override of WM_CLOSE can refuse it.
      if ((wParam & 0xFFF0) == SC_CLOSE && !m_pImpl->closeDisabled) Dispatch(this, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      m_pImpl->text = text ? text : "";
      // Only a top-level widget shows the text as its title; a child only keeps it.
      if (m_pImpl->widget && m_pImpl->widget->isWindow()) {
        m_pImpl->widget->setWindowTitle(QString::fromStdString(m_pImpl->text));
      }
      return 1;
    }
    default:
      return 0;
  }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(this, message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PostWindowMessage(this, message, wParam, lParam);
}

// Replays the innermost message currently being handled for this window. Outside any such
// handling, it returns 0 and does nothing.
LRESULT CWnd::Default() {
  const auto& stack = CurrentMessages();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (it->wnd == this) return DefWindowProc(it->message, it->wParam, it->lParam);
  }
  return 0;
}

void CWnd::Invalidate(bool bErase) {
  InvalidateWindow(this, nullptr, bErase);
}

void CWnd::InvalidateRect(const RECT* lpRect, bool bErase) {
  if (lpRect == nullptr) {
    InvalidateWindow(this, nullptr, bErase);
    return;
  }
  // RECT treats right and bottom as exclusive, while QRect's corner points are inclusive: RECT (0,
  // 0, 10, 10) becomes corners (0, 0) and (9, 9), a 10x10 area.
  const QRegion region(
      QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)));
  InvalidateWindow(this, &region, bErase);
}

void CWnd::ValidateRect(const RECT* lpRect) {
  if (!IsWindow()) return;
  if (lpRect == nullptr) {
    m_pImpl->invalid = QRegion();
  } else {
    m_pImpl->invalid -= QRegion(
        QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)));
  }
  // Once nothing is invalid, the pending erase is dropped as well.
  if (m_pImpl->invalid.isEmpty()) m_pImpl->eraseNeeded = false;
}

void CWnd::UpdateWindow() {
  if (!IsWindow()) return;
  PaintIfInvalid(this);
  // The children too, so a frame shown at start-up appears whole at once.
  if (!IsWindow()) return;
  // The child list is copied because a child's paint may destroy windows and change it.
  const std::vector<CWnd*> children = m_pImpl->children;
  for (CWnd* c : children) {
    if (IsLive(c)) c->UpdateWindow();
  }
}

void CWnd::GetClientRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  const QRect r = ClientRectOf(const_cast<CWnd*>(this));
  *lpRect = RECT{0, 0, r.width(), r.height()};
}

void CWnd::GetWindowRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  *lpRect = RECT{};
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  QRect r;
  // A top-level window reports its frame including the window manager's decoration; a child
  // reports its screen position and widget size.
  if (w->isWindow()) {
    r = w->frameGeometry();
  } else {
    r = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  }
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, bool bRepaint) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  if (w->isWindow()) {
    w->move(x, y);
    w->resize(cx, cy);
    // For a top-level window, the client size is recomputed at once rather than waiting for Qt's
    // resize event.
    ClientSizeChanged(this);
  } else {
    PlaceChild(this, RECT{x, y, x + cx, y + cy});
  }
  if (bRepaint) Invalidate(true);
}

void CWnd::SetWindowText(const std::string& text) {
  // The text goes through WM_SETTEXT so a window's handler sees it; the pointer is only valid
  // during this dispatch.
  Dispatch(this, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A control's text comes from the control, a top-level window's from its title, and any other
// window's from the stored text.
std::string CWnd::GetWindowText() const {
  if (!IsWindow()) return {};
  if (m_pImpl->kind == WindowKind::Control) return ControlText(this);
  if (m_pImpl->widget && m_pImpl->widget->isWindow())
    return m_pImpl->widget->windowTitle().toStdString();
  return m_pImpl->text;
}

// Returns whether the widget was visible before the call. Every command except SW_HIDE sets
// WS_VISIBLE.
bool CWnd::ShowWindow(int nCmdShow) {
  QWidget* w = GetWidget();
  if (w == nullptr) return false;
  const bool wasVisible = w->isVisible();
  switch (nCmdShow) {
    case SW_HIDE:
      w->hide();
      m_dwStyle &= ~WS_VISIBLE;
      return wasVisible;
    case SW_MINIMIZE:
      if (w->isWindow()) {
        w->showMinimized();
      } else {
        w->show();
      }
      break;
    case SW_SHOWNOACTIVATE:
      if (w->isWindow()) {
        if (w->isVisible() && !w->isMinimized()) break;  // shown already: nothing to change
        // Asks the window manager not to give the window the focus when it maps it; a platform
        // that activates every window it shows is given the active window back.
        const QPointer<QWidget> active = QApplication::activeWindow();
        const QPointer<QWidget> focus = QApplication::focusWidget();
        // The attribute is set just for this show and restored afterwards to its previous value.
        const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        if (active != nullptr && active != w) {
          active->activateWindow();
          if (focus != nullptr) focus->setFocus(Qt::OtherFocusReason);
        }
      } else {
        w->show();
      }
      break;
    case SW_RESTORE:
      if (w->isWindow()) {
        if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
        w->raise();
        w->activateWindow();
      } else {
        w->show();
      }
      break;
    default:
      w->show();
      if (w->isWindow()) {
        w->raise();
        w->activateWindow();
      }
      break;
  }
  m_dwStyle |= WS_VISIBLE;
  return wasVisible;
}

bool CWnd::IsWindowVisible() const {
  QWidget* w = GetWidget();
  return w != nullptr && w->isVisible();
}

bool CWnd::IsIconic() const {
  QWidget* w = GetWidget();
  return w != nullptr && w->window()->isMinimized();
}

bool CWnd::EnableWindow(bool bEnable) {
  QWidget* w = GetWidget();
  if (w == nullptr) return false;
  // Returns the previous disabled state, not the previous enabled state.
  const bool wasDisabled = !IsWindowEnabled();
  w->setEnabled(bEnable);
  if (bEnable) {
    m_dwStyle &= ~WS_DISABLED;
  } else {
    m_dwStyle |= WS_DISABLED;
  }
  return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
  QWidget* w = GetWidget();
  // Qt sets WA_ForceDisabled only on a widget disabled by itself, so a child of a disabled window
  // still counts as enabled here.
  return w != nullptr && !w->testAttribute(Qt::WA_ForceDisabled);
}

// Returns the window that had the focus before; a top-level window is also raised and activated.
CWnd* CWnd::SetFocus() {
  CWnd* previous = GetFocus();
  QWidget* w = GetWidget();
  if (w == nullptr) return previous;
  if (w->isWindow()) {
    w->raise();
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
  } else {
    w->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

CWnd* CWnd::GetFocus() {
  if (QApplication::instance() == nullptr) return nullptr;
  // Null when there is no application, or when the focus widget belongs to no window.
  return WindowFromWidget(QApplication::focusWidget());
}

void CWnd::CloseWindow() {
  QWidget* w = GetWidget();
  // Minimizes the top-level window containing this one, even when called on a child.
  if (w != nullptr) w->window()->showMinimized();
}

namespace {

// Recomputes the border a style asks for; the client area and the children move with it.
void ApplyMargin(CWnd* w) {
  WindowInternals* impl = WindowInternals::Of(w);
  // Only generic windows have their border recomputed; other kinds and windows with no widget are
  // left unchanged.
  if (impl->kind != WindowKind::Generic || !impl->widget) return;
  const int margin =
      MarginFor(WindowInternals::Style(w), WindowInternals::ExStyle(w), !impl->widget->isWindow());
  if (margin == impl->margin) return;
  // The children move by the change so they keep their place relative to the client area: going
  // from margin 0 to margin 2 moves each child by (2, 2).
  const int delta = margin - impl->margin;
  impl->margin = margin;
  for (CWnd* c : impl->children) {
    if (QWidget* cw = c->GetWidget(); cw != nullptr && !cw->isWindow())
      cw->move(cw->pos() + QPoint(delta, delta));
  }
  ClientSizeChanged(w);
  InvalidateWindow(w, nullptr, true);
  impl->widget->update();
}

// Changes a top-level widget's flags; Qt hides a window whose flags change, so show it again.
// Qt may also make a new native window, which forgets the owner it was kept over: a dialog-type
// window is put over its owner again.
void SetTopLevelFlags(CWnd* wnd, QWidget* w, Qt::WindowFlags flags) {
  const bool visible = w->isVisible();
  w->setWindowFlags(flags);
  CWnd* owner = WindowInternals::Of(wnd)->owner;
  if ((flags & Qt::WindowType_Mask) == Qt::Dialog && IsLive(owner) &&
      owner->GetWidget() != nullptr) {
    KeepOverOwner(w, owner->GetWidget());
  }
  if (visible) w->show();
}

}  // namespace

bool CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd) {
  const DWORD before = m_dwStyle;
  m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
  // Before creation, the bits are only stored. After creation, a change of WS_DISABLED reaches the
  // widget and the border is recomputed.
  if (!IsWindow()) return before != m_dwStyle;
  if ((before ^ m_dwStyle) & WS_DISABLED) EnableWindow((m_dwStyle & WS_DISABLED) == 0);
  ApplyMargin(this);
  return before != m_dwStyle;
}

bool CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd) {
  const DWORD before = m_dwExStyle;
  m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
  if (!IsWindow()) return before != m_dwExStyle;
  ApplyMargin(this);
  QWidget* w = m_pImpl->widget.data();
  if (w != nullptr && w->isWindow() && ((before ^ m_dwExStyle) & WS_EX_APPWINDOW)) {
    // A window of its own in the taskbar: a plain window, not a dialog kept over its owner.
    Qt::WindowFlags flags = w->windowFlags();
    if (m_dwExStyle & WS_EX_APPWINDOW) {
      flags = (flags & ~Qt::WindowType_Mask) | Qt::Window;
      SetTopLevelFlags(this, w, flags);
      // The transient parent is cleared after the flags change, so the new native window is no
      // longer kept over its owner.
      if (w->windowHandle() != nullptr) w->windowHandle()->setTransientParent(nullptr);
    } else {
      flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
      SetTopLevelFlags(this, w, flags);
    }
  }
  return before != m_dwExStyle;
}

void CWnd::EnableSystemMenuItem(UINT nIDItem, UINT nEnable) {
  // Only the close item is handled. The closeDisabled flag it sets is consulted by CloseRequested
  // and by DefWindowProc's SC_CLOSE case.
  if (nIDItem != SC_CLOSE || !IsWindow()) return;
  m_pImpl->closeDisabled = (nEnable & MF_GRAYED) != 0;
  QWidget* w = m_pImpl->widget.data();
  if (w == nullptr || !w->isWindow()) return;
  // The customize and title hints are needed for Qt to honour the close-button hint; the flags are
  // applied only when they change, since changing them hides and reshows the window.
  Qt::WindowFlags flags = w->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (m_pImpl->closeDisabled) {
    flags &= ~Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::WindowCloseButtonHint;
  }
  if (flags != w->windowFlags()) SetTopLevelFlags(this, w, flags);
}

// Searches direct children only and returns the first one with a matching id; returns null when
// none matches.
CWnd* CWnd::GetDlgItem(int nID) const {
  if (!IsWindow()) return nullptr;
  for (CWnd* c : m_pImpl->children) {
    if (static_cast<int>(WindowInternals::Id(c)) == nID) return c;
  }
  return nullptr;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  QWidget* w = GetWidget();
  if (w == nullptr || !w->isWindow()) return;
  // The reference window is the given window, else the owner, else the main window. If none is
  // live and visible, the primary screen's available area is used instead.
  CWnd* over = pAlternateOwner ? pAlternateOwner : m_pImpl->owner;
  if (over == nullptr) over = AfxGetMainWnd();
  QRect area;
  if (IsLive(over) && over != this && over->GetWidget() != nullptr &&
      over->GetWidget()->window()->isVisible()) {
    area = over->GetWidget()->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isEmpty()) return;
  // The larger of the frame size and the widget size in each direction. For example, an area
  // centred at (960, 540) and a 400x300 window give the position (760, 390).
  const QSize size = w->frameGeometry().size().expandedTo(w->size());
  w->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType) {
  // A destroyed window passes null, so the message box has no parent.
  return PlatformMessageBox(IsWindow() ? this : nullptr, lpszText, lpszCaption, nType);
}

// The default handlers pass their message on to DefWindowProc through Default. OnCreate returns
// that result, and Create treats -1 as failure.
int CWnd::OnCreate(LPCREATESTRUCT) {
  return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
  Default();
}
void CWnd::OnPaint() {
  Default();
}
void CWnd::OnTimer(UINT_PTR) {
  Default();
}
bool CWnd::OnEraseBkgnd(CDC*) {
  return Default() != 0;
}
void CWnd::OnLButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnSetFocus(CWnd*) {
  Default();
}
void CWnd::OnKillFocus(CWnd*) {
  Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnSize(UINT, int, int) {
  Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
  Default();
}

QWidget* CWnd::GetWidget() const {
  return IsWindow() ? m_pImpl->widget.data() : nullptr;
}

// Read by the default WM_ERASEBKGND case; without a background set, erasing leaves the surface as
// it is.
void CWnd::SetBackgroundColor(bool bHasBackground, COLORREF color) {
  m_pImpl->hasBackground = bHasBackground;
  m_pImpl->background = color;
}

// ---- by handle ----------------------------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Here a handle is a window pointer. A dead handle sends nothing and returns 0; PostMessage
  // returns false for it.
  return Dispatch(hWnd, message, wParam, lParam);
}

bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostWindowMessage(hWnd, message, wParam, lParam);
}

bool IsWindow(HWND hWnd) {
  return IsLive(hWnd);
}
