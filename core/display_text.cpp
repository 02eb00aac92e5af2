// Outside text made one line and free of direction controls, and isolated inside sentences.
#include "core/display_text.h"

#include "core/utf8.h"

namespace gemino {

namespace {

enum class Fate { Keep, Space, Drop };

Fate FateOf(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return Fate::Space;
  if (cp == 0x2028 || cp == 0x2029) return Fate::Space;
  // Arabic letter mark, left-to-right and right-to-left marks, embeddings and overrides, isolates.
  if (cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
      (cp >= 0x2066 && cp <= 0x2069)) {
    return Fate::Drop;
  }
  return Fate::Keep;
}

}  // namespace

std::string MakeDisplayText(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, i, cp);
    if (length == 0) {
      // Bytes that are no UTF-8 are left for the toolkit to show as replacement characters.
      shown += utf8[i++];
      continue;
    }
    switch (FateOf(cp)) {
      case Fate::Keep:
        shown.append(utf8.substr(i, length));
        break;
      case Fate::Space:
        shown += ' ';
        break;
      case Fate::Drop:
        break;
    }
    i += length;
  }
  return shown;
}

std::string IsolateText(std::string_view utf8) {
  // U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE
  std::string isolated = "\xE2\x81\xA8";
  isolated.append(utf8);
  isolated += "\xE2\x81\xA9";
  return isolated;
}

std::string IsolatedDisplayText(std::string_view utf8) {
  return IsolateText(MakeDisplayText(utf8));
}

}  // namespace gemino
