// Dialogs from templates: layout in dialog units, controls, modal and modeless runs.
#include "platform_fixture.h"

#include <QFontMetrics>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace platform_tests {
namespace {

constexpr int IDC_MORE = 211;
constexpr int IDC_LIST = 241;
constexpr int IDC_BAR = 251;
constexpr int IDC_LABEL = 261;
constexpr int IDC_LONG = 262;

// Each item lists kind, id, text, x, y, width and height in dialog units, then its style. The last
// label is 20 units wide, too narrow for its text.
const DialogItem kItems[] = {
    {ControlKind::ListBox, IDC_LIST, "", 10, 10, 60, 30, WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {ControlKind::DefPushButton, IDOK, "OK", 80, 10, 40, 14, WS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, "Cancel", 80, 28, 40, 14, WS_TABSTOP},
    {ControlKind::PushButton, IDC_MORE, "More", 80, 46, 40, 14, WS_TABSTOP},
    {ControlKind::Progress, IDC_BAR, "", 130, 50, 60, 10, PBS_BORDER},
    {ControlKind::Static, IDC_LABEL, "label", 130, 65, 60, 8, 0},
    {ControlKind::Static, IDC_LONG, "IP address of server, and a good deal more", 150, 80, 20, 8,
     0},
};
// Template 500 is 200 by 120 dialog units and uses an 8-point font, from which the base units
// come.
const DialogTemplate kTemplate{
    500, "Test", 200, 120, "MS Sans Serif", 8, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems};

class TestDlg : public CDialog {
 public:
  explicit TestDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}
  // These dereference without a check, so they are only valid once the dialog has its controls.
  CListBox& List() const { return *GetDlgItemAs<CListBox>(IDC_LIST); }
  CProgressCtrl& Progress() const { return *GetDlgItemAs<CProgressCtrl>(IDC_BAR); }
  int clicks = 0;
  // OnInitDialog sets this, which lets a modal script confirm that initialisation ran before it
  // did.
  bool initialised = false;

 protected:
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    initialised = true;
    return true;
  }
  void OnMore() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};
// Only IDC_MORE is mapped; OK and Cancel go to CDialog's own handling.
BEGIN_MESSAGE_MAP(TestDlg, CDialog)
  ON_BN_CLICKED(IDC_MORE, &TestDlg::OnMore)
END_MESSAGE_MAP()

class DialogTest : public PlatformTest {};

TEST_F(DialogTest, ControlsSitAtTheirTemplateRectanglesForTheFontsBaseUnits) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  // Base units from the dialog's own font: average width of the letters, and the font's height.
  const QFontMetrics fm(dlg.GetWidget()->font());
  // baseX is the advance of the 52 letters divided by 52 and rounded, for example 312 pixels
  // giving 6.
  const DialogBaseUnits units = GetDialogBaseUnits(kTemplate);
  EXPECT_EQ(
      units.baseX,
      static_cast<int>(std::lround(
          fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0)));
  EXPECT_EQ(units.baseY, fm.height());
  // Pixels are x*baseX/4 and y*baseY/8, rounded to nearest by the +2 and +4. With baseX 6 the left
  // edge is (60+2)/4 = 15; with baseY 13 the top is (390+4)/8 = 49.
  const RECT r = DialogUnitsToPixels(kTemplate, 10, 30, 50, 10);
  EXPECT_EQ(r.left, (10 * units.baseX + 2) / 4);
  EXPECT_EQ(r.top, (30 * units.baseY + 4) / 8);
  EXPECT_EQ(r.right, (60 * units.baseX + 2) / 4);
  EXPECT_EQ(r.bottom, (40 * units.baseY + 4) / 8);

  for (const DialogItem& item : kItems) {
    // IDC_LONG is checked separately below, because its width is deliberately not the template's.
    if (item.id == IDC_STATIC || item.id == IDC_LONG) continue;
    const RECT px = DialogUnitsToPixels(kTemplate, item.x, item.y, item.cx, item.cy);
    CWnd* control = dlg.GetDlgItem(item.id);
    ASSERT_NE(control, nullptr) << item.id;
    EXPECT_EQ(control->GetWidget()->geometry(),
              QRect(px.left, px.top, px.right - px.left, px.bottom - px.top))
        << "control " << item.id;
  }
  const RECT client = DialogUnitsToPixels(kTemplate, 0, 0, kTemplate.cx, kTemplate.cy);
  RECT rc{};
  dlg.GetClientRect(&rc);
  EXPECT_EQ(rc.right, client.right);
  EXPECT_EQ(rc.bottom, client.bottom);

  // A one-line label too narrow for its text keeps to its line and grows, up to the dialog's edge.
  const RECT longBox = DialogUnitsToPixels(kTemplate, 150, 80, 20, 8);
  const QRect grown = dlg.GetDlgItem(IDC_LONG)->GetWidget()->geometry();
  EXPECT_EQ(grown.topLeft(), QPoint(longBox.left, longBox.top));
  EXPECT_EQ(grown.height(), longBox.bottom - longBox.top);
  EXPECT_GT(grown.width(), longBox.right - longBox.left);
  // QRect::right() is inclusive, meaning left + width - 1, hence the +1 to compare with the client
  // edge.
  EXPECT_EQ(grown.right() + 1, client.right) << "this text is longer than the room left";
  EXPECT_EQ(dlg.GetWindowText(), "Test");
}

TEST_F(DialogTest, ControlsAreFoundByTheirIdsAsTheirKindsAndButtonsNotifyTheDialog) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  EXPECT_TRUE(dlg.initialised);
  // A control is found by its id as the class of its kind, and as no other.
  EXPECT_EQ(dlg.GetDlgItemAs<CListBox>(IDC_LIST), dlg.GetDlgItem(IDC_LIST));
  EXPECT_EQ(dlg.GetDlgItemAs<CButton>(IDC_MORE), dlg.GetDlgItem(IDC_MORE));
  EXPECT_EQ(dlg.GetDlgItemAs<CListBox>(IDC_MORE), nullptr);
  EXPECT_EQ(dlg.GetDlgItemAs<CProgressCtrl>(IDC_BAR), dlg.GetDlgItem(IDC_BAR));
  EXPECT_EQ(dlg.GetDlgItemAs<CListBox>(9999), nullptr);

  // BM_CLICK is handled synchronously and goes through the message map to OnMore, once per send.
  dlg.GetDlgItem(IDC_MORE)->SendMessage(BM_CLICK);
  dlg.GetDlgItem(IDC_MORE)->SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.clicks, 2);
  // A disabled button does not take clicks.
  dlg.GetDlgItem(IDC_MORE)->EnableWindow(false);
  dlg.GetDlgItem(IDC_MORE)->SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.clicks, 2);
}

TEST_F(DialogTest, ListsAppendWithoutScrollingOrSelecting) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  dlg.ShowWindow(SW_SHOW);
  // AddString returns the index of the new line, 0 through 29.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(dlg.List().AddString("line " + std::to_string(i)), i);
  // Pending events are processed first, so any scrolling or selecting caused by appending has
  // happened before it is checked.
  platform::test::ProcessEvents();
  EXPECT_EQ(dlg.List().GetCount(), 30);
  EXPECT_EQ(dlg.List().GetText(0), "line 0");
  EXPECT_EQ(dlg.List().GetText(29), "line 29");
  EXPECT_EQ(dlg.List().GetTopIndex(), 0);
  // LB_ERR here means that no line is selected.
  EXPECT_EQ(dlg.List().GetCurSel(), LB_ERR);
  // Dropping the oldest line moves the others up.
  EXPECT_EQ(dlg.List().DeleteString(0), 29);
  EXPECT_EQ(dlg.List().GetText(0), "line 1");
  EXPECT_EQ(dlg.List().DeleteString(29), LB_ERR);
}

TEST_F(DialogTest, TheProgressBarKeepsItsPositionInsideItsRange) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  dlg.Progress().SetRange32(0, 100);
  // SetPos returns the previous position. 150 is clamped to the top of the range, 100, and -5 to
  // the bottom, 0.
  EXPECT_EQ(dlg.Progress().SetPos(10), 0);
  EXPECT_EQ(dlg.Progress().GetPos(), 10);
  EXPECT_EQ(dlg.Progress().SetPos(150), 10);
  EXPECT_EQ(dlg.Progress().GetPos(), 100);
  dlg.Progress().SetPos(-5);
  EXPECT_EQ(dlg.Progress().GetPos(), 0);
  dlg.GetDlgItem(IDC_LABEL)->SetWindowText("Spojeni: Spojeno");
  EXPECT_EQ(dlg.GetDlgItem(IDC_LABEL)->GetWindowText(), "Spojeni: Spojeno");
}

// How a modal dialog is ended, and what DoModal returns.
struct Ending {
  // The name labels failure messages.
  const char* name;
  // This runs inside DoModal and ends the dialog in one particular way.
  std::function<void(CDialog&)> end;
  // This is the value DoModal must return for that ending.
  INT_PTR expected;
};

TEST_F(DialogTest, AModalDialogEndsWithItsButtonsKeysAndCloseBox) {
  const Ending endings[] = {
      {"OK button", [](CDialog& d) { d.GetDlgItem(IDOK)->SendMessage(BM_CLICK); }, IDOK},
      {"Cancel button", [](CDialog& d) { d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); },
       IDCANCEL},
      {"Enter", [](CDialog& d) { platform::test::PressKey(d, Qt::Key_Return); }, IDOK},
      {"Escape", [](CDialog& d) { platform::test::PressKey(d, Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](CDialog& d) { d.GetWidget()->close(); }, IDCANCEL},
      {"EndDialog", [](CDialog& d) { d.EndDialog(42); }, 42},
  };
  Recorder owner;
  ASSERT_TRUE(owner.CreateTop());
  owner.ShowWindow(SW_SHOW);
  // The dialog is created without a parent, so the owner it disables must be the main window.
  app.m_pMainWnd = &owner;
  for (const Ending& e : endings) {
    // Each pass needs a fresh dialog, because an ended dialog no longer has a window.
    TestDlg dlg;
    bool ownerWasDisabled = false;
    bool initialisedFirst = false;
    // The handler records state at the moment the modal loop starts, then ends the dialog.
    platform::test::SetModalHandler([&](CDialog& d) {
      ownerWasDisabled = !owner.IsWindowEnabled();
      initialisedFirst = dlg.initialised;
      e.end(d);
    });
    EXPECT_EQ(dlg.DoModal(), e.expected) << e.name;
    EXPECT_TRUE(ownerWasDisabled) << e.name;
    EXPECT_TRUE(initialisedFirst) << e.name;
    EXPECT_TRUE(owner.IsWindowEnabled()) << e.name;
    EXPECT_FALSE(dlg.IsWindow()) << e.name;
  }
  app.m_pMainWnd = nullptr;
}

TEST_F(DialogTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
  TestDlg dlg;
  platform::test::SetModalHandler([](CDialog& d) {
    // With the default button disabled, Enter has nothing to press and the dialog stays open.
    d.GetDlgItem(IDOK)->EnableWindow(false);
    platform::test::PressKey(d, Qt::Key_Return);
    EXPECT_TRUE(d.IsWindow());
    // The list box is the first item with WS_TABSTOP.
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_LIST)) << "the first tab stop has the focus";
    d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TimersAndPostedMessagesKeepFlowingWhileAModalDialogIsOpen) {
  // A real clock is used so the 10 ms timer fires over real time while DoModal's loop runs.
  platform::test::UseRealClock();
  Recorder other;
  ASSERT_TRUE(other.CreateTop());
  TestDlg dlg;
  // The dialog's own loop delivers: the script only starts things and returns.
  platform::test::SetModalHandler([&](CDialog&) {
    other.SetTimer(1, 10);
    other.PostMessage(WM_TEST_A, 5, 0);
  });
  other.onMessage = [&](Recorder& self, const Recorder::Entry&) {
    // The dialog ends after at least three ticks and the one posted message. The IsWindow check
    // stops later ticks from ending it again.
    if (self.Count(WM_TIMER) >= 3 && self.Count(WM_TEST_A) == 1 && dlg.IsWindow())
      dlg.EndDialog(IDOK);
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_GE(other.Count(WM_TIMER), 3);
  EXPECT_EQ(other.Count(WM_TEST_A), 1);
}

// A chat-like window: modeless, a taskbar entry of its own, and nothing closes it.
class StayingDlg : public TestDlg {
 public:
  using TestDlg::TestDlg;
  // These count calls to OnOK and OnCancel. The overrides below do not call the base, so neither
  // call ends the dialog.
  int oks = 0;
  int cancels = 0;

 protected:
  bool OnInitDialog() override {
    TestDlg::OnInitDialog();
    // WS_EX_APPWINDOW gives the dialog its own taskbar entry, which is checked through its window
    // type, transient parent and style.
    ModifyStyleEx(0, WS_EX_APPWINDOW);
    // Greying SC_CLOSE is what makes the close box do nothing.
    EnableSystemMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    return true;
  }
  void OnOK() override { ++oks; }
  void OnCancel() override { ++cancels; }
};

TEST_F(DialogTest, AModelessDialogOpensOverItsParentAndCanBeMadeUnclosable) {
  Recorder frame;
  // The top window is 300 by 200. The view inside it starts at 20,30, is 260 by 160 and has a
  // one-pixel border.
  ASSERT_TRUE(frame.CreateTop(300, 200));
  Recorder view;
  ASSERT_TRUE(
      view.CreateChild(&frame, CRect(20, 30, 280, 190), 1, WS_CHILD | WS_VISIBLE | WS_BORDER));
  frame.ShowWindow(SW_SHOW);

  // The dialog is on the heap because the frame's destruction ends its window but not the object,
  // which the test deletes at the end.
  auto* dlg = new StayingDlg;
  ASSERT_TRUE(dlg->Create(&view));
  EXPECT_FALSE(dlg->IsWindowVisible()) << "hidden until shown";
  dlg->ShowWindow(SW_SHOW);
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->GetParent(), &view);
  // At the parent's client origin (inside the view's border).
  EXPECT_EQ(dlg->GetWidget()->pos(), view.GetWidget()->mapToGlobal(QPoint(1, 1)));
  // A window of its own in the taskbar: no dialog kept over an owner.
  EXPECT_EQ(dlg->GetWidget()->windowType(), Qt::Window);
  EXPECT_EQ(dlg->GetWidget()->windowHandle()->transientParent(), nullptr);
  EXPECT_TRUE(dlg->GetExStyle() & WS_EX_APPWINDOW);

  dlg->GetWidget()->close();
  platform::test::PressKey(*dlg, Qt::Key_Escape);
  // Enter pressed on the list box still reaches OnOK.
  platform::test::PressKey(*dlg->GetDlgItem(IDC_LIST), Qt::Key_Return);
  EXPECT_TRUE(dlg->IsWindow());
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->cancels, 1) << "Escape goes to OnCancel; the close box does nothing";
  EXPECT_EQ(dlg->oks, 1);

  // CloseWindow minimises the dialog rather than closing it.
  dlg->CloseWindow();
  EXPECT_TRUE(dlg->IsIconic());
  dlg->ShowWindow(SW_RESTORE);
  EXPECT_FALSE(dlg->IsIconic());

  // Its owner's end ends it too; the object stays for whoever holds it.
  frame.DestroyWindow();
  EXPECT_FALSE(dlg->IsWindow());
  delete dlg;
}

}  // namespace
}  // namespace platform_tests
