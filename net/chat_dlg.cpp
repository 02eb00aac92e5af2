// The chat window: lines are shown here and typed lines go to whoever listens to LineTyped.
#include "net/chat_dlg.h"

#include "platform/access_keys.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QValidator>
#include <QVBoxLayout>

namespace gemino {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Chat ");
constexpr const char* kSend = QT_TRANSLATE_NOOP("gemino", "Poslat");
constexpr const char* kLineFull =
    QT_TRANSLATE_NOOP("gemino", "The line is as long as one message can carry.");

// The conversation shows this many lines of about this many characters.
constexpr int kShownLines = 10;
constexpr int kShownCharacters = 70;

// Refuses an edit that would make the line longer than one message carries; the line edit then
// keeps its text and tells of the refusal.
class FitsValidator : public QValidator {
 public:
  FitsValidator(std::function<bool(const QString&)> fits, QObject* parent)
      : QValidator(parent), m_fits(std::move(fits)) {}
  State validate(QString& input, int& /*pos*/) const override {
    return m_fits(input) ? Acceptable : Invalid;
  }

 private:
  std::function<bool(const QString&)> m_fits;
};

}  // namespace

CChatDlg::CChatDlg()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      m_pLines(new QListWidget),
      m_pText(new QLineEdit),
      m_pSend(new QPushButton(TrQ(kSend))),
      m_pLimit(new QLabel(TrQ(kLineFull))) {
  setWindowTitle(TrQ(kTitle));
  m_pLines->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pLines->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  m_pLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics fm(font());
  m_pLines->setMinimumSize(fm.averageCharWidth() * kShownCharacters,
                           fm.lineSpacing() * kShownLines);
  m_fits = [](const QString& line) { return line.toUtf8().size() <= CHAT_TEXT_MAX; };
  m_pText->setValidator(
      new FitsValidator([this](const QString& line) { return m_fits(line); }, m_pText));
  m_pLimit->setTextFormat(Qt::PlainText);
  // Kept in the layout while hidden, so that the window does not jump when it shows.
  QSizePolicy keep = m_pLimit->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  m_pLimit->setSizePolicy(keep);
  m_pLimit->hide();
  connect(m_pText, &QLineEdit::inputRejected, this, [this] {
    m_pLimit->show();
    m_pText->setAccessibleDescription(m_pLimit->text());
  });
  // Any edit the line takes leaves room again, or is the deletion that makes it.
  connect(m_pText, &QLineEdit::textChanged, this, [this] {
    m_pLimit->hide();
    m_pText->setAccessibleDescription(QString());
  });
  // Enter is the window's: it sends the line wherever the focus is.
  m_pSend->setAutoDefault(false);

  auto* typing = new QHBoxLayout;
  typing->addWidget(m_pText, 1);
  typing->addWidget(m_pSend);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pLines);
  // Above the box it speaks of: the box stays along the window's bottom edge.
  layout->addWidget(m_pLimit);
  layout->addLayout(typing);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  gemino::platform::GiveAccessKeys({m_pSend});
  setTabOrder(m_pLines, m_pText);
  setTabOrder(m_pText, m_pSend);
  connect(m_pSend, &QPushButton::clicked, this, [this] { OnSend(); });
  m_pLines->setFocus();
}

void CChatDlg::SetLineFits(std::function<bool(const QString&)> fits) {
  m_fits = std::move(fits);
}

void CChatDlg::AddLine(const std::string& line) {
  while (m_pLines->count() >= CHAT_LINES_MAX) delete m_pLines->takeItem(0);
  // The line comes made to show: the peer's parts of it are already one line each, isolated.
  m_pLines->addItem(QString::fromStdString(line));
}

void CChatDlg::OnSend() {
  const QString line = m_pText->text();
  if (line.isEmpty()) return;
  // The next line starts from an empty box.
  m_pText->clear();
  emit LineTyped(line);
}

void CChatDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    OnSend();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CChatDlg::reject() {
  hide();
}

void CChatDlg::Bring() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void CChatDlg::ShowUnobtrusively() {
  if (isVisible() && !isMinimized()) return;  // shown already: nothing to change
  // Asks the window manager not to give the window the focus when it maps it; a platform that
  // activates every window it shows is given the active window back.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  const bool quiet = testAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_ShowWithoutActivating);
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  if (active != nullptr && active != this) {
    active->activateWindow();
    if (focus != nullptr) focus->setFocus(Qt::OtherFocusReason);
  }
}

void CChatDlg::PlaceBeside(const QWidget& window) {
  adjustSize();
  const QRect beside = window.frameGeometry();
  const QSize own = frameGeometry().size();
  const int gap = 8;
  int x = beside.right() + 1 + gap;
  const QScreen* screen = QGuiApplication::screenAt(beside.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    if (x + own.width() > area.right() + 1) {
      // No room to the right: to the left if it fits there, else over the right edge of the
      // screen (on a maximised window that is the score panel, not the board), never off it.
      x = beside.left() - gap - own.width() >= area.left() ? beside.left() - gap - own.width()
                                                           : area.right() + 1 - own.width();
    }
  }
  move(x, beside.top());
}

}  // namespace gemino
