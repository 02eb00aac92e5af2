// The program's run: the Qt application, the card store, the main window and the event loop.
#include "app/program.h"

#include "app/main_frame.h"
#include "app/picture_report.h"
#include "core/stopwatch.h"
#include "platform/quit.h"
#include "app/style.h"
#include "platform/text.h"
#include "platform/timer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

#include <cstdio>
#include <system_error>
#include <thread>

namespace {

constexpr const char* kNoDisplay = QT_TRANSLATE_NOOP(
    "gemino", "gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.");

// Reads the desktop's list of fonts on a helper thread while the main thread builds the window.
// Qt otherwise reads it when text is first measured (the status bar, before the first paint), and
// that read (fontconfig's set-up and every installed font) is the largest part of the start-up
// that an empty window does not have. Qt's font database is thread-safe. The helper touches nothing
// of the program and has ended before the event loop starts.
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

namespace gemino {

int RunProgram(int argc, char** argv, const ProgramHooks& hooks) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    // No catalogue can be loaded without the application: the line is the source text, which
    // the terminal's reader gets in English.
    std::fprintf(stderr, "%s\n", kNoDisplay);
    return 1;
  }
  QApplication app(argc, argv);
  // The program ends when the main window is gone, or with the code a missing picture asked for.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(CreateApplicationStyle());
  // Before any window exists: desktops match the windows to the installed desktop entry by it,
  // for the icon in the task bar and the name in the menu.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.gemino.Gemino"));
  // Stopwatches read the same clock as the game's timers.
  SetTickSource(&platform::TickCount);
  // Before the first window: every text from here on is shown in the system's language.
  InstallSystemUiLanguage();
  // The name the player's files and the windows' class (the desktop entry's StartupWMClass) go
  // by: the same in every language, whatever the title shows.
  QCoreApplication::setApplicationName(QStringLiteral("gemino"));
  if (hooks.applicationMade) hooks.applicationMade(app);

  FontListPreload fonts;
  // Pictures that cannot be read are told before any window shows; the game opens all the same
  // and ends once the event loop reaches the quit that follows.
  const std::unique_ptr<CCardStore> cards = OpenCardStore();
  QPointer<CMainFrame> frame = new CMainFrame(cards.get());
  if (hooks.windowMade) hooks.windowMade(*frame);
  QObject::connect(frame, &QObject::destroyed, [] { platform::RequestQuit(0); });
  frame->show();
  // The window opens on a game ready to play, unless the program is already on its way out.
  if (!platform::QuitPending()) frame->StartFirstGame();
  fonts.Finish();
  const int code = platform::RunUntilQuit();
  // Ended other than by closing the window: the game is kept all the same.
  if (frame != nullptr) (void)frame->KeepGame();
  delete frame.data();
  SetTickSource(nullptr);
  return code;
}

}  // namespace gemino
