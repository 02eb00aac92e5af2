// Access keys for the buttons and field labels of one window, chosen the way the menus get theirs.
#pragma once

#include <vector>

class QWidget;

namespace gemino::platform {

// Gives each button (QAbstractButton) and label (QLabel) an access key of its own among the
// group, as WithAccessKeys chooses them from their texts in the order given; a text that has its
// "&x" keeps it. A label's key moves the focus to its buddy, so give labels their buddies first.
// Other widgets are left as they are.
void GiveAccessKeys(const std::vector<QWidget*>& widgets);

}  // namespace gemino::platform
