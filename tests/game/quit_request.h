// Takes the program's quit request off the message loop, so a test can see the exit code it
// carries.
#pragma once

#include "platform/app.h"

#include <optional>

namespace gemino::test {

// Runs the message loop until the quit request posted so far is reached and returns its exit
// code; -1 when none was posted. The loop is ready for the next test afterwards.
inline int TakeQuitRequest() {
  PostQuitMessage(-1);  // ignored when a request is already on its way
  std::optional<CWinApp> standIn;
  CWinApp* app = AfxGetApp();
  if (app == nullptr) app = &standIn.emplace();
  return app->Run();
}

}  // namespace gemino::test
