// The New Game dialog: data exchange, the card set list and the radio buttons that grey the name
// fields.
#include "game/new_game_dlg.h"

#include "res/game_resources.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The card set list in the order of the set indices the board window loads.
constexpr const char* kCardSetNames[] = {"Cars", "Cartoon", "Flags", "Erotic"};
constexpr int kInitialCardSet = 1;  // Cartoon

constexpr const char* kGamesFound = QT_TRANSLATE_NOOP("gemino", "Games on the network:");
constexpr const char* kSearching = QT_TRANSLATE_NOOP("gemino", "Looking for games...");
constexpr const char* kChooseGame =
    QT_TRANSLATE_NOOP("gemino", "Choose a game to connect to it as its client.");
constexpr const char* kUnavailable = QT_TRANSLATE_NOOP(
    "gemino", "Discovery is unavailable (no Avahi daemon); type the server's address.");
// Player, host, card set.
constexpr const char* kGameLine = QT_TRANSLATE_NOOP("gemino", "%1 on %2 (%3)");

QString Tr(const char* text) {
  return QCoreApplication::translate("gemino", text);
}

std::string GameLine(const discovery::FoundGame& game) {
  std::string host = game.host;
  if (host.ends_with(".local")) host.resize(host.size() - 6);
  const std::string& player = game.player.empty() ? game.service : game.player;
  return Tr(kGameLine)
      .arg(QString::fromStdString(player), QString::fromStdString(host),
           QString::fromStdString(game.cardSet))
      .toStdString();
}

}  // namespace

const char* CardSetName(int nCardSet) {
  return nCardSet >= 0 && nCardSet < static_cast<int>(std::size(kCardSetNames))
             ? kCardSetNames[nCardSet]
             : "";
}

BEGIN_MESSAGE_MAP(CNewGameDlg, CDialog)
  ON_BN_CLICKED(IDC_MODE_ONE_PLAYER, &CNewGameDlg::OnModeOnePlayer)
  ON_BN_CLICKED(IDC_MODE_TWO_PLAYERS, &CNewGameDlg::OnModeTwoPlayers)
  ON_BN_CLICKED(IDC_MODE_NETWORK, &CNewGameDlg::OnModeNetwork)
  ON_BN_CLICKED(IDC_ROLE_SERVER, &CNewGameDlg::OnRoleServer)
  ON_BN_CLICKED(IDC_ROLE_CLIENT, &CNewGameDlg::OnRoleClient)
  ON_COMMAND(IDC_GAMES_FOUND, &CNewGameDlg::OnGameChosen)
END_MESSAGE_MAP()

CNewGameDlg::CNewGameDlg(CWnd* pParent) : CDialog(res::kNewGameDialog, pParent) {}

void CNewGameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CARD_SET, m_comboCardSet);
  DDX_Control(pDX, IDC_GAMES_FOUND, m_listGames);
  DDX_Radio(pDX, IDC_ROLE_SERVER, m_nRole);
  DDX_Text(pDX, IDC_PLAYER1_NAME, m_strPlayer1Name);
  DDX_Text(pDX, IDC_SERVER_ADDRESS, m_strServerAddress);
  DDX_Text(pDX, IDC_PLAYER2_NAME, m_strPlayer2Name);
  DDX_Radio(pDX, IDC_MODE_ONE_PLAYER, m_nGameMode);
}

bool CNewGameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* name : kCardSetNames) m_comboCardSet.AddString(name);
  m_comboCardSet.SetCurSel(kInitialCardSet);
  // Both name fields start enabled whatever the mode: no radio handler runs on opening.

  if (CWnd* label = GetDlgItem(IDC_GAMES_FOUND_LABEL))
    label->SetWindowText(Tr(kGamesFound).toStdString());
  // Browsing starts with the dialog and ends with it; answers come while it is open.
  m_pBrowser = std::make_unique<discovery::GameBrowser>();
  m_pBrowser->SetOnChange([this] {
    ShowGames(m_pBrowser->Games(),
              m_pBrowser->GetState() != discovery::GameBrowser::State::Unavailable);
  });
  ShowGames(m_pBrowser->Games(),
            m_pBrowser->GetState() != discovery::GameBrowser::State::Unavailable);
  return true;
}

void CNewGameDlg::ShowGames(const std::vector<discovery::FoundGame>& games, bool bAvailable) {
  const int selected = m_listGames.GetCurSel();
  const std::string chosen =
      selected >= 0 && selected < static_cast<int>(m_games.size()) ? m_games[selected].service : "";
  m_games = games;
  m_listGames.ResetContent();
  for (const discovery::FoundGame& game : m_games) m_listGames.AddString(GameLine(game));
  const auto it = std::find_if(m_games.begin(), m_games.end(),
                               [&chosen](const auto& g) { return g.service == chosen; });
  if (!chosen.empty() && it != m_games.end()) {
    m_listGames.SetCurSel(static_cast<int>(it - m_games.begin()));
  }
  const char* state = !bAvailable ? kUnavailable : m_games.empty() ? kSearching : kChooseGame;
  if (CWnd* text = GetDlgItem(IDC_DISCOVERY_STATE)) text->SetWindowText(Tr(state).toStdString());
}

void CNewGameDlg::OnGameChosen() {
  const int selected = m_listGames.GetCurSel();
  if (selected < 0 || selected >= static_cast<int>(m_games.size())) return;
  const std::string address = m_games[selected].address;
  // As the player would: network mode, then the client role, which sets the name fields.
  if (CWnd* network = GetDlgItem(IDC_MODE_NETWORK); network != nullptr && !IsNetworkChecked()) {
    network->SendMessage(BM_CLICK);
  }
  if (CWnd* client = GetDlgItem(IDC_ROLE_CLIENT)) client->SendMessage(BM_CLICK);
  if (CWnd* edit = GetDlgItem(IDC_SERVER_ADDRESS)) edit->SetWindowText(address);
}

void CNewGameDlg::OnOK() {
  const int nSel = m_comboCardSet.GetCurSel();
  m_nCardSet = nSel == CB_ERR ? 0 : nSel;
  CDialog::OnOK();
}

void CNewGameDlg::EnableNames(bool bPlayer1, bool bPlayer2) {
  if (CWnd* p1 = GetDlgItem(IDC_PLAYER1_NAME)) p1->EnableWindow(bPlayer1);
  if (CWnd* p2 = GetDlgItem(IDC_PLAYER2_NAME)) p2->EnableWindow(bPlayer2);
}

// The radio buttons are reached by message: a control found by id is a plain window object.
void CNewGameDlg::CheckRole(int nRole) {
  if (CWnd* server = GetDlgItem(IDC_ROLE_SERVER)) {
    server->SendMessage(BM_SETCHECK, nRole == ROLE_SERVER ? BST_CHECKED : BST_UNCHECKED);
  }
  if (CWnd* client = GetDlgItem(IDC_ROLE_CLIENT)) {
    client->SendMessage(BM_SETCHECK, nRole == ROLE_CLIENT ? BST_CHECKED : BST_UNCHECKED);
  }
}

bool CNewGameDlg::IsNetworkChecked() const {
  CWnd* network = GetDlgItem(IDC_MODE_NETWORK);
  return network != nullptr && network->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void CNewGameDlg::OnModeOnePlayer() {
  EnableNames(true, false);
}

void CNewGameDlg::OnModeTwoPlayers() {
  EnableNames(true, true);
}

// In a network game only this machine's own player can be named: player 2 on the server,
// player 1 on the client.
void CNewGameDlg::OnModeNetwork() {
  EnableNames(false, true);
  CheckRole(ROLE_SERVER);
}

void CNewGameDlg::OnRoleServer() {
  if (!IsNetworkChecked()) return;
  EnableNames(false, true);
  CheckRole(ROLE_SERVER);
}

void CNewGameDlg::OnRoleClient() {
  if (!IsNetworkChecked()) return;
  EnableNames(true, false);
  CheckRole(ROLE_CLIENT);
}
