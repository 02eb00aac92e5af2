// The player's settings between runs, in Qt's native format, which on Linux is an INI file named
// .conf under the XDG configuration folder.
#include "platform/profile.h"

#include <QSettings>
#include <QStringList>

namespace {

QString Key(const char* section, const char* entry) {
  return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(entry);
}

}  // namespace

// Named here rather than taken from the application object, so the same file is read by the
// program and by anything that looks at its settings without starting it.
CProfile::CProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("gemino"), QStringLiteral("gemino"))) {}

CProfile::~CProfile() = default;

std::string CProfile::GetString(const char* section, const char* entry,
                                const std::string& def) const {
  const QVariant value = m_settings->value(Key(section, entry));
  if (!value.isValid()) return def;
  // An unquoted value with commas in it, written by hand, reads as a list.
  if (value.userType() == QMetaType::QStringList) {
    return value.toStringList().join(QStringLiteral(", ")).toStdString();
  }
  if (!value.canConvert<QString>()) return def;
  return value.toString().toStdString();
}

int CProfile::GetInt(const char* section, const char* entry, int def) const {
  bool ok = false;
  const int n = m_settings->value(Key(section, entry)).toString().trimmed().toInt(&ok);
  return ok ? n : def;
}

void CProfile::WriteString(const char* section, const char* entry, const std::string& value) {
  m_settings->setValue(Key(section, entry), QString::fromStdString(value));
}

void CProfile::WriteInt(const char* section, const char* entry, int value) {
  m_settings->setValue(Key(section, entry), value);
}

bool CProfile::Save() {
  m_settings->sync();
  // A format error is the old file's, read before; the new one has been written all the same.
  return m_settings->status() != QSettings::AccessError;
}
