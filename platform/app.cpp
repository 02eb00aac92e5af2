// The application object, the message loop and its quit request, message boxes, the string table
// and the program's entry into Qt.
#include "platform/app.h"

#include "core/stopwatch.h"
#include "platform/prompts.h"
#include "platform/style.h"
#include "platform/text.h"
#include "platform/window_internals.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::detail {

MessageBoxHook g_messageBoxHook;
ModalHook g_modalHook;

namespace {

std::vector<CWinApp*>& Apps() {
  static std::vector<CWinApp*> apps;
  return apps;
}

std::map<UINT, std::string>& Strings() {
  static std::map<UINT, std::string> strings;
  return strings;
}

// ---- the quit request and the loops it ends ----------------------------------------------------

struct QuitState {
  bool posted = false;   // PostQuitMessage called, request not yet reached by a loop
  bool reached = false;  // a loop reached it: every loop ends, new modal loops end at once
  int code = 0;
};
QuitState g_quit;
int g_exitCode = 0;
std::vector<QEventLoop*> g_loops;

QEvent::Type QuitType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class AppReceiver : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* e) override {
    if (e->type() == QuitType()) {
      g_quit.posted = false;
      g_quit.reached = true;
      for (QEventLoop* loop : g_loops) loop->exit(0);
      return true;
    }
    return QObject::event(e);
  }
};

AppReceiver* Receiver() {
  static QPointer<AppReceiver> receiver;
  if (!receiver && QCoreApplication::instance() != nullptr)
    receiver = new AppReceiver(QCoreApplication::instance());
  return receiver.data();
}

}  // namespace

void RunModalLoop(QEventLoop& loop) {
  if (g_quit.reached) return;
  g_loops.push_back(&loop);
  loop.exec();
  g_loops.erase(std::remove(g_loops.begin(), g_loops.end(), &loop), g_loops.end());
}

}  // namespace platform::detail

bool ModalLoopRunning() {
  return !platform::detail::g_loops.empty();
}

namespace platform::detail {

bool QuitReached() {
  return g_quit.reached;
}
bool QuitPending() {
  return g_quit.posted || g_quit.reached;
}
void ResetQuit() {
  g_quit = QuitState{};
}

void OnMainWindowDestroyed(CWnd* w) {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == w) app->m_pMainWnd = nullptr;
  // A code already on its way (666 after a missing picture) is the one the program ends with.
  if (!QuitPending()) PostQuitMessage(0);
}

std::string AppTitle() {
  CWinApp* app = AfxGetApp();
  return app ? app->GetTitle() : AfxLoadString(AFX_IDS_APP_TITLE);
}

int MessageBoxDefaultResult(UINT type) {
  return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace platform::detail

using namespace platform::detail;

// ---- strings ------------------------------------------------------------------------------------

void AfxSetStringTable(std::span<const StringResource> strings) {
  auto& table = Strings();
  table.clear();
  for (const StringResource& s : strings) {
    if (s.text != nullptr) table[s.id] = s.text;
  }
}

std::string AfxLoadString(UINT id) {
  const auto& table = Strings();
  auto it = table.find(id);
  // The table holds source texts; the player reads them in the catalogue's language.
  return it == table.end() ? std::string() : Tr(it->second.c_str());
}

// ---- CWinApp
// -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) : m_strAppName(lpszAppName ? lpszAppName : "") {
  Apps().push_back(this);
}

CWinApp::~CWinApp() {
  auto& apps = Apps();
  apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

bool CWinApp::InitInstance() {
  return true;
}

void CWinApp::ReportStartFailure(StartFailure) {}

int CWinApp::ExitInstance() {
  return g_exitCode;
}

int CWinApp::Run() {
  if (QCoreApplication::instance() != nullptr && !g_quit.reached) {
    QEventLoop loop;
    RunModalLoop(loop);
  }
  g_exitCode = g_quit.code;
  ResetQuit();
  return ExitInstance();
}

void CWinApp::SetRegistryKey(const char*) {}

std::string CWinApp::GetTitle() const {
  return m_strAppName.empty() ? AfxLoadString(AFX_IDS_APP_TITLE) : m_strAppName;
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd)) {
    m_pMainWnd->SendMessage(WM_CLOSE);
  } else {
    PostQuitMessage(0);
  }
}

CWinApp* AfxGetApp() {
  const auto& apps = Apps();
  return apps.empty() ? nullptr : apps.back();
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

// ---- message boxes
// --------------------------------------------------------------------------------

int AfxMessageBox(const char* lpszText, UINT nType) {
  CWnd* main = AfxGetMainWnd();
  return PlatformMessageBox(::IsWindow(main) ? main : nullptr, lpszText, nullptr, nType);
}

int PlatformMessageBox(CWnd* pOwner, const char* lpszText, const char* lpszCaption, UINT nType) {
  if (!::IsWindow(pOwner)) pOwner = nullptr;
  const std::string text = lpszText ? lpszText : "";
  const std::string caption = lpszCaption ? lpszCaption : AppTitle();
  if (g_messageBoxHook) return g_messageBoxHook({text, caption, nType, pOwner});
  // One road for every box: the prompts service shows it, or a test's script answers it.
  gemino::platform::Message message;
  message.text = QString::fromStdString(text);
  message.title = QString::fromStdString(caption);
  switch (nType & 0xF0) {
    case MB_ICONEXCLAMATION:
      message.kind = gemino::platform::MessageKind::Warning;
      break;
    case MB_ICONINFORMATION:
      message.kind = gemino::platform::MessageKind::Information;
      break;
    default:
      break;
  }
  message.yesNo = (nType & 0xF) == MB_YESNO;
  // The owner's window stays disabled while its box is open.
  CWnd* top = pOwner ? TopLevelOf(pOwner) : nullptr;
  const bool disableOwner = top != nullptr && top->IsWindowEnabled();
  message.parent = pOwner != nullptr ? pOwner->GetWidget() : nullptr;
  if (disableOwner && QCoreApplication::instance() != nullptr && !g_quit.reached)
    top->EnableWindow(false);
  const gemino::platform::Answer answer = gemino::platform::ShowMessage(message);
  if (disableOwner && ::IsWindow(top)) top->EnableWindow(true);
  switch (answer) {
    case gemino::platform::Answer::Yes:
      return IDYES;
    case gemino::platform::Answer::No:
      return IDNO;
    default:
      return IDOK;
  }
}

// ---- loop, quit, entry
// ----------------------------------------------------------------------------

namespace {

// Reads the desktop's list of fonts on a helper thread while the main thread builds the window.
// Qt otherwise reads it when text is first measured (the status bar, before the first paint), and
// that read (fontconfig's set-up and every installed font) is the largest part of the start-up
// that an empty window does not have. Qt's font database is thread-safe. The helper touches nothing
// of the program and has ended before the message loop starts: every message is still handled on
// the one user-interface thread.
class FontListPreload {
 public:
  FontListPreload() {
    try {
      m_thread = std::thread([] { (void)QFontDatabase::families(); });
    } catch (const std::system_error&) {
      // No thread to be had: Qt reads the list itself when it is first needed.
    }
  }
  FontListPreload(const FontListPreload&) = delete;
  FontListPreload& operator=(const FontListPreload&) = delete;
  ~FontListPreload() { Finish(); }

  void Finish() {
    if (m_thread.joinable()) m_thread.join();
  }

 private:
  std::thread m_thread;
};

}  // namespace

void PostQuitMessage(int nExitCode) {
  if (QuitPending()) return;
  g_quit.code = nExitCode;
  if (AppReceiver* r = Receiver()) {
    g_quit.posted = true;
    QCoreApplication::postEvent(r, new QEvent(QuitType()));
  } else {
    g_quit.reached = true;
  }
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    std::fprintf(stderr, "AfxWinMain: the program defines no CWinApp object\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    app->ReportStartFailure(StartFailure::NoDisplay);
    return 1;
  }
  int qtArgc = argc;
  QApplication qapp(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(platform::CreateApplicationStyle());
  // Stopwatches read the same clock as the window timers.
  const TickSource previousTicks = SetTickSource(&GetTickCount);
  QCoreApplication::setApplicationName(QString::fromStdString(app->GetTitle()));
  // Before the first window: every text from here on is shown in the system's language.
  InstallSystemUiLanguage();

  FontListPreload fonts;
  const bool started = app->InitInstance();
  fonts.Finish();

  int code = 0;
  if (!started) {
    g_exitCode = QuitPending() ? g_quit.code : 1;
    ResetQuit();
    code = app->ExitInstance();
  } else if (!::IsWindow(app->m_pMainWnd) && !QuitPending()) {
    // Nothing could ever end the loop: no window to close and no quit on its way.
    app->ReportStartFailure(StartFailure::NoMainWindow);
    code = 1;
  } else {
    code = app->Run();
  }
  if (::IsWindow(app->m_pMainWnd)) app->m_pMainWnd->DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetTickSource(previousTicks);
  return code;
}

bool GetCurrentDirectory(std::string& path) {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) return false;
  path = cwd.string();
  return true;
}
