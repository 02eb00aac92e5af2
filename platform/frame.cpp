// The frame window: menu, accelerators, the dockable toolbar, the status bar with its prompts and
// lock indicators, the view in the client area, and command routing with enabling queries.
#include "platform/app.h"
#include "platform/lock_keys.h"
#include "platform/text.h"
#include "platform/window_internals.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <png.h>

#include <algorithm>

using platform::detail::Dispatch;
using platform::detail::FrameData;
using platform::detail::IsLive;
using platform::detail::WindowKind;

namespace {

// A function-local static, so the list exists whenever a frame registers, whatever the order of
// static initialisation. LoadFrame appends each frame after its creation succeeds, and
// FrameWindowDestroyed removes it.
std::vector<CFrameWnd*>& Frames() {
  static std::vector<CFrameWnd*> frames;
  return frames;
}

// Starts true so that the first time the loop is about to wait, every frame's menu items and
// buttons are asked once. MarkCommandStateDirty sets it again; the idle hook clears it after the
// update.
bool g_commandStateDirty = true;
// A QPointer, so it turns null if the dispatcher is destroyed, and InstallIdleHook then hooks
// whichever dispatcher exists next instead of thinking it is already hooked.
QPointer<QAbstractEventDispatcher> g_idleHookedDispatcher;

// PNG bytes as an image, null if they are not a PNG. libpng reads them: Qt's image reader, even
// when told the format, first loads every image-format plugin to ask whether it reads it, which
// costs the start-up a millisecond and the process those plugins' libraries.
QImage DecodePng(const unsigned char* bytes, std::size_t size) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // A zero return means the bytes have no valid PNG header; the caller then gets a null image and
  // leaves the application icon unset.
  if (png_image_begin_read_from_memory(&png, bytes, size) == 0) return {};
  png.format = PNG_FORMAT_RGBA;
  // isNull() below catches both a failed allocation and a zero width or height.
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_RGBA8888);
  // One byte per component: the row stride in components is the line's length in bytes.
  if (image.isNull() ||
      png_image_finish_read(&png, nullptr, image.bits(),
                            static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
    // Only the failure path frees the image explicitly here.
    png_image_free(&png);
    return {};
  }
  return image;
}

// Null both for a window that no longer exists and for a live window that is not a frame, because
// only LoadFrame fills in frame data.
FrameData* FrameDataOf(CWnd* w) {
  if (!IsLive(w)) return nullptr;
  return WindowInternals::Of(w)->frame.get();
}

// The status bar's text while no command is pointed at: the string table's, empty without one.
std::string IdleMessage() {
  return AfxLoadString(AFX_IDS_IDLEMESSAGE);
}

// A command's string is "prompt\ntooltip".
std::string Prompt(UINT id) {
  const std::string s = AfxLoadString(id);
  // Without a '\n' the whole string is the prompt. For "Start a new game\nNew game" the prompt is
  // "Start a new game".
  return s.substr(0, s.find('\n'));
}
std::string Tooltip(UINT id) {
  const std::string s = AfxLoadString(id);
  const auto nl = s.find('\n');
  // With no '\n' there is no tooltip, rather than repeating the prompt. For the same string the
  // tooltip is "New game".
  return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

// The first ID_SEPARATOR pane in the indicator list is the message pane. Without one, the text is
// dropped.
void SetMessagePane(FrameData* fd, const QString& text) {
  if (fd == nullptr) return;
  for (std::size_t i = 0; i < fd->panes.size(); ++i) {
    if (fd->paneIds[i] == ID_SEPARATOR) {
      fd->panes[i]->setText(text);
      return;
    }
  }
}

void RefreshIndicators(FrameData* fd) {
  if (fd == nullptr || fd->panes.empty()) return;
  // -1 means the lock state is unknown, as on any platform other than X11.
  int locks = -1;
#if QT_CONFIG(xcb)
  if (auto* x11 =
          qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    locks = platform::detail::ReadLockKeys(x11->display());
  }
#endif
  for (std::size_t i = 0; i < fd->panes.size(); ++i) {
    int bit = 0;
    switch (fd->paneIds[i]) {
      case ID_INDICATOR_CAPS:
        bit = platform::detail::kCapsLockBit;
        break;
      case ID_INDICATOR_NUM:
        bit = platform::detail::kNumLockBit;
        break;
      case ID_INDICATOR_SCRL:
        bit = platform::detail::kScrollLockBit;
        break;
      default:
        continue;
    }
    // Where the windowing system does not tell, the indicator stays blank.
    const bool on = locks >= 0 && (locks & bit) != 0;
    // A lit indicator shows the string loaded for its id. An unlit one is emptied, and
    // SetIndicators has already reserved its width.
    fd->panes[i]->setText(on ? QString::fromStdString(AfxLoadString(fd->paneIds[i])) : QString());
  }
}

void ApplyOuterSize(FrameData* fd) {
  // Before the native window exists, the frame margins are not known, so the correction waits for
  // Show, Move or activation.
  if (fd == nullptr || fd->window == nullptr || fd->window->windowHandle() == nullptr) return;
  const QMargins m = fd->window->windowHandle()->frameMargins();
  // The same margins seen again mean the correction is already done, so repeated Move events cost
  // nothing.
  if (m == fd->appliedMargins) return;
  const QMargins before = fd->appliedMargins;
  fd->appliedMargins = m;
  // Example: outerSize is 640x480 and the margins change from zero to left 1, right 1, top 30,
  // bottom 1. Then dx is 2 and dy is 31. A window still at 640x480 is resized to 638x449, so its
  // outer size stays 640x480.
  const int dx = m.left() + m.right();
  const int dy = m.top() + m.bottom();
  if (fd->minOuterSize.isValid()) {
    // The minimum size requested in outer pixels becomes a client-size minimum, clamped at zero.
    fd->window->setMinimumSize(std::max(0, fd->minOuterSize.width() - dx),
                               std::max(0, fd->minOuterSize.height() - dy));
  }
  // Only a window still at its first size is corrected; one the user has sized stays as it is.
  const QSize first(fd->outerSize.width() - before.left() - before.right(),
                    fd->outerSize.height() - before.top() - before.bottom());
  if (fd->outerSize.isValid() && fd->window->size() == first) {
    fd->window->resize(std::max(0, fd->outerSize.width() - dx),
                       std::max(0, fd->outerSize.height() - dy));
  }
}

bool IsLockKey(int key) {
  return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

// A tool bar that draws its background once per look. Styles paint it as a gradient, computed
// pixel by pixel, and a top-level window's resize repaints it whole at every step of a drag
// although it looks the same: the cached picture is then only copied.
class ToolBarWidget : public QToolBar {
 public:
  using QToolBar::QToolBar;

 protected:
  // A floating bar is its own top-level window and is painted normally, without the cache.
  void paintEvent(QPaintEvent* event) override {
    if (isWindow()) {
      QToolBar::paintEvent(event);
      return;
    }
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    QStyleOptionToolBar handle = opt;
    handle.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, this);
    // The pixmap is kept in device pixels. For a 300x30 bar at ratio 1.5 it is 450x45, and setting
    // its ratio makes drawPixmap cover exactly the 300x30 logical area.
    const qreal ratio = devicePixelRatioF();
    const Look look{size(),
                    ratio,
                    opt.state,
                    opt.features,
                    opt.toolBarArea,
                    opt.positionOfLine,
                    opt.positionWithinLine,
                    palette().cacheKey(),
                    style()};
    // Any change in size, scale, state, docking position, palette or style object gives a
    // different Look and repaints the cache. Otherwise the stored picture is reused as it is.
    if (m_picture.isNull() || !(look == m_look)) {
      m_look = look;
      m_picture = QPixmap((QSizeF(size()) * ratio).toSize());
      m_picture.setDevicePixelRatio(ratio);
      QPainter p(&m_picture);
      // The new pixmap's contents are undefined, so it is filled with the window colour before the
      // style draws over it.
      p.fillRect(opt.rect, palette().window());
      style()->drawControl(QStyle::CE_ToolBar, &opt, &p, this);
      if (handle.rect.isValid()) {
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &handle, &p, this);
      }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
  }

 private:
  struct Look {
    QSize size;
    qreal ratio = 0;
    QStyle::State state;
    QStyleOptionToolBar::ToolBarFeatures features;
    Qt::ToolBarArea area = Qt::NoToolBarArea;
    QStyleOptionToolBar::ToolBarPosition line = QStyleOptionToolBar::OnlyOne;
    QStyleOptionToolBar::ToolBarPosition inLine = QStyleOptionToolBar::OnlyOne;
    // The palette's cacheKey changes whenever the palette changes, so a theme switch counts as a
    // new look.
    qint64 palette = 0;
    const QStyle* style = nullptr;
    bool operator==(const Look&) const = default;
  };
  Look m_look;
  QPixmap m_picture;
};

class FrameWidget : public QMainWindow, public platform::detail::WidgetBackLink {
 public:
  explicit FrameWidget(WindowInternals* impl) : WidgetBackLink(impl) {}

 protected:
  bool event(QEvent* e) override {
    // Menu and toolbar actions send their status tips here. An empty tip, sent when the pointer
    // leaves an item, restores the idle message. Returning true keeps QMainWindow from showing the
    // tip in the bar itself.
    if (e->type() == QEvent::StatusTip) {
      if (m_impl != nullptr && m_impl->alive) {
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        SetMessagePane(m_impl->frame.get(),
                       tip.isEmpty() ? QString::fromStdString(IdleMessage()) : tip);
      }
      return true;
    }
    if ((e->type() == QEvent::Show || e->type() == QEvent::Move) && m_impl != nullptr &&
        m_impl->alive) {
      ApplyOuterSize(m_impl->frame.get());
    }
    // The lock keys may have changed while another program had the focus, so the indicators are
    // read again on activation.
    if (e->type() == QEvent::WindowActivate && m_impl != nullptr && m_impl->alive) {
      ApplyOuterSize(m_impl->frame.get());
      RefreshIndicators(m_impl->frame.get());
      const bool handled = QMainWindow::event(e);
      // Activating the frame gives it the focus, which it may pass on (to its view).
      if (m_impl != nullptr && m_impl->alive) Dispatch(m_impl->self, WM_SETFOCUS, 0, 0);
      return handled;
    }
    return QMainWindow::event(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    // Both press and release refresh the indicators, so the pane follows the lock state as soon as
    // either event arrives.
    if (IsLockKey(e->key()) && m_impl != nullptr && m_impl->alive)
      RefreshIndicators(m_impl->frame.get());
    QMainWindow::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (IsLockKey(e->key()) && m_impl != nullptr && m_impl->alive)
      RefreshIndicators(m_impl->frame.get());
    QMainWindow::keyReleaseEvent(e);
  }

  void closeEvent(QCloseEvent* e) override { CloseRequested(e, *this); }
};

// Command states are asked again when the loop has handled something and is about to wait:
// no timer polls them.
void InstallIdleHook() {
  QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
  // Hooking is done once per dispatcher; later frames find it already connected.
  if (d == nullptr || g_idleHookedDispatcher == d) return;
  g_idleHookedDispatcher = d;
  // The lambda's context is the dispatcher itself, so the connection ends with it.
  QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
    // Nothing marked the states dirty, so the loop goes to sleep without asking any command
    // target.
    if (!g_commandStateDirty) return;
    platform::detail::UpdateAllFrames();
    g_commandStateDirty = false;
  });
}

// A toolbar picture: 24-bit blue-green-red rows, each padded to 4 bytes. The classic button-face
// grey is the button's own background, so it is left transparent.
QIcon ButtonIcon(const unsigned char* bits, int width, int height) {
  if (bits == nullptr || width <= 0 || height <= 0) return {};
  // Each row is padded to a multiple of 4 bytes. Width 15 gives 45 bytes, and (45 + 3) & ~3 gives
  // 48. Width 16 gives 48 exactly.
  const int stride = (width * 3 + 3) & ~3;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const int b = row[x * 3], g = row[x * 3 + 1], r = row[x * 3 + 2];
      const bool face = r == 192 && g == 192 && b == 192;
      image.setPixel(x, y, face ? qRgba(0, 0, 0, 0) : qRgb(r, g, b));
    }
  }
  return QIcon(QPixmap::fromImage(image));
}

Qt::ToolBarArea AreaFor(DWORD style) {
  // A bottom bit wins over the side bits. A style with none of them docks at the top.
  if (style & CBRS_BOTTOM) return Qt::BottomToolBarArea;
  if (style & 0x1000) return Qt::LeftToolBarArea;   // CBRS_ALIGN_LEFT
  if (style & 0x4000) return Qt::RightToolBarArea;  // CBRS_ALIGN_RIGHT
  return Qt::TopToolBarArea;
}

Qt::ToolBarAreas AreasFor(DWORD dockStyle) {
  // A dock style of 0 yields no areas at all.
  Qt::ToolBarAreas areas;
  if (dockStyle & CBRS_TOP) areas |= Qt::TopToolBarArea;
  if (dockStyle & CBRS_BOTTOM) areas |= Qt::BottomToolBarArea;
  if (dockStyle & 0x1000) areas |= Qt::LeftToolBarArea;
  if (dockStyle & 0x4000) areas |= Qt::RightToolBarArea;
  return areas;
}

}  // namespace

namespace platform::detail {

void MarkCommandStateDirty() {
  g_commandStateDirty = true;
}

void UpdateAllFrames() {
  // The loop works on a copy because UpdateCommandUI can run handlers that create or destroy
  // frames, which changes Frames() during the loop.
  const std::vector<CFrameWnd*> frames = Frames();
  for (CFrameWnd* f : frames) {
    if (IsLive(f)) f->UpdateCommandUI();
  }
}

void FrameWindowDestroyed(CWnd* w) {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), w), frames.end());
}

void SetFrameView(CWnd* frame, CWnd* view) {
  FrameData* fd = FrameDataOf(frame);
  // QMainWindow takes ownership of the central widget, so the view's widget is parented to the
  // frame from here on.
  if (fd == nullptr || view->GetWidget() == nullptr) return;
  // The view fills the client area between the bars.
  fd->window->setCentralWidget(view->GetWidget());
}

}  // namespace platform::detail

// ---- CFrameWnd
// ------------------------------------------------------------------------------------

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // Tears down a window that still exists when the object is deleted directly rather than through
  // its window's destruction.
  if (IsWindow()) platform::detail::DestroyWindowImpl(this, false);
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  constexpr int kDefaultWidth = 640;
  constexpr int kDefaultHeight = 480;
  // Zero or negative sizes get 640x480. A derived PreCreateWindow can set its own size and then
  // call this one.
  if (cs.cx <= 0) cs.cx = kDefaultWidth;
  if (cs.cy <= 0) cs.cy = kDefaultHeight;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return true;
}

void CFrameWnd::PostNcDestroy() {
  // The frame object is deleted when its window goes, so every frame must be created with new and
  // never deleted by hand once its window exists.
  delete this;
}

bool CFrameWnd::LoadFrame(const FrameResource& res, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          void* pContext) {
  // A frame loads at most once, and Qt widgets need the application object to exist first.
  if (IsWindow() || QCoreApplication::instance() == nullptr) return false;
  CREATESTRUCT cs;
  cs.lpCreateParams = pContext;
  cs.hwndParent = pParentWnd;
  cs.style = static_cast<LONG>(dwDefaultStyle);
  cs.lpszName = res.title ? res.title : "";
  if (!PreCreateWindow(cs)) return false;

  // WS_CHILD is cleared because a frame is always a top-level window.
  m_dwStyle = static_cast<DWORD>(cs.style) & ~WS_CHILD;
  m_dwExStyle = cs.dwExStyle;
  m_nID = res.id;
  // A parent that is already gone is treated as no parent, so the frame is unowned.
  m_pParent = IsLive(cs.hwndParent) ? cs.hwndParent : nullptr;

  if (res.iconPng != nullptr && res.iconPngSize > 0) {
    const QImage icon = DecodePng(res.iconPng, res.iconPngSize);
    if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  }

  auto* window = new FrameWidget(m_pImpl.get());
  m_pImpl->frame = std::make_unique<FrameData>();
  FrameData* fd = m_pImpl->frame.get();
  fd->window = window;
  platform::detail::Register(this, window, WindowKind::Frame);
  platform::detail::SetOwner(this, m_pParent ? platform::detail::TopLevelOf(m_pParent) : nullptr);
  m_pImpl->text = Tr(cs.lpszName.c_str());
  // No document is ever open, so the title is the frame's own.
  window->setWindowTitle(QString::fromStdString(m_pImpl->text));
  QObject* context = m_pImpl->receiver.data();

  // Menu: items are enabled by asking the command targets as their popup opens.
  std::vector<QString> titles;
  // All titles go through WithAccessKeys together, since it works on the whole list.
  for (const MenuPopupResource& popup : res.menu) titles.push_back(TrQ(popup.text));
  titles = WithAccessKeys(titles);
  std::size_t nPopup = 0;
  for (const MenuPopupResource& popup : res.menu) {
    QMenu* menu = window->menuBar()->addMenu(titles[nPopup++]);
    std::vector<QString> texts;
    for (const MenuItemResource& item : popup.items) {
      // Only entries with text get a string, so nText below counts text items alone and stays
      // aligned while separators are skipped.
      if (item.text != nullptr) texts.push_back(TrQ(item.text));
    }
    texts = WithAccessKeys(texts);
    std::size_t nText = 0;
    for (const MenuItemResource& item : popup.items) {
      if (item.text == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(texts[nText++]);
      action->setStatusTip(QString::fromStdString(Prompt(item.id)));
      const UINT id = item.id;
      QObject::connect(action, &QAction::triggered, context, [this, id] {
        // The command goes through SendCommand, which asks its enabled state again before
        // dispatching.
        if (IsLive(this)) SendCommand(id);
      });
      fd->menuActions.emplace_back(id, action);
    }
    // Qt objects outlive the window a little (they are deleted from the loop): each call first
    // checks that the frame still exists.
    QObject::connect(menu, &QMenu::aboutToShow, context, [this] {
      if (IsLive(this)) UpdateCommandUI();
    });
    QObject::connect(menu, &QMenu::aboutToHide, context, [this] {
      SetMessagePane(FrameDataOf(this), QString::fromStdString(IdleMessage()));
    });
  }

  // Accelerators reach the frame from any of the program's windows, unless a modal one is open.
  for (const AcceleratorResource& acc : res.accelerators) {
    // Keys outside 'A' to 'Z' are skipped without a shortcut.
    if (acc.key < 'A' || acc.key > 'Z') continue;
    // Qt's letter key codes are contiguous, so 'N' maps to Qt::Key_A + 13, which is Qt::Key_N.
    int keys = Qt::Key_A + (acc.key - 'A');
    if (acc.control) keys |= Qt::CTRL;
    if (acc.shift) keys |= Qt::SHIFT;
    if (acc.alt) keys |= Qt::ALT;
    auto* shortcut = new QShortcut(QKeySequence(keys), window);
    shortcut->setContext(Qt::ApplicationShortcut);
    const UINT id = acc.id;
    QObject::connect(shortcut, &QShortcut::activated, context, [this, id] {
      if (IsLive(this) && IsWindowEnabled()) SendCommand(id);
    });
  }

  m_pImpl->creating = true;
  // A handler may destroy the window during WM_CREATE. In that case the function returns at once
  // and creation fails.
  const LRESULT created = Dispatch(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!IsWindow()) return false;
  m_pImpl->creating = false;
  // -1 from WM_CREATE refuses creation. The half-built window is destroyed and LoadFrame fails.
  if (created == -1) {
    platform::detail::DestroyWindowImpl(this, false);
    return false;
  }

  MINMAXINFO mmi{};
  Dispatch(this, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  if (!IsWindow()) return false;
  // Sizes are the window's outer ones, as the windowing system counts them.
  if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0) {
    fd->minOuterSize = QSize(std::max(0, static_cast<int>(mmi.ptMinTrackSize.x)),
                             std::max(0, static_cast<int>(mmi.ptMinTrackSize.y)));
    window->setMinimumSize(fd->minOuterSize);
  }
  if (mmi.ptMaxTrackSize.x > 0 && mmi.ptMaxTrackSize.y > 0) {
    window->setMaximumSize(mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y);
  }
  // The requested outer size is kept so ApplyOuterSize can remove the decorations from it once the
  // margins are known.
  fd->outerSize = QSize(cs.cx, cs.cy);
  window->move(cs.x, cs.y);
  window->resize(fd->outerSize);

  // The frame joins the idle updates only after creation has succeeded.
  Frames().push_back(this);
  InstallIdleHook();
  // Items are enabled correctly before the window is first shown, without waiting for the loop to
  // go idle.
  UpdateCommandUI();
  SetMessagePane(fd, QString::fromStdString(IdleMessage()));
  if (m_dwStyle & WS_VISIBLE) window->show();
  return true;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  // Stored only. It limits the bars that DockControlBar docks later, not those already docked.
  if (FrameData* fd = FrameDataOf(this)) fd->dockStyle = dwDockStyle;
}

void CFrameWnd::DockControlBar(CControlBar* pBar) {
  FrameData* fd = FrameDataOf(this);
  auto* toolBar = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
  if (fd == nullptr || toolBar == nullptr) return;
  // The bar keeps only the areas both it and the frame allow. A frame dock style of 0 adds no
  // limit.
  if (fd->dockStyle != 0)
    toolBar->setAllowedAreas(toolBar->allowedAreas() & AreasFor(fd->dockStyle));
  fd->window->addToolBar(AreaFor(pBar->GetStyle()), toolBar);
  if (pBar->GetStyle() & WS_VISIBLE) toolBar->show();
}

void CFrameWnd::RecalcLayout() {
  if (FrameData* fd = FrameDataOf(this); fd != nullptr && fd->window->layout() != nullptr) {
    // Applies the layout now rather than on the next event, so geometry read right after the call
    // is current.
    fd->window->layout()->activate();
  }
}

void CFrameWnd::UpdateCommandUI() {
  FrameData* fd = FrameDataOf(this);
  if (fd == nullptr) return;
  // Asking may run handlers that change what is asked next; work on copies.
  const auto menu = fd->menuActions;
  const auto buttons = fd->toolbarActions;
  for (const auto& [id, action] : menu) {
    const bool on = IsMenuItemEnabled(id);
    // A query may destroy the frame. The loop then stops, and the remaining actions keep their old
    // state.
    if (!IsWindow()) return;
    action->setEnabled(on);
  }
  for (const auto& [id, action] : buttons) {
    const bool on = IsMenuItemEnabled(id);
    if (!IsWindow()) return;
    action->setEnabled(on);
  }
}

void CFrameWnd::SendCommand(UINT nID) {
  // A command whose target disables it, or that no target handles, is never dispatched.
  if (!IsWindow() || !IsMenuItemEnabled(nID)) return;
  Dispatch(this, WM_COMMAND, nID, 0);
}

bool CFrameWnd::IsMenuItemEnabled(UINT nID) {
  CCmdUI ui;
  ui.m_nID = nID;
  const bool handled = OnCmdMsg(nID, &ui);
  // A command no target claims counts as disabled, whatever ui.m_bEnabled holds.
  return handled && ui.m_bEnabled;
}

bool CFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
  // The frame's own command table answers first. The application is asked only when the frame does
  // not handle the id.
  if (CCmdTarget::OnCmdMsg(nID, pCmdUI)) return true;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID, pCmdUI);
}

// ---- bars
// -----------------------------------------------------------------------------------------

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  auto* toolBar = qobject_cast<QToolBar*>(GetWidget());
  if (toolBar == nullptr) return;
  toolBar->setAllowedAreas(AreasFor(dwDockStyle));
  // With no dock style the bar can neither float nor be dragged. Dragging also needs the gripper
  // style.
  toolBar->setFloatable(dwDockStyle != 0);
  toolBar->setMovable(dwDockStyle != 0 && (GetStyle() & CBRS_GRIPPER));
}

bool CToolBar::CreateEx(CFrameWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
  FrameData* fd = FrameDataOf(pParentWnd);
  // Fails on a second creation and on a parent that is not a live frame. The control style
  // argument is not used.
  if (IsWindow() || fd == nullptr) return false;
  auto* toolBar = new ToolBarWidget(fd->window);
  toolBar->setObjectName(QStringLiteral("toolbar"));
  // The gripper: the bar can be dragged to any side or left floating.
  toolBar->setMovable((dwStyle & CBRS_GRIPPER) != 0);
  toolBar->setFloatable(true);
  m_dwStyle = dwStyle | WS_CHILD;
  m_nID = nID;
  m_pParent = pParentWnd;
  platform::detail::Register(this, toolBar, WindowKind::ToolBar);
  // Listed among the frame's children; the parent's internals keep this list.
  WindowInternals::Of(pParentWnd)->children.push_back(this);
  fd->toolBar = toolBar;
  fd->window->addToolBar(AreaFor(dwStyle), toolBar);
  toolBar->setVisible((dwStyle & WS_VISIBLE) != 0);
  return true;
}

bool CToolBar::LoadToolBar(const ToolbarResource& res) {
  auto* toolBar = qobject_cast<QToolBar*>(GetWidget());
  FrameData* fd = FrameDataOf(GetParent());
  if (toolBar == nullptr || fd == nullptr) return false;
  auto* frame = static_cast<CFrameWnd*>(GetParent());
  toolBar->clear();
  // Reloading replaces every button and its command entry. Enabling then starts again from fresh
  // queries.
  fd->toolbarActions.clear();
  toolBar->setIconSize(QSize(res.buttonWidth, res.buttonHeight));
  std::size_t image = 0;
  for (UINT id : res.buttons) {
    if (id == ID_SEPARATOR) {
      toolBar->addSeparator();
      continue;
    }
    // Pictures are counted over non-separator buttons only. A button beyond the last picture gets
    // a null icon from ButtonIcon.
    const unsigned char* bits = image < res.images.size() ? res.images[image] : nullptr;
    ++image;
    QAction* action =
        toolBar->addAction(ButtonIcon(bits, res.buttonWidth, res.buttonHeight), QString());
    // A command without a string has neither tooltip nor prompt.
    action->setToolTip(QString::fromStdString(Tooltip(id)));
    action->setStatusTip(QString::fromStdString(Prompt(id)));
    // The toolbar is the connection's context, so clicks stop reaching the frame once the toolbar
    // is deleted.
    QObject::connect(action, &QAction::triggered, toolBar, [frame, id] {
      if (IsLive(frame)) frame->SendCommand(id);
    });
    fd->toolbarActions.emplace_back(id, action);
  }
  // New buttons take their enabled state at once instead of waiting for the loop to go idle.
  frame->UpdateCommandUI();
  return true;
}

bool CToolBar::IsButtonEnabled(UINT nID) const {
  FrameData* fd = FrameDataOf(GetParent());
  if (fd == nullptr) return false;
  for (const auto& [id, action] : fd->toolbarActions) {
    // Reports the state from the last UpdateCommandUI, not a fresh query. An unknown id gives
    // false.
    if (id == nID) return action->isEnabled();
  }
  return false;
}

void CToolBar::ClickButton(UINT nID) {
  FrameData* fd = FrameDataOf(GetParent());
  if (fd == nullptr) return;
  for (const auto& [id, action] : fd->toolbarActions) {
    if (id == nID) {
      // As a click: a disabled button does nothing.
      action->trigger();
      return;
    }
  }
}

bool CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  FrameData* fd = FrameDataOf(pParentWnd);
  if (IsWindow() || fd == nullptr) return false;
  auto* bar = new QStatusBar;
  // QMainWindow takes over the bar, reparenting it to the frame and replacing any earlier status
  // bar.
  fd->window->setStatusBar(bar);
  m_dwStyle = dwStyle | WS_CHILD;
  m_nID = nID;
  m_pParent = pParentWnd;
  platform::detail::Register(this, bar, WindowKind::StatusBar);
  WindowInternals::Of(pParentWnd)->children.push_back(this);
  fd->statusBar = bar;
  bar->setVisible((dwStyle & WS_VISIBLE) != 0);
  return true;
}

bool CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  auto* bar = qobject_cast<QStatusBar*>(GetWidget());
  FrameData* fd = FrameDataOf(GetParent());
  // A null array or negative count is refused. A count of 0 removes all panes.
  if (bar == nullptr || fd == nullptr || lpIDArray == nullptr || nIDCount < 0) return false;
  for (QLabel* pane : fd->panes) {
    bar->removeWidget(pane);
    // Old panes are deleted from the loop, not at once, since a pending event may still refer to
    // them.
    pane->deleteLater();
  }
  fd->panes.clear();
  fd->paneIds.clear();
  for (int i = 0; i < nIDCount; ++i) {
    const UINT id = lpIDArray[i];
    auto* pane = new QLabel(bar);
    pane->setTextFormat(Qt::PlainText);
    if (id == ID_SEPARATOR) {
      pane->setText(QString::fromStdString(IdleMessage()));
      // The message pane stretches to fill the left of the bar. The other panes are permanent
      // widgets on the right.
      bar->addWidget(pane, 1);
    } else {
      // Wide enough for its text whether it shows or not, so the panes never shift.
      const QString text = QString::fromStdString(AfxLoadString(id));
      pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      pane->setAlignment(Qt::AlignCenter);
      // Example: indicator text 24 pixels wide in a font whose average character is 6 pixels gives
      // a minimum width of 36.
      pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) +
                            2 * pane->fontMetrics().averageCharWidth());
      bar->addPermanentWidget(pane);
    }
    fd->panes.push_back(pane);
    fd->paneIds.push_back(id);
  }
  // New indicator panes show the current lock state immediately rather than at the next lock key
  // or activation.
  RefreshIndicators(fd);
  return true;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  FrameData* fd = FrameDataOf(GetParent());
  // A negative or out-of-range index, or a parent that is not a live frame, gives an empty string.
  if (fd == nullptr || nIndex < 0 || static_cast<std::size_t>(nIndex) >= fd->panes.size())
    return {};
  return fd->panes[static_cast<std::size_t>(nIndex)]->text().toStdString();
}
