// Game → Preferences: the groups of settings, laid out by Qt, and OK or Cancel.
#include "game/preferences_dlg.h"

#include "platform/access_keys.h"
#include "platform/text.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace gemino {
namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Preferences");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "OK");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("gemino", "Cancel");
constexpr const char* kRevealGroup = QT_TRANSLATE_NOOP("gemino", "Cards that do not match stay up");
constexpr const char* kRevealTimed = QT_TRANSLATE_NOOP("gemino", "For:");
// After the number of seconds in the box.
constexpr const char* kSecondsSuffix = QT_TRANSLATE_NOOP("gemino", " s");
constexpr const char* kRevealUntilInput =
    QT_TRANSLATE_NOOP("gemino", "Until I click or press a key");

constexpr double kMsPerSecond = 1000.0;

}  // namespace

// CustomizeWindowHint with only the title, system menu and close hints gives a frame without
// minimise, maximise or help buttons. The widgets made here without a parent become the dialog's
// children once their layouts are installed on it.
CPreferencesDlg::CPreferencesDlg(const Preferences& prefs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pGroups(new QVBoxLayout),
      m_pRevealTimed(new QRadioButton(TrQ(kRevealTimed))),
      m_pRevealSeconds(new QDoubleSpinBox),
      m_pRevealUntilInput(new QRadioButton(TrQ(kRevealUntilInput))),
      m_pOk(new QPushButton(TrQ(kOk))),
      m_pCancel(new QPushButton(TrQ(kCancel))) {
  setWindowTitle(TrQ(kTitle));

  QFormLayout* reveal = AddGroup(kRevealGroup);
  m_pRevealSeconds->setDecimals(1);
  // With the limits in seconds the box runs from 0.5 to 10.0 in steps of 0.5, one decimal shown.
  m_pRevealSeconds->setRange(Preferences::kMinRevealMs / kMsPerSecond,
                             Preferences::kMaxRevealMs / kMsPerSecond);
  m_pRevealSeconds->setSingleStep(Preferences::kRevealStepMs / kMsPerSecond);
  m_pRevealSeconds->setSuffix(TrQ(kSecondsSuffix));
  // The spin box has no label of its own, its row's left side being the radio button, so screen
  // readers are given that button's text.
  m_pRevealSeconds->setAccessibleName(TrQ(kRevealTimed));
  reveal->addRow(m_pRevealTimed, m_pRevealSeconds);
  reveal->addRow(m_pRevealUntilInput);
  // Parented to the dialog, the button group lets only one of the two choices be checked.
  auto* revealChoice = new QButtonGroup(this);
  revealChoice->addButton(m_pRevealTimed);
  revealChoice->addButton(m_pRevealUntilInput);
  // The time is kept while the cards wait for a click, for when the player comes back to it.
  connect(m_pRevealTimed, &QRadioButton::toggled, m_pRevealSeconds, &QWidget::setEnabled);

  m_pRevealSeconds->setValue(prefs.revealMs / kMsPerSecond);
  m_pRevealTimed->setChecked(!prefs.revealUntilInput);
  m_pRevealUntilInput->setChecked(prefs.revealUntilInput);
  // Set directly because the connection above only follows changes: when the saved choice is to
  // wait for input, the timed button starts and stays unchecked, so no toggled signal fires to
  // disable the box.
  m_pRevealSeconds->setEnabled(!prefs.revealUntilInput);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(m_pOk, QDialogButtonBox::AcceptRole);
  buttons->addButton(m_pCancel, QDialogButtonBox::RejectRole);
  // Enter in the dialog presses OK.
  m_pOk->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* page = new QVBoxLayout(this);
  page->addLayout(m_pGroups);
  page->addStretch();
  page->addWidget(buttons);
  // The dialog takes its layout's size and cannot be resized.
  page->setSizeConstraint(QLayout::SetFixedSize);
  platform::GiveAccessKeys({m_pRevealTimed, m_pRevealUntilInput, m_pOk, m_pCancel});
}

QFormLayout* CPreferencesDlg::AddGroup(const char* title) {
  auto* group = new QGroupBox(TrQ(title));
  auto* form = new QFormLayout(group);
  // Values keep their natural width instead of stretching across the group.
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  m_pGroups->addWidget(group);
  return form;
}

// The time is read even when waiting for input is chosen, so it is saved and comes back. Worked:
// 1.3 s is 1300 / 500 = 2.6 steps, rounded to 3, giving 1500 ms; 1.25 s is 2.5 steps, which
// std::lround rounds away from zero to 3. The clamp keeps the result between the limits.
Preferences CPreferencesDlg::GetPreferences() const {
  Preferences prefs;
  // A typed time between two steps counts as the nearer one.
  const auto steps = static_cast<int>(
      std::lround(m_pRevealSeconds->value() * kMsPerSecond / Preferences::kRevealStepMs));
  prefs.revealMs = std::clamp(steps * Preferences::kRevealStepMs, Preferences::kMinRevealMs,
                              Preferences::kMaxRevealMs);
  prefs.revealUntilInput = m_pRevealUntilInput->isChecked();
  return prefs;
}

}  // namespace gemino
