// The player's settings between runs, an INI file read and written by hand: plain values only,
// readable both ways with the files Qt's QSettings wrote before.
#include "storage/profile.h"

#include "storage/regular_file.h"
#include "storage/user_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <charconv>

namespace gemino {

namespace {

// The file holds a few short lines, well under a kilobyte. Far beyond that it is no settings
// file of ours, and reading it whole would only cost time and memory.
constexpr long long kMaxFileBytes = 64 * 1024;

IniFile ReadFile(const QString& path, FileRead& outcome) {
  std::string bytes;
  outcome = ReadRegularFile(QFile::encodeName(path).constData(), kMaxFileBytes, bytes);
  return IniFile::Parse(bytes);
}

}  // namespace

QString CProfile::FilePath() {
  return UserConfigFolder() + QStringLiteral("/gemino/gemino.conf");
}

CProfile::CProfile() {
  FileRead outcome = FileRead::Read;
  m_file = ReadFile(FilePath(), outcome);
}

std::string CProfile::GetString(const char* section, const char* entry,
                                const std::string& def) const {
  return m_file.Value(section, entry).value_or(def);
}

int CProfile::GetInt(const char* section, const char* entry, int def) const {
  const std::optional<std::string> value = m_file.Value(section, entry);
  if (!value) return def;
  std::string_view digits(*value);
  digits.remove_prefix(std::min(digits.find_first_not_of(" \t"), digits.size()));
  digits.remove_suffix(digits.size() - (digits.find_last_not_of(" \t") + 1));
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? n : def;
}

void CProfile::WriteString(const char* section, const char* entry, const std::string& value) {
  m_file.SetValue(section, entry, value);
  m_changes.push_back({section, entry, value});
}

void CProfile::WriteInt(const char* section, const char* entry, int value) {
  WriteString(section, entry, std::to_string(value));
}

bool CProfile::Save() {
  if (m_changes.empty()) return true;
  const QString path = FilePath();
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
  QLockFile lock(path + QStringLiteral(".lock"));
  if (LockUserFile(lock) == UserFileLock::Busy) return false;
  RemoveSaveLeftovers(path);
  // Read again under the lock: another copy may have saved since this one read the file.
  FileRead outcome = FileRead::Read;
  IniFile file = ReadFile(path, outcome);
  if (outcome != FileRead::Read && outcome != FileRead::Missing &&
      SetUserFileAside(path).isEmpty()) {
    return false;
  }
  for (const Change& change : m_changes) {
    file.SetValue(change.section, change.entry, change.value);
  }
  const std::string text = file.Text();
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  if (!WriteUserFile(path, bytes).isEmpty()) return false;
  m_file = std::move(file);
  m_changes.clear();
  return true;
}

}  // namespace gemino
