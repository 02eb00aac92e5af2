// Control characters in the peer's texts become spaces before they are shown.
#include "core/display_text.h"

std::string MakeDisplayText(std::string_view utf8) {
  std::string shown(utf8);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      c = ' ';
    }
  }
  return shown;
}
