// The lock-key states the status bar's indicators show, where the windowing system tells them.
#pragma once

namespace gemino {

constexpr int kCapsLockBit = 1;
constexpr int kNumLockBit = 2;
constexpr int kScrollLockBit = 4;

// Bits of the locks that are on, read from an X11 display; -1 when they cannot be known.
int ReadLockKeys(void* x11Display);

}  // namespace gemino
