// The language of the texts a player sees, chosen from the environment the way gettext does.
#pragma once

#include <functional>
#include <string>

namespace gemino {

// The catalogues the program ships, and the untranslated source texts (never chosen from the
// environment: some source texts are unfinished Czech, others carry typos).
enum class UiLanguage { Source, English, Czech };

// Reads an environment variable; null or empty when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The locale for messages is the first set of LC_ALL, LC_MESSAGES and LANG. When it is unset,
// "C" or "POSIX" (with or without a codeset), the English catalogue is shown and LANGUAGE is not
// looked at, as in gettext. Otherwise LANGUAGE, a colon-separated list in order of preference,
// decides if it names a language we have; the locale's own language comes next. Czech gives
// the Czech catalogue; every other language the English one.
UiLanguage ChooseUiLanguage(const EnvironmentReader& getenv);

// The catalogue's language code ("en", "cs"), empty for the source texts.
std::string UiLanguageCode(UiLanguage language);

}  // namespace gemino
