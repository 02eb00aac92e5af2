// The player's settings between runs, kept where Qt keeps settings on Linux:
// $XDG_CONFIG_HOME/gemino/gemino.conf, that is ~/.config/gemino/gemino.conf by default.
#pragma once

#include <memory>
#include <string>

class QSettings;

// One look at the settings file. A missing, unreadable or corrupt file reads as no values, and
// a value that is not of the kind asked for reads as the default. Nothing is written unless
// something is changed and saved: an untouched file stays exactly as it was.
class CProfile {
 public:
  CProfile();
  ~CProfile();
  CProfile(const CProfile&) = delete;
  CProfile& operator=(const CProfile&) = delete;

  std::string GetString(const char* section, const char* entry, const std::string& def) const;
  int GetInt(const char* section, const char* entry, int def) const;

  void WriteString(const char* section, const char* entry, const std::string& value);
  void WriteInt(const char* section, const char* entry, int value);
  // Writes the changes to the file; false when it could not be written.
  bool Save();

 private:
  std::unique_ptr<QSettings> m_settings;
};
