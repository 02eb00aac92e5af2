// The New Game dialog: game mode, player names, network role, server address, card set and the
// computer's level, and the games found on the network.
#pragma once

#include "net/discovery.h"
#include "platform/dialog.h"

#include <memory>
#include <string>
#include <vector>

// Positions in the mode radio group ("1 Player Game", "2 Player Game", "Network Game").
constexpr int MODE_ONE_PLAYER = 0;
constexpr int MODE_TWO_PLAYERS = 1;
constexpr int MODE_NETWORK = 2;
constexpr int MODE_COMPUTER = 3;  // "Against the Computer"
// Positions in the role radio group ("Server", "Client").
constexpr int ROLE_SERVER = 0;
constexpr int ROLE_CLIENT = 1;
// Positions in the level list, the computer's strength.
constexpr int LEVEL_EASY = 0;
constexpr int LEVEL_NORMAL = 1;
constexpr int LEVEL_HARD = 2;
constexpr int LEVEL_COUNT = 3;

// The names the dialog lists, as the player reads them: a card set 0..3 and a level 0..2.
std::string CardSetName(int nSet);
std::string LevelName(int nLevel);

// The source name of card set 0..3 ("Cars", "Cartoon", ...), as a game announces it on the
// network; each side shows it in its own language.
const char* CardSetSourceName(int nCardSet);

class CNewGameDlg : public CDialog {
 public:
  // With no parent the dialog belongs to the main window.
  explicit CNewGameDlg(CWnd* pParent = nullptr);

  // The list of card sets; there while the dialog has its window.
  CComboBox& CardSets() const;
  // The list of the computer's levels; there while the dialog has its window.
  CComboBox& Levels() const;
  int m_nRole = -1;
  std::string m_strPlayer1Name;
  std::string m_strServerAddress;
  std::string m_strPlayer2Name;
  int m_nGameMode = -1;
  // The card set 0..3 selected when the dialog opens (Cartoon unless the caller says otherwise),
  // and the one chosen when OK closes it.
  int m_nCardSet = 1;
  // The level shown when the dialog opens, and after OK the chosen one.
  int m_nLevel = LEVEL_NORMAL;

  // Shows the games found on the network (the browser's, while the dialog is open); the
  // selection follows its game when the list changes.
  void ShowGames(const std::vector<discovery::FoundGame>& games, bool bAvailable);
  const discovery::GameBrowser* GetBrowser() const { return m_pBrowser.get(); }
  // The list of games found; there while the dialog has its window.
  CListBox& Games() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;

  // Clicks on the radio buttons decide which name field can be edited.
  void OnModeOnePlayer();
  void OnModeTwoPlayers();
  void OnModeNetwork();
  void OnModeComputer();
  void OnRoleServer();
  void OnRoleClient();
  // A game chosen in the list fills the address and makes this machine its client.
  void OnGameChosen();

  DECLARE_MESSAGE_MAP()

 private:
  void EnableNames(bool bPlayer1, bool bPlayer2);
  void CheckRole(int nRole);
  bool IsNetworkChecked() const;
  // The level list can be changed only for a game against the computer.
  void EnableLevel(bool bEnable);

  std::unique_ptr<discovery::GameBrowser> m_pBrowser;
  std::vector<discovery::FoundGame> m_games;  // in the list's order
};
