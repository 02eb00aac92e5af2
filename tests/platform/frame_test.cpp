// The frame: command routing view, frame, application; enabling of menu items and toolbar
// buttons; the view in the client area; accelerators, prompts and the status bar.
#include "platform_fixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>

namespace platform_tests {
namespace {

// The view's handlers write into the frame's trace, through a pointer the frame sets.
class RoutingView : public CWnd {
 public:
  std::vector<std::string>* trace = nullptr;

 protected:
  // The plain border is swapped for a sunken client edge, which takes two pixels on each side.
  bool PreCreateWindow(CREATESTRUCT& cs) override {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    return true;
  }
  void OnAll() { trace->push_back("view"); }
  void OnGreyed() { trace->push_back("view greyed"); }
  // OnGreyed is mapped, but this update handler disables the command, so it is never delivered.
  void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(false); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingView, CWnd)
  ON_COMMAND(ID_CMD_ALL, &RoutingView::OnAll)
  ON_COMMAND(ID_CMD_GREYED, &RoutingView::OnGreyed)
  ON_UPDATE_COMMAND_UI(ID_CMD_GREYED, &RoutingView::OnUpdateGreyed)
END_MESSAGE_MAP()

constexpr int kWidth = 500;
constexpr int kHeight = 400;

// This is the main frame for every FrameTest. It owns the view, toolbar and status bar, and
// records the routing trace.
class RoutingFrame : public CFrameWnd {
 public:
  RoutingView m_view;
  std::vector<std::string> trace;
  int focusCount = 0;

  // The view has to point at trace before any command reaches it.
  RoutingFrame() { m_view.trace = &trace; }
  // As the program's main frame: the view first, then the frame and the application.
  bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override {
    // The frame's own map and CFrameWnd's routing are tried only if the view declines the command.
    if (m_view.OnCmdMsg(nID, pCmdUI)) return true;
    return CFrameWnd::OnCmdMsg(nID, pCmdUI);
  }

 protected:
  bool PreCreateWindow(CREATESTRUCT& cs) override {
    // The base runs first so its defaults are set before the size and style are overridden.
    if (!CFrameWnd::PreCreateWindow(cs)) return false;
    cs.cx = kWidth;
    cs.cy = kHeight;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return true;
  }
  // The view starts with an empty rectangle under AFX_IDW_PANE_FIRST, and the frame lays it out in
  // the client area. Any -1 fails LoadFrame.
  int OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                       AFX_IDW_PANE_FIRST)) {
      return -1;
    }
    if (!m_toolBar.CreateEx(
            this, TBSTYLE_FLAT,
            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_toolBar.LoadToolBar(Toolbar())) {
      return -1;
    }
    // Pane 0 is the message pane; the other three are lock indicators, so the 4 below matches this
    // array.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                      ID_INDICATOR_SCRL};
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 4)) return -1;
    // Both the bar and the frame must allow docking before DockControlBar.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
  }
  // The minimum tracking size equals the creation size, so the window cannot shrink below 500 by
  // 400.
  void OnGetMinMaxInfo(MINMAXINFO* mmi) {
    mmi->ptMinTrackSize.x = kWidth;
    mmi->ptMinTrackSize.y = kHeight;
  }
  // The frame passes the focus on to the view, which is where the accelerator test expects it.
  void OnSetFocus(CWnd*) {
    ++focusCount;
    m_view.SetFocus();
  }
  // ID_CMD_ALL is also mapped in the view, which is asked first, so this handler is never reached.
  void OnAll() { trace.push_back("frame"); }
  void OnFrameApp() { trace.push_back("frame"); }
  DECLARE_MESSAGE_MAP()

 public:
  // One 16 by 15 picture of 3 bytes a pixel serves all four buttons; the separator needs no
  // picture.
  static const ToolbarResource& Toolbar() {
    static const unsigned char pixels[16 * 15 * 3] = {};
    static const unsigned char* const images[] = {pixels, pixels, pixels, pixels};
    static const UINT buttons[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_SEPARATOR, ID_FILE_PRINT,
                                   ID_APP_ABOUT};
    static const ToolbarResource res{16, 15, buttons, images};
    return res;
  }
  CToolBar m_toolBar;
  CStatusBar m_statusBar;
};
BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_GETMINMAXINFO()
  ON_WM_SETFOCUS()
  ON_COMMAND(ID_CMD_ALL, &RoutingFrame::OnAll)
  ON_COMMAND(ID_CMD_FRAME_APP, &RoutingFrame::OnFrameApp)
END_MESSAGE_MAP()

const MenuItemResource kGameItems[] = {
    {ID_CMD_ALL, "&All\tCtrl+N"}, {0, nullptr}, {ID_CMD_NONE, "None"}, {ID_APP_EXIT, "Exit"}};
const MenuPopupResource kMenu[] = {{"&Game", kGameItems}};
const AcceleratorResource kAccelerators[] = {{ID_CMD_ALL, 'N', true, false, false}};
// A command's text before the newline is its status prompt; the text after it is the tooltip.
const StringResource kStrings[] = {
    {AFX_IDS_APP_TITLE, "gemino"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

class FrameTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The string table is set before LoadFrame, so the title, prompts and indicators come from it.
    AfxSetStringTable(kStrings);
    const FrameResource res{128,     "gemino", kMenu, kAccelerators, RoutingFrame::Toolbar(),
                            nullptr, 0};
    frame = new RoutingFrame;
    app.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(res, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    // Pending events are handled so the layout has settled before the tests measure it.
    platform::test::ProcessEvents();
  }
  void TearDown() override {
    // The Exit test destroys the frame itself, so the frame may already be gone here.
    if (::IsWindow(frame)) frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    // Clearing the table keeps these strings from reaching later tests.
    AfxSetStringTable({});
    PlatformTest::TearDown();
  }
  // Only the three menu ids are told apart; any other id is looked up as "Exit".
  QAction* MenuAction(UINT id) {
    for (QAction* a : static_cast<QMainWindow*>(frame->GetWidget())->menuBar()->actions()) {
      for (QAction* item : a->menu()->actions()) {
        // Found by the text without its access key, which the frame may have given it.
        if (QString(item->text())
                .remove(QLatin1Char('&'))
                .startsWith(id == ID_CMD_ALL    ? "All"
                            : id == ID_CMD_NONE ? "None"
                                                : "Exit"))
          return item;
      }
    }
    return nullptr;
  }
  RoutingFrame* frame = nullptr;
};

TEST_F(FrameTest, CommandsGoToTheViewThenTheFrameThenTheApplication) {
  struct Case {
    UINT id;
    const char* handledBy;  // "view", "frame", "app" or "" for nobody
    bool enabled;
  };
  const Case cases[] = {
      {ID_CMD_ALL, "view", true}, {ID_CMD_FRAME_APP, "frame", true}, {ID_CMD_APP, "app", true},
      {ID_CMD_NONE, "", false},   {ID_CMD_GREYED, "", false},  // handled by the view, but its
                                                               // enabling query says no
  };
  for (const Case& c : cases) {
    frame->trace.clear();
    // Application handlers are seen only through its counters, so their sum is compared before and
    // after the command.
    const int appBefore = app.appOnlyCount + app.sharedCount;
    EXPECT_EQ(frame->IsMenuItemEnabled(c.id), c.enabled) << c.id;
    frame->SendCommand(c.id);
    // The handler is the first trace entry, otherwise "app" if a counter rose, otherwise nobody.
    const std::string who = !frame->trace.empty()                            ? frame->trace.front()
                            : app.appOnlyCount + app.sharedCount > appBefore ? "app"
                                                                             : "";
    EXPECT_EQ(who, c.handledBy) << c.id;
    EXPECT_LE(frame->trace.size(), 1u) << "one handler only";
  }
}

TEST_F(FrameTest, ButtonsAndMenuItemsNobodyHandlesShowDisabled) {
  // Cut, Copy and Print have no handler and show disabled. About is handled by the application, so
  // only one click counts.
  EXPECT_FALSE(frame->m_toolBar.IsButtonEnabled(ID_EDIT_CUT));
  EXPECT_FALSE(frame->m_toolBar.IsButtonEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(frame->m_toolBar.IsButtonEnabled(ID_FILE_PRINT));
  EXPECT_TRUE(frame->m_toolBar.IsButtonEnabled(ID_APP_ABOUT));
  frame->m_toolBar.ClickButton(ID_EDIT_CUT);
  frame->m_toolBar.ClickButton(ID_APP_ABOUT);
  EXPECT_EQ(app.aboutCount, 1);

  // Menu items are asked as their popup opens.
  QAction* none = MenuAction(ID_CMD_NONE);
  QAction* all = MenuAction(ID_CMD_ALL);
  ASSERT_NE(none, nullptr);
  ASSERT_NE(all, nullptr);
  // UpdateCommandUI runs the enabling queries now, as opening the popup would.
  frame->UpdateCommandUI();
  EXPECT_FALSE(none->isEnabled());
  EXPECT_TRUE(all->isEnabled());
  all->trigger();
  EXPECT_EQ(frame->trace, std::vector<std::string>{"view"});
}

TEST_F(FrameTest, TheFrameTakesItsSizeAndTheViewFillsTheClientArea) {
  // Outer sizes, decoration included, as the frame asked for them.
  QWidget* w = frame->GetWidget();
  RECT outer{};
  frame->GetWindowRect(&outer);
  EXPECT_EQ(outer.right - outer.left, kWidth);
  EXPECT_EQ(outer.bottom - outer.top, kHeight);
  // The decoration is the frame's outer size minus the widget's own size.
  const QSize decoration = w->frameGeometry().size() - w->size();
  EXPECT_EQ(w->minimumSize() + decoration, QSize(kWidth, kHeight));
  EXPECT_EQ(frame->GetWindowText(), "gemino");
  auto* main = static_cast<QMainWindow*>(w);
  EXPECT_EQ(main->centralWidget(), frame->m_view.GetWidget());
  // The sunken edge takes two pixels on each side of the view.
  RECT client{};
  frame->m_view.GetClientRect(&client);
  // The 4 is the sunken edge's two pixels on each side.
  EXPECT_EQ(client.right, main->centralWidget()->width() - 4);
  EXPECT_EQ(client.bottom, main->centralWidget()->height() - 4);
  EXPECT_GT(client.bottom, 0);
  // Between the toolbar and the status bar.
  const QRect view = main->centralWidget()->geometry();
  // QRect's bottom is inclusive, so the comparisons allow the bars to touch the view.
  EXPECT_GE(view.top(), main->findChild<QToolBar*>()->geometry().bottom());
  EXPECT_LE(view.bottom(), frame->m_statusBar.GetWidget()->geometry().top());
  EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), &frame->m_view);
}

TEST_F(FrameTest, TheStatusBarShowsReadyAndThePromptOfWhatIsHighlighted) {
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Ready");
  // No lock state is known on this display: the indicators stay blank.
  EXPECT_EQ(frame->m_statusBar.GetPaneText(1), "");
  EXPECT_EQ(frame->m_statusBar.GetPaneText(3), "");

  // Prompts arrive as QStatusTipEvents: the command's prompt while over a button, and an empty tip
  // to go back to the idle text.
  auto* toolBar = static_cast<QMainWindow*>(frame->GetWidget())->findChild<QToolBar*>();
  QAction* about = nullptr;
  for (QAction* a : toolBar->actions()) {
    if (a->toolTip() == "About") about = a;
  }
  ASSERT_NE(about, nullptr) << "the tooltip is the second line of the command's string";
  QStatusTipEvent over(about->statusTip());
  QCoreApplication::sendEvent(toolBar, &over);
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0),
            "Display program information, version number and copyright");
  QStatusTipEvent away{QString()};
  QCoreApplication::sendEvent(toolBar, &away);
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Ready");
}

TEST_F(FrameTest, TheAcceleratorReachesTheViewUnlessAModalDialogIsOpen) {
  // Ctrl+N maps to ID_CMD_ALL, which the view takes first.
  platform::test::PressKey(*frame, Qt::CTRL | Qt::Key_N);
  EXPECT_EQ(frame->trace, std::vector<std::string>{"view"});
  EXPECT_GE(frame->focusCount, 1) << "activating the frame gives it the focus";
  EXPECT_EQ(CWnd::GetFocus(), &frame->m_view) << "which it passes to the view";

  static const DialogItem items[] = {
      {ControlKind::DefPushButton, IDOK, "OK", 5, 5, 40, 14, WS_TABSTOP}};
  static const DialogTemplate tmpl{1, "Modal", 60, 30, "MS Sans Serif", 8, WS_CAPTION, items};
  CDialog dlg(tmpl);
  // While the dialog's loop runs, the same key must not reach the view, so the trace keeps its one
  // entry.
  platform::test::SetModalHandler([this](CDialog& d) {
    platform::test::PressKey(*frame, Qt::CTRL | Qt::Key_N);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(frame->trace.size(), 1u);
}

TEST_F(FrameTest, ExitFromTheMenuDestroysTheFrameFromInsideItsOwnMenu) {
  QAction* exit = MenuAction(ID_APP_EXIT);
  ASSERT_NE(exit, nullptr);
  frame->UpdateCommandUI();
  EXPECT_TRUE(exit->isEnabled()) << "the application's own table handles Exit";
  // The frame is destroyed while its own menu action is still running.
  exit->trigger();
  EXPECT_FALSE(::IsWindow(frame));
  // The Qt objects of the frame go from the loop; nothing of them reaches the deleted frame.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  platform::test::ProcessEvents();
  // With the main window gone and no other code pending, Run returns 0.
  EXPECT_EQ(app.Run(), 0);
}

// The tool bar keeps a picture of its background: it must be the one of its present size and
// colours.
TEST_F(FrameTest, TheToolBarShowsTheBackgroundOfItsSizeAndPalette) {
  auto* bar = static_cast<QMainWindow*>(frame->GetWidget())->findChild<QToolBar*>();
  ASSERT_NE(bar, nullptr);
  // One column of pixels near the right end, where no button is.
  const auto endColumn = [bar] {
    const QImage shown = bar->grab().toImage();
    std::vector<QRgb> column;
    for (int y = 0; y < shown.height(); ++y) column.push_back(shown.pixel(shown.width() - 3, y));
    return column;
  };
  const std::vector<QRgb> before = endColumn();
  const int width = bar->width();
  // The frame is widened by 200 so the bar grows past the width its background was first drawn
  // for.
  frame->MoveWindow(0, 0, kWidth + 200, kHeight);
  platform::test::ProcessEvents();
  ASSERT_GT(bar->width(), width);
  EXPECT_EQ(endColumn(), before) << "the background reaches the new end";

  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, Qt::red);
  palette.setColor(QPalette::Button, Qt::red);
  bar->setPalette(palette);
  // After the palette change the same column must differ.
  EXPECT_NE(endColumn(), before) << "new colours are drawn";
}

}  // namespace
}  // namespace platform_tests
