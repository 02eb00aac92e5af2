// The application object, the message loop and process-wide services.
#pragma once

#include "platform/wnd.h"

#include <string>

// Why AfxWinMain could not run the application.
enum class StartFailure {
  NoDisplay,     // neither DISPLAY nor WAYLAND_DISPLAY (nor QT_QPA_PLATFORM) is set
  NoMainWindow,  // InitInstance succeeded without a main window, so nothing could end the loop
};

class CWinApp : public CCmdTarget {
 public:
  // With no name the application title is the string AFX_IDS_APP_TITLE of the string table.
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  virtual bool InitInstance();
  virtual int ExitInstance();  // returns the exit code
  // Runs the message loop until a quit message; returns its exit code.
  virtual int Run();
  // Tells the user, in the application's own words, why it could not start; the base is silent.
  virtual void ReportStartFailure(StartFailure why);

  void Enable3dControls() {}  // the look of controls comes from the desktop's style
  // There is no registry here: the key is remembered and nothing is read or written.
  void SetRegistryKey(const char* lpszKey);
  std::string GetTitle() const;  // the application title, used by message boxes without caption

  CWnd* m_pMainWnd = nullptr;

 protected:
  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override;
  // ID_APP_EXIT: closes the main window.
  void OnAppExit();

 private:
  std::string m_strAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// A message box owned by the main window if there is one; caption is the application title.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK);
// A message box with an explicit owner (null: no owner) and caption (null: application title).
int PlatformMessageBox(CWnd* pOwner, const char* lpszText, const char* lpszCaption, UINT nType);

// Makes the Qt application (headless where QT_QPA_PLATFORM says so), runs the one CWinApp's
// InitInstance and its message loop. Returns 1 when it cannot start, after ReportStartFailure.
int AfxWinMain(int argc, char** argv);

// A modal dialog or message box of the program is open: its own loop runs, and the windows under
// it wait for the player.
bool ModalLoopRunning();

// Ends the message loop with this exit code once the loop reaches the request (it is posted).
void PostQuitMessage(int nExitCode);

// Milliseconds since an arbitrary start, 32 bits, wrapping. Follows the test clock when one is set.
DWORD GetTickCount();

// The working directory, of any length; false when it cannot be read.
bool GetCurrentDirectory(std::string& path);
