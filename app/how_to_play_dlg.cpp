// The rules of the game; OK, Escape and the close box close it.
#include "app/how_to_play_dlg.h"

#include "platform/access_keys.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace gemino {
namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "How to Play");
// Blank lines separate the paragraphs; the plain text format keeps them.
constexpr const char* kRules = QT_TRANSLATE_NOOP(
    "gemino",
    "Sixty-four cards lie face down: 32 pairs of pictures.\n\n"
    "On your turn, turn two cards: click them, or move to them with the arrow keys and press "
    "Space or Enter. A pair is yours, and you turn two more cards. Two different pictures are "
    "turned face down again a second later, and the other player moves.\n\n"
    "Remember where each picture lies. When all the pairs are taken, the player with the most "
    "pairs wins.\n\n"
    "Game, New Game starts a game alone, with a friend at this computer, against the computer or "
    "with a friend over the network.");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "OK");

// Lines of about this many average characters read well; the text wraps within them.
constexpr int kLineChars = 60;

}  // namespace

CHowToPlayDlg::CHowToPlayDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pRules(new QLabel(TrQ(kRules))),
      m_pOk(new QPushButton(TrQ(kOk))) {
  setWindowTitle(TrQ(kTitle));
  m_pRules->setTextFormat(Qt::PlainText);
  m_pRules->setWordWrap(true);
  // The width is fixed and the text wraps inside it. For example, an average character of 7 pixels
  // gives 7 × 60 = 420 pixels; the fixed-size layout then takes its height from the wrapped text.
  m_pRules->setFixedWidth(QFontMetrics(m_pRules->font()).averageCharWidth() * kLineChars);
  // The rules can be selected with the mouse to copy them. No keyboard flag is set, so the
  // keyboard moves no cursor in the text.
  m_pRules->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  // The stretch in front pushes the OK button to the right edge.
  buttons->addStretch();
  buttons->addWidget(m_pOk);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pRules);
  layout->addLayout(buttons);
  // The dialog is held at its layout's size, which the label's fixed width decides.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Enter presses OK as the default button, and it has focus from the start; accept() closes the
  // dialog with the Accepted result.
  m_pOk->setDefault(true);
  platform::GiveAccessKeys({m_pOk});
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  m_pOk->setFocus();
}

}  // namespace gemino
