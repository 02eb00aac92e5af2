// The player's settings between runs: $XDG_CONFIG_HOME/gemino/gemino.conf, that is
// ~/.config/gemino/gemino.conf by default.
#pragma once

#include "storage/ini_file.h"

#include <QString>

#include <string>
#include <vector>

namespace gemino {

// One look at the settings file. A missing, unreadable or corrupt file reads as no values, and
// a value that is not of the kind asked for reads as the default. Nothing is written unless
// something is changed and saved: an untouched file stays exactly as it was.
class CProfile {
 public:
  CProfile();
  CProfile(const CProfile&) = delete;
  CProfile& operator=(const CProfile&) = delete;

  std::string GetString(const char* section, const char* entry, const std::string& def) const;
  int GetInt(const char* section, const char* entry, int def) const;

  void WriteString(const char* section, const char* entry, const std::string& value);
  void WriteInt(const char* section, const char* entry, int value);
  // Writes the changes into the file as it is by then, keeping the values of others (another
  // copy of the program, a hand edit); false when it could not be written. A file that cannot be
  // read is first set aside under a name of its own, never written over.
  bool Save();

  static QString FilePath();

 private:
  struct Change {
    std::string section, entry, value;
  };

  IniFile m_file;
  std::vector<Change> m_changes;
};

}  // namespace gemino
