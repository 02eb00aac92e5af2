// The player's preferences, kept between runs in the settings file.
#pragma once

namespace gemino {

struct Preferences {
  // How long the cards of a move without a group stay up before they are turned back.
  static constexpr int kMinRevealMs = 500;
  static constexpr int kMaxRevealMs = 10000;
  static constexpr int kRevealStepMs = 500;
  static constexpr int kDefaultRevealMs = 1000;

  int revealMs = kDefaultRevealMs;
  // The cards stay up until the next click or key instead; revealMs is kept for when the player
  // turns this off again.
  bool revealUntilInput = false;

  bool operator==(const Preferences&) const = default;
};

// The preferences from the player's settings; a value missing, or not one the dialog offers,
// reads as its default.
Preferences LoadPreferences();
// False when the settings file could not be written.
bool SavePreferences(const Preferences& prefs);

}  // namespace gemino
