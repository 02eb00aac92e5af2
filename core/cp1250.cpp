// Windows-1250 <-> UTF-8: the code page of the texts the game sends over the network.
#include "core/cp1250.h"

#include "core/utf8.h"

#include <array>

namespace gemino {

namespace {

constexpr char32_t kUndefined = 0xFFFD;

// Code points of bytes 0x80..0xFF; the bytes below are ASCII.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x20AC,     kUndefined, 0x201A, kUndefined, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    kUndefined, 0x2030,     0x0160, 0x2039,     0x015A, 0x0164, 0x017D, 0x0179,  // 88
    kUndefined, 0x2018,     0x2019, 0x201C,     0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kUndefined, 0x2122,     0x0161, 0x203A,     0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0,     0x02C7,     0x02D8, 0x0141,     0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8,     0x00A9,     0x015E, 0x00AB,     0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0,     0x00B1,     0x02DB, 0x0142,     0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8,     0x0105,     0x015F, 0x00BB,     0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154,     0x00C1,     0x00C2, 0x0102,     0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C,     0x00C9,     0x0118, 0x00CB,     0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110,     0x0143,     0x0147, 0x00D3,     0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158,     0x016E,     0x00DA, 0x0170,     0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155,     0x00E1,     0x00E2, 0x0103,     0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D,     0x00E9,     0x0119, 0x00EB,     0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111,     0x0144,     0x0148, 0x00F3,     0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159,     0x016F,     0x00FA, 0x0171,     0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The Windows-1250 byte of a code point, or 0 when there is none.
std::uint8_t EncodeCodePoint(char32_t cp) {
  // Code points below 0x80 map to the same byte value, including 0. The caller tells that case
  // apart from the 0 that means failure by checking cp itself.
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  // U+FFFD fills the undefined slots of the table, so without this check the search below would
  // match such a slot and write a byte that only decodes back as undefined.
  if (cp == kUndefined) return 0;
  // Linear search over the 128 entries; the byte is the index plus 0x80, so entry 0 gives byte
  // 0x80.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  }
  return 0;
}

}  // namespace

// Bytes from 0x80 index the table at byte - 0x80, so 0xFF reads its last entry.
char32_t Cp1250ToCodePoint(std::uint8_t byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kHighHalf[byte - 0x80];
}

std::string Utf8ToCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, pos, cp);
    // A zero length means no well-formed sequence starts at pos. That one byte becomes '?' and
    // decoding resumes at the next byte, so each stray byte gives its own '?'.
    if (length == 0) {
      out += '?';
      ++pos;
      continue;
    }
    const std::uint8_t encoded = EncodeCodePoint(cp);
    // A zero from the encoder is a failure unless the code point is 0 itself, which is kept as a
    // zero byte.
    out += encoded != 0 || cp == 0 ? static_cast<char>(encoded) : '?';
    pos += length;
  }
  return out;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  // Only a starting size: table entries from U+0800 up take three UTF-8 bytes each, so the string
  // can still grow.
  out.reserve(cp1250.size() * 2);
  for (const char c : cp1250) AppendUtf8(out, Cp1250ToCodePoint(static_cast<std::uint8_t>(c)));
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, pos, cp);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Counts every byte that is not a continuation byte (10xxxxxx). A two-byte character therefore
    // counts once, and on malformed input each lead or stray byte counts.
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace gemino
