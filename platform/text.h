// Texts a player sees: the one translation context "gemino", the catalogue loaded for the
// system's language, and the look-up that shows a source text in that language.
#pragma once

#include <QtGlobal>  // QT_TRANSLATE_NOOP("gemino", ...) marks a source text where it is defined

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

namespace gemino {

// The one context of every text of the program, for QT_TRANSLATE_NOOP and the look-up.
constexpr const char* kTextContext = "gemino";

// The source text (UTF-8) in the loaded catalogue's language; the source text itself when no
// catalogue is loaded (the C locale) or the catalogue has no finished entry for it.
std::string Tr(const char* source);
// Tr as a QString, for texts with Qt's numbered places ("%1") filled by QString::arg.
QString TrQ(const char* source);

// Tr, then each printf-style conversion of the translation ("%s", "%d", "%u", "%2d", "%-3d",
// "%02d") replaced in order by the next of args, which are already formatted; "%%" gives "%". The
// arguments are not searched again, so a player's name holding "%s" stays as it is, and a
// conversion without an argument left is kept as written.
std::string TrArgs(const char* source, std::initializer_list<std::string> args);

// Access keys for a group of texts shown together (one menu, the menu bar, one dialog), so that
// every item can be reached with Alt and a letter in any language without the source texts
// carrying one: a text that has its "&x" keeps it; the others get the first letter of one of
// their words that no other text of the group uses, else any letter not used, else none.
std::vector<QString> WithAccessKeys(const std::vector<QString>& texts);

// Loads the catalogue of the language code ("en", "cs") from the program's resources, with Qt's
// own texts (standard buttons, edit menus) in that language where the system has them; an empty
// code, or one without a catalogue, removes any loaded one so the source texts show. Needs the
// Qt application object. False when a catalogue was asked for and could not be loaded.
bool InstallUiLanguage(const std::string& code);

// The code the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), then InstallUiLanguage.
bool InstallSystemUiLanguage();

}  // namespace gemino
