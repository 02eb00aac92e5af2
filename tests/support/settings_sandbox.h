// Every test starts with no settings file, in a folder of its own, so no test reads what an
// earlier one remembered and none touches the settings of the user who runs them.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace gemino::test {

class SettingsSandbox : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    m_dir = std::make_unique<QTemporaryDir>();
    m_previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir->path().toLocal8Bit());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    qputenv("XDG_CONFIG_HOME", m_previous);
    m_dir.reset();
  }

  // Installs one for the whole test executable; the listener list owns it.
  static void Install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsSandbox);
  }

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  QByteArray m_previous;
};

}  // namespace gemino::test
