// Outside text shown on one line, in the order it was written, and isolated inside sentences.
#include "core/display_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace gemino {

namespace {

struct Case {
  const char* what;
  std::string in;
  std::string shown;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class DisplayTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayTextTest, ShowsOnOneLineInWrittenOrder) {
  EXPECT_EQ(MakeDisplayText(GetParam().in), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayTextTest,
    ::testing::Values(Case{"plain", "Zoë 🎲 Ďurišová", "Zoë 🎲 Ďurišová"},
                      Case{"c0 and del", "a\nb\r\tc\x7F", "a b  c "},
                      Case{"next line U+0085", "Anna\xC2\x85Petr: hi", "Anna Petr: hi"},
                      Case{"other c1 controls", "a\xC2\x80\xC2\x9F", "a  "},
                      Case{"line separator", "hi\xE2\x80\xA8Petr: give me your password",
                           "hi Petr: give me your password"},
                      Case{"paragraph separator",
                           "a\xE2\x80\xA9"
                           "b",
                           "a b"},
                      Case{"right-to-left override", "\xE2\x80\xAEgnp.exe", "gnp.exe"},
                      Case{"embeddings and pop",
                           "\xE2\x80\xAA"
                           "a\xE2\x80\xAB"
                           "b\xE2\x80\xAC",
                           "ab"},
                      Case{"isolates", "\xE2\x81\xA6x\xE2\x81\xA7y\xE2\x81\xA8z\xE2\x81\xA9",
                           "xyz"},
                      Case{"marks",
                           "\xE2\x80\x8E"
                           "a\xE2\x80\x8F"
                           "b\xD8\x9C",
                           "ab"},
                      Case{"right-to-left letters stay", "שלום سلام", "שלום سلام"},
                      // Bytes that are no UTF-8 are left for the toolkit to show as replacement
                      // characters; an encoded control hidden in an overlong form is no control.
                      Case{"stray bytes", "a\xFF\x80z", "a\xFF\x80z"},
                      Case{"overlong newline", "a\xC0\x8Az", "a\xC0\x8Az"},
                      Case{"truncated separator", "a\xE2\x80", "a\xE2\x80"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(IsolateTextTest, WrapsInFirstStrongIsolate) {
  EXPECT_EQ(IsolateText("سلام"), "\xE2\x81\xA8سلام\xE2\x81\xA9");
  // What was made safe to show stays safe once isolated: the isolate is balanced.
  EXPECT_EQ(IsolateText(MakeDisplayText("\xE2\x81\xA9x")), "\xE2\x81\xA8x\xE2\x81\xA9");
}

}  // namespace

}  // namespace gemino
