// The About box; OK, Escape and the close box close it.
#include "app/about_dlg.h"

#include "platform/access_keys.h"
#include "platform/text.h"
#include "res/version.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace gemino {
namespace {

// QT_TRANSLATE_NOOP only marks these texts for the translation tools; each is translated through
// TrQ where the dialog shows it.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "About gemino");
constexpr const char* kVersion = GEMINO_VERSION_TEXT;
constexpr const char* kCopyright = QT_TRANSLATE_NOOP("gemino", "Copyright (C) 2026 gemino authors");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "OK");

// Plain text, so a translation holding characters such as < or & is shown as written rather than
// read as rich text.
QLabel* TextLabel(const char* source) {
  auto* label = new QLabel(TrQ(source));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pOk(new QPushButton(TrQ(kOk))) {
  setWindowTitle(TrQ(kTitle));

  auto* icon = new QLabel;
  // The icon is drawn at the style's large-icon size. If the application has no window icon, the
  // pixmap is null and the label stays empty.
  const int side = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
  icon->setPixmap(QApplication::windowIcon().pixmap(QSize(side, side)));

  auto* texts = new QVBoxLayout;
  texts->addWidget(TextLabel(kVersion));
  texts->addWidget(TextLabel(kCopyright));
  texts->addStretch();

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_pOk);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon, 0, Qt::AlignTop);
  // Stretch factor 1 gives the text column any width left over, so the button column keeps its own
  // width.
  layout->addLayout(texts, 1);
  // The longest line (the copyright in Czech) keeps clear of the button.
  layout->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized, so the longest text line sets
  // its width.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // As the default button, OK is pressed by Enter; accept() then closes the dialog with the
  // Accepted result.
  m_pOk->setDefault(true);
  platform::GiveAccessKeys({m_pOk});
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  m_pOk->setFocus();
}

}  // namespace gemino
