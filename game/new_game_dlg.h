// The New Game dialog: game mode, player names, network role, server address, card set and the
// games found on the network.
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
// Positions in the role radio group ("Server", "Client").
constexpr int ROLE_SERVER = 0;
constexpr int ROLE_CLIENT = 1;

// The English name of card set 0..3 ("Cars", "Cartoon", ...), as the dialog lists it.
const char* CardSetName(int nCardSet);

class CNewGameDlg : public CDialog {
 public:
  // With no parent the dialog belongs to the main window.
  explicit CNewGameDlg(CWnd* pParent = nullptr);

  CComboBox m_comboCardSet;
  int m_nRole = -1;
  std::string m_strPlayer1Name;
  std::string m_strServerAddress;
  std::string m_strPlayer2Name;
  int m_nGameMode = -1;
  int m_nCardSet = 0;  // set by OK: the chosen card set 0..3
  CListBox m_listGames;

  // Shows the games found on the network (the browser's, while the dialog is open); the
  // selection follows its game when the list changes.
  void ShowGames(const std::vector<discovery::FoundGame>& games, bool bAvailable);
  const discovery::GameBrowser* GetBrowser() const { return m_pBrowser.get(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;

  // Clicks on the radio buttons decide which name field can be edited.
  void OnModeOnePlayer();
  void OnModeTwoPlayers();
  void OnModeNetwork();
  void OnRoleServer();
  void OnRoleClient();
  // A game chosen in the list fills the address and makes this machine its client.
  void OnGameChosen();

  DECLARE_MESSAGE_MAP()

 private:
  void EnableNames(bool bPlayer1, bool bPlayer2);
  void CheckRole(int nRole);
  bool IsNetworkChecked() const;

  std::unique_ptr<discovery::GameBrowser> m_pBrowser;
  std::vector<discovery::FoundGame> m_games;  // in the list's order
};
