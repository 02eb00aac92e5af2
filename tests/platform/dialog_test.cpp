// Dialogs from templates: layout in dialog units, controls, data exchange, modal and modeless runs.
#include "platform_fixture.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWindow>

#include <cmath>

namespace platform_tests {
namespace {

constexpr int IDC_NAME = 201;
constexpr int IDC_OTHER = 202;
constexpr int IDC_ONE = 211;
constexpr int IDC_THREE = 212;
constexpr int IDC_TWO = 213;
constexpr int IDC_SERVER = 221;
constexpr int IDC_CLIENT = 222;
constexpr int IDC_SET = 231;
constexpr int IDC_LIST = 241;
constexpr int IDC_BAR = 251;
constexpr int IDC_LABEL = 261;
constexpr int IDC_LONG = 262;

// Radio ids out of order, a group box inside the first group: the index counts controls in order.
const DialogItem kItems[] = {
    {ControlKind::Edit, IDC_NAME, "", 10, 10, 60, 12, WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
    {ControlKind::DefPushButton, IDOK, "OK", 80, 10, 40, 14, WS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, "Cancel", 80, 28, 40, 14, WS_TABSTOP},
    {ControlKind::AutoRadioButton, IDC_ONE, "One", 10, 30, 50, 10, WS_GROUP},
    {ControlKind::AutoRadioButton, IDC_TWO, "Two", 10, 40, 50, 10, 0},
    {ControlKind::AutoRadioButton, IDC_THREE, "Three", 10, 50, 50, 10, 0},
    {ControlKind::GroupBox, IDC_STATIC, "Mode", 5, 25, 60, 40, 0},
    {ControlKind::Static, IDC_STATIC, "Role:", 70, 50, 30, 8, WS_GROUP},
    {ControlKind::AutoRadioButton, IDC_SERVER, "Server", 70, 60, 40, 10, WS_GROUP | WS_TABSTOP},
    {ControlKind::AutoRadioButton, IDC_CLIENT, "Client", 70, 70, 40, 10, 0},
    {ControlKind::Edit, IDC_OTHER, "", 10, 80, 60, 12, WS_GROUP | WS_TABSTOP},
    {ControlKind::ComboDropList, IDC_SET, "", 10, 95, 60, 50, WS_VSCROLL | WS_TABSTOP},
    {ControlKind::ListBox, IDC_LIST, "", 130, 10, 60, 30, WS_VSCROLL | WS_BORDER | LBS_NOTIFY},
    {ControlKind::Progress, IDC_BAR, "", 130, 50, 60, 10, PBS_BORDER},
    {ControlKind::Static, IDC_LABEL, "label", 130, 65, 60, 8, 0},
    {ControlKind::Static, IDC_LONG, "IP address of server, and a good deal more", 150, 80, 20, 8,
     0},
};
const DialogTemplate kTemplate{
    500, "Test", 200, 120, "MS Sans Serif", 8, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems};

class TestDlg : public CDialog {
 public:
  explicit TestDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}
  std::string m_strName;
  std::string m_strOther;
  int m_nMode = -1;
  int m_nRole = -1;
  int m_nNameLimit = 0;
  CEdit& EditName() const { return *GetDlgItemAs<CEdit>(IDC_NAME); }
  CComboBox& Combo() const { return *GetDlgItemAs<CComboBox>(IDC_SET); }
  CListBox& List() const { return *GetDlgItemAs<CListBox>(IDC_LIST); }
  CProgressCtrl& Progress() const { return *GetDlgItemAs<CProgressCtrl>(IDC_BAR); }
  std::vector<int> clicks;
  bool initialised = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_strName);
    if (m_nNameLimit > 0) DDV_MaxChars(pDX, m_strName, m_nNameLimit);
    DDX_Radio(pDX, IDC_ONE, m_nMode);
    DDX_Radio(pDX, IDC_SERVER, m_nRole);
    DDX_Text(pDX, IDC_OTHER, m_strOther);
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const char* s : {"Cars", "Cartoon", "Flags"}) Combo().AddString(s);
    initialised = true;
    return true;
  }
  void OnOne() { clicks.push_back(IDC_ONE); }
  void OnClient() { clicks.push_back(IDC_CLIENT); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestDlg, CDialog)
  ON_BN_CLICKED(IDC_ONE, &TestDlg::OnOne)
  ON_BN_CLICKED(IDC_CLIENT, &TestDlg::OnClient)
END_MESSAGE_MAP()

int Checked(CDialog& dlg, int id) {
  return static_cast<int>(dlg.GetDlgItem(id)->SendMessage(BM_GETCHECK));
}

class DialogTest : public PlatformTest {};

TEST_F(DialogTest, ControlsSitAtTheirTemplateRectanglesForTheFontsBaseUnits) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  // Base units from the dialog's own font: average width of the letters, and the font's height.
  const QFontMetrics fm(dlg.GetWidget()->font());
  const DialogBaseUnits units = GetDialogBaseUnits(kTemplate);
  EXPECT_EQ(
      units.baseX,
      static_cast<int>(std::lround(
          fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0)));
  EXPECT_EQ(units.baseY, fm.height());
  const RECT r = DialogUnitsToPixels(kTemplate, 10, 30, 50, 10);
  EXPECT_EQ(r.left, (10 * units.baseX + 2) / 4);
  EXPECT_EQ(r.top, (30 * units.baseY + 4) / 8);
  EXPECT_EQ(r.right, (60 * units.baseX + 2) / 4);
  EXPECT_EQ(r.bottom, (40 * units.baseY + 4) / 8);

  for (const DialogItem& item : kItems) {
    if (item.id == IDC_STATIC || item.id == IDC_LONG || item.kind == ControlKind::ComboDropList)
      continue;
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
  EXPECT_EQ(grown.right() + 1, client.right) << "this text is longer than the room left";
  EXPECT_EQ(dlg.GetWindowText(), "Test");
}

TEST_F(DialogTest, DataExchangeRunsBothWays) {
  TestDlg dlg;
  dlg.m_strName = "Human1";
  dlg.m_strOther = "Žluťoučký kůň";
  dlg.m_nMode = 1;  // the second button in control order: "Two", id 213
  dlg.m_nRole = -1;
  ASSERT_TRUE(dlg.Create());
  EXPECT_TRUE(dlg.initialised);
  EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->GetWindowText(), "Human1");
  EXPECT_EQ(dlg.GetDlgItem(IDC_OTHER)->GetWindowText(), "Žluťoučký kůň");
  EXPECT_EQ(Checked(dlg, IDC_ONE), BST_UNCHECKED);
  EXPECT_EQ(Checked(dlg, IDC_TWO), BST_CHECKED);
  EXPECT_EQ(Checked(dlg, IDC_THREE), BST_UNCHECKED);
  EXPECT_EQ(Checked(dlg, IDC_SERVER), BST_UNCHECKED);
  EXPECT_EQ(Checked(dlg, IDC_CLIENT), BST_UNCHECKED);
  // A control is found by its id as the class of its kind, and as no other.
  EXPECT_EQ(dlg.GetDlgItemAs<CComboBox>(IDC_SET), dlg.GetDlgItem(IDC_SET));
  EXPECT_EQ(dlg.GetDlgItemAs<CListBox>(IDC_SET), nullptr);
  EXPECT_EQ(dlg.GetDlgItemAs<CButton>(IDC_ONE), dlg.GetDlgItem(IDC_ONE));
  EXPECT_EQ(dlg.GetDlgItemAs<CEdit>(IDC_ONE), nullptr);
  EXPECT_EQ(dlg.GetDlgItemAs<CEdit>(9999), nullptr);
  EXPECT_EQ(dlg.Combo().GetCount(), 3);

  dlg.GetDlgItem(IDC_NAME)->SetWindowText("Eva");
  dlg.GetDlgItem(IDC_THREE)->SendMessage(BM_CLICK);
  dlg.GetDlgItem(IDC_CLIENT)->SendMessage(BM_CLICK);
  dlg.Combo().SetCurSel(2);
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_strName, "Eva");
  EXPECT_EQ(dlg.m_nMode, 2) << "the third button in control order, although its id is not the last";
  EXPECT_EQ(dlg.m_nRole, 1);
  EXPECT_EQ(dlg.Combo().GetCurSel(), 2);
  EXPECT_EQ(dlg.Combo().GetLBText(2), "Flags");
  EXPECT_EQ(dlg.Combo().GetWindowText(), "Flags");
}

TEST_F(DialogTest, AutomaticRadioButtonsCheckOneOfTheirGroupAndNotifyTheDialog) {
  TestDlg dlg;
  dlg.m_nMode = 0;
  dlg.m_nRole = 0;
  ASSERT_TRUE(dlg.Create());
  dlg.GetDlgItem(IDC_CLIENT)->SendMessage(BM_CLICK);
  EXPECT_EQ(Checked(dlg, IDC_SERVER), BST_UNCHECKED);
  EXPECT_EQ(Checked(dlg, IDC_CLIENT), BST_CHECKED);
  EXPECT_EQ(Checked(dlg, IDC_ONE), BST_CHECKED) << "the other group is left alone";
  // A click on the checked button keeps it checked.
  dlg.GetDlgItem(IDC_CLIENT)->SendMessage(BM_CLICK);
  EXPECT_EQ(Checked(dlg, IDC_CLIENT), BST_CHECKED);
  EXPECT_EQ(dlg.clicks, (std::vector<int>{IDC_CLIENT, IDC_CLIENT}));

  // A disabled button does not take clicks.
  dlg.GetDlgItem(IDC_ONE)->EnableWindow(false);
  dlg.GetDlgItem(IDC_TWO)->SendMessage(BM_CLICK);
  dlg.GetDlgItem(IDC_ONE)->SendMessage(BM_CLICK);
  EXPECT_EQ(Checked(dlg, IDC_TWO), BST_CHECKED);
  EXPECT_EQ(Checked(dlg, IDC_ONE), BST_UNCHECKED);
  EXPECT_EQ(dlg.clicks.size(), 2u);
}

TEST_F(DialogTest, TheEditLimitCountsCharactersAndRefusesMoreFromTheKeyboard) {
  TestDlg dlg;
  dlg.m_nNameLimit = 5;
  ASSERT_TRUE(dlg.Create());
  dlg.ShowWindow(SW_SHOW);
  CEdit* edit = &dlg.EditName();
  EXPECT_EQ(edit->GetLimitText(), 5u);
  for (int key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G}) {
    platform::test::PressKey(*edit, key);
  }
  EXPECT_EQ(edit->GetWindowText(), "abcde");
  // Characters, not bytes: five two-byte letters fit.
  auto* line = qobject_cast<QLineEdit*>(edit->GetWidget());
  line->clear();
  line->insert(QString::fromUtf8("ěščřžý"));
  EXPECT_EQ(edit->GetWindowText(), "ěščřž");
}

TEST_F(DialogTest, ListsAppendWithoutScrollingOrSelectingAndTheComboStartsUnselected) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(dlg.Combo().GetCurSel(), CB_ERR) << "adding items selects none";
  EXPECT_EQ(dlg.Combo().SetCurSel(7), CB_ERR);
  EXPECT_EQ(dlg.Combo().SetCurSel(1), 1);
  dlg.Combo().AddString("Erotic");
  EXPECT_EQ(dlg.Combo().GetCurSel(), 1);

  for (int i = 0; i < 30; ++i) EXPECT_EQ(dlg.List().AddString("line " + std::to_string(i)), i);
  platform::test::ProcessEvents();
  EXPECT_EQ(dlg.List().GetCount(), 30);
  EXPECT_EQ(dlg.List().GetText(0), "line 0");
  EXPECT_EQ(dlg.List().GetText(29), "line 29");
  EXPECT_EQ(dlg.List().GetTopIndex(), 0);
  // Dropping the oldest line moves the others up.
  EXPECT_EQ(dlg.List().DeleteString(0), 29);
  EXPECT_EQ(dlg.List().GetText(0), "line 1");
  EXPECT_EQ(dlg.List().DeleteString(29), LB_ERR);
}

TEST_F(DialogTest, TheProgressBarKeepsItsPositionInsideItsRange) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create());
  dlg.Progress().SetRange32(0, 100);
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
  const char* name;
  std::function<void(CDialog&)> end;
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
  app.m_pMainWnd = &owner;
  for (const Ending& e : endings) {
    TestDlg dlg;
    dlg.m_strName = "before";
    bool ownerWasDisabled = false;
    bool initialisedFirst = false;
    platform::test::SetModalHandler([&](CDialog& d) {
      ownerWasDisabled = !owner.IsWindowEnabled();
      initialisedFirst = dlg.initialised;
      d.GetDlgItem(IDC_NAME)->SetWindowText("after");
      e.end(d);
    });
    EXPECT_EQ(dlg.DoModal(), e.expected) << e.name;
    EXPECT_TRUE(ownerWasDisabled) << e.name;
    EXPECT_TRUE(initialisedFirst) << e.name;
    EXPECT_TRUE(owner.IsWindowEnabled()) << e.name;
    EXPECT_FALSE(dlg.IsWindow()) << e.name;
    // Only OK reads the controls back into the members.
    EXPECT_EQ(dlg.m_strName, e.expected == IDOK ? "after" : "before") << e.name;
  }
  app.m_pMainWnd = nullptr;
}

TEST_F(DialogTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
  TestDlg dlg;
  platform::test::SetModalHandler([](CDialog& d) {
    d.GetDlgItem(IDOK)->EnableWindow(false);
    platform::test::PressKey(d, Qt::Key_Return);
    EXPECT_TRUE(d.IsWindow());
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_NAME)) << "the first tab stop has the focus";
    d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TimersAndPostedMessagesKeepFlowingWhileAModalDialogIsOpen) {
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
  int oks = 0;
  int cancels = 0;

 protected:
  bool OnInitDialog() override {
    TestDlg::OnInitDialog();
    ModifyStyleEx(0, WS_EX_APPWINDOW);
    EnableSystemMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    return true;
  }
  void OnOK() override { ++oks; }
  void OnCancel() override { ++cancels; }
};

TEST_F(DialogTest, AModelessDialogOpensOverItsParentAndCanBeMadeUnclosable) {
  Recorder frame;
  ASSERT_TRUE(frame.CreateTop(300, 200));
  Recorder view;
  ASSERT_TRUE(
      view.CreateChild(&frame, CRect(20, 30, 280, 190), 1, WS_CHILD | WS_VISIBLE | WS_BORDER));
  frame.ShowWindow(SW_SHOW);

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
  platform::test::PressKey(*dlg->GetDlgItem(IDC_NAME), Qt::Key_Return);
  EXPECT_TRUE(dlg->IsWindow());
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->cancels, 1) << "Escape goes to OnCancel; the close box does nothing";
  EXPECT_EQ(dlg->oks, 1);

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
