// The About box: the program's icon, name and version.
#pragma once

#include <QDialog>

class QPushButton;

namespace gemino {

class CAboutDlg : public QDialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  QPushButton& OkButton() const { return *m_pOk; }

 private:
  QPushButton* m_pOk;
};

}  // namespace gemino
