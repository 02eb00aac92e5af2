// The About box: the program's icon, name and version.
#pragma once

#include "platform/dialog.h"

class CAboutDlg : public CDialog {
 public:
  // With no parent the box belongs to the main window.
  CAboutDlg();
};
