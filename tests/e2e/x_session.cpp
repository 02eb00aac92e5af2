// Xvfb, xdotool and Xlib behind small calls for the end-to-end tests.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Wraps text in single quotes for the shell: each quote inside it becomes '\'' (close, escaped
// quote, reopen), so it's turns into 'it'\''s' and the shell hands xdotool the text unchanged.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

// Runs the command through popen's shell with stderr discarded and returns its stdout. A failed
// popen and a command that prints nothing both give an empty string, and callers read emptiness as
// "not there" or "not found".
std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  // Reads in 4096-byte chunks until fread returns 0, at end of output or on an error.
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  ::pclose(pipe);
  return output;
}

// The Xlib connection is closed before its server is stopped; the blocking waitpid reaps the Xvfb
// child so no zombie is left.
XSession::~XSession() {
  if (m_dpy != nullptr) XCloseDisplay(m_dpy);
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
}

// Returns an empty string on success, else the reason, which the tests turn into a skip.
std::string XSession::Start(int width, int height) {
  if (Run("command -v Xvfb").empty()) return "Xvfb is not installed";
  if (Run("command -v xdotool").empty()) return "xdotool is not installed";
  int number = 0;
  // Starts at 60 plus the process id modulo 100 (pid 12345 starts at 105) so test processes
  // running side by side tend to pick different displays. A number is free when neither its socket
  // nor its lock file exists. Since the scan never tries 0, a result of 0 means none was found.
  for (int n = 60 + static_cast<int>(::getpid() % 100); n < 400; ++n) {
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
      number = n;
      break;
    }
  }
  if (number == 0) return "no free display number";
  m_display = ":" + std::to_string(number);
  // Depth 24, e.g. "1280x900x24"; Pixel below takes its channels from the 24-bit pixel value this
  // gives.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  m_pid = ::fork();
  // In the child, the server's output goes to /dev/null and -nolisten tcp leaves only the local
  // socket. _exit on a failed exec keeps the child from running the parent's exit handlers.
  if (m_pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execlp("Xvfb", "Xvfb", m_display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             nullptr);
    ::_exit(127);
  }
  ::setenv("DISPLAY", m_display.c_str(), 1);
  // Polls for up to about 10 s (100 tries, 100 ms apart) until the new server accepts a
  // connection.
  for (int i = 0; i < 100 && m_dpy == nullptr; ++i) {
    Sleep(100);
    m_dpy = XOpenDisplay(m_display.c_str());
  }
  return m_dpy != nullptr ? "" : "Xvfb did not start";
}

// One 1x1 read of the root window per call; a failed read, e.g. off screen, gives a default Rgb. A
// pixel value of 0x145AA0 yields {20, 90, 160}.
Rgb XSession::Pixel(int x, int y) {
  XImage* image = XGetImage(m_dpy, DefaultRootWindow(m_dpy), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

QImage XSession::Grab() {
  if (m_dpy == nullptr) return {};
  const Window root = DefaultRootWindow(m_dpy);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(m_dpy, root, &attributes) == 0) return {};
  XImage* image = XGetImage(m_dpy, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  QImage out(attributes.width, attributes.height, QImage::Format_RGB32);
  for (int y = 0; y < attributes.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    // The top byte is forced to 0xFF because Format_RGB32 stores pixels as 0xFFRRGGBB.
    for (int x = 0; x < attributes.width; ++x) line[x] = 0xFF000000u | XGetPixel(image, x, y);
  }
  XDestroyImage(image);
  return out;
}

// Asks the clipboard's owner to convert it to UTF8_STRING into a property on a 1x1 helper window,
// then waits up to 5 s for the answer. It returns nullopt when no owner answers or the owner
// refuses (property None).
std::optional<std::string> XSession::Clipboard() {
  Window window = XCreateSimpleWindow(m_dpy, DefaultRootWindow(m_dpy), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(m_dpy, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
  const Atom property = XInternAtom(m_dpy, "GEMINO_E2E_CLIPBOARD", False);
  XSelectInput(m_dpy, window, PropertyChangeMask);
  XConvertSelection(m_dpy, clipboard, utf8, property, window, CurrentTime);
  XFlush(m_dpy);
  std::optional<std::string> text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Only the first SelectionNotify counts, with or without data; other events are dropped.
  while (std::chrono::steady_clock::now() < deadline) {
    if (XPending(m_dpy) == 0) {
      Sleep(20);
      continue;
    }
    XEvent event;
    XNextEvent(m_dpy, &event);
    if (event.type != SelectionNotify) continue;
    if (event.xselection.property != None) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      // Reads at most 4096 32-bit units and deletes the property as it reads; for 8-bit data count
      // is the byte count.
      if (XGetWindowProperty(m_dpy, window, property, 0, 4096, True, AnyPropertyType, &type,
                             &format, &count, &after, &data) == Success &&
          data != nullptr) {
        text = std::string(reinterpret_cast<char*>(data), count);
        XFree(data);
      }
    }
    break;
  }
  XDestroyWindow(m_dpy, window);
  return text;
}

namespace xdo {

// The do-while makes at least one search even with a zero timeout. --all requires both pid and
// name to match, and the name is a regular expression, quoted so patterns like ^New Game$ reach
// xdotool whole. The first id printed is returned.
std::optional<unsigned long> WaitWindow(pid_t pid, const std::string& namePattern, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    std::istringstream found(Run("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                 " --name " + Quote(namePattern)));
    unsigned long window = 0;
    if (found >> window) return window;
    Sleep(100);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// Also true when xdotool itself fails, since Run then yields nothing.
bool WindowGone(pid_t pid, const std::string& namePattern) {
  return Run("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name " +
             Quote(namePattern))
      .empty();
}

// Parses the KEY=value lines of --shell output. Other keys are ignored, and a missing key leaves
// that field at its default.
Geometry GetGeometry(unsigned long window) {
  Geometry g;
  std::istringstream lines(Run("xdotool getwindowgeometry --shell " + std::to_string(window)));
  std::string line;
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

// Strips the trailing line break so titles compare exactly: "Gemino server\n" becomes "Gemino
// server".
std::string Name(unsigned long window) {
  std::string name = Run("xdotool getwindowname " + std::to_string(window));
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

void Move(unsigned long window, int x, int y) {
  Run("xdotool windowmove --sync " + std::to_string(window) + " " + std::to_string(x) + " " +
      std::to_string(y));
}

void Resize(unsigned long window, int width, int height) {
  Run("xdotool windowsize --sync " + std::to_string(window) + " " + std::to_string(width) + " " +
      std::to_string(height));
}

void Focus(unsigned long window) {
  Run("xdotool windowfocus --sync " + std::to_string(window));
}

// The pause after each input gives the program time to handle it before the test's next step.
void Click(int x, int y) {
  Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  Sleep(150);
}

// --clearmodifiers releases any held modifiers for the keystroke so they do not alter it.
void Key(const std::string& keys) {
  Run("xdotool key --clearmodifiers " + keys);
  Sleep(150);
}

void Type(const std::string& text) {
  Run("xdotool type --delay 40 " + Quote(text));
  Sleep(150);
}

}  // namespace xdo

// The settings are applied before and after the fixed ones, so they win over them. "NAME=" unsets
// NAME, which is how the Czech case drops the LC_ALL=C set below. An entry with no '=' is skipped
// the first time and unset the second.
GameProcess::GameProcess(const std::filesystem::path& exe, const std::filesystem::path& folder,
                         const std::string& display, const std::string& netns,
                         const std::vector<std::string>& environment) {
  m_pid = ::fork();
  if (m_pid == 0) {
    // Exit code 126 marks a failed chdir, apart from 127 for a failed exec.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    for (const std::string& setting : environment) {
      const std::size_t eq = setting.find('=');
      if (eq != std::string::npos) {
        ::setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
      }
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The program finds its pictures by itself, never in its working directory.
    ::setenv("GEMINO_DATA_DIR", folder.c_str(), 1);
    // The game under test may be built with sanitizers; what it leaks at a kill does not matter.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // With no session bus named, libdbus forks the game to launch one. Under the sanitizers that
    // child can lock up on an allocator lock another thread held at the fork, and the game's
    // start-up waits for it for ever. A bus that is not there fails at once, as no bus should.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/gemino-e2e-bus", 1);
    // The windows are found by their English titles, which the C locale shows; the settings and
    // the player's files (a kept game the start would offer) stay in the test's folder, away from
    // the user's.
    ::setenv("LC_ALL", "C", 1);
    ::setenv("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / ".local" / "share").c_str(), 1);
    for (const std::string& setting : environment) {
      const auto eq = setting.find('=');
      const std::string name = setting.substr(0, eq);
      const std::string value = eq == std::string::npos ? "" : setting.substr(eq + 1);
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (netns.empty()) {
      ::execl(exe.c_str(), exe.c_str(), nullptr);
    } else {
      // ip replaces itself with the game, so the process keeps this id.
      ::execlp("ip", "ip", "netns", "exec", netns.c_str(), exe.c_str(), nullptr);
    }
    ::_exit(127);
  }
}

// SIGTERM, then up to about 5 s of polling (50 × 100 ms), then SIGKILL and a blocking wait.
GameProcess::~GameProcess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) return;
      Sleep(100);
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
}

bool GameProcess::Running() {
  // waitpid with WNOHANG returns 0 only while the child is alive. Once it has exited, this call
  // reaps it and returns false; later calls get -1 and also return false.
  return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0;
}

}  // namespace e2e
