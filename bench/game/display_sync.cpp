// One round trip to the X server, so a start-up timing ends when the first paint is on the screen,
// not merely queued for it.
#include "bench/game/display_sync.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <unistd.h>

#ifdef GEMINO_BENCH_XCB
#include <xcb/xcb.h>
#endif

namespace bench {

void WaitUntilDisplayed() {
#ifdef GEMINO_BENCH_XCB
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  // Any request with a reply will do; asking for the input focus is the customary cheap one.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

void ReportDisplayedAndQuit(QObject* context, int fd) {
  QTimer::singleShot(0, context, [fd] {
    WaitUntilDisplayed();
    const char done = '1';
    if (fd >= 0 && ::write(fd, &done, 1) != 1) std::_Exit(2);
    QCoreApplication::quit();
  });
}

}  // namespace bench
