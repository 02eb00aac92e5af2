// The player's preferences in the settings file, section [Preferences].
#include "game/preferences.h"

#include "storage/profile.h"

namespace gemino {
namespace {

constexpr const char* kSection = "Preferences";
constexpr const char* kRevealMs = "RevealMs";
constexpr const char* kRevealUntilInput = "RevealUntilInput";

// A value the dialog could produce: 500 to 10000 in steps of 500, so 1250 and 10500 both fail.
bool IsOfferedRevealMs(int ms) {
  return ms >= Preferences::kMinRevealMs && ms <= Preferences::kMaxRevealMs &&
         ms % Preferences::kRevealStepMs == 0;
}

}  // namespace

Preferences LoadPreferences() {
  const CProfile profile;
  Preferences prefs;
  // The default is passed as the fallback, so a missing key yields it, and it always passes the
  // check below.
  const int ms = profile.GetInt(kSection, kRevealMs, prefs.revealMs);
  if (IsOfferedRevealMs(ms)) prefs.revealMs = ms;
  // Only a stored 1 turns this on; 0, any other number or a missing key leave it off.
  prefs.revealUntilInput = profile.GetInt(kSection, kRevealUntilInput, 0) == 1;
  return prefs;
}

bool SavePreferences(const Preferences& prefs) {
  CProfile profile;
  profile.WriteInt(kSection, kRevealMs, prefs.revealMs);
  profile.WriteInt(kSection, kRevealUntilInput, prefs.revealUntilInput ? 1 : 0);
  return profile.Save();
}

}  // namespace gemino
