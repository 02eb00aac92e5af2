// Boxes the program showed, as the tests record them: those of the window layer and those of the
// prompts seam (prompt_boxes.h) alike, so a test reads one list in the order the player saw them.
#pragma once

#include "platform/testing.h"

class QWidget;

namespace gemino::test {

// The window a box of the prompts seam was shown over; null for the window layer's boxes.
struct ShownBox : ::platform::test::MessageBoxCall {
  QWidget* parent = nullptr;
};

inline ShownBox Shown(const ::platform::test::MessageBoxCall& call) {
  ShownBox box;
  static_cast<::platform::test::MessageBoxCall&>(box) = call;
  return box;
}

}  // namespace gemino::test
