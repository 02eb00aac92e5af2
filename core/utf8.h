// UTF-8 one code point at a time: the one encoder and decoder of the texts the game handles.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gemino {

// Appends the UTF-8 form of code point `cp` (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one well-formed UTF-8 sequence at text[pos]. Returns its length (1..4) and sets cp,
// or returns 0 when the bytes there do not start a well-formed sequence (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF or a sequence cut short).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp);

}  // namespace gemino
