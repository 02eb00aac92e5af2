// Dialogs built from templates: layout in dialog units, the controls and their classic messages,
// modal and modeless running, and data exchange.
#include "platform/app.h"
#include "platform/text.h"
#include "platform/window_internals.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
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

const DialogTemplate* TemplateOf(CWnd* dlg) {
  auto* d = dynamic_cast<CDialog*>(dlg);
  return d ? &d->GetTemplate() : nullptr;
}

// The template indexes of the radio buttons in the group that holds item `index`: from the nearest
// item at or before it that starts a group to the item before the next group start.
std::vector<std::size_t> RadioGroup(const DialogTemplate& t, std::size_t index) {
  std::vector<std::size_t> group;
  if (index >= t.items.size()) return group;
  std::size_t first = index;
  while (first > 0 && !(t.items[first].style & WS_GROUP)) --first;
  for (std::size_t i = first; i < t.items.size(); ++i) {
    if (i > first && (t.items[i].style & WS_GROUP)) break;
    if (t.items[i].kind == ControlKind::AutoRadioButton) group.push_back(i);
  }
  return group;
}

std::ptrdiff_t TemplateIndexOf(const DialogTemplate& t, int id) {
  for (std::size_t i = 0; i < t.items.size(); ++i) {
    if (t.items[i].id == id) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void OnButtonClicked(WindowInternals* impl) {
  if (impl == nullptr || !impl->alive) return;
  CWnd* control = impl->self;
  CWnd* dlg = control->GetParent();
  if (impl->control == ControlKind::AutoRadioButton) {
    // Automatic radio buttons: the clicked one is checked, the others of its group unchecked.
    if (auto* rb = qobject_cast<QAbstractButton*>(impl->widget.data())) rb->setChecked(true);
    if (const DialogTemplate* t = TemplateOf(dlg); t != nullptr && impl->templateIndex >= 0) {
      for (std::size_t i : RadioGroup(*t, static_cast<std::size_t>(impl->templateIndex))) {
        CWnd* other = dlg->GetDlgItem(t->items[i].id);
        if (other == nullptr || other == control) continue;
        if (auto* ob = qobject_cast<QAbstractButton*>(other->GetWidget())) ob->setChecked(false);
      }
    }
  }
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
// label's key moves the focus to the field it names: the text field, list or combo box that
// starts just below it at the same left edge.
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
      if (field.kind != ControlKind::Edit && field.kind != ControlKind::ComboDropList &&
          field.kind != ControlKind::ListBox) {
        continue;
      }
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
    case ControlKind::AutoRadioButton: {
      auto* b = new QRadioButton(text, parent);
      // Groups follow the template, not Qt's parent widget.
      b->setAutoExclusive(false);
      w = b;
      break;
    }
    case ControlKind::CheckBox:
      w = new QCheckBox(text, parent);
      break;
    case ControlKind::GroupBox: {
      auto* g = new QGroupBox(text, parent);
      // A frame drawn around other controls, never in front of them.
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = g;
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
    case ControlKind::Icon: {
      auto* l = new QLabel(parent);
      const QIcon icon = QApplication::windowIcon();
      const int side = std::min(r.right - r.left, r.bottom - r.top);
      l->setPixmap(icon.pixmap(QSize(side, side)));
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      w = l;
      break;
    }
    case ControlKind::Edit: {
      auto* e = new QLineEdit(text, parent);
      e->setReadOnly((item.style & ES_READONLY) != 0);
      w = e;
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
    case ControlKind::ComboDropList: {
      auto* c = new QComboBox(parent);
      c->setEditable(false);
      w = c;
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
  if (oneLine && (item.kind == ControlKind::Static || item.kind == ControlKind::AutoRadioButton ||
                  item.kind == ControlKind::CheckBox)) {
    // A one-line label is sized for the classic font; this desktop's may be wider. It keeps to one
    // line and grows to show its whole text, up to the dialog's edge.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setWordWrap(false);
    width = std::max(width, std::min(w->sizeHint().width(), parent->width() - r.left));
  }
  if (item.kind == ControlKind::ComboDropList) {
    // The template's height is the opened list's; the closed box is as tall as its font needs.
    w->setGeometry(r.left, r.top, width, w->sizeHint().height());
  } else {
    w->setGeometry(r.left, r.top, width, r.bottom - r.top);
  }
  const bool interactive = item.kind != ControlKind::Static && item.kind != ControlKind::GroupBox &&
                           item.kind != ControlKind::Icon && item.kind != ControlKind::Progress;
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
    case ControlKind::AutoRadioButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
      return std::make_unique<CButton>();
    case ControlKind::Static:
    case ControlKind::Icon:
      return std::make_unique<CStatic>();
    case ControlKind::Edit:
      return std::make_unique<CEdit>();
    case ControlKind::ListBox:
      return std::make_unique<CListBox>();
    case ControlKind::ComboDropList:
      return std::make_unique<CComboBox>();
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
    ci->controlStyle = item.style;
    ci->templateIndex = static_cast<int>(i);
    ci->text = item.text ? item.text : "";
    WindowInternals::Id(c) = static_cast<UINT>(item.id);
    WindowInternals::Style(c) = (item.style & 0xFFFF0000u) | WS_CHILD | WS_VISIBLE;
    WindowInternals::Parent(c) = &dlg;
    platform::detail::Register(c, w, WindowKind::Control);
    ConnectControl(ci);
    impl->children.push_back(c);
    DialogInternals::Of(dlg).controls.push_back(std::move(control));
    if (item.kind == ControlKind::GroupBox) w->lower();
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
      } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
        g->setTitle(text);
      } else if (auto* l = qobject_cast<QLabel*>(widget)) {
        if (impl->control != ControlKind::Icon) l->setText(text);
      } else if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        e->setText(text);
      } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        // A drop-down list shows only its own items: the text selects the item that reads so.
        c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
      }
      result = 1;
      return true;
    }
    case BM_GETCHECK:
      if (auto* b = qobject_cast<QAbstractButton*>(widget))
        result = b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
      return true;
    case BM_SETCHECK:
      if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setChecked(wParam == BST_CHECKED);
      return true;
    case BM_CLICK:
      // As a mouse click: nothing happens on a disabled button.
      if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->click();
      return true;
    case EM_LIMITTEXT:
      if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        constexpr WPARAM kMax = 32767;
        e->setMaxLength(static_cast<int>(wParam == 0 || wParam > kMax ? kMax : wParam));
      }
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
    case CB_ADDSTRING:
      if (auto* c = qobject_cast<QComboBox*>(widget)) {
        const int selected = c->currentIndex();
        c->addItem(TextArg(lParam));
        // Adding selects nothing (Qt would select the first item added).
        c->setCurrentIndex(selected);
        result = c->count() - 1;
      } else {
        result = CB_ERR;
      }
      return true;
    case CB_GETCOUNT:
      if (auto* c = qobject_cast<QComboBox*>(widget)) result = c->count();
      return true;
    case CB_GETCURSEL:
      if (auto* c = qobject_cast<QComboBox*>(widget))
        result = c->currentIndex() < 0 ? CB_ERR : c->currentIndex();
      return true;
    case CB_SETCURSEL:
      if (auto* c = qobject_cast<QComboBox*>(widget)) {
        const auto index = static_cast<std::intptr_t>(wParam);
        if (index >= 0 && index < c->count()) {
          c->setCurrentIndex(static_cast<int>(index));
          result = index;
        } else {
          c->setCurrentIndex(-1);
          result = CB_ERR;
        }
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
  if (auto* g = qobject_cast<QGroupBox*>(widget)) return g->title().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(widget)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(widget)) return c->currentText().toStdString();
  if (WindowInternals::Of(w)->control == ControlKind::Icon) return {};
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

int CButton::GetCheck() const {
  return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck) {
  SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CEdit::SetLimitText(UINT nMax) {
  SendMessage(EM_LIMITTEXT, nMax);
}
UINT CEdit::GetLimitText() const {
  auto* e = WidgetAs<QLineEdit>(this);
  return e ? static_cast<UINT>(e->maxLength()) : 0;
}
void CEdit::SetReadOnly(bool bReadOnly) {
  if (auto* e = WidgetAs<QLineEdit>(this)) e->setReadOnly(bReadOnly);
}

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

int CComboBox::AddString(const std::string& text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
int CComboBox::GetCount() const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
  if (!IsWindow()) return CB_ERR;
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
std::string CComboBox::GetLBText(int index) const {
  auto* c = WidgetAs<QComboBox>(this);
  if (c == nullptr || index < 0 || index >= c->count()) return {};
  return c->itemText(index).toStdString();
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

// ---- data exchange
// --------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  pDX->m_idLastControl = nIDC;
  CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = control->GetWindowText();
  } else {
    control->SetWindowText(value);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  pDX->m_idLastControl = nIDC;
  const DialogTemplate& t = pDX->m_pDlgWnd->GetTemplate();
  const std::ptrdiff_t index = TemplateIndexOf(t, nIDC);
  if (index < 0) return;
  const std::vector<std::size_t> group = RadioGroup(t, static_cast<std::size_t>(index));
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t k = 0; k < group.size(); ++k) {
      CWnd* b = pDX->m_pDlgWnd->GetDlgItem(t.items[group[k]].id);
      if (b != nullptr && b->SendMessage(BM_GETCHECK) == BST_CHECKED) {
        value = static_cast<int>(k);
        break;
      }
    }
  } else {
    for (std::size_t k = 0; k < group.size(); ++k) {
      if (CWnd* b = pDX->m_pDlgWnd->GetDlgItem(t.items[group[k]].id)) {
        b->SendMessage(BM_SETCHECK, static_cast<int>(k) == value ? BST_CHECKED : BST_UNCHECKED);
      }
    }
  }
}

void DDV_MaxChars(CDataExchange* pDX, const std::string&, int nChars) {
  if (pDX->m_bSaveAndValidate) return;
  if (CWnd* control = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl)) {
    control->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(nChars, 0)));
  }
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

bool CDialog::UpdateData(bool bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return true;
}

bool CDialog::IsModal() const {
  return m_pDlg->modal;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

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
