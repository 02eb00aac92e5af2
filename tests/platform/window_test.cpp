// Windows: send and post, windows that die while messages are on their way, child windows, and the
// default handling reached through Default().
#include "platform_fixture.h"

#include <QWidget>

#include <memory>

namespace platform_tests {
namespace {

using platform::test::ProcessEvents;

class WindowTest : public PlatformTest {};

TEST_F(WindowTest, SendRunsTheHandlerBeforeReturningAndPostWaitsForTheLoop) {
  Recorder wnd;
  ASSERT_TRUE(wnd.CreateTop());

  EXPECT_EQ(wnd.SendMessage(WM_TEST_A, 7, 8), static_cast<LRESULT>(WM_TEST_A));
  ASSERT_EQ(wnd.Count(WM_TEST_A), 1);
  EXPECT_EQ(wnd.log.back().wParam, 7u);
  EXPECT_EQ(wnd.log.back().lParam, 8);

  EXPECT_TRUE(::PostMessage(&wnd, WM_TEST_B, 1, 0));
  EXPECT_TRUE(wnd.PostMessage(WM_TEST_A, 2, 0));
  EXPECT_TRUE(wnd.PostMessage(WM_TEST_B, 3, 0));
  EXPECT_EQ(wnd.log.size(), 1u) << "posted messages wait for the loop";
  ProcessEvents();
  ASSERT_EQ(wnd.log.size(), 4u);
  // In the order they were posted.
  EXPECT_EQ(wnd.log[1].message, WM_TEST_B);
  EXPECT_EQ(wnd.log[1].wParam, 1u);
  EXPECT_EQ(wnd.log[2].message, WM_TEST_A);
  EXPECT_EQ(wnd.log[3].wParam, 3u);
}

TEST_F(WindowTest, MessagesToAWindowThatIsGoneAreDropped) {
  auto wnd = std::make_unique<Recorder>();
  ASSERT_TRUE(wnd->CreateTop());
  CWnd* handle = wnd.get();
  ASSERT_TRUE(::PostMessage(handle, WM_TEST_A, 1, 0));
  bool destroyedHandlerRan = false;
  wnd->DestroyWindow();
  EXPECT_FALSE(::IsWindow(handle));
  EXPECT_FALSE(::PostMessage(handle, WM_TEST_A, 2, 0));
  EXPECT_EQ(::SendMessage(handle, WM_TEST_A, 3, 0), 0);
  // The message posted before the window died never arrives, not even to a new window created in
  // the same place.
  wnd.reset();
  auto next = std::make_unique<Recorder>();
  ASSERT_TRUE(next->CreateTop());
  next->onMessage = [&](Recorder&, const Recorder::Entry&) { destroyedHandlerRan = true; };
  ProcessEvents();
  EXPECT_FALSE(destroyedHandlerRan);
  EXPECT_TRUE(next->log.empty());
}

TEST_F(WindowTest, AHandlerMayDestroyAndDeleteItsOwnWindow) {
  // Sent, posted and timer messages; the dispatch around the handler must not touch the window
  // afterwards (AddressSanitizer reports it if it does).
  for (UINT how : {0u, 1u, 2u}) {
    auto* wnd = new Recorder;
    ASSERT_TRUE(wnd->CreateTop());
    int calls = 0;
    wnd->onMessage = [&calls](Recorder& self, const Recorder::Entry&) {
      ++calls;
      self.DestroyWindow();
      delete &self;
    };
    if (how == 0) {
      wnd->SendMessage(WM_TEST_A);
    } else if (how == 1) {
      wnd->PostMessage(WM_TEST_A);
      wnd->PostMessage(WM_TEST_B);  // arrives after the window is gone: dropped
      ProcessEvents();
    } else {
      wnd->SetTimer(5, 100);
      platform::test::AdvanceClock(500);
    }
    EXPECT_EQ(calls, 1) << "road " << how;
  }
}

TEST_F(WindowTest, ChildWindowsSitAtTheirRectanglesAndAreFoundByControlId) {
  Recorder parent;
  ASSERT_TRUE(parent.CreateTop(400, 300));
  Recorder a;
  Recorder b;
  ASSERT_TRUE(a.CreateChild(&parent, CRect(10, 20, 110, 70), 100));
  ASSERT_TRUE(
      b.CreateChild(&parent, CRect(120, 0, 200, 300), 101, WS_CHILD | WS_VISIBLE | WS_BORDER));
  EXPECT_EQ(parent.GetDlgItem(100), &a);
  EXPECT_EQ(parent.GetDlgItem(101), &b);
  EXPECT_EQ(parent.GetDlgItem(102), nullptr);
  EXPECT_EQ(a.GetDlgCtrlID(), 100);
  EXPECT_EQ(a.GetParent(), &parent);
  EXPECT_EQ(a.GetWidget()->geometry(), QRect(10, 20, 100, 50));
  RECT client{};
  a.GetClientRect(&client);
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 50);
  // A border takes a pixel on each side from the client area.
  b.GetClientRect(&client);
  EXPECT_EQ(client.right, 78);
  EXPECT_EQ(client.bottom, 298);

  // Destroying the parent destroys its children first-hand.
  parent.DestroyWindow();
  EXPECT_FALSE(a.IsWindow());
  EXPECT_FALSE(b.IsWindow());
}

TEST_F(WindowTest, AClickReachesTheWindowUnderThePointInClientCoordinates) {
  Recorder parent;
  ASSERT_TRUE(parent.CreateTop(400, 300));
  Recorder child;
  ASSERT_TRUE(
      child.CreateChild(&parent, CRect(50, 40, 150, 140), 100, WS_CHILD | WS_VISIBLE | WS_BORDER));
  parent.ShowWindow(SW_SHOW);
  platform::test::ClickAt(parent, 60, 45);  // inside the child: its client point (9, 4)
  platform::test::ClickAt(parent, 5, 6);
  ASSERT_EQ(child.Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(LOWORD(child.log.back().lParam), 9);
  EXPECT_EQ(HIWORD(child.log.back().lParam), 4);
  ASSERT_EQ(parent.Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(LOWORD(parent.log.back().lParam), 5);
  EXPECT_EQ(HIWORD(parent.log.back().lParam), 6);

  // A disabled window takes no clicks.
  parent.EnableWindow(false);
  platform::test::ClickAt(parent, 60, 45);
  EXPECT_EQ(child.Count(WM_LBUTTONDOWN), 1);
  EXPECT_TRUE(child.IsWindowEnabled()) << "a child keeps its own state";
  EXPECT_FALSE(parent.IsWindowEnabled());
}

class RefusingWindow : public CWnd {
 protected:
  int OnCreate(LPCREATESTRUCT) { return -1; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RefusingWindow, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class TitledWindow : public CWnd {
 public:
  std::string seen;

 protected:
  LRESULT OnSetText(WPARAM, LPARAM lParam) {
    seen = reinterpret_cast<const char*>(lParam);
    return Default();  // the default handling stores the text
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TitledWindow, CWnd)
  ON_MESSAGE(WM_SETTEXT, &TitledWindow::OnSetText)
END_MESSAGE_MAP()

TEST_F(WindowTest, CreationFailsWhenTheCreateHandlerRefusesAndDefaultReachesTheDefaultHandling) {
  RefusingWindow refusing;
  EXPECT_FALSE(refusing.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_FALSE(refusing.IsWindow());

  Recorder orphan;
  EXPECT_FALSE(orphan.CreateChild(nullptr, CRect(0, 0, 10, 10), 1)) << "a child needs a parent";

  TitledWindow titled;
  ASSERT_TRUE(titled.Create(nullptr, "first", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_EQ(titled.GetWindowText(), "first");
  titled.SetWindowText("Gemino server");
  EXPECT_EQ(titled.seen, "Gemino server");
  EXPECT_EQ(titled.GetWindowText(), "Gemino server");
  EXPECT_EQ(titled.GetWidget()->windowTitle().toStdString(), "Gemino server");
}

}  // namespace
}  // namespace platform_tests
