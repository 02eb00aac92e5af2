// The lock-key states the status bar shows, read from a real X server as the locks change.
#include "app/lock_keys.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <string>

// Last: the X headers define names (None, Bool ...) that the test framework uses.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace e2e {
namespace {

TEST(LockKeysTest, TheLocksThatAreOnAreReadFromTheServer) {
  XSession session;
  const std::string why = session.Start(640, 480);
  if (!why.empty()) GTEST_SKIP() << why;
  Display* display = XOpenDisplay(session.Display().c_str());
  ASSERT_NE(display, nullptr);
  using gemino::kCapsLockBit;
  using gemino::kNumLockBit;
  using gemino::ReadLockKeys;
  const auto lock = [&](unsigned int affect, unsigned int values) {
    XkbLockModifiers(display, XkbUseCoreKbd, affect, values);
    XSync(display, False);
  };
  EXPECT_EQ(ReadLockKeys(display), 0);
  lock(LockMask, LockMask);
  EXPECT_EQ(ReadLockKeys(display), kCapsLockBit);
  // Num Lock is the second modifier in the server's keymap.
  lock(LockMask | Mod2Mask, Mod2Mask);
  EXPECT_EQ(ReadLockKeys(display), kNumLockBit);
  lock(LockMask | Mod2Mask, LockMask | Mod2Mask);
  EXPECT_EQ(ReadLockKeys(display), kCapsLockBit | kNumLockBit);
  XCloseDisplay(display);
}

}  // namespace
}  // namespace e2e
