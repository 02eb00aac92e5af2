// Text from the network peer made safe to show in one line of a list or the score panel.
#pragma once

#include <string>
#include <string_view>

// Replaces every control character (line breaks, tabs, other C0 codes and DEL) with a space, so
// a peer's name or chat line shows on one line and cannot start lines of its own. Other
// characters pass unchanged.
std::string MakeDisplayText(std::string_view utf8);
