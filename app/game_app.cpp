// The application object: start-up of the main frame and the About command.
#include "app/game_app.h"
#include "platform/text.h"

#include "app/about_dlg.h"
#include "app/main_frame.h"
#include "app/picture_report.h"
#include "platform/prompts.h"
#include "res/game_resources.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The application title comes from the string table, so the table is in place before the
// application object takes its title. Returns the name the base is given: none.
const char* InstallStringTable() {
  AfxSetStringTable(res::StringTable());
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, &CGameApp::OnAbout)
END_MESSAGE_MAP()

CGameApp::CGameApp() : CWinApp(InstallStringTable()) {}

bool CGameApp::InitInstance() {
  // Before any window exists: desktops match the windows to the installed desktop entry by it,
  // for the icon in the task bar and the name in the menu.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.gemino.Gemino"));
  Enable3dControls();
  // Remembered only: the program keeps no settings and writes nothing.
  SetRegistryKey("Local AppWizard-Generated Applications");

  // Pictures that cannot be read are told before any window shows; the game opens all the same
  // and ends once the message loop reaches the quit that follows.
  m_pCards = gemino::OpenCardStore();
  // The frame deletes itself when its window is destroyed.
  auto* pFrame = new CMainFrame(m_pCards.get());
  m_pMainWnd = pFrame;
  if (!pFrame->LoadFrame(res::kMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    // A frame that could not be created has no window to delete it with.
    m_pMainWnd = nullptr;
    delete pFrame;
    return false;
  }
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  return true;
}

void CGameApp::ReportStartFailure(StartFailure why) {
  static const char* const kNoDisplay = QT_TRANSLATE_NOOP(
      "gemino", "gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.");
  static const char* const kNoMainWindow =
      QT_TRANSLATE_NOOP("gemino", "gemino: the main window could not be created.");
  const char* text = why == StartFailure::NoDisplay ? kNoDisplay : kNoMainWindow;
  std::fprintf(stderr, "%s\n", TrQ(text).toLocal8Bit().constData());
}

void CGameApp::OnAbout() {
  CWnd* main = AfxGetMainWnd();
  gemino::CAboutDlg dlg(main != nullptr ? main->GetWidget() : nullptr);
  gemino::platform::RunModal(dlg);
}
