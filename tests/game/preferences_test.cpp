// The preferences: what the settings file gives back, old and hand-edited files included, and
// what the dialog shows and returns.
#include "game/preferences.h"

#include "game/preferences_dlg.h"
#include "storage/profile.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace gemino::test {
namespace {

// Writes the given bytes as the whole settings file, creating its folder first. Truncate makes
// sure nothing from an earlier case is left behind the new bytes.
void WriteSettingsFile(const QByteArray& bytes) {
  const QString path = CProfile::FilePath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

TEST(PreferencesTest, SavedPreferencesComeBackAndAnOldFileReadsOneSecond) {
  // With no settings file at all, the defaults come back: 1000 ms and a timed reveal.
  EXPECT_EQ(LoadPreferences(), (Preferences{1000, false}));
  EXPECT_FALSE(QFileInfo::exists(CProfile::FilePath())) << "reading writes nothing";

  // A file with no Preferences section still reads as the defaults, but its other settings must
  // survive later saves, as the check after the loop shows.
  WriteSettingsFile("[NewGame]\r\nPlayer1Name=Eva\r\n");
  EXPECT_EQ(LoadPreferences(), (Preferences{1000, false}));

  for (const Preferences saved :
       {Preferences{500, false}, Preferences{10000, false}, Preferences{3500, true}}) {
    ASSERT_TRUE(SavePreferences(saved));
    EXPECT_EQ(LoadPreferences(), saved);
  }
  EXPECT_EQ(CProfile().GetString("NewGame", "Player1Name", ""), "Eva") << "other settings stay";
}

TEST(PreferencesTest, ATimeTheDialogDoesNotOfferReadsAsTheDefault) {
  // Each value is off the half-second steps from 500 to 10000, negative, or not a number. The time
  // alone falls back to 1000, while RevealUntilInput=1 is still read as true.
  for (const char* ms : {"0", "250", "750", "10500", "-1000", "1 s", ""}) {
    WriteSettingsFile(QByteArray("[Preferences]\nRevealMs=") + ms + "\nRevealUntilInput=1\n");
    EXPECT_EQ(LoadPreferences(), (Preferences{1000, true})) << ms;
  }
  // Only the flag is judged here: "yes" reads as false, and the valid 7500 is kept.
  WriteSettingsFile("[Preferences]\nRevealMs=7500\nRevealUntilInput=yes\n");
  EXPECT_EQ(LoadPreferences(), (Preferences{7500, false}));
}

TEST(PreferencesDlgTest, TheDialogShowsThePreferencesAndReturnsTheChoice) {
  for (const Preferences prefs :
       {Preferences{500, false}, Preferences{10000, false}, Preferences{4500, true}}) {
    CPreferencesDlg dlg(prefs);
    EXPECT_EQ(dlg.GetPreferences(), prefs);
    // The seconds box is disabled exactly when the reveal waits for input.
    EXPECT_EQ(dlg.RevealSeconds().isEnabled(), !prefs.revealUntilInput);
  }

  CPreferencesDlg dlg(Preferences{});
  EXPECT_TRUE(dlg.RevealTimed().isChecked());
  EXPECT_DOUBLE_EQ(dlg.RevealSeconds().value(), 1.0);
  // The box's own steps are the half seconds offered, from half a second to ten.
  dlg.RevealSeconds().stepDown();
  EXPECT_EQ(dlg.GetPreferences().revealMs, 500);
  // At the lowest step, a further step down stays at 500.
  dlg.RevealSeconds().stepDown();
  EXPECT_EQ(dlg.GetPreferences().revealMs, 500);
  // A value past the top is held at the top step, 10000 ms.
  dlg.RevealSeconds().setValue(99);
  EXPECT_EQ(dlg.GetPreferences().revealMs, 10000);
  // A time typed between two steps is the nearer step.
  dlg.RevealSeconds().setValue(2.7);
  // 2.7 s lies 0.2 from 2.5 and 0.3 from 3.0, so 2500 ms is returned.
  EXPECT_EQ(dlg.GetPreferences().revealMs, 2500);

  dlg.RevealUntilInput().click();
  EXPECT_FALSE(dlg.RevealTimed().isChecked());
  EXPECT_FALSE(dlg.RevealSeconds().isEnabled());
  EXPECT_EQ(dlg.GetPreferences(), (Preferences{2500, true})) << "the time is kept for later";
  dlg.RevealTimed().click();
  EXPECT_TRUE(dlg.RevealSeconds().isEnabled());
  EXPECT_EQ(dlg.GetPreferences(), (Preferences{2500, false}));
}

}  // namespace
}  // namespace gemino::test
