// Choice of the language of the texts a player sees from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#include "core/ui_language.h"

#include <string_view>

namespace gemino {

namespace {

// "cs_CZ.UTF-8@euro" -> "cs": the language part of a locale name.
std::string_view LanguagePart(std::string_view locale) {
  const auto end = locale.find_first_of("_.@");
  return locale.substr(0, end);
}

// The C and POSIX locales name no language: a player there reads English.
bool IsLanguageNeutral(std::string_view locale) {
  const std::string_view language = LanguagePart(locale);
  return language.empty() || language == "C" || language == "POSIX";
}

UiLanguage FromLanguage(std::string_view language) {
  return language == "cs" ? UiLanguage::Czech : UiLanguage::English;
}

}  // namespace

UiLanguage ChooseUiLanguage(const EnvironmentReader& getenv) {
  auto value = [&](const char* name) -> std::string_view {
    const char* v = getenv(name);
    return v != nullptr ? std::string_view(v) : std::string_view();
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  if (IsLanguageNeutral(locale)) return UiLanguage::English;

  // The first entry of LANGUAGE that names a catalogue we ship wins; entries we do not have are
  // passed over, as gettext passes over languages it finds no catalogue for.
  std::string_view list = value("LANGUAGE");
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view language = LanguagePart(list.substr(0, colon));
    if (language == "cs" || language == "en") return FromLanguage(language);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return FromLanguage(LanguagePart(locale));
}

std::string UiLanguageCode(UiLanguage language) {
  switch (language) {
    case UiLanguage::English:
      return "en";
    case UiLanguage::Czech:
      return "cs";
    case UiLanguage::Source:
      break;
  }
  return {};
}

}  // namespace gemino
