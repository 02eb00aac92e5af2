// The prompts seam's boxes and answers in the window layer's terms, for fixtures that record both.
#pragma once

#include "platform/app.h"
#include "platform/frame.h"
#include "platform/prompts.h"
#include "shown_boxes.h"

namespace gemino::test {

// A caption (the application's title when the box has none) and MB_ flags for its buttons and
// icon.
inline ShownBox Shown(const gemino::platform::Message& message) {
  ShownBox box;
  box.text = message.text.toStdString();
  CWinApp* app = AfxGetApp();
  box.caption = !message.title.isEmpty() ? message.title.toStdString()
                : app != nullptr         ? app->GetTitle()
                                         : AfxLoadString(AFX_IDS_APP_TITLE);
  box.type = message.yesNo ? MB_YESNO : MB_OK;
  if (message.kind == gemino::platform::MessageKind::Warning) box.type |= MB_ICONEXCLAMATION;
  if (message.kind == gemino::platform::MessageKind::Information) box.type |= MB_ICONINFORMATION;
  box.parent = message.parent;
  return box;
}

// A scripted answer (IDYES, IDNO, IDOK) as the seam's answer.
inline gemino::platform::Answer AnswerOf(int id) {
  return id == IDYES  ? gemino::platform::Answer::Yes
         : id == IDNO ? gemino::platform::Answer::No
                      : gemino::platform::Answer::Ok;
}

}  // namespace gemino::test
