// Boxes the program showed, as the tests record them from the prompts seam, so a test reads one
// list in the order the player saw them.
#pragma once

#include "platform/prompts.h"

#include <string>

class QWidget;

namespace gemino::test {

struct ShownBox {
  std::string text;
  std::string caption;  // the application's title when the box named none
  bool yesNo = false;   // Yes and No; otherwise OK alone
  platform::MessageKind kind = platform::MessageKind::Plain;
  QWidget* parent = nullptr;  // the window it was shown over; null for none
};

inline ShownBox Shown(const platform::Message& message) {
  ShownBox box;
  box.text = message.text.toStdString();
  box.caption =
      (message.title.isEmpty() ? platform::ApplicationTitle() : message.title).toStdString();
  box.yesNo = message.yesNo;
  box.kind = message.kind;
  box.parent = message.parent;
  return box;
}

// The answer a box gets when the test scripts none: No to a question, OK otherwise.
inline platform::Answer DefaultAnswer(const ShownBox& box) {
  return box.yesNo ? platform::Answer::No : platform::Answer::Ok;
}

}  // namespace gemino::test
