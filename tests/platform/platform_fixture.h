// Shared pieces of the window-service tests: an application object, a recording window and a
// fixture that puts the test seams back after each test.
#pragma once

#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/testing.h"
#include "platform/wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <vector>

namespace platform_tests {

constexpr UINT WM_TEST_A = WM_USER + 1;
constexpr UINT WM_TEST_B = WM_USER + 2;

// A plain child or top-level window that records what reaches it; each handler may run a hook.
class Recorder : public CWnd {
 public:
  struct Entry {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Entry> log;
  std::function<void(Recorder&, const Entry&)> onMessage;
  int paints = 0;

  bool CreateTop(int cx = 200, int cy = 150) {
    return Create(nullptr, "recorder", WS_POPUP, CRect(0, 0, cx, cy), nullptr, 0);
  }
  bool CreateChild(CWnd* parent, const CRect& rect, UINT id, DWORD style = WS_CHILD | WS_VISIBLE) {
    return Create(nullptr, nullptr, style, rect, parent, id);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const Entry& e : log) n += e.message == message ? 1 : 0;
    return n;
  }

 protected:
  LRESULT OnA(WPARAM w, LPARAM l) { return Note(WM_TEST_A, w, l); }
  LRESULT OnB(WPARAM w, LPARAM l) { return Note(WM_TEST_B, w, l); }
  void OnTimer(UINT_PTR id) { Note(WM_TIMER, id, 0); }
  void OnLButtonDown(UINT flags, CPoint pt) {
    Note(WM_LBUTTONDOWN, flags, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
  }
  // Counted, not logged: first paints come whenever the loop runs.
  void OnPaint() {
    ++paints;
    CPaintDC dc(this);
  }

 private:
  LRESULT Note(UINT message, WPARAM w, LPARAM l) {
    log.push_back({message, w, l});
    // The hook may destroy or delete this window: nothing is touched after it.
    if (onMessage) {
      const auto hook = onMessage;
      hook(*this, log.back());
      return 0;
    }
    return static_cast<LRESULT>(message);
  }

  DECLARE_MESSAGE_MAP()
};

// The application object of a test: counts the commands it handles.
class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("platform tests") {}
  int aboutCount = 0;
  int appOnlyCount = 0;
  int sharedCount = 0;
  std::vector<StartFailure> startFailures;
  void ReportStartFailure(StartFailure why) override { startFailures.push_back(why); }

 protected:
  void OnAbout() { ++aboutCount; }
  void OnAppOnly() { ++appOnlyCount; }
  void OnShared() { ++sharedCount; }
  DECLARE_MESSAGE_MAP()
};

// Command ids of the routing tests.
constexpr UINT ID_CMD_ALL = 40001;        // view, frame and application handle it
constexpr UINT ID_CMD_FRAME_APP = 40002;  // frame and application
constexpr UINT ID_CMD_APP = 40003;        // application only
constexpr UINT ID_CMD_NONE = 40004;       // nobody
constexpr UINT ID_CMD_GREYED = 40005;     // the view handles it but its enabling query says no

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::test::UseVirtualClock(1000); }
  void TearDown() override {
    platform::test::SetMessageBoxHandler(nullptr);
    platform::test::SetModalHandler(nullptr);
    platform::test::UseRealClock();
    platform::test::ProcessEvents();
    // A quit request a test left behind must not end the next test's loops.
    if (AfxGetApp() != nullptr) {
      PostQuitMessage(0);
      AfxGetApp()->Run();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TestApp app;
};

}  // namespace platform_tests
