// Dialogs built from templates: layout in dialog units, the controls and their classic messages,
// and modal and modeless running.
#include "platform/app.h"
#include "platform/text.h"
#include "platform/window_internals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

using platform::detail::Dispatch;
using platform::detail::IsLive;
using platform::detail::WindowKind;

struct DialogInternals {
  static DialogInternals& Of(CDialog& dlg) { return *dlg.m_pDlg; }

  bool modal = false;
  bool ended = false;
  int result = IDCANCEL;
  QEventLoop* loop = nullptr;
  // The objects of the dialog's controls, each of its kind's class.
  std::vector<std::unique_ptr<CWnd>> controls;
};

namespace {

constexpr WORD kButtonClicked = 0;  // BN_CLICKED

// ---- fonts and dialog units ---------------------------------------------------------------------

bool IsClassicDialogFont(const char* name) {
  if (name == nullptr || *name == '\0') return true;
  return std::strcmp(name, "MS Sans Serif") == 0 || std::strcmp(name, "MS Shell Dlg") == 0 ||
         std::strcmp(name, "MS Shell Dlg 2") == 0;
}

// The classic 8-point dialog font was the desktop's standard user-interface font; its place here
// is taken by this desktop's own, at its own size (scaled when a template asks for another size).
QFont DialogFont(const DialogTemplate& tmpl) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  constexpr int kClassicPointSize = 8;
  if (IsClassicDialogFont(tmpl.fontName)) {
    if (tmpl.pointSize > 0 && tmpl.pointSize != kClassicPointSize && font.pointSizeF() > 0) {
      font.setPointSizeF(font.pointSizeF() * tmpl.pointSize / kClassicPointSize);
    }
  } else {
    font.setFamilies({QString::fromUtf8(tmpl.fontName)});
    if (tmpl.pointSize > 0) font.setPointSize(tmpl.pointSize);
  }
  return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics fm(font);
  const int width =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {std::max(1, static_cast<int>(std::lround(width / 52.0))), std::max(1, fm.height())};
}

// du * base / div, rounded to the nearest pixel.
int Scale(int du, int base, int div) {
  const long long n = static_cast<long long>(du) * base;
  return static_cast<int>(n >= 0 ? (2 * n + div) / (2 * div) : -((-2 * n + div) / (2 * div)));
}

RECT ToPixels(DialogBaseUnits u, int x, int y, int cx, int cy) {
  return RECT{Scale(x, u.baseX, 4), Scale(y, u.baseY, 8), Scale(x + cx, u.baseX, 4),
              Scale(y + cy, u.baseY, 8)};
}

// ---- the dialog's widget ------------------------------------------------------------------------

class DialogWidget : public QWidget, public platform::detail::WidgetBackLink {
 public:
  DialogWidget(WindowInternals* impl, Qt::WindowFlags flags)
      : QWidget(nullptr, flags), WidgetBackLink(impl) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (m_impl == nullptr || !m_impl->alive) {
      QWidget::keyPressEvent(event);
      return;
    }
    CWnd* dlg = m_impl->self;
    int id = 0;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      id = IDCANCEL;
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      id = DefaultCommand(dlg);
    } else {
      QWidget::keyPressEvent(event);
      return;
    }
    event->accept();
    // A disabled button's command cannot be chosen by a key either.
    if (CWnd* control = dlg->GetDlgItem(id); control != nullptr && !control->IsWindowEnabled())
      return;
    Dispatch(dlg, WM_COMMAND, static_cast<WPARAM>(id), 0);
  }

  void closeEvent(QCloseEvent* event) override { CloseRequested(event, *this); }

 private:
  // Enter chooses the focused push button, else the default push button, else OK.
  static int DefaultCommand(CWnd* dlg) {
    if (CWnd* focus = CWnd::GetFocus(); focus != nullptr && focus->GetParent() == dlg) {
      WindowInternals* f = WindowInternals::Of(focus);
      if (f->kind == WindowKind::Control &&
          (f->control == ControlKind::PushButton || f->control == ControlKind::DefPushButton)) {
        return focus->GetDlgCtrlID();
      }
    }
    WindowInternals* impl = WindowInternals::Of(dlg);
    for (CWnd* c : impl->children) {
      WindowInternals* ci = WindowInternals::Of(c);
      if (ci->kind == WindowKind::Control && ci->control == ControlKind::DefPushButton)
        return c->GetDlgCtrlID();
    }
    return IDOK;
  }
};

// ---- controls -----------------------------------------------------------------------------------

void OnButtonClicked(WindowInternals* impl) {
  if (impl == nullptr || !impl->alive) return;
  CWnd* control = impl->self;
  CWnd* dlg = control->GetParent();
  const int id = control->GetDlgCtrlID();
  // Nothing of the control is touched after this: the handler may end the dialog.
  Dispatch(dlg, WM_COMMAND, MAKELPARAM(static_cast<WORD>(id), kButtonClicked),
           reinterpret_cast<LPARAM>(control));
}

// Where BindAccessKeys put a key into a control's text, as a widget property.
constexpr const char* kAddedKeyAt = "geminoAddedKeyAt";

std::string WithoutAddedKey(const QWidget* w, QString text) {
  const QVariant at = w->property(kAddedKeyAt);
  if (at.isValid() && at.toInt() < text.size() && text[at.toInt()] == QLatin1Char('&')) {
    text.remove(at.toInt(), 1);
  }
  return text.toStdString();
}

// Every button and every label of a field gets an access key of its own (see WithAccessKeys); a
// label's key moves the focus to the field it names: the list that starts just below it at the
// same left edge.
void BindAccessKeys(const DialogTemplate& t, const std::vector<CWnd*>& controls) {
  constexpr int kSameEdge = 4;  // dialog units
  constexpr int kBelowAtMost = 20;
  std::vector<QWidget*> keyed;
  for (std::size_t i = 0; i < t.items.size() && i < controls.size(); ++i) {
    const DialogItem& item = t.items[i];
    QWidget* w = controls[i]->GetWidget();
    if (qobject_cast<QAbstractButton*>(w) != nullptr) {
      keyed.push_back(w);
      continue;
    }
    auto* label = qobject_cast<QLabel*>(w);
    if (item.kind != ControlKind::Static || label == nullptr || label->text().isEmpty()) continue;
    QWidget* buddy = nullptr;
    int nearest = kBelowAtMost + 1;
    for (std::size_t j = 0; j < t.items.size() && j < controls.size(); ++j) {
      const DialogItem& field = t.items[j];
      if (field.kind != ControlKind::ListBox) continue;
      const int below = field.y - item.y;
      if (std::abs(field.x - item.x) <= kSameEdge && below > 0 && below < nearest) {
        nearest = below;
        buddy = controls[j]->GetWidget();
      }
    }
    if (buddy != nullptr) {
      label->setBuddy(buddy);
      keyed.push_back(label);
    }
  }
  const auto textOf = [](QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return static_cast<QLabel*>(w)->text();
  };
  std::vector<QString> texts;
  for (QWidget* w : keyed) texts.push_back(textOf(w));
  const std::vector<QString> withKeys = WithAccessKeys(texts);
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (withKeys[i] == texts[i]) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(keyed[i])) {
      b->setText(withKeys[i]);
    } else {
      static_cast<QLabel*>(keyed[i])->setText(withKeys[i]);
    }
    // The key is the platform's, not the program's: reading the text back leaves it out.
    qsizetype at = 0;
    while (at < texts[i].size() && texts[i][at] == withKeys[i][at]) ++at;
    keyed[i]->setProperty(kAddedKeyAt, static_cast<int>(at));
  }
}

QWidget* MakeControlWidget(const DialogItem& item, QWidget* parent, const RECT& r) {
  // Every text of a template is a source text of the catalogue.
  const QString text = QString::fromStdString(Tr(item.text));
  QWidget* w = nullptr;
  switch (item.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* b = new QPushButton(text, parent);
      // Enter is the dialog's to decide (focused button, else default button, else OK).
      b->setAutoDefault(false);
      w = b;
      break;
    }
    case ControlKind::Static: {
      auto* l = new QLabel(text, parent);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      w = l;
      break;
    }
    case ControlKind::ListBox: {
      auto* l = new QListWidget(parent);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
      l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      l->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
      w = l;
      break;
    }
    case ControlKind::Progress: {
      auto* p = new QProgressBar(parent);
      p->setTextVisible(false);
      p->setRange(0, 100);
      p->setValue(0);
      w = p;
      break;
    }
  }
  int width = r.right - r.left;
  const bool oneLine = (r.bottom - r.top) < 2 * QFontMetrics(parent->font()).height();
  if (oneLine && item.kind == ControlKind::Static) {
    // A one-line label is sized for the classic font; this desktop's may be wider. It keeps to one
    // line and grows to show its whole text, up to the dialog's edge.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setWordWrap(false);
    width = std::max(width, std::min(w->sizeHint().width(), parent->width() - r.left));
  }
  w->setGeometry(r.left, r.top, width, r.bottom - r.top);
  const bool interactive = item.kind != ControlKind::Static && item.kind != ControlKind::Progress;
  w->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus
                    : interactive             ? Qt::ClickFocus
                                              : Qt::NoFocus);
  if (item.style & WS_DISABLED) w->setEnabled(false);
  return w;
}

// The object behind a control: of the control's own class, so GetDlgItemAs<CListBox> finds a list
// box and nothing else.
std::unique_ptr<CWnd> MakeControlObject(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      return std::make_unique<CButton>();
    case ControlKind::Static:
      return std::make_unique<CStatic>();
    case ControlKind::ListBox:
      return std::make_unique<CListBox>();
    case ControlKind::Progress:
      return std::make_unique<CProgressCtrl>();
  }
  return std::make_unique<CWnd>();
}

// A line chosen by the player (mouse or keys) tells the dialog LBN_SELCHANGE; lines chosen or
// removed by the program tell nothing.
void OnListSelectionChanged(WindowInternals* impl) {
  if (impl == nullptr || !impl->alive) return;
  CWnd* control = impl->self;
  const int id = control->GetDlgCtrlID();
  Dispatch(control->GetParent(), WM_COMMAND, MAKELPARAM(static_cast<WORD>(id), LBN_SELCHANGE),
           reinterpret_cast<LPARAM>(control));
}

void ConnectControl(WindowInternals* impl) {
  if (auto* l = qobject_cast<QListWidget*>(impl->widget.data())) {
    // Told once the line is selected, not when it becomes current: a mouse press makes a line
    // current before it selects it, and the dialog reads the selection.
    QObject::connect(l, &QListWidget::itemSelectionChanged, impl->receiver.data(), [impl, l] {
      if (l->currentItem() != nullptr && l->currentItem()->isSelected()) {
        OnListSelectionChanged(impl);
      }
    });
    return;
  }
  auto* b = qobject_cast<QAbstractButton*>(impl->widget.data());
  if (b == nullptr) return;
  QObject::connect(b, &QAbstractButton::clicked, impl->receiver.data(),
                   [impl] { OnButtonClicked(impl); });
}

bool CreateDialogWindow(CDialog& dlg, CWnd* owner, CWnd* parent) {
  const DialogTemplate& t = dlg.GetTemplate();
  WindowInternals* impl = WindowInternals::Of(&dlg);
  const QFont font = DialogFont(t);
  const DialogBaseUnits units = BaseUnitsOf(font);

  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (t.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (t.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  auto* widget = new DialogWidget(impl, flags);
  widget->setFont(font);
  widget->setWindowTitle(QString::fromStdString(Tr(t.caption)));
  const RECT client = ToPixels(units, 0, 0, t.cx, t.cy);
  widget->setFixedSize(client.right, client.bottom);

  WindowInternals::Style(&dlg) = t.style & ~(WS_CHILD | WS_VISIBLE);
  WindowInternals::ExStyle(&dlg) = 0;
  WindowInternals::Parent(&dlg) = parent;
  impl->text = t.caption ? t.caption : "";
  platform::detail::Register(&dlg, widget, WindowKind::Dialog);
  platform::detail::SetOwner(&dlg, owner);
  if (owner != nullptr) platform::detail::KeepOverOwner(widget, owner->GetWidget());

  // The controls, in template order (which is also the tab and group order).
  for (std::size_t i = 0; i < t.items.size(); ++i) {
    const DialogItem& item = t.items[i];
    const RECT r = ToPixels(units, item.x, item.y, item.cx, item.cy);
    std::unique_ptr<CWnd> control = MakeControlObject(item.kind);
    CWnd* c = control.get();
    QWidget* w = MakeControlWidget(item, widget, r);
    WindowInternals* ci = WindowInternals::Of(c);
    ci->control = item.kind;
    ci->text = item.text ? item.text : "";
    WindowInternals::Id(c) = static_cast<UINT>(item.id);
    WindowInternals::Style(c) = (item.style & 0xFFFF0000u) | WS_CHILD | WS_VISIBLE;
    WindowInternals::Parent(c) = &dlg;
    platform::detail::Register(c, w, WindowKind::Control);
    ConnectControl(ci);
    impl->children.push_back(c);
    DialogInternals::Of(dlg).controls.push_back(std::move(control));
    w->show();
  }
  BindAccessKeys(t, impl->children);
  return true;
}

// Focus to the first enabled control that takes tab stops.
void FocusFirstTabStop(CWnd* dlg) {
  for (CWnd* c : WindowInternals::Of(dlg)->children) {
    if ((c->GetStyle() & WS_TABSTOP) && c->IsWindowEnabled() && c->GetWidget() != nullptr) {
      c->GetWidget()->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool InitDialog(CDialog& dlg) {
  const LRESULT focus = Dispatch(&dlg, WM_INITDIALOG, 0, 0);
  if (!dlg.IsWindow()) return false;
  if (focus != 0) FocusFirstTabStop(&dlg);
  return true;
}

template <class T>
T* WidgetAs(const CWnd* w) {
  return w ? qobject_cast<T*>(w->GetWidget()) : nullptr;
}

QString TextArg(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return QString::fromUtf8(text ? text : "");
}

}  // namespace

// ---- control messages ---------------------------------------------------------------------------

namespace platform::detail {

bool ControlMessage(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  WindowInternals* impl = WindowInternals::Of(w);
  QWidget* widget = impl->widget.data();
  if (widget == nullptr) return false;
  result = 0;
  switch (message) {
    case WM_SETTEXT: {
      const QString text = TextArg(lParam);
      impl->text = text.toStdString();
      widget->setProperty(kAddedKeyAt, QVariant());
      if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        b->setText(text);
      } else if (auto* l = qobject_cast<QLabel*>(widget)) {
        l->setText(text);
      }
      result = 1;
      return true;
    }
    case BM_CLICK:
      // As a mouse click: nothing happens on a disabled button.
      if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->click();
      return true;
    case LB_ADDSTRING:
      if (auto* l = qobject_cast<QListWidget*>(widget)) {
        // Appended at the end: no sorting, no scrolling, no selection.
        l->addItem(TextArg(lParam));
        result = l->count() - 1;
      } else {
        result = LB_ERR;
      }
      return true;
    case LB_INSERTSTRING:
      if (auto* l = qobject_cast<QListWidget*>(widget)) {
        // A line inserted before the current one moves it; the player chose nothing.
        const QSignalBlocker quiet(l);
        const int index = static_cast<int>(wParam);
        if (index == -1 || index == l->count()) {
          l->addItem(TextArg(lParam));
          result = l->count() - 1;
        } else if (index < 0 || index > l->count()) {
          result = LB_ERR;
        } else {
          l->insertItem(index, TextArg(lParam));
          result = index;
        }
      } else {
        result = LB_ERR;
      }
      return true;
    case LB_DELETESTRING:
      if (auto* l = qobject_cast<QListWidget*>(widget)) {
        const QSignalBlocker quiet(l);
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= l->count()) {
          result = LB_ERR;
        } else {
          delete l->takeItem(index);
          result = l->count();
        }
      }
      return true;
    case LB_GETCOUNT:
      if (auto* l = qobject_cast<QListWidget*>(widget)) result = l->count();
      return true;
    case LB_GETCURSEL:
      result = LB_ERR;
      if (auto* l = qobject_cast<QListWidget*>(widget)) {
        if (l->currentItem() != nullptr && l->currentItem()->isSelected()) result = l->currentRow();
      }
      return true;
    case LB_SETCURSEL:
      // -1 (or a line that is not there) clears the selection, and answers LB_ERR.
      if (auto* l = qobject_cast<QListWidget*>(widget)) {
        const QSignalBlocker quiet(l);
        const int index = static_cast<int>(static_cast<LPARAM>(wParam));
        if (index >= 0 && index < l->count()) {
          l->setCurrentRow(index);
          result = index;
        } else {
          l->setCurrentRow(-1);
          l->clearSelection();
          result = LB_ERR;
        }
      }
      return true;
    case LB_RESETCONTENT:
      if (auto* l = qobject_cast<QListWidget*>(widget)) {
        const QSignalBlocker quiet(l);
        l->clear();
      }
      return true;
    case PBM_SETRANGE32:
      if (auto* p = qobject_cast<QProgressBar*>(widget)) {
        result = MAKELPARAM(static_cast<WORD>(impl->rangeLow), static_cast<WORD>(impl->rangeHigh));
        impl->rangeLow = static_cast<int>(static_cast<std::intptr_t>(wParam));
        impl->rangeHigh = static_cast<int>(lParam);
        if (impl->rangeHigh < impl->rangeLow) std::swap(impl->rangeLow, impl->rangeHigh);
        impl->position = std::clamp(impl->position, impl->rangeLow, impl->rangeHigh);
        p->setRange(impl->rangeLow, impl->rangeHigh);
        p->setValue(impl->position);
      }
      return true;
    case PBM_SETPOS:
      if (auto* p = qobject_cast<QProgressBar*>(widget)) {
        result = impl->position;
        impl->position = std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)),
                                    impl->rangeLow, impl->rangeHigh);
        p->setValue(impl->position);
      }
      return true;
    case PBM_GETPOS:
      if (qobject_cast<QProgressBar*>(widget) != nullptr) result = impl->position;
      return true;
    default:
      return false;
  }
}

std::string ControlText(const CWnd* w) {
  QWidget* widget = w->GetWidget();
  if (auto* b = qobject_cast<QAbstractButton*>(widget)) return WithoutAddedKey(b, b->text());
  if (auto* l = qobject_cast<QLabel*>(widget)) return WithoutAddedKey(l, l->text());
  return {};
}

void DialogWindowDestroyed(CDialog& dlg) {
  DialogInternals& d = DialogInternals::Of(dlg);
  d.ended = true;
  if (d.loop != nullptr) d.loop->exit(0);
  // The controls' windows went with the dialog's; their objects are no longer needed.
  d.controls.clear();
}

}  // namespace platform::detail

// ---- dialog units
// ---------------------------------------------------------------------------------

DialogBaseUnits GetDialogBaseUnits(const DialogTemplate& tmpl) {
  return BaseUnitsOf(DialogFont(tmpl));
}

RECT DialogUnitsToPixels(const DialogTemplate& tmpl, int x, int y, int cx, int cy) {
  return ToPixels(GetDialogBaseUnits(tmpl), x, y, cx, cy);
}

// ---- typed controls
// -------------------------------------------------------------------------------

int CListBox::AddString(const std::string& text) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
int CListBox::InsertString(int index, const std::string& text) {
  return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.c_str())));
}
int CListBox::DeleteString(int index) {
  return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index)));
}
int CListBox::GetCurSel() const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}
void CListBox::ResetContent() {
  SendMessage(LB_RESETCONTENT);
}
int CListBox::GetCount() const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCOUNT));
}
std::string CListBox::GetText(int index) const {
  auto* l = WidgetAs<QListWidget>(this);
  if (l == nullptr || index < 0 || index >= l->count()) return {};
  return l->item(index)->text().toStdString();
}
int CListBox::GetTopIndex() const {
  auto* l = WidgetAs<QListWidget>(this);
  if (l == nullptr || l->count() == 0) return 0;
  return l->verticalScrollBar()->value();
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}
int CProgressCtrl::SetPos(int nPos) {
  return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::GetPos() const {
  return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS));
}

// ---- CDialog
// --------------------------------------------------------------------------------------

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd)
    : m_template(tmpl),
      m_pParentForCreate(pParentWnd),
      m_pDlg(std::make_unique<DialogInternals>()) {}

CDialog::~CDialog() {
  if (IsWindow()) platform::detail::DestroyWindowImpl(this, false);
}

namespace {

// The window a dialog belongs to: its parent's top-level window, else the main window.
CWnd* DialogOwner(CWnd* parent) {
  if (IsLive(parent)) return platform::detail::TopLevelOf(parent);
  CWnd* main = AfxGetMainWnd();
  return IsLive(main) ? main : nullptr;
}

}  // namespace

INT_PTR CDialog::DoModal() {
  if (IsWindow()) return -1;
  if (QCoreApplication::instance() == nullptr) return -1;
  if (platform::detail::QuitReached()) return IDCANCEL;
  DialogInternals& d = *m_pDlg;
  d.modal = true;
  d.ended = false;
  d.result = IDCANCEL;

  CWnd* owner = DialogOwner(m_pParentForCreate);
  // The owner takes no input while the dialog runs; everything keeps being delivered to it.
  const bool disableOwner = owner != nullptr && owner->IsWindowEnabled();
  if (disableOwner) owner->EnableWindow(false);

  if (CreateDialogWindow(*this, owner, IsLive(m_pParentForCreate) ? m_pParentForCreate : owner) &&
      InitDialog(*this) && !d.ended) {
    CenterWindow(owner);
    QWidget* widget = GetWidget();
    widget->show();
    widget->raise();
    widget->activateWindow();
    if (platform::detail::g_modalHook) {
      // Posted, so the script runs inside the dialog's own loop.
      platform::detail::PostWindowCallback(this, [this] {
        if (m_pDlg->ended) return;
        const auto hook = platform::detail::g_modalHook;
        if (hook) hook(*this);
      });
    }
    QEventLoop loop;
    d.loop = &loop;
    if (!d.ended) platform::detail::RunModalLoop(loop);
    d.loop = nullptr;
  }

  if (disableOwner && IsLive(owner)) owner->EnableWindow(true);
  if (IsWindow()) DestroyWindow();
  d.modal = false;
  return d.result;
}

bool CDialog::Create(CWnd* pParentWnd) {
  if (IsWindow() || QCoreApplication::instance() == nullptr) return false;
  CWnd* parent = pParentWnd ? pParentWnd : m_pParentForCreate;
  if (!IsLive(parent)) parent = nullptr;
  CWnd* owner = DialogOwner(parent);
  m_pDlg->modal = false;
  m_pDlg->ended = false;
  if (!CreateDialogWindow(*this, owner, parent)) return false;
  // The template's position (0, 0) is taken relative to the parent's client area.
  if (parent != nullptr && parent->GetWidget() != nullptr) {
    WindowInternals* p = WindowInternals::Of(parent);
    GetWidget()->move(parent->GetWidget()->mapToGlobal(QPoint(p->margin, p->margin)));
  }
  if (!InitDialog(*this)) return false;
  if (m_template.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return IsWindow();
}

void CDialog::EndDialog(int nResult) {
  m_pDlg->result = nResult;
  m_pDlg->ended = true;
  if (m_pDlg->loop != nullptr) m_pDlg->loop->exit(0);
  if (QWidget* w = GetWidget()) w->hide();
}

bool CDialog::IsModal() const {
  return m_pDlg->modal;
}

bool CDialog::OnInitDialog() {
  return true;
}

void CDialog::OnOK() {
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog() ? 1 : 0;
    case WM_COMMAND:
      switch (LOWORD(static_cast<LPARAM>(wParam))) {
        case IDOK:
          OnOK();
          break;
        case IDCANCEL:
          OnCancel();
          break;
        default:
          break;
      }
      return 0;
    case WM_CLOSE:
      // The close box and Alt+F4 are Cancel.
      Dispatch(this, WM_COMMAND, IDCANCEL, 0);
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
