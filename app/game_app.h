// The application object: installs the string table, makes the card store, opens the main frame
// and shows the About box.
#pragma once

#include "display/card_store.h"
#include "platform/app.h"

#include <memory>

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

 private:
  // The card pictures, from start-up on; the frame's board draws them.
  std::unique_ptr<gemino::CCardStore> m_pCards;
};
