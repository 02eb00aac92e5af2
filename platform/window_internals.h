// Private plumbing of the window services: per-window state, backing surfaces and the helpers the
// window, drawing, dialog, frame and application sources share. Nothing above the platform sees it.
#pragma once

#include "platform/dialog.h"
#include "platform/frame.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QEventLoop;
class QLabel;
class QMainWindow;
class QStatusBar;
class QToolBar;

// ---- backing surface ------------------------------------------------------------------------

// A window's picture: paint and client contexts draw here, the widget copies it to the screen.
//
// A surface starts white and holds no pixels until something other than white is drawn on it:
// then it takes them at the size it has by then. A window nobody draws on (the game view, whose
// children cover it) costs no memory, and a window sized after creation is not filled twice.
class Surface {
 public:
  explicit Surface(QSize size);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  QSize Size() const { return m_size; }
  // Device pixels per window pixel: the pixels are Size() times this, and every painter on them
  // works in window pixels.
  qreal Scale() const { return m_scale; }
  // A new ratio drops the pixels: the surface is white again until the window paints it.
  void SetScale(qreal scale);
  QRect Rect() const { return QRect(QPoint(0, 0), m_size); }
  // Still all white, with no pixels of its own.
  bool IsBlank() const { return m_image.isNull(); }
  // The pixels; a null image while the surface is blank.
  const QImage& Pixels() const { return m_image; }
  // The whole picture (white while blank), as a copy.
  QImage Picture() const;
  // Keeps the top-left content; new area is white.
  void Resize(QSize size);

  // One painter is shared by every context open on the surface (a device takes one painter at a
  // time); it ends when the last context lets go. The surface takes its pixels first.
  void AddUser() { ++m_painterUsers; }
  QPainter& AcquirePainter();
  void ReleasePainter();
  // Which context set the painter's clip last, so a context re-applies its own before drawing.
  const void* m_clipOwner = nullptr;
  // The painter's composition mode, set only when it changes (each change costs the raster engine).
  void SetMode(QPainter& p, QPainter::CompositionMode mode) {
    if (m_mode != mode) {
      p.setCompositionMode(mode);
      m_mode = mode;
    }
  }

 private:
  // Device pixels of a window size.
  QSize DeviceSize(QSize size) const;
  // Makes m_image the top-left part of the held pixels.
  void ViewStore(QSize device);

  QSize m_size;
  qreal m_scale = 1;
  QImage m_store;  // the pixels held, at least as large as the surface
  QImage m_image;  // the surface's part of them
  std::unique_ptr<QPainter> m_painter;
  int m_painterUsers = 0;
  QPainter::CompositionMode m_mode = QPainter::CompositionMode_SourceOver;
};

namespace platform::detail {

enum class WindowKind { None, Generic, Frame, Dialog, Control, ToolBar, StatusBar };

class MessageReceiver;
struct FrameData;

}  // namespace platform::detail

// Everything a window is besides its C++ object, owned by the CWnd.
struct WindowInternals {
  explicit WindowInternals(CWnd* owner) : self(owner) {}
  ~WindowInternals();

  CWnd* self;
  bool alive = false;
  bool destroying = false;
  bool creating = false;  // between the start of Create and its end; a failure does not delete
  platform::detail::WindowKind kind = platform::detail::WindowKind::None;
  ControlKind control = ControlKind::Static;

  QPointer<QWidget> widget;
  QPointer<platform::detail::MessageReceiver> receiver;
  std::unique_ptr<Surface> surface;  // generic windows only
  int margin = 0;  // non-client border in pixels (WS_BORDER 1, WS_EX_CLIENTEDGE 2)

  // Erasing and painting.
  bool hasBackground = false;
  COLORREF background = RGB(255, 255, 255);
  QRegion invalid;
  bool eraseNeeded = false;
  bool paintPosted = false;
  bool inWidgetPaint = false;  // the widget is copying the surface to the screen right now
  unsigned paintDcCount = 0;

  // Relations: child windows (in creation order), owned top-level windows, the owner.
  std::vector<CWnd*> children;
  std::vector<CWnd*> owned;
  CWnd* owner = nullptr;

  bool closeDisabled = false;  // SC_CLOSE greyed
  std::string text;            // the text of a window that shows none itself

  // Progress bar.
  int rangeLow = 0;
  int rangeHigh = 100;
  int position = 0;

  std::unique_ptr<platform::detail::FrameData> frame;

  // Access to the protected members of a window for the platform's free functions.
  static WindowInternals* Of(const CWnd* w) { return w ? w->m_pImpl.get() : nullptr; }
  static UINT& Id(CWnd* w) { return w->m_nID; }
  static DWORD& Style(CWnd* w) { return w->m_dwStyle; }
  static DWORD& ExStyle(CWnd* w) { return w->m_dwExStyle; }
  static CWnd*& Parent(CWnd* w) { return w->m_pParent; }
  static bool CallPreCreate(CWnd* w, CREATESTRUCT& cs) { return w->PreCreateWindow(cs); }
  static void CallPostNcDestroy(CWnd* w) { w->PostNcDestroy(); }
};

namespace platform::detail {

// The widgets that stand for a window point back at it until the window is destroyed; Qt deletes
// them later, and events that reach them meanwhile find no window.
struct WidgetBackLink {
  explicit WidgetBackLink(WindowInternals* impl) : m_impl(impl) {}
  virtual ~WidgetBackLink() = default;
  // The close box and Alt+F4 of any top-level window: the window decides through WM_SYSCOMMAND,
  // and nothing happens while its SC_CLOSE is greyed or it takes no input.
  void CloseRequested(QCloseEvent* event, const QWidget& widget);
  WindowInternals* m_impl;
};

// Receives a window's posted messages and paint requests; dropped with the window.
class MessageReceiver : public QObject {
 public:
  explicit MessageReceiver(WindowInternals* impl) : m_impl(impl) {}
  bool event(QEvent* e) override;
  WindowInternals* m_impl;
};

// ---- windows ----------------------------------------------------------------------------------

bool IsLive(const CWnd* w);
// Calls the window's WindowProc, remembering the message for Default(). 0 for a dead window.
LRESULT Dispatch(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the window live: registers it and its widget, creates its receiver.
void Register(CWnd* w, QWidget* widget, WindowKind kind);
// The window behind a widget (or the nearest window among its ancestors), or null.
CWnd* WindowFromWidget(const QObject* widget);
// The top-level window of w (itself when it is one).
CWnd* TopLevelOf(CWnd* w);
// The widget children of w live in (its client area).
QWidget* ClientWidget(CWnd* w);
// The surface follows the client area's size; the window is invalidated and told (WM_SIZE).
void ClientSizeChanged(CWnd* w);
// The surface follows the device pixel ratio of the window's screen; a change invalidates it.
void SyncSurfaceScale(CWnd* w);
// Moves the window's widget to rect given in its parent's client pixels.
void PlaceChild(CWnd* w, const RECT& rect);
// Tears a window down. With notify, PostNcDestroy follows; a failed creation does not notify.
bool DestroyWindowImpl(CWnd* w, bool notify);
bool PostWindowMessage(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam);
// Runs fn later from the event loop, if the window still exists then.
void PostWindowCallback(CWnd* w, std::function<void()> fn);
// A top-level window made by the platform (dialog, frame): its owner keeps it in its list.
void SetOwner(CWnd* w, CWnd* owner);
// Asks the windowing system to keep a top-level widget over the window that holds owner.
void KeepOverOwner(QWidget* widget, QWidget* owner);
// Called when anything was dispatched, so command states are refreshed when the loop idles.
void MarkCommandStateDirty();

// ---- painting ---------------------------------------------------------------------------------

void InvalidateWindow(CWnd* w, const QRegion* region, bool erase);
// Sends WM_PAINT now if the window has anything invalid.
void PaintIfInvalid(CWnd* w);
QRect ClientRectOf(CWnd* w);

// ---- timers and clock -------------------------------------------------------------------------

void KillWindowTimers(CWnd* w);

// ---- loops, quitting --------------------------------------------------------------------------

// Runs a nested loop until exit() is called on it or a quit request is reached.
void RunModalLoop(QEventLoop& loop);
// A quit request has been reached by a loop and not yet taken by Run.
bool QuitReached();
// A quit request is posted or reached.
bool QuitPending();
void ResetQuit();

// ---- application ------------------------------------------------------------------------------

void OnMainWindowDestroyed(CWnd* w);
std::string AppTitle();
int MessageBoxDefaultResult(UINT type);

// ---- dialogs ----------------------------------------------------------------------------------

// Control messages (LB_, BM_CLICK, PBM_, WM_SETTEXT) of a dialog control.
bool ControlMessage(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
std::string ControlText(const CWnd* w);
void DialogWindowDestroyed(CDialog& dlg);
QWidget* DialogWidgetOf(CWnd* w);

// ---- frames -----------------------------------------------------------------------------------

struct FrameData {
  QMainWindow* window = nullptr;
  std::vector<std::pair<UINT, QAction*>> menuActions;
  std::vector<std::pair<UINT, QAction*>> toolbarActions;
  QToolBar* toolBar = nullptr;
  QStatusBar* statusBar = nullptr;
  std::vector<QLabel*> panes;
  std::vector<UINT> paneIds;
  DWORD dockStyle = 0;
  // Outer sizes asked for (creation size, smallest tracking size); Qt sizes the inside of a window,
  // so the decoration's margins are taken off once the windowing system tells them.
  QSize outerSize;
  QSize minOuterSize;
  QMargins appliedMargins;
};
void FrameWindowDestroyed(CWnd* w);
void SetFrameView(CWnd* frame, CWnd* view);
void UpdateAllFrames();

// ---- test seams (set by platform/testing.cpp) -------------------------------------------------

using ModalHook = std::function<void(CDialog&)>;
struct MessageBoxRequest {
  std::string text;
  std::string caption;
  UINT type;
  CWnd* owner;
};
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
// The window-message tests' answerer: boxes asked for by a window, and those of the prompts
// service when no handler of its own is set.
extern MessageBoxHook g_messageBoxHook;
extern ModalHook g_modalHook;
// Where the virtual clock lets a timer of a window go.
bool VirtualClockActive();

}  // namespace platform::detail
