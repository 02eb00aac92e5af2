// Start-up time, board paint cost, idle CPU use and peak memory of the game, measured in one run
// beside two yardsticks of the same size: a bare Qt Widgets window, and a plain main window with a
// menu, a tool bar, a status bar and a line of text; and the start that goes on with a kept game,
// beside the plain start. Prints "NAME: VALUE UNIT" lines.
//
// The start-up figures time whole processes: this executable starts itself in a child mode that
// starts the program the way main() does (the same application set-up, the card store and the main
// window, then the program's event loop) and reports through a pipe when the board is first fully
// on the screen; the yardsticks report their first paint the same way. All end their timing alike:
// the first paint handed to the windowing system and carried out by it. They run on a private Xvfb
// server that this benchmark starts, the honest case for a desktop program, and again on Qt's
// offscreen platform.
#include "bench/own_settings.h"
#include "app/main_frame.h"
#include "app/program.h"
#include "bench/game/display_sync.h"
#include "bench/paint_timing.h"
#include "core/stopwatch.h"
#include "display/card_store.h"
#include "game/saved_game.h"
#include "platform/prompts.h"
#include "platform/quit.h"
#include "platform/testing.h"
#include "platform/timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <utility>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartupRuns = 21;
constexpr int kIdleSeconds = 10;
constexpr int kChildTimeoutMs = 60000;

enum class ChildMode { None, Startup, Resume, Idle };
ChildMode g_childMode = ChildMode::None;
int g_reportFd = -1;
// The program's main window in a child run, once there is one.
QPointer<gemino::CMainFrame> g_frame;

void Report(const std::string& text) {
  if (g_reportFd >= 0 &&
      ::write(g_reportFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    std::_Exit(3);
  }
}

double CpuMs() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
         (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

// The kept game the resuming start goes on with: against the computer, ten moves in, with pairs
// taken by both seats and misses between, and the clocks at a few minutes.
constexpr std::uint32_t kKeptSeed = 20240611;
constexpr int kKeptMoves = 10;

gemino::SavedGame KeptGame() {
  gemino::SavedGame saved;
  saved.setup.seats = {{gemino::SeatKind::Person, "Player"},
                       {gemino::SeatKind::Computer, "Computer", gemino::ComputerLevel::Normal}};
  saved.setup.seed = kKeptSeed;
  saved.setup.cardSet = 1;
  gemino::CMatch match(saved.setup.GetRules(),
                       {gemino::SeatKind::Person, gemino::SeatKind::Computer}, kKeptSeed);
  const gemino::Rules& rules = match.GetRules();
  for (int move = 0; move < kKeptMoves; ++move) {
    // Each move takes the first pair still down, every third move misses instead.
    std::vector<gemino::Cell> down;
    for (int col = 0; col < rules.columns; ++col)
      for (int row = 0; row < rules.rows; ++row)
        if (rules.IsCardCell(col, row) && match.State({col, row}) == gemino::CardState::Down)
          down.push_back({col, row});
    gemino::Cell first = down.front();
    gemino::Cell second = down[1];
    for (const gemino::Cell& cell : down) {
      const bool same = match.Card(cell) == match.Card(first) && !(cell == first);
      if (move % 3 == 2 ? !same && !(cell == first) : same) {
        second = cell;
        break;
      }
    }
    const auto source =
        match.Seats()[static_cast<std::size_t>(match.Current())].kind == gemino::SeatKind::Computer
            ? gemino::MoveSource::Computer
            : gemino::MoveSource::Here;
    match.Turn(first, source);
    match.Turn(second, source);
    match.Resolve();
  }
  saved.turned.assign(match.Log().begin(), match.Log().end());
  saved.elapsedMs = {183'000, 154'000};
  return saved;
}

// The kept game's file where the program looks for it; a run that is to start afresh finds none.
void KeepGameForNextRun(bool keep) {
  // The program's files are named after it whatever this executable is called.
  QCoreApplication::setApplicationName(QStringLiteral("gemino"));
  const gemino::CSavedGameFile file;
  if (!keep) {
    file.Remove();
    return;
  }
  if (!file.Save(KeptGame()).isEmpty()) {
    std::fprintf(stderr, "the kept game could not be written\n");
    std::exit(1);
  }
}

// Whether every card cell and the logo show a picture where the window's pixels are kept for the
// screen. Read in place, so looking costs the measured time next to nothing.
bool BoardComplete(const gemino::CBoardWnd& board) {
  const QRgb white = qRgb(255, 255, 255);
  QBackingStore* store = board.backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  const auto* screen = static_cast<const QImage*>(device);
  const qreal ratio = screen->devicePixelRatio();
  const QPoint origin = board.mapTo(board.window(), QPoint(0, 0));
  // The board grows and shrinks with the window, which opens at the size it was last closed at.
  const qreal scale = board.width() / 800.0;
  const auto at = [&](int x, int y) {
    const QPoint pixel = ((QPointF(origin) + QPointF(x, y) * scale) * ratio).toPoint();
    return screen->valid(pixel) ? screen->pixel(pixel) : white;
  };
  for (int col = 0; col < gemino::BOARD_COLS; ++col) {
    for (int row = 0; row < gemino::BOARD_ROWS; ++row) {
      // A taken card's place may show nothing but paper.
      if (gemino::Rules::Classic(1).IsCardCell(col, row) &&
          board.GetBoard().GetState(col, row) != gemino::CardState::Taken &&
          at(80 * col + 37, 80 * row + 37) == white) {
        return false;
      }
    }
  }
  return at(gemino::LOGO_X + 240, gemino::LOGO_Y + 40) != white;
}

// The board widget of the program's main frame, once there is one.
const gemino::CBoardWnd* MainBoard() {
  return g_frame != nullptr ? &g_frame->GetView().GetBoardWnd() : nullptr;
}

// Watches every event from before the frame exists, so the board's very first paint is seen
// wherever it happens (inside showing the frame or later in the loop).
class FirstPaintWatcher : public QObject {
 public:
  // The board's first paint must cover the whole widget, and what the screen then shows is checked
  // once the time is taken.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || m_done) return false;
    const gemino::CBoardWnd* board = MainBoard();
    if (board == nullptr || watched != board) return false;
    m_done = true;
    const QRect painted = static_cast<QPaintEvent*>(event)->rect();
    m_complete = painted.contains(board->rect());
    QTimer::singleShot(0, this, [this] { Reached(); });
    return false;
  }

 private:
  // Runs once the paint has been handed on, as the bare window's report does.
  void Reached() {
    bench::WaitUntilDisplayed();
    Report("1");
    m_complete = m_complete && MainBoard() != nullptr && BoardComplete(*MainBoard());
    if (!m_complete) {
      Report(" incomplete");
      gemino::platform::RequestQuit(4);
      return;
    }
    if (g_childMode == ChildMode::Startup) {
      gemino::platform::RequestQuit(0);
      return;
    }
    if (g_childMode == ChildMode::Resume) {
      // The board on the screen must be the kept game's, not a new one.
      const gemino::CMatch* match =
          g_frame != nullptr ? g_frame->GetView().Controller().GetMatch() : nullptr;
      const bool resumed =
          match != nullptr && match->Log().size() == static_cast<std::size_t>(2 * kKeptMoves);
      if (!resumed) Report(" not resumed");
      gemino::platform::RequestQuit(resumed ? 0 : 6);
      return;
    }
    if (g_frame == nullptr) {
      gemino::platform::RequestQuit(5);
      return;
    }
    // A game is started and left alone; only its clock ticks.
    gemino::platform::test::SetDialogScript([](QDialog& dlg) { dlg.accept(); });
    g_frame->Action(gemino::Command::NewGame).trigger();
    gemino::platform::test::SetDialogScript(nullptr);
    const double start = CpuMs();
    QTimer::singleShot(kIdleSeconds * 1000, this, [start] {
      char line[64];
      std::snprintf(line, sizeof line, " %.3f\n", CpuMs() - start);
      Report(line);
      gemino::platform::RequestQuit(0);
    });
  }

  bool m_done = false;
  bool m_complete = false;
};

// The program's start-up as main() takes it, watched from before the main window is built; returns
// the exit code the program's event loop ends with.
int RunWatchedProgram(char* argv0) {
  int argc = 1;
  char* argv[] = {argv0, nullptr};
  gemino::ProgramHooks hooks;
  hooks.applicationMade = [](QApplication& app) {
    // The player says Yes to going on with the kept game the moment it is asked.
    if (g_childMode == ChildMode::Resume) {
      gemino::platform::test::SetMessageHandler(
          [](const gemino::platform::Message&) { return gemino::platform::Answer::Yes; });
    }
    auto* watcher = new FirstPaintWatcher;
    watcher->setParent(&app);
    app.installEventFilter(watcher);
  };
  hooks.windowMade = [](gemino::CMainFrame& frame) { g_frame = &frame; };
  return gemino::RunProgram(argc, argv, hooks);
}

// ---- child processes
// ------------------------------------------------------------------------------

struct ChildRun {
  double firstReportMs = -1;  // from just before the process was started to its first byte
  std::string output;         // everything it reported
  double maxRssMB = 0;
  bool ok = false;
};

// This process's environment with the display variables replaced by the given ones.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
      env.push_back(entry);
  }
  env.insert(env.end(), display.begin(), display.end());
  return env;
}

// Runs a child with the given environment (this process's own when empty).
ChildRun RunChild(std::vector<std::string> args, std::vector<std::string> env = {}) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  for (std::string& a : args) {
    if (a == "{fd}") a = std::to_string(fds[1]);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(),
                                  env.empty() ? environ : envp.data());
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  char buffer[256];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, kChildTimeoutMs) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    if (run.firstReportMs < 0) {
      run.firstReportMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    }
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  run.maxRssMB = static_cast<double>(ru.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.firstReportMs >= 0;
  return run;
}

// The value below which the given fraction of the values lie (nearest rank).
double Quantile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto last = static_cast<double>(values.size() - 1);
  return values[static_cast<std::size_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * last))];
}

double Median(std::vector<double> values) {
  return Quantile(std::move(values), 0.5);
}

// A private X server for the start-up runs, so they neither depend on nor disturb the desktop the
// benchmark is started from. Xvfb picks a free display number and writes it to the descriptor
// named by -displayfd once it accepts connections.
class PrivateXServer {
 public:
  PrivateXServer() = default;
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  ~PrivateXServer() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }

  // The DISPLAY value of the server, or empty when none could be started.
  std::string Start() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    // -noreset: the server stays as it is between clients, so every run meets the same server.
    std::vector<std::string> args = {"Xvfb",         "-displayfd", fd,    "-screen", "0",
                                     "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      m_pid = -1;
      close(fds[0]);
      return {};
    }
    std::string number;
    char c = 0;
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0 || read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (c != '\n' || number.empty()) return {};
    return ":" + number;
  }

 private:
  pid_t m_pid = -1;
};

// A pause after each start-up run: the display server is still tearing down the windows of the
// process that just ended, and the next run must not pay for its predecessor.
void SettleBetweenRuns() {
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// Medians of one program's start-up and of its ratio to the game's, run by run.
struct StartupFigures {
  double game = 0;
  double bare = 0;
  // Game over bare window, each game run against the bare run right after it: the machine's speed
  // drifts over seconds, and a pair taken together sees one speed. The median of those ratios,
  // and its lower and upper quartile to show how far a single estimate can stray.
  double ratio = 0;
  double ratioLow = 0;
  double ratioHigh = 0;
  // The same against the plain main window.
  double mainWindow = 0;
  double mainWindowRatio = 0;
  // The start that goes on with a kept game, and its ratio to the plain start run by run.
  double resume = 0;
  double resumeRatio = 0;
};

struct PeakMemory {
  double game = 0;
  double bare = 0;
  double mainWindow = 0;
};

// Start-up of the game, the bare window and the plain main window on one display, taking turns so
// all see the same machine state; the median of each and of the game's ratios run by run. Peak
// memory of each program goes into `peaks`.
bool MeasureStartup(const char* self, const std::vector<std::string>& env, StartupFigures& figures,
                    PeakMemory& peaks) {
  std::vector<double> game, bare, mainWindow, ratios, mainWindowRatios, resume, resumeRatios;
  for (int i = 0; i < kStartupRuns; ++i) {
    KeepGameForNextRun(false);
    const ChildRun g = RunChild({self, "--child-startup", "{fd}"}, env);
    SettleBetweenRuns();
    KeepGameForNextRun(true);
    const ChildRun r = RunChild({self, "--child-resume", "{fd}"}, env);
    KeepGameForNextRun(false);
    SettleBetweenRuns();
    if (!r.ok) {
      std::fprintf(
          stderr, "a resuming start-up run failed%s\n",
          r.output.find("not resumed") != std::string::npos ? ": the game did not resume" : "");
      return false;
    }
    resume.push_back(r.firstReportMs);
    if (g.firstReportMs > 0) resumeRatios.push_back(r.firstReportMs / g.firstReportMs);
    peaks.game = std::max(peaks.game, r.maxRssMB);
    const ChildRun b = RunChild({GEMINO_BARE_QT_WINDOW, "{fd}"}, env);
    SettleBetweenRuns();
    const ChildRun m = RunChild({GEMINO_BARE_QT_MAIN_WINDOW, "{fd}"}, env);
    SettleBetweenRuns();
    if (!g.ok || !b.ok || !m.ok) {
      std::fprintf(
          stderr, "a start-up run failed (game %d%s, bare window %d, main window %d)\n", g.ok,
          g.output.find("incomplete") != std::string::npos ? ", board incomplete at its first paint"
                                                           : "",
          b.ok, m.ok);
      return false;
    }
    game.push_back(g.firstReportMs);
    bare.push_back(b.firstReportMs);
    mainWindow.push_back(m.firstReportMs);
    if (b.firstReportMs > 0) ratios.push_back(g.firstReportMs / b.firstReportMs);
    if (m.firstReportMs > 0) mainWindowRatios.push_back(g.firstReportMs / m.firstReportMs);
    peaks.game = std::max(peaks.game, g.maxRssMB);
    peaks.bare = std::max(peaks.bare, b.maxRssMB);
    peaks.mainWindow = std::max(peaks.mainWindow, m.maxRssMB);
  }
  figures.game = Median(game);
  figures.bare = Median(bare);
  figures.ratio = Median(ratios);
  figures.ratioLow = Quantile(ratios, 0.25);
  figures.ratioHigh = Quantile(ratios, 0.75);
  figures.mainWindow = Median(mainWindow);
  figures.mainWindowRatio = Median(mainWindowRatios);
  figures.resume = Median(resume);
  figures.resumeRatio = Median(resumeRatios);
  return true;
}

// ---- painting in this process -------------------------------------------------------------------

struct PaintFigures {
  double board = 0;
  double floor = 0;
};

PaintFigures MeasurePainting() {
  PaintFigures figures;
  const std::unique_ptr<gemino::CCardStore> store = bench::OpenStore(GEMINO_BENCH_DATA_DIR);
  gemino::CBoardModel cells;
  gemino::CBoardWnd board;
  board.SetBoard(&cells);
  board.SetCardStore(store.get());
  board.resize(800, 560);
  board.show();
  bench::ArrangeBoard(cells, *store);

  // The floor: the same 65 pictures, already in the surface's native format, drawn by Qt alone.
  const bench::FloorPictures floorPictures(GEMINO_BENCH_DATA_DIR, 1);
  QImage target(800, 560, QImage::Format_RGB32);
  target.fill(Qt::white);
  // The program's road: the board is repainted at once, as after a deal; Qt's paint event has it
  // draw 64 cells and the logo into the pixels the screen shows.
  gemino::platform::test::ProcessEvents();
  const auto boardPaint = [&] { board.repaint(); };
  const auto floorPaint = [&] {
    QPainter p(&target);
    floorPictures.Draw(p, cells);
  };
  std::tie(figures.board, figures.floor) =
      bench::MicrosecondsPerPaint(boardPaint, floorPaint, 100, 200);
  return figures;
}

int RunChildMode(ChildMode mode, int fd, char* argv0) {
  g_childMode = mode;
  g_reportFd = fd;
  return RunWatchedProgram(argv0);
}

}  // namespace

int main(int argc, char** argv) {
  bench::UseOwnSettings();
  // The built pictures, for this process and the game runs it starts.
  setenv("GEMINO_DATA_DIR", GEMINO_BENCH_DATA_DIR, 1);
  if (argc == 3 && std::strcmp(argv[1], "--child-startup") == 0) {
    return RunChildMode(ChildMode::Startup, std::atoi(argv[2]), argv[0]);
  }
  if (argc == 3 && std::strcmp(argv[1], "--child-resume") == 0) {
    return RunChildMode(ChildMode::Resume, std::atoi(argv[2]), argv[0]);
  }
  if (argc == 3 && std::strcmp(argv[1], "--child-idle") == 0) {
    return RunChildMode(ChildMode::Idle, std::atoi(argv[2]), argv[0]);
  }

  // Without a display the idle run and the painting run on Qt's offscreen platform.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  std::printf("idle and paint display: %s\n",
              platformName != nullptr ? platformName : "default (DISPLAY)");

  char self[4096];
  const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
  if (selfLength <= 0) return 1;
  self[selfLength] = '\0';

  // Start-up on a private X server, the figure that counts, and on the offscreen platform.
  PeakMemory peaks;
  bool haveX = false;
  StartupFigures onX, offscreen;
  {
#ifdef GEMINO_BENCH_XCB
    PrivateXServer server;
    const std::string display = server.Start();
    if (display.empty()) {
      std::fprintf(stderr,
                   "no private X server (is Xvfb installed? tools/install-deps.sh installs it)\n");
    } else {
      std::printf("start-up display: Xvfb %s\n", display.c_str());
      if (!MeasureStartup(self, EnvironmentWith({"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"}), onX,
                          peaks)) {
        return 1;
      }
      haveX = true;
    }
#else
    std::fprintf(stderr, "built without the xcb library: no start-up figures on an X server\n");
#endif
  }
  if (!MeasureStartup(self, EnvironmentWith({"QT_QPA_PLATFORM=offscreen"}), offscreen, peaks))
    return 1;

  // A running game left alone: the CPU time it uses, and the memory of a game in progress.
  const ChildRun idle = RunChild({self, "--child-idle", "{fd}"});
  if (!idle.ok) {
    std::fprintf(stderr, "the idle run failed\n");
    return 1;
  }
  const double idleCpuMs = std::atof(idle.output.c_str() + 1);
  peaks.game = std::max(peaks.game, idle.maxRssMB);

  PaintFigures paint;
  {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    paint = MeasurePainting();
  }

  if (haveX) {
    std::printf("startup_ms: %.1f ms\n", onX.game);
    std::printf("bare_qt_startup_ms: %.1f ms\n", onX.bare);
    std::printf("startup_vs_bare: %.2f x\n", onX.ratio);
    std::printf("startup_vs_bare_q1: %.2f x\n", onX.ratioLow);
    std::printf("startup_vs_bare_q3: %.2f x\n", onX.ratioHigh);
    std::printf("main_window_startup_ms: %.1f ms\n", onX.mainWindow);
    std::printf("startup_vs_main_window: %.2f x\n", onX.mainWindowRatio);
    std::printf("resume_ms: %.1f ms\n", onX.resume);
    std::printf("resume_vs_startup: %.2f x\n", onX.resumeRatio);
  }
  std::printf("startup_offscreen_ms: %.1f ms\n", offscreen.game);
  std::printf("bare_qt_startup_offscreen_ms: %.1f ms\n", offscreen.bare);
  std::printf("startup_vs_bare_offscreen: %.2f x\n", offscreen.ratio);
  std::printf("resume_offscreen_ms: %.1f ms\n", offscreen.resume);
  std::printf("resume_vs_startup_offscreen: %.2f x\n", offscreen.resumeRatio);
  std::printf("board_paint_us: %.1f us\n", paint.board);
  std::printf("board_paint_floor_us: %.1f us\n", paint.floor);
  std::printf("board_paint_vs_floor: %.2f x\n", paint.board / paint.floor);
  std::printf("idle_cpu_ms_per_10s: %.1f ms\n", idleCpuMs);
  std::printf("peak_rss_MB: %.1f MB\n", peaks.game);
  std::printf("bare_qt_peak_rss_MB: %.1f MB\n", peaks.bare);
  std::printf("main_window_peak_rss_MB: %.1f MB\n", peaks.mainWindow);
  if (peaks.bare > 0) std::printf("peak_rss_vs_bare: %.2f x\n", peaks.game / peaks.bare);
  if (peaks.mainWindow > 0) {
    std::printf("peak_rss_vs_main_window: %.2f x\n", peaks.game / peaks.mainWindow);
  }
  // The X figures are the ones that count: their absence is a failure, not a quiet omission.
  return haveX ? 0 : 1;
}
