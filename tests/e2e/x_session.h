// Drives real game processes on a virtual X display as a player would: Xvfb for the screen,
// xdotool for the mouse and keyboard, Xlib to look at pixels and the clipboard.
#pragma once

#include <QImage>

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

// The main window's title, as xdotool matches it: the program's name, "Gemino", or its source
// text "gemino" where no catalogue is loaded.
constexpr const char* kFrameTitle = "^[Gg]emino$";

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool Near(const Rgb& o, int tolerance = 10) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
  }
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// A private Xvfb display, used by this process (DISPLAY is set) and by the games it starts.
class XSession {
 public:
  XSession() = default;
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Empty on success, else why the display could not be had.
  std::string Start(int width, int height);
  const std::string& Display() const { return m_display; }

  Rgb Pixel(int x, int y);
  // The whole screen as it is now (a null image when it cannot be read).
  QImage Grab();
  // The text the CLIPBOARD selection holds now (as UTF-8), or nothing.
  std::optional<std::string> Clipboard();

 private:
  pid_t m_pid = -1;
  std::string m_display;
  _XDisplay* m_dpy = nullptr;
};

// Runs a command line through the shell and returns what it printed.
std::string Run(const std::string& command);

// xdotool, window by window.
namespace xdo {
// The first visible window of the process whose name matches the pattern, waiting up to timeoutMs.
std::optional<unsigned long> WaitWindow(pid_t pid, const std::string& namePattern,
                                        int timeoutMs = 20000);
bool WindowGone(pid_t pid, const std::string& namePattern);
Geometry GetGeometry(unsigned long window);
std::string Name(unsigned long window);
void Move(unsigned long window, int x, int y);
// Sets the window's outer size, as a window manager's maximise would.
void Resize(unsigned long window, int width, int height);
void Focus(unsigned long window);
void Click(int x, int y);
// Keys as xdotool names them ("ctrl+n", "Return"), sent to the focused window.
void Key(const std::string& keys);
void Type(const std::string& text);
}  // namespace xdo

// A game process on the session's display, optionally inside a network namespace, with a picture
// folder as its data folder (GEMINO_DATA_DIR) and its working directory; ended when the object
// goes. It runs in the C locale unless environment ("NAME=value"; "NAME=" unsets it) says
// otherwise.
class GameProcess {
 public:
  // environment: more NAME=value settings for the game (a desktop scale, say).
  GameProcess(const std::filesystem::path& exe, const std::filesystem::path& folder,
              const std::string& display, const std::string& netns = "",
              const std::vector<std::string>& environment = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  pid_t Pid() const { return m_pid; }
  bool Running();

 private:
  pid_t m_pid = -1;
};

}  // namespace e2e
