// The About box, built from dialog template 100; OK, Escape and the close box close it.
#include "app/about_dlg.h"

#include "res/game_resources.h"

CAboutDlg::CAboutDlg() : CDialog(res::kAboutDialog) {}
