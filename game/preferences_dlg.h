// Game → Preferences: how the game behaves for this player, one group of settings per topic.
#pragma once

#include "game/preferences.h"

#include <QDialog>

class QDoubleSpinBox;
class QFormLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace gemino {

class CPreferencesDlg : public QDialog {
 public:
  explicit CPreferencesDlg(const Preferences& prefs, QWidget* parent = nullptr);

  // The choices as they stand in the dialog.
  Preferences GetPreferences() const;

  // How long the cards of a miss stay up: for a time, in seconds, or until a click or key.
  QRadioButton& RevealTimed() const { return *m_pRevealTimed; }
  QDoubleSpinBox& RevealSeconds() const { return *m_pRevealSeconds; }
  QRadioButton& RevealUntilInput() const { return *m_pRevealUntilInput; }
  QPushButton& OkButton() const { return *m_pOk; }
  QPushButton& CancelButton() const { return *m_pCancel; }

 private:
  // A titled group of the page, its settings in a form: label or choice left, value right.
  QFormLayout* AddGroup(const char* title);

  QVBoxLayout* m_pGroups;
  QRadioButton* m_pRevealTimed;
  QDoubleSpinBox* m_pRevealSeconds;
  QRadioButton* m_pRevealUntilInput;
  QPushButton* m_pOk;
  QPushButton* m_pCancel;
};

}  // namespace gemino
