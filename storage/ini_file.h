// The text of the settings file: [section] headers and key=value lines of plain values, in the
// form the program has always written (Qt's INI format), read without ever building Qt types.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gemino {

class IniFile {
 public:
  // Keeps every line that makes sense, in its order, so what the program does not know about is
  // written back as it was; lines that make none are dropped.
  static IniFile Parse(std::string_view text);

  // The value of `key` in `section`, the last one where there are several. Nothing when it is
  // missing, malformed or not a plain text (a serialised type, marked by a leading @).
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Replaces the value, or adds it at the end of its section, made anew where there is none.
  // Names are plain words (letters, digits, _ and -); a value is any UTF-8 text.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  enum class Kind { Blank, Comment, Section, Entry };
  struct Line {
    Kind kind = Kind::Blank;
    std::string text;   // as it is written
    std::string name;   // the section's or the key's
    std::string value;  // an entry's text after the =
  };
  std::vector<Line> m_lines;
};

// A value as it is written after the =, and back. Decoding gives nothing for a malformed or
// non-plain value; encoding takes invalid UTF-8 as U+FFFD.
std::optional<std::string> DecodeIniValue(std::string_view written);
std::string EncodeIniValue(std::string_view value);

}  // namespace gemino
