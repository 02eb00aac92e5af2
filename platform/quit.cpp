// The quit request and the loops it ends.
#include "platform/quit.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <vector>

namespace gemino::platform {
namespace {

struct QuitState {
  bool posted = false;   // requested, not yet reached by a loop
  bool reached = false;  // a loop reached it: every loop ends, new modal loops end at once
  int code = 0;
};
QuitState g_quit;
std::vector<QEventLoop*> g_loops;  // the program's loop and the modal ones, innermost last
int g_modalLoops = 0;

void Run(QEventLoop& loop) {
  g_loops.push_back(&loop);
  loop.exec();
  std::erase(g_loops, &loop);
}

void Reach() {
  g_quit.posted = false;
  g_quit.reached = true;
  for (QEventLoop* loop : g_loops) loop->exit(0);
}

}  // namespace

void RequestQuit(int exitCode) {
  if (QuitPending()) return;
  g_quit.code = exitCode;
  if (QCoreApplication::instance() != nullptr) {
    g_quit.posted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Reach, Qt::QueuedConnection);
  } else {
    g_quit.reached = true;
  }
}

bool QuitPending() {
  return g_quit.posted || g_quit.reached;
}

bool QuitReached() {
  return g_quit.reached;
}

void RunModalLoop(QEventLoop& loop) {
  if (g_quit.reached) return;
  ++g_modalLoops;
  Run(loop);
  --g_modalLoops;
}

bool ModalLoopRunning() {
  return g_modalLoops > 0;
}

int RunUntilQuit() {
  if (QCoreApplication::instance() != nullptr && !g_quit.reached) {
    QEventLoop loop;
    Run(loop);
  }
  const int code = g_quit.code;
  g_quit = QuitState{};
  return code;
}

}  // namespace gemino::platform
