// Reads the Caps, Num and Scroll Lock states from the X server; kept apart because the X headers
// define names (KeyPress, Bool, None ...) that collide with Qt's.
#include "app/lock_keys.h"

#ifdef GEMINO_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <iterator>
#endif

namespace gemino {

int ReadLockKeys(void* x11Display) {
#ifdef GEMINO_HAVE_X11
  auto* display = static_cast<Display*>(x11Display);
  if (display == nullptr) return -1;
  // Which of the keyboard's indicators each lock is, asked once per display (two round trips).
  // The states are then one round trip: the frame reads them as it is first activated, when the
  // server is still busy drawing the new window and every round trip waits behind that.
  static Display* known = nullptr;
  static int indicator[3] = {-1, -1, -1};
  if (known != display) {
    char caps[] = "Caps Lock", num[] = "Num Lock", scroll[] = "Scroll Lock";
    char* names[] = {caps, num, scroll};
    Atom atoms[3] = {};
    XInternAtoms(display, names, 3, True, atoms);
    std::fill(std::begin(indicator), std::end(indicator), -1);
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard != nullptr && XkbGetNames(display, XkbIndicatorNamesMask, keyboard) == Success &&
        keyboard->names != nullptr) {
      for (int i = 0; i < XkbNumIndicators; ++i) {
        for (int k = 0; k < 3; ++k) {
          if (atoms[k] != None && keyboard->names->indicators[i] == atoms[k]) indicator[k] = i;
        }
      }
    }
    if (keyboard != nullptr) XkbFreeKeyboard(keyboard, 0, True);
    known = display;
  }
  unsigned int state = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return -1;
  int mask = 0;
  for (int k = 0; k < 3; ++k) {
    if (indicator[k] >= 0 && ((state >> indicator[k]) & 1U) != 0) mask |= 1 << k;
  }
  return mask;
#else
  (void)x11Display;
  return -1;
#endif
}

}  // namespace gemino
