// Reads the Caps, Num and Scroll Lock states from the X server; kept apart because the X headers
// define names (KeyPress, Bool, None ...) that collide with Qt's.
#include "platform/lock_keys.h"

#ifdef GEMINO_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace platform::detail {

int ReadLockKeys(void* x11Display) {
#ifdef GEMINO_HAVE_X11
  auto* display = static_cast<Display*>(x11Display);
  if (display == nullptr) return -1;
  static const char* const kNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
  int mask = 0;
  for (int i = 0; i < 3; ++i) {
    const Atom atom = XInternAtom(display, kNames[i], True);
    Bool on = False;
    if (atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on)
      mask |= 1 << i;
  }
  return mask;
#else
  (void)x11Display;
  return -1;
#endif
}

}  // namespace platform::detail
