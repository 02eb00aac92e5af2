// The rules of the game in a few lines, for Help, How to Play (F1).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace gemino {

class CHowToPlayDlg : public QDialog {
 public:
  explicit CHowToPlayDlg(QWidget* parent = nullptr);

  QLabel& Rules() const { return *m_pRules; }
  QPushButton& OkButton() const { return *m_pOk; }

 private:
  QLabel* m_pRules;
  QPushButton* m_pOk;
};

}  // namespace gemino
