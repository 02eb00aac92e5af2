// The last confirmed New Game in the player's settings, section [NewGame].
#include "game/new_game_choice.h"

#include "display/card_store.h"
#include "platform/text.h"
#include "storage/profile.h"

namespace {

constexpr const char* kSection = "NewGame";
constexpr const char* kMode = "GameMode";
constexpr const char* kRole = "Role";
constexpr const char* kPlayer1 = "Player1Name";
constexpr const char* kPlayer2 = "Player2Name";
constexpr const char* kServer = "ServerAddress";
constexpr const char* kCardSet = "CardSet";
constexpr const char* kLevel = "Level";

constexpr const char* kPlayer1Default = QT_TRANSLATE_NOOP("gemino", "Human1");
constexpr const char* kPlayer2Default = QT_TRANSLATE_NOOP("gemino", "Human2");

// The stored number as one of first..last; def when it is none of them.
template <typename Value>
Value InRange(int n, Value first, Value last, Value def) {
  return n >= static_cast<int>(first) && n <= static_cast<int>(last) ? static_cast<Value>(n) : def;
}

}  // namespace

namespace gemino {

std::string DefaultPlayerName(int nPlayer) {
  return Tr(nPlayer == 2 ? kPlayer2Default : kPlayer1Default);
}

void NewGameChoice::ToDialog(CNewGameDlg& dlg) const {
  dlg.m_nGameMode = nGameMode;
  dlg.m_nRole = nRole;
  dlg.m_strPlayer1Name = strPlayer1Name;
  dlg.m_strPlayer2Name = strPlayer2Name;
  dlg.m_strServerAddress = strServerAddress;
  dlg.m_nCardSet = nCardSet;
  dlg.m_nLevel = nLevel;
}

NewGameChoice NewGameChoice::FromDialog(const CNewGameDlg& dlg) {
  NewGameChoice choice;
  choice.nGameMode = dlg.m_nGameMode.value_or(choice.nGameMode);
  choice.nRole = dlg.m_nRole.value_or(choice.nRole);
  choice.strPlayer1Name = dlg.m_strPlayer1Name;
  choice.strPlayer2Name = dlg.m_strPlayer2Name;
  choice.strServerAddress = dlg.m_strServerAddress;
  choice.nCardSet = dlg.m_nCardSet;
  choice.nLevel = dlg.m_nLevel;
  return choice;
}

NewGameChoice LoadNewGameChoice() {
  const CProfile profile;
  NewGameChoice choice;
  choice.nGameMode = InRange(profile.GetInt(kSection, kMode, -1), GameMode::OnePlayer,
                             GameMode::Computer, choice.nGameMode);
  choice.nRole =
      InRange(profile.GetInt(kSection, kRole, -1), Role::Server, Role::Client, choice.nRole);
  choice.nCardSet =
      InRange(profile.GetInt(kSection, kCardSet, -1), 0, CARD_SET_COUNT - 1, choice.nCardSet);
  choice.nLevel = InRange(profile.GetInt(kSection, kLevel, -1), ComputerLevel::Easy,
                          ComputerLevel::Hard, choice.nLevel);
  choice.strPlayer1Name = profile.GetString(kSection, kPlayer1, choice.strPlayer1Name);
  choice.strPlayer2Name = profile.GetString(kSection, kPlayer2, choice.strPlayer2Name);
  choice.strServerAddress = profile.GetString(kSection, kServer, choice.strServerAddress);
  return choice;
}

bool SaveNewGameChoice(const NewGameChoice& choice) {
  CProfile profile;
  profile.WriteInt(kSection, kMode, static_cast<int>(choice.nGameMode));
  profile.WriteInt(kSection, kRole, static_cast<int>(choice.nRole));
  profile.WriteString(kSection, kPlayer1, choice.strPlayer1Name);
  profile.WriteString(kSection, kPlayer2, choice.strPlayer2Name);
  profile.WriteString(kSection, kServer, choice.strServerAddress);
  profile.WriteInt(kSection, kCardSet, choice.nCardSet);
  profile.WriteInt(kSection, kLevel, static_cast<int>(choice.nLevel));
  return profile.Save();
}

}  // namespace gemino
