// The application object: installs the string table, opens the main frame and shows the About box.
#pragma once

#include "platform/app.h"

class CGameApp : public CWinApp {
 public:
  CGameApp();

  bool InitInstance() override;
  // One line on the standard error, the only place left to say it.
  void ReportStartFailure(StartFailure why) override;

 protected:
  // Command 57664 (Help, About gemino..., and the toolbar's About button).
  void OnAbout();

  DECLARE_MESSAGE_MAP()
};
