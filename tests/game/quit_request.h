// Takes the program's quit request off the event loop, so a test can see the exit code it carries.
#pragma once

#include "platform/testing.h"

namespace gemino::test {

// Runs the event loop until the quit request made so far is reached and returns its exit code; -1
// when none was made. The loop is ready for the next test afterwards.
inline int TakeQuitRequest() {
  return platform::test::TakeQuitRequest();
}

}  // namespace gemino::test
