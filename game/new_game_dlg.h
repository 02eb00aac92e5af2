// The New Game dialog: game mode, player names, network role, server address and card set.
#pragma once

#include "platform/dialog.h"

#include <string>

// Positions in the mode radio group ("1 Player Game", "2 Player Game", "Network Game").
constexpr int MODE_ONE_PLAYER = 0;
constexpr int MODE_TWO_PLAYERS = 1;
constexpr int MODE_NETWORK = 2;
// Positions in the role radio group ("Server", "Client").
constexpr int ROLE_SERVER = 0;
constexpr int ROLE_CLIENT = 1;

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
  // The card set 0..3 selected when the dialog opens (Cartoon unless the caller says otherwise),
  // and the one chosen when OK closes it.
  int m_nCardSet = 1;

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

  DECLARE_MESSAGE_MAP()

 private:
  void EnableNames(bool bPlayer1, bool bPlayer2);
  void CheckRole(int nRole);
  bool IsNetworkChecked() const;
};
