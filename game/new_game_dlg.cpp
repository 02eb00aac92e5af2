// The New Game dialog: data exchange, the card set and level lists and the radio buttons that grey
// the name fields and the level.
#include "game/new_game_dlg.h"

#include "core/display_text.h"
#include "net/connect_dlg.h"
#include "platform/text.h"
#include "res/game_resources.h"

#include <QListWidget>

#include <algorithm>
#include <iterator>

namespace {

// The card set list in the order of the set indices the board window loads. The fourth set is
// a romance theme for all ages (hearts, roses, rings); its translations say so.
constexpr const char* kCardSetNames[] = {
    QT_TRANSLATE_NOOP("gemino", "Cars"), QT_TRANSLATE_NOOP("gemino", "Cartoon"),
    QT_TRANSLATE_NOOP("gemino", "Flags"), QT_TRANSLATE_NOOP("gemino", "Erotic")};
constexpr int kInitialCardSet = 1;  // Cartoon
constexpr const char* kLevelNames[] = {
    QT_TRANSLATE_NOOP("gemino", "Easy"),
    QT_TRANSLATE_NOOP("gemino", "Normal"),
    QT_TRANSLATE_NOOP("gemino", "Hard"),
};

constexpr const char* kGamesFound = QT_TRANSLATE_NOOP("gemino", "Games on the network:");
constexpr const char* kSearching = QT_TRANSLATE_NOOP("gemino", "Looking for games...");
constexpr const char* kChooseGame =
    QT_TRANSLATE_NOOP("gemino", "Choose a game to connect to it as its client.");
constexpr const char* kUnavailable = QT_TRANSLATE_NOOP(
    "gemino", "Discovery is unavailable (no Avahi daemon); type the server's address.");
// Player, host, card set.
constexpr const char* kGameLine = QT_TRANSLATE_NOOP("gemino", "%1 on %2 (%3)");

// Every name in a line comes from the network: each keeps to one line and to its own direction.
std::string GameLine(const discovery::FoundGame& game) {
  std::string host = game.host;
  if (host.ends_with(".local")) host.resize(host.size() - 6);
  const std::string& player = game.player.empty() ? game.service : game.player;
  const auto shown = [](const std::string& text) {
    return QString::fromStdString(IsolatedDisplayText(text));
  };
  return TrQ(kGameLine)
      .arg(shown(player), shown(host), shown(Tr(game.cardSet.c_str())))
      .toStdString();
}

}  // namespace

const char* CardSetSourceName(int nCardSet) {
  return nCardSet >= 0 && nCardSet < static_cast<int>(std::size(kCardSetNames))
             ? kCardSetNames[nCardSet]
             : "";
}

BEGIN_MESSAGE_MAP(CNewGameDlg, CDialog)
  ON_BN_CLICKED(IDC_MODE_ONE_PLAYER, &CNewGameDlg::OnModeOnePlayer)
  ON_BN_CLICKED(IDC_MODE_TWO_PLAYERS, &CNewGameDlg::OnModeTwoPlayers)
  ON_BN_CLICKED(IDC_MODE_NETWORK, &CNewGameDlg::OnModeNetwork)
  ON_BN_CLICKED(IDC_MODE_COMPUTER, &CNewGameDlg::OnModeComputer)
  ON_BN_CLICKED(IDC_ROLE_SERVER, &CNewGameDlg::OnRoleServer)
  ON_BN_CLICKED(IDC_ROLE_CLIENT, &CNewGameDlg::OnRoleClient)
  ON_COMMAND(IDC_GAMES_FOUND, &CNewGameDlg::OnGameChosen)
END_MESSAGE_MAP()

std::string CardSetName(int nSet) {
  if (nSet < 0 || nSet >= static_cast<int>(std::size(kCardSetNames))) return {};
  return Tr(kCardSetNames[nSet]);
}

std::string LevelName(int nLevel) {
  if (nLevel < 0 || nLevel >= LEVEL_COUNT) return {};
  return Tr(kLevelNames[nLevel]);
}

CNewGameDlg::CNewGameDlg(CWnd* pParent) : CDialog(res::kNewGameDialog, pParent) {}

void CNewGameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ROLE_SERVER, m_nRole);
  DDX_Text(pDX, IDC_PLAYER1_NAME, m_strPlayer1Name);
  DDX_Text(pDX, IDC_SERVER_ADDRESS, m_strServerAddress);
  DDX_Text(pDX, IDC_PLAYER2_NAME, m_strPlayer2Name);
  DDX_Radio(pDX, IDC_MODE_ONE_PLAYER, m_nGameMode);
}

CComboBox& CNewGameDlg::CardSets() const {
  return *GetDlgItemAs<CComboBox>(IDC_CARD_SET);
}

CComboBox& CNewGameDlg::Levels() const {
  return *GetDlgItemAs<CComboBox>(IDC_LEVEL);
}

bool CNewGameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* name : kCardSetNames) CardSets().AddString(Tr(name).c_str());
  const int nCount = static_cast<int>(std::size(kCardSetNames));
  CardSets().SetCurSel(m_nCardSet >= 0 && m_nCardSet < nCount ? m_nCardSet : kInitialCardSet);
  for (const char* name : kLevelNames) Levels().AddString(Tr(name).c_str());
  Levels().SetCurSel(m_nLevel >= 0 && m_nLevel < LEVEL_COUNT ? m_nLevel : LEVEL_NORMAL);
  EnableLevel(m_nGameMode == MODE_COMPUTER);
  // Both name fields start enabled whatever the mode: no radio handler runs on opening.

  if (CWnd* label = GetDlgItem(IDC_GAMES_FOUND_LABEL)) label->SetWindowText(Tr(kGamesFound));
  // A double click on a game joins it at once, as choosing it and pressing OK would.
  if (auto* games = qobject_cast<QListWidget*>(Games().GetWidget())) {
    QObject::connect(games, &QListWidget::itemDoubleClicked, games, [this] {
      OnGameChosen();
      OnOK();
    });
  }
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

CListBox& CNewGameDlg::Games() const {
  return *GetDlgItemAs<CListBox>(IDC_GAMES_FOUND);
}

void CNewGameDlg::ShowGames(const std::vector<discovery::FoundGame>& games, bool bAvailable) {
  // The browser may still answer after the dialog's window has gone (while the connection
  // dialog runs): there is no list to show it in then.
  if (GetDlgItemAs<CListBox>(IDC_GAMES_FOUND) == nullptr) return;
  const int selected = Games().GetCurSel();
  const std::string chosen =
      selected >= 0 && selected < static_cast<int>(m_games.size()) ? m_games[selected].service : "";
  // Only the lines that changed are made anew: with many games on the network each answer
  // changes a line or two, and the list must not be rebuilt a thousand times over.
  CListBox& list = Games();
  const std::size_t kept = std::min(m_games.size(), games.size());
  for (std::size_t i = 0; i < kept; ++i) {
    if (m_games[i] == games[i]) continue;
    list.DeleteString(static_cast<int>(i));
    list.InsertString(static_cast<int>(i), GameLine(games[i]));
    m_games[i] = games[i];
  }
  for (std::size_t i = m_games.size(); i > games.size(); --i) {
    list.DeleteString(static_cast<int>(i - 1));
  }
  m_games.resize(kept);
  for (std::size_t i = kept; i < games.size(); ++i) {
    list.AddString(GameLine(games[i]));
    m_games.push_back(games[i]);
  }
  const auto it = std::find_if(m_games.begin(), m_games.end(),
                               [&chosen](const auto& g) { return g.service == chosen; });
  if (!chosen.empty() && it != m_games.end()) {
    list.SetCurSel(static_cast<int>(it - m_games.begin()));
  } else {
    list.SetCurSel(-1);
  }
  const char* state = !bAvailable ? kUnavailable : m_games.empty() ? kSearching : kChooseGame;
  if (CWnd* text = GetDlgItem(IDC_DISCOVERY_STATE)) text->SetWindowText(Tr(state));
}

void CNewGameDlg::OnGameChosen() {
  const int selected = Games().GetCurSel();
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
  // A client cannot reach a server whose address is no address: the player corrects it here,
  // with every other choice still as made, or cancels.
  if (!UpdateData(true)) return;
  if (m_nGameMode == MODE_NETWORK && m_nRole == ROLE_CLIENT &&
      !CConnectDlg::IsServerAddress(m_strServerAddress)) {
    MessageBox(CConnectDlg::AddressProblem(m_strServerAddress).c_str(), nullptr,
               MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* address = GetDlgItem(IDC_SERVER_ADDRESS)) address->SetFocus();
    return;
  }
  const int nSel = CardSets().GetCurSel();
  m_nCardSet = nSel == CB_ERR ? 0 : nSel;
  const int nLevel = Levels().GetCurSel();
  m_nLevel = nLevel == CB_ERR ? LEVEL_NORMAL : nLevel;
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

void CNewGameDlg::EnableLevel(bool bEnable) {
  if (CWnd* level = GetDlgItem(IDC_LEVEL)) level->EnableWindow(bEnable);
}

void CNewGameDlg::OnModeOnePlayer() {
  EnableNames(true, false);
  EnableLevel(false);
}

void CNewGameDlg::OnModeTwoPlayers() {
  EnableNames(true, true);
  EnableLevel(false);
}

// The computer names itself; only the player's own name can be edited.
void CNewGameDlg::OnModeComputer() {
  EnableNames(true, false);
  EnableLevel(true);
}

// In a network game only this machine's own player can be named: player 2 on the server,
// player 1 on the client.
void CNewGameDlg::OnModeNetwork() {
  EnableNames(false, true);
  EnableLevel(false);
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
