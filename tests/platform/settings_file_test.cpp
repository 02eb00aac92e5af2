// The settings file: plain values read and written the way QSettings did, and files that are
// damaged, hostile, huge, a named pipe or on a full disk read as defaults and lose nothing.
#include "storage/ini_file.h"
#include "storage/profile.h"

#include "hostile_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace gemino {
namespace {

using gemino::test::FillFileSystem;
using gemino::test::ReturnsPromptly;
using gemino::test::RunInMountNamespace;
using gemino::test::TinyTmpfs;

// Points XDG_CONFIG_HOME at a fresh temporary folder before CProfile::FilePath is asked, so every
// test reads and writes its own file there. TearDown puts back the previous value.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    m_previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    m_path = CProfile::FilePath();
    // Creates the folder so WriteFile and mkfifo can make the file in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).path()));
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", m_previous); }

  // Replaces the whole settings file with exactly these bytes. An ASSERT failing here ends only
  // this helper, not the test that called it.
  void WriteFile(const QByteArray& bytes) {
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // Returns an empty array when the file cannot be opened, so a missing file and an empty one read
  // the same.
  QByteArray ReadFile(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_home;
  QByteArray m_previous;
  QString m_path;
};

// Texts a player may type or a file may hold, each one a case of the escaping.
const std::vector<std::string> kTexts = {
    "plain",
    "",
    "Jiří, \"the first\" = [1]",
    " leading space",
    "trailing space ",
    "semi;colon",
    "back\\slash \\x41 \\n",
    "tab\tnew\nline\rreturn",
    "bell\a and \x01"
    "a control before a hex digit",
    "\x1f"
    "f\x02"
    "9",
    "delete \x7f",
    "@at",
    "@@two",
    "@Variant(\\0)",
    "emoji 😀 and ü",
    "[not a section]",
    "#not a comment",
};

TEST_F(SettingsFileTest, PlainTextsRoundTripAndReadTheSameAsWithQSettingsBothWays) {
  for (const std::string& text : kTexts) {
    // Encoding then decoding must give back the same bytes. A failure prints the encoded form.
    EXPECT_EQ(DecodeIniValue(EncodeIniValue(text)), text) << EncodeIniValue(text);
  }
  // A zero and invalid UTF-8 are no text for QSettings; here they still come back.
  EXPECT_EQ(DecodeIniValue(EncodeIniValue(std::string("a\0b", 3))), std::string("a\0b", 3));
  EXPECT_EQ(DecodeIniValue(EncodeIniValue("bad \xff byte")), "bad \xEF\xBF\xBD byte");

  // Written here, read by QSettings.
  {
    // The profile's scope ends before QSettings opens the file.
    CProfile profile;
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
      profile.WriteString("NewGame", ("Text" + std::to_string(i)).c_str(), kTexts[i]);
    }
    profile.WriteInt("NewGame", "Number", -42);
    ASSERT_TRUE(profile.Save());
  }
  {
    QSettings qt(m_path, QSettings::IniFormat);
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
      EXPECT_EQ(qt.value(QStringLiteral("NewGame/Text%1").arg(i)).toString().toStdString(),
                kTexts[i])
          << ReadFile(m_path).toStdString();
    }
    EXPECT_EQ(qt.value("NewGame/Number").toInt(), -42);
  }

  // Written by QSettings, read here.
  QFile::remove(m_path);
  {
    // QSettings writes its changes by the time this scope ends and it is destroyed, before the
    // bytes are read back.
    QSettings qt(m_path, QSettings::IniFormat);
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
      qt.setValue(QStringLiteral("NewGame/Text%1").arg(i), QString::fromStdString(kTexts[i]));
    }
    qt.setValue("NewGame/Number", 1234);
  }
  // With a byte order mark before it, as an editor may save it, the file reads the same.
  WriteFile("\xEF\xBB\xBF" + ReadFile(m_path));
  // Every key must read back through CProfile. The "absent" default would show any key that failed
  // to read.
  const CProfile profile;
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    EXPECT_EQ(profile.GetString("NewGame", ("Text" + std::to_string(i)).c_str(), "absent"),
              kTexts[i])
        << ReadFile(m_path).toStdString();
  }
  EXPECT_EQ(profile.GetInt("NewGame", "Number", 0), 1234);
}

TEST_F(SettingsFileTest, WhatIsNoPlainValueReadsAsAbsentAndHandWrittenFormsAsQtReadThem) {
  const struct {
    const char* written;
    std::optional<std::string> value;
  } cases[] = {
      {"  spaced out  ", "spaced out"},
      {"\"quoted ; , = \\\" \"", "quoted ; , = \" "},
      {"Smith, John", "Smith, John"},
      {"\\x41\\x10d\\xd83d\\xde00\\? \\'", "A\xC4\x8D😀? '"},
      {"@@", "@"},
      {"@", std::nullopt},
      {"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x7fQStringList)", std::nullopt},
      {"@ByteArray(abc)", std::nullopt},
      {"@String(abc)", std::nullopt},
      {"\"@x\"", std::nullopt},
      {"x;comment", std::nullopt},
      {"a\"b\"c", std::nullopt},
      {"\"a\" , \"b\"", std::nullopt},
      {"\\q", std::nullopt},
      {"\\101", std::nullopt},
      {"\\x", std::nullopt},
      {"\\x12345", std::nullopt},
      {"\\xd800", std::nullopt},
      {"\\xde00\\xd83d", std::nullopt},
      {"\\xd83dA", std::nullopt},
      {"trailing\\", std::nullopt},
  };
  // nullopt marks forms that must read as absent rather than as some text.
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeIniValue(c.written), c.value) << c.written;
  }
}

// A list nested `depth` deep, as QSettings writes a serialised QVariant in the stream format it
// reads them with (Qt 4.0): type 9 (a list) and one element; the innermost list empty.
QByteArray NestedVariant(int depth) {
  // Each pass wraps the rest in one more single-element list, so depth n gives n+1 lists with the
  // innermost empty. The closing parenthesis ends the @Variant form.
  QByteArray value = "@Variant(";
  for (int i = 0; i < depth; ++i) value += "\\0\\0\\0\\t\\0\\0\\0\\x1";
  value += "\\0\\0\\0\\t\\0\\0\\0\\0)";
  return value;
}

TEST_F(SettingsFileTest, SerialisedTypesThatWouldCrashQtReadAsDefaults) {
  // 200,000 lists deep overflow the stack of a recursive reader; a string list of 2^32-1
  // elements asks for more than 100 GB.
  const QByteArray deep = "[NewGame]\nPlayer1Name=" + NestedVariant(200'000) + "\nRole=1\n";
  const QByteArray huge =
      "[NewGame]\nPlayer1Name=@Variant(\\0\\0\\0\\v\\xff\\xff\\xff\\xff)\n"
      "Role=1\n";

  // Parsed directly, only the bad value is absent. The key after it still reads, so the parse
  // resumes on the next line.
  const IniFile parsed = IniFile::Parse(std::string(deep.constData(), deep.size()));
  EXPECT_EQ(parsed.Value("NewGame", "Player1Name"), std::nullopt);
  EXPECT_EQ(parsed.Value("NewGame", "Role"), "1");

  // Through CProfile, the same values give the caller's default, and the ordinary key beside them
  // still reads.
  WriteFile(deep);
  EXPECT_EQ(CProfile().GetString("NewGame", "Player1Name", "Human1"), "Human1");
  WriteFile(huge);
  const CProfile profile;
  EXPECT_EQ(profile.GetString("NewGame", "Player1Name", "Human1"), "Human1");
  EXPECT_EQ(profile.GetInt("NewGame", "Role", 0), 1);
}

TEST_F(SettingsFileTest, WhatThisProgramDoesNotKnowSurvivesASaveAndLeftoversGo) {
  // The file holds a line with no equals sign and a quoted value left open. Both are absent from
  // the saved file, while the comment, the blank lines, the unknown keys and the other sections
  // come back as they were.
  WriteFile(
      "top=level\n"
      "\n"
      "[Other]\n"
      "; a comment\n"
      "Keep=this\n"
      "Serialised=@ByteArray(abc)\n"
      "\n"
      "[NewGame]\n"
      "Player1Name=Eva\n"
      "Unknown=\"kept, too\"\n"
      "no equals sign\n"
      "Broken=\"runs on\n"
      "[Last]\n"
      "x=1\n");
  // A save cut short by an earlier run, and files that only look like one.
  const QString leftover = m_path + ".Ab12Z9";
  // The leftover's suffix is removed by the save. These three differ from it by name length or a
  // dash, or are the set-aside file, and must stay.
  const QStringList others = {m_path + ".unreadable", m_path + ".Ab12Z9x", m_path + ".Ab12-9"};
  for (const QString& path : others + QStringList{leftover}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  CProfile profile;
  profile.WriteString("NewGame", "Player1Name", "Zoë");
  profile.WriteString("NewGame", "Player2Name", "Bob");
  profile.WriteString("Fresh", "Key", "new");
  ASSERT_TRUE(profile.Save());
  // The changed key keeps its place. A new key in an existing section follows that section's last
  // kept key, and a new section is added at the end after a blank line.
  EXPECT_EQ(ReadFile(m_path),
            "top=level\n"
            "\n"
            "[Other]\n"
            "; a comment\n"
            "Keep=this\n"
            "Serialised=@ByteArray(abc)\n"
            "\n"
            "[NewGame]\n"
            "Player1Name=Zoë\n"
            "Unknown=\"kept, too\"\n"
            "Player2Name=Bob\n"
            "[Last]\n"
            "x=1\n"
            "\n"
            "[Fresh]\n"
            "Key=new\n");
  EXPECT_FALSE(QFile::exists(leftover));
  for (const QString& path : others) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  QSettings qt(m_path, QSettings::IniFormat);
  EXPECT_EQ(qt.value("Other/Keep").toString(), "this");
  EXPECT_EQ(qt.value("NewGame/Player2Name").toString(), "Bob");
}

TEST_F(SettingsFileTest, ANamedPipeReadsAsDefaultsAtOnceAndASaveSetsItAside) {
  // A named pipe now stands at the settings path. Reading must return at once with defaults
  // instead of waiting for a writer.
  ASSERT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
  std::string name;
  ASSERT_TRUE(ReturnsPromptly(
      [&] { name = CProfile().GetString("NewGame", "Player1Name", "Human1"); }, m_path));
  EXPECT_EQ(name, "Human1");

  CProfile profile;
  profile.WriteString("NewGame", "Player1Name", "Eva");
  // Saving moves the pipe aside under ".unreadable" and writes a regular file in its place, which
  // then reads back the new name.
  ASSERT_TRUE(profile.Save());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(m_path + ".unreadable").constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(CProfile().GetString("NewGame", "Player1Name", "Human1"), "Eva");
}

TEST_F(SettingsFileTest, AFileFarTooLargeReadsAsDefaultsAndIsSetAsideWhenAChoiceIsSaved) {
  QByteArray large = "[NewGame]\nPlayer1Name=Eva\n";
  while (large.size() <= 64 * 1024) large += "; padding padding padding padding padding\n";
  WriteFile(large);
  // The file is over 64 KiB, so nothing in it is read, not even the name at its top.
  EXPECT_EQ(CProfile().GetString("NewGame", "Player1Name", "Human1"), "Human1");
  {
    // A save with nothing changed succeeds and leaves the large file as it was.
    CProfile untouched;
    EXPECT_TRUE(untouched.Save());
  }
  EXPECT_EQ(ReadFile(m_path), large);

  CProfile profile;
  profile.WriteString("NewGame", "Player2Name", "Bob");
  // Once a value changes, the large file is set aside whole. The new file holds only what this
  // profile wrote, because Player1Name was never read from the old one.
  ASSERT_TRUE(profile.Save());
  EXPECT_EQ(ReadFile(m_path + ".unreadable"), large);
  EXPECT_EQ(ReadFile(m_path), "[NewGame]\nPlayer2Name=Bob\n");
}

TEST_F(SettingsFileTest, OnAFullDiskASaveFailsAndTheOldFileStays) {
  // The test body runs only where ns.inside is set; elsewhere it returns at once.
  const auto ns = RunInMountNamespace();
  if (!ns.skip.isEmpty()) GTEST_SKIP() << ns.skip.toStdString();
  if (!ns.inside) return;

  const QString folder = QFileInfo(m_path).path();
  const TinyTmpfs tmpfs(folder, 64);
  if (!tmpfs.Error().isEmpty()) {
    GTEST_SKIP() << "no tmpfs can be mounted: " << tmpfs.Error().toStdString();
  }
  {
    CProfile profile;
    profile.WriteString("NewGame", "Player1Name", "Eva");
    // The first save fits, so a known file is on the tmpfs before the disk fills.
    ASSERT_TRUE(profile.Save());
  }
  const QByteArray before = ReadFile(m_path);
  ASSERT_FALSE(before.isEmpty());
  // Room for the lock beside the file, not for the new file.
  FillFileSystem(folder, 4096);

  CProfile profile;
  // 8192 bytes of name need more room than is left after the filler, so the save must fail.
  profile.WriteString("NewGame", "Player1Name", std::string(8192, 'z'));
  EXPECT_FALSE(profile.Save());
  EXPECT_EQ(ReadFile(m_path), before);
  // After the failed save, only the filler and the untouched settings file remain in the folder.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            QStringList({"filler", "gemino.conf"}));
}

}  // namespace
}  // namespace gemino
