// Text as a reader sees it: without the first-strong isolates (U+2068 ... U+2069) that the game
// wraps around each name and line from outside.
#pragma once

#include <string>

namespace gemino::test {

inline std::string WithoutIsolates(std::string text) {
  for (const char* mark : {"\xE2\x81\xA8", "\xE2\x81\xA9"}) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.erase(at, 3);
    }
  }
  return text;
}

}  // namespace gemino::test
