// Outside text made one line and free of direction controls, and isolated inside sentences.
#include "core/display_text.h"

#include <cstdint>

namespace {

enum class Fate { Keep, Space, Drop };

Fate FateOf(std::uint32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return Fate::Space;
  if (cp == 0x2028 || cp == 0x2029) return Fate::Space;
  // Arabic letter mark, left-to-right and right-to-left marks, embeddings and overrides, isolates.
  if (cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
      (cp >= 0x2066 && cp <= 0x2069)) {
    return Fate::Drop;
  }
  return Fate::Keep;
}

// The length of the well-formed UTF-8 sequence at `text[i]` and its code point; 0 when the bytes
// there are no UTF-8.
std::size_t Decode(std::string_view text, std::size_t i, std::uint32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // Overlong forms and surrogates are no UTF-8; they stay bytes.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string MakeDisplayText(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = 0;
    const std::size_t length = Decode(utf8, i, cp);
    if (length == 0) {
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
