// Choice of the catalogue from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#include "core/ui_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace gemino {

namespace {

// One row of the table: a label that gtest prints when the row fails, the variables that row sets,
// and the language it must pick.
struct Case {
  const char* what;
  std::map<std::string, std::string> env;
  UiLanguage expected;
};

TEST(UiLanguageTest, FollowsTheEnvironmentAsGettextDoes) {
  // Read together, the rows fix the order. LANGUAGE comes first, and its first known entry wins,
  // with empty and unknown entries skipped. LANGUAGE is ignored when the locale is C or POSIX,
  // with or without a codeset. After it come LC_ALL, then LC_MESSAGES, then LANG, and an empty
  // value counts as unset.
  const Case cases[] = {
      {"nothing set", {}, UiLanguage::English},
      {"C", {{"LANG", "C"}}, UiLanguage::English},
      {"C with a codeset", {{"LANG", "C.UTF-8"}}, UiLanguage::English},
      {"POSIX", {{"LC_ALL", "POSIX"}}, UiLanguage::English},
      {"POSIX with a codeset", {{"LC_ALL", "POSIX.UTF-8"}}, UiLanguage::English},
      {"Czech", {{"LANG", "cs_CZ.UTF-8"}}, UiLanguage::Czech},
      {"Czech with a modifier", {{"LANG", "cs_CZ@euro"}}, UiLanguage::Czech},
      {"English", {{"LANG", "en_US.UTF-8"}}, UiLanguage::English},
      {"any other language", {{"LANG", "de_DE.UTF-8"}}, UiLanguage::English},
      {"LC_ALL over LANG", {{"LC_ALL", "cs_CZ.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, UiLanguage::Czech},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "en_GB"}, {"LANG", "cs_CZ"}}, UiLanguage::English},
      {"empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "cs_CZ"}}, UiLanguage::Czech},
      {"LC_ALL=C wins over LANG", {{"LC_ALL", "C"}, {"LANG", "cs_CZ.UTF-8"}}, UiLanguage::English},
      {"LANGUAGE over the locale",
       {{"LANGUAGE", "cs"}, {"LANG", "en_US.UTF-8"}},
       UiLanguage::Czech},
      {"LANGUAGE ignored in the C locale",
       {{"LANGUAGE", "cs"}, {"LC_ALL", "C.UTF-8"}},
       UiLanguage::English},
      {"LANGUAGE's first known entry",
       {{"LANGUAGE", "de:fr_FR:cs_CZ:en"}, {"LANG", "en_US"}},
       UiLanguage::Czech},
      {"LANGUAGE with no known entry leaves the locale",
       {{"LANGUAGE", "de:fr"}, {"LANG", "cs_CZ"}},
       UiLanguage::Czech},
      {"LANGUAGE with empty entries",
       {{"LANGUAGE", "::en"}, {"LANG", "cs_CZ"}},
       UiLanguage::English},
  };
  for (const Case& c : cases) {
    // Stands in for getenv, so no row touches the process environment. A name missing from the map
    // gives nullptr, which keeps "unset" apart from an empty value, as the empty LC_ALL row needs.
    const auto getenv = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      // The returned pointer belongs to the map in the current row, which outlives the call below.
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseUiLanguage(getenv), c.expected) << c.what;
  }
  EXPECT_EQ(UiLanguageCode(UiLanguage::Source), "");
  EXPECT_EQ(UiLanguageCode(UiLanguage::English), "en");
  EXPECT_EQ(UiLanguageCode(UiLanguage::Czech), "cs");
}

}  // namespace

}  // namespace gemino
