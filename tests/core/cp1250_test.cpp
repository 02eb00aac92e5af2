// Tests of the Windows-1250 <-> UTF-8 conversion of the network texts.
#include "core/cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

namespace gemino {

namespace {

// The C library's own Windows-1250 decoder, as an independent check of our table.
// Empty when it refuses the byte (the undefined ones).
std::string IconvDecode(std::uint8_t byte) {
  // A new converter per byte keeps each decode independent; if the C library lacks the encoding,
  // the returned marker matches no decode, so the test fails.
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  // One byte in; eight bytes out is more than the longest UTF-8 sequence.
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // A result of `(size_t)-1` is the failure return of `iconv`, here for a byte the code page
  // leaves undefined.
  if (r == static_cast<std::size_t>(-1)) return "";
  // The output's length is how far `outPtr` advanced.
  return std::string(out, static_cast<std::size_t>(outPtr - out));
}

TEST(Cp1250, EveryByteDecodesAsTheCLibraryDecodesIt) {
  // Byte 0 is not covered; every other byte must give valid UTF-8 of exactly one character.
  for (int b = 1; b < 256; ++b) {
    const std::string ours = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
    const std::string theirs = IconvDecode(static_cast<std::uint8_t>(b));
    // The five bytes the code page leaves undefined; they decode to U+FFFD instead of matching the
    // C library.
    const bool undefined = b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
    ASSERT_TRUE(IsValidUtf8(ours)) << "byte " << b;
    EXPECT_EQ(Utf8Length(ours), 1u) << "byte " << b;
    if (undefined) {
      EXPECT_EQ(ours, "\xEF\xBF\xBD") << "byte " << b;  // U+FFFD
    } else {
      EXPECT_EQ(ours, theirs) << "byte " << b;
    }
  }
}

TEST(Cp1250, EveryDefinedByteSurvivesTheRoundTrip) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const bool undefined = b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
    // Undefined bytes come back as '?', since U+FFFD itself has no Windows-1250 byte.
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(byte)), undefined ? "?" : byte) << "byte " << b;
  }
}

TEST(Cp1250, EncodingReplacesWhatItCannotHold) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp1250;
  };
  const Case cases[] = {
      {"ASCII", "Hello, world ~", "Hello, world ~"},
      {"Czech", "ěščřžýáíéúůťďň", "\xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9\xFA\xF9\x9D\xEF\xF2"},
      {"euro and quotes", "€„“", "\x80\x84\x93"},
      {"CJK, one mark per character", "日本", "??"},
      {"four-byte character", "a😀b", "a?b"},
      {"U+FFFD is not in the code page", "\xEF\xBF\xBD", "?"},
      {"stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"lead byte at the end", "ab\xC5", "ab?"},
      {"lead byte before ASCII",
       "\xC5"
       "a",
       "?a"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"overlong three-byte", "\xE0\x80\xAF", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"never a UTF-8 byte", "\xFE\xFF", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.what;
}

TEST(Utf8, ValidityCheck) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"Žluťoučký kůň", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xEF\xBF\xBD", true},
      {"\x80", false},
      {"\xC3", false},
      {"\xC0\x80", false},
      {"\xED\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF0\x9F\x98", false},
      {"\xFF", false},
  };
  // The empty text counts as valid.
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace

}  // namespace gemino
