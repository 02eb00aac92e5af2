// Conversion between the program's UTF-8 texts and the Windows-1250 bytes of the network protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gemino {

// Encodes UTF-8 as Windows-1250, one byte per character. A character that Windows-1250 cannot
// hold becomes '?', and so does each byte that is not part of a well-formed UTF-8 sequence.
std::string Utf8ToCp1250(std::string_view utf8);

// Decodes Windows-1250 bytes to UTF-8. Every byte value gives valid UTF-8; the five byte values
// that Windows-1250 leaves undefined become U+FFFD.
std::string Cp1250ToUtf8(std::string_view cp1250);

// The Unicode code point of one Windows-1250 byte (U+FFFD for the undefined ones).
char32_t Cp1250ToCodePoint(std::uint8_t byte);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Number of code points in well-formed UTF-8.
std::size_t Utf8Length(std::string_view text);

}  // namespace gemino
