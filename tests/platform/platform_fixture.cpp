// Message tables of the shared test windows and application.
#include "platform_fixture.h"

namespace platform_tests {

BEGIN_MESSAGE_MAP(Recorder, CWnd)
  ON_MESSAGE(WM_TEST_A, &Recorder::OnA)
  ON_MESSAGE(WM_TEST_B, &Recorder::OnB)
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, &TestApp::OnAbout)
  ON_COMMAND(ID_CMD_APP, &TestApp::OnAppOnly)
  ON_COMMAND(ID_CMD_ALL, &TestApp::OnShared)
  ON_COMMAND(ID_CMD_FRAME_APP, &TestApp::OnShared)
END_MESSAGE_MAP()

}  // namespace platform_tests
