// The New Game dialog: its layout, the radio buttons that grey the name fields and the level, the
// table's board, group and seats, the games found on the network, and what OK takes back.
#include "game/new_game_dlg.h"

#include "core/display_text.h"
#include "net/connect_dlg.h"
#include "platform/access_keys.h"
#include "platform/prompts.h"
#include "platform/text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace gemino {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "New Game");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "OK");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("gemino", "Cancel");
constexpr const char* kGameMode = QT_TRANSLATE_NOOP("gemino", "Game Mode");
// In the order of GameMode.
constexpr const char* kModeNames[] = {
    QT_TRANSLATE_NOOP("gemino", "1 Player Game"),
    QT_TRANSLATE_NOOP("gemino", "2 Player Game"),
    QT_TRANSLATE_NOOP("gemino", "Network Game"),
    QT_TRANSLATE_NOOP("gemino", "Against the Computer"),
};
static_assert(std::size(kModeNames) == static_cast<std::size_t>(GameMode::Computer) + 1);
// In the order of Role.
constexpr const char* kRoleNames[] = {
    QT_TRANSLATE_NOOP("gemino", "Server"),
    QT_TRANSLATE_NOOP("gemino", "Client"),
};
static_assert(std::size(kRoleNames) == static_cast<std::size_t>(Role::Client) + 1);
constexpr const char* kPlayer1Label = QT_TRANSLATE_NOOP("gemino", "Player1 Name:");
constexpr const char* kPlayer2Label = QT_TRANSLATE_NOOP("gemino", "Player2 Name:");
constexpr const char* kAddressLabel = QT_TRANSLATE_NOOP("gemino", "IP address of server:");
constexpr const char* kCardSetLabel = QT_TRANSLATE_NOOP("gemino", "Set of cards:");
constexpr const char* kLevelLabel = QT_TRANSLATE_NOOP("gemino", "Level:");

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

constexpr const char* kBoardLabel = QT_TRANSLATE_NOOP("gemino", "Board:");
// Columns, rows and the cards dealt.
constexpr const char* kBoardLine = QT_TRANSLATE_N_NOOP("gemino", "%1 × %2 (%n cards)");
constexpr const char* kGroupLabel = QT_TRANSLATE_NOOP("gemino", "Cards in a group:");
// From Rules::kMinGroupSize up.
constexpr const char* kGroupNames[] = {
    QT_TRANSLATE_NOOP("gemino", "Pairs"),
    QT_TRANSLATE_NOOP("gemino", "Threes"),
    QT_TRANSLATE_NOOP("gemino", "Fours"),
};
static_assert(std::size(kGroupNames) == Rules::kMaxGroupSize - Rules::kMinGroupSize + 1);
constexpr const char* kMoreSeatsLabel = QT_TRANSLATE_NOOP("gemino", "More players:");
// A seat after the first two: its number 3..6.
constexpr const char* kSeatLabel = QT_TRANSLATE_NOOP("gemino", "Player %1:");
constexpr const char* kSeatKindName = QT_TRANSLATE_NOOP("gemino", "Who plays player %1");
constexpr const char* kPerson = QT_TRANSLATE_NOOP("gemino", "Person");
// The computer at a level: "Easy", "Normal", "Hard".
constexpr const char* kComputerAt = QT_TRANSLATE_NOOP("gemino", "Computer (%1)");

constexpr const char* kGamesFound = QT_TRANSLATE_NOOP("gemino", "Games on the network:");
constexpr const char* kSearching = QT_TRANSLATE_NOOP("gemino", "Looking for games...");
constexpr const char* kChooseGame =
    QT_TRANSLATE_NOOP("gemino", "Choose a game to connect to it as its client.");
constexpr const char* kUnavailable = QT_TRANSLATE_NOOP(
    "gemino", "Discovery is unavailable (no Avahi daemon); type the server's address.");
// Player, host, card set.
constexpr const char* kGameLine = QT_TRANSLATE_NOOP("gemino", "%1 on %2 (%3)");

// The list of games is about this wide and tall; its state below it wraps at that width.
constexpr int kGamesCharacters = 36;
constexpr int kGamesLines = 7;

// Every name in a line comes from the network: each keeps to one line and to its own direction.
QString GameLine(const discovery::FoundGame& game) {
  std::string host = game.host;
  if (host.ends_with(".local")) host.resize(host.size() - 6);
  const std::string& player = game.player.empty() ? game.service : game.player;
  const auto shown = [](const std::string& text) {
    return QString::fromStdString(IsolatedDisplayText(text));
  };
  return TrQ(kGameLine).arg(shown(player), shown(host), shown(Tr(game.cardSet.c_str())));
}

// A button's id in its group, a line of the level list.
template <typename Enum>
constexpr int Id(Enum value) {
  return static_cast<int>(value);
}

// The group's checked button; none when the caller checked none and the player clicked none.
template <typename Enum>
std::optional<Enum> Checked(const QButtonGroup& group) {
  const int id = group.checkedId();
  return id < 0 ? std::nullopt : std::optional<Enum>(static_cast<Enum>(id));
}

QLabel* TextLabel(const char* source) {
  auto* label = new QLabel(TrQ(source));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

QString BoardName(BoardSize board, int groupSize) {
  const int cards = Rules::ForBoard(board, groupSize, 1).CardCells();
  return QCoreApplication::translate(kTextContext, kBoardLine, nullptr, cards)
      .arg(board.columns)
      .arg(board.rows);
}

const char* CardSetSourceName(int nCardSet) {
  return nCardSet >= 0 && nCardSet < static_cast<int>(std::size(kCardSetNames))
             ? kCardSetNames[nCardSet]
             : "";
}

std::string CardSetName(int nSet) {
  if (nSet < 0 || nSet >= static_cast<int>(std::size(kCardSetNames))) return {};
  return Tr(kCardSetNames[nSet]);
}

std::string LevelName(int nLevel) {
  if (nLevel < 0 || nLevel >= static_cast<int>(std::size(kLevelNames))) return {};
  return Tr(kLevelNames[nLevel]);
}

static_assert(std::size(kLevelNames) == COMPUTER_LEVELS);

CNewGameDlg::CNewGameDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pModes(new QButtonGroup(this)),
      m_pRoles(new QButtonGroup(this)),
      m_pPlayer1(new QLineEdit),
      m_pPlayer2(new QLineEdit),
      m_pAddress(new QLineEdit),
      m_pCardSets(new QComboBox),
      m_pLevels(new QComboBox),
      m_pBoards(new QComboBox),
      m_pGroupSizes(new QComboBox),
      m_pMoreSeats(new QSpinBox),
      m_pGamesLabel(TextLabel(kGamesFound)),
      m_pGames(new QListWidget),
      m_pState(new QLabel),
      m_pOk(new QPushButton(TrQ(kOk))),
      m_pCancel(new QPushButton(TrQ(kCancel))) {
  setWindowTitle(TrQ(kTitle));

  // Left: the mode and the two names.
  auto* modeBox = new QGroupBox(TrQ(kGameMode));
  auto* modes = new QVBoxLayout(modeBox);
  for (int mode = 0; mode < static_cast<int>(std::size(kModeNames)); ++mode) {
    auto* button = new QRadioButton(TrQ(kModeNames[mode]));
    // Reached by its access key, not by Tab.
    button->setFocusPolicy(Qt::ClickFocus);
    m_pModes->addButton(button, mode);
    modes->addWidget(button);
  }
  QLabel* player1Label = TextLabel(kPlayer1Label);
  QLabel* player2Label = TextLabel(kPlayer2Label);
  player1Label->setBuddy(m_pPlayer1);
  player2Label->setBuddy(m_pPlayer2);
  auto* left = new QVBoxLayout;
  left->addWidget(modeBox);
  left->addWidget(player1Label);
  left->addWidget(m_pPlayer1);
  left->addWidget(player2Label);
  left->addWidget(m_pPlayer2);
  // More seats, each a person or the computer, one row each; only the rows in play show.
  QLabel* moreSeatsLabel = TextLabel(kMoreSeatsLabel);
  moreSeatsLabel->setBuddy(m_pMoreSeats);
  m_pMoreSeats->setRange(0, kMoreSeatsMax);
  auto* seats = new QGridLayout;
  seats->addWidget(moreSeatsLabel, 0, 0, 1, 2);
  seats->addWidget(m_pMoreSeats, 0, 2);
  for (int i = 0; i < kMoreSeatsMax; ++i) {
    SeatRow& row = m_seatRows[static_cast<std::size_t>(i)];
    row.label = new QLabel(TrQ(kSeatLabel).arg(i + 3));
    row.label->setTextFormat(Qt::PlainText);
    row.name = new QLineEdit;
    row.label->setBuddy(row.name);
    row.kind = new QComboBox;
    // Readers on this desktop call a drop-down list by its item: the description says whose.
    row.kind->setAccessibleName(TrQ(kSeatKindName).arg(i + 3));
    row.kind->setAccessibleDescription(row.kind->accessibleName());
    row.kind->addItem(TrQ(kPerson));
    for (const char* level : kLevelNames) row.kind->addItem(TrQ(kComputerAt).arg(TrQ(level)));
    // The name fields are narrower than the two above: the row has its kind beside it.
    row.name->setMinimumWidth(fontMetrics().averageCharWidth() * 10);
    seats->addWidget(row.label, i + 1, 0);
    seats->addWidget(row.name, i + 1, 1);
    seats->addWidget(row.kind, i + 1, 2);
    connect(row.kind, &QComboBox::currentIndexChanged, this, &CNewGameDlg::EnableForMode);
  }
  seats->setColumnStretch(1, 1);
  left->addLayout(seats);
  left->addStretch();
  connect(m_pMoreSeats, &QSpinBox::valueChanged, this, &CNewGameDlg::EnableForMode);

  // Middle: OK and Cancel, the network role and address, the cards and the level.
  QLabel* addressLabel = TextLabel(kAddressLabel);
  addressLabel->setBuddy(m_pAddress);
  for (int role = 0; role < static_cast<int>(std::size(kRoleNames)); ++role) {
    auto* button = new QRadioButton(TrQ(kRoleNames[role]));
    // The group is one stop of Tab, at its first button.
    button->setFocusPolicy(role == Id(Role::Server) ? Qt::StrongFocus : Qt::ClickFocus);
    m_pRoles->addButton(button, role);
  }
  QLabel* cardSetLabel = TextLabel(kCardSetLabel);
  cardSetLabel->setBuddy(m_pCardSets);
  QLabel* levelLabel = TextLabel(kLevelLabel);
  levelLabel->setBuddy(m_pLevels);
  for (const char* name : kCardSetNames) m_pCardSets->addItem(TrQ(name));
  for (const char* name : kLevelNames) m_pLevels->addItem(TrQ(name));
  QLabel* boardLabel = TextLabel(kBoardLabel);
  boardLabel->setBuddy(m_pBoards);
  QLabel* groupLabel = TextLabel(kGroupLabel);
  groupLabel->setBuddy(m_pGroupSizes);
  for (const char* name : kGroupNames) m_pGroupSizes->addItem(TrQ(name));
  // The board's line shows whole, however many cards the group makes it tell.
  m_pBoards->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (std::size_t i = 0; i < Rules::BoardSizes().size(); ++i) m_pBoards->addItem(QString());
  NameBoards();
  connect(m_pGroupSizes, &QComboBox::currentIndexChanged, this, &CNewGameDlg::NameBoards);
  auto* middle = new QVBoxLayout;
  middle->addWidget(m_pOk);
  middle->addWidget(m_pCancel);
  middle->addSpacing(m_pOk->sizeHint().height() / 2);
  middle->addWidget(addressLabel);
  middle->addWidget(m_pAddress);
  middle->addWidget(&RoleButton(Role::Server));
  middle->addWidget(&RoleButton(Role::Client));
  middle->addSpacing(m_pOk->sizeHint().height() / 2);
  middle->addWidget(cardSetLabel);
  middle->addWidget(m_pCardSets);
  middle->addWidget(levelLabel);
  middle->addWidget(m_pLevels);
  middle->addSpacing(m_pOk->sizeHint().height() / 2);
  middle->addWidget(boardLabel);
  middle->addWidget(m_pBoards);
  middle->addWidget(groupLabel);
  middle->addWidget(m_pGroupSizes);
  middle->addStretch();

  // Right: the games found, and what the search is doing, wrapped below them. The state has room
  // for the longest of its texts, so the dialog keeps its size as the text changes.
  const QFontMetrics fm(font());
  const int gamesWidth = std::max(fm.averageCharWidth() * kGamesCharacters,
                                  fm.horizontalAdvance(m_pGamesLabel->text()));
  m_pGames->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pGames->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  m_pGames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pGames->setMinimumSize(gamesWidth, fm.lineSpacing() * kGamesLines);
  m_pState->setTextFormat(Qt::PlainText);
  m_pState->setWordWrap(true);
  m_pState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pState->setFixedWidth(gamesWidth);
  int stateHeight = 0;
  for (const char* text : {kSearching, kChooseGame, kUnavailable}) {
    stateHeight =
        std::max(stateHeight,
                 fm.boundingRect(QRect(0, 0, gamesWidth, 0), Qt::TextWordWrap, TrQ(text)).height());
  }
  m_pState->setMinimumHeight(stateHeight);
  auto* right = new QVBoxLayout;
  right->addWidget(m_pGamesLabel);
  right->addWidget(m_pGames, 1);
  right->addWidget(m_pState);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_pOk->setDefault(true);
  // Every button and every label of a field gets a key of its own, in this order; the label of
  // the games takes none.
  std::vector<QWidget*> keyed = {m_pOk, m_pCancel};
  for (QAbstractButton* button : m_pModes->buttons()) keyed.push_back(button);
  for (QWidget* w : {static_cast<QWidget*>(player1Label), static_cast<QWidget*>(addressLabel),
                     static_cast<QWidget*>(&RoleButton(Role::Server)),
                     static_cast<QWidget*>(&RoleButton(Role::Client)),
                     static_cast<QWidget*>(player2Label), static_cast<QWidget*>(cardSetLabel),
                     static_cast<QWidget*>(levelLabel), static_cast<QWidget*>(boardLabel),
                     static_cast<QWidget*>(groupLabel), static_cast<QWidget*>(moreSeatsLabel)}) {
    keyed.push_back(w);
  }
  for (const SeatRow& row : m_seatRows) keyed.push_back(row.label);
  platform::GiveAccessKeys(keyed);

  std::vector<QWidget*> tabOrder = {
      m_pPlayer1, m_pOk,       m_pCancel, m_pAddress, &RoleButton(Role::Server),
      m_pPlayer2, m_pMoreSeats};
  for (const SeatRow& row : m_seatRows) {
    tabOrder.push_back(row.name);
    tabOrder.push_back(row.kind);
  }
  for (QWidget* w : {static_cast<QWidget*>(m_pCardSets), static_cast<QWidget*>(m_pLevels),
                     static_cast<QWidget*>(m_pBoards), static_cast<QWidget*>(m_pGroupSizes),
                     static_cast<QWidget*>(m_pGames)}) {
    tabOrder.push_back(w);
  }
  for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);

  connect(m_pOk, &QPushButton::clicked, this, &CNewGameDlg::accept);
  connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Told when a choice is made, however it is made: a click, its key, or a screen reader's
  // toggle, which checks a button without clicking it.
  connect(m_pModes, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
    if (checked) OnMode(static_cast<GameMode>(mode));
  });
  connect(m_pRoles, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) EnableForMode();
  });
  // Told once the line is selected, not when it becomes current: a mouse press makes a line
  // current before it selects it. Lines the program changes are changed quietly.
  connect(m_pGames, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedGame() >= 0) OnGameChosen();
  });
  // A double click on a game joins it at once, as choosing it and pressing OK would.
  connect(m_pGames, &QListWidget::itemDoubleClicked, this, [this] {
    OnGameChosen();
    accept();
  });
}

CNewGameDlg::~CNewGameDlg() = default;

QRadioButton& CNewGameDlg::ModeButton(GameMode mode) const {
  return *static_cast<QRadioButton*>(m_pModes->button(Id(mode)));
}

QRadioButton& CNewGameDlg::RoleButton(Role role) const {
  return *static_cast<QRadioButton*>(m_pRoles->button(Id(role)));
}

void CNewGameDlg::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    ShowChoices();
    // Browsing starts with the dialog and ends with it; answers come while it is open.
    if (!m_pBrowser) {
      m_pBrowser = std::make_unique<discovery::GameBrowser>();
      m_pBrowser->SetOnChange([this] {
        ShowGames(m_pBrowser->Games(),
                  m_pBrowser->GetState() != discovery::GameBrowser::State::Unavailable);
      });
    }
    ShowGames(m_pBrowser->Games(),
              m_pBrowser->GetState() != discovery::GameBrowser::State::Unavailable);
  }
  QDialog::showEvent(event);
}

void CNewGameDlg::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) m_pBrowser.reset();
  QDialog::hideEvent(event);
}

void CNewGameDlg::ShowChoices() {
  // A group that has a checked button keeps one unless it is told otherwise.
  const auto idOf = [](const auto& choice) { return choice ? Id(*choice) : -1; };
  for (auto [group, checked] :
       {std::pair{m_pModes, idOf(m_nGameMode)}, std::pair{m_pRoles, idOf(m_nRole)}}) {
    // The choices as remembered, a client's role included; what they enable follows below.
    const QSignalBlocker quiet(group);
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
      button->setChecked(group->id(button) == checked);
    }
    group->setExclusive(true);
  }
  m_pPlayer1->setText(QString::fromStdString(m_strPlayer1Name));
  m_pPlayer2->setText(QString::fromStdString(m_strPlayer2Name));
  m_pAddress->setText(QString::fromStdString(m_strServerAddress));
  const int nCount = static_cast<int>(std::size(kCardSetNames));
  m_pCardSets->setCurrentIndex(m_nCardSet >= 0 && m_nCardSet < nCount ? m_nCardSet
                                                                      : kInitialCardSet);
  const int nLevel = Id(m_nLevel);
  m_pLevels->setCurrentIndex(nLevel >= 0 && nLevel < COMPUTER_LEVELS ? nLevel
                                                                     : Id(ComputerLevel::Normal));
  const bool groupShown =
      m_nGroupSize >= Rules::kMinGroupSize && m_nGroupSize <= Rules::kMaxGroupSize;
  m_pGroupSizes->setCurrentIndex(groupShown ? m_nGroupSize - Rules::kMinGroupSize : 0);
  const auto boards = Rules::BoardSizes();
  const auto board = std::find(boards.begin(), boards.end(), m_board);
  m_pBoards->setCurrentIndex(
      static_cast<int>((board != boards.end() ? board : boards.end() - 1) - boards.begin()));
  m_pMoreSeats->setValue(std::clamp(m_nMoreSeats, 0, kMoreSeatsMax));
  for (std::size_t i = 0; i < m_seatRows.size(); ++i) {
    const SeatChoice& seat = m_moreSeats[i];
    m_seatRows[i].name->setText(QString::fromStdString(seat.strName));
    const int level = std::clamp(Id(seat.nLevel), 0, COMPUTER_LEVELS - 1);
    m_seatRows[i].kind->setCurrentIndex(seat.bComputer ? 1 + level : 0);
  }
  EnableForMode();
  // The keyboard starts in the first field the mode lets the player type in.
  (m_pPlayer1->isEnabled() ? m_pPlayer1 : m_pPlayer2)->setFocus(Qt::TabFocusReason);
}

void CNewGameDlg::TakeChoices() {
  m_nGameMode = Checked<GameMode>(*m_pModes);
  m_nRole = Checked<Role>(*m_pRoles);
  // A greyed name field still gives its text back.
  m_strPlayer1Name = m_pPlayer1->text().toStdString();
  m_strPlayer2Name = m_pPlayer2->text().toStdString();
  m_strServerAddress = m_pAddress->text().toStdString();
  const int board = m_pBoards->currentIndex();
  const auto boards = Rules::BoardSizes();
  m_board = board >= 0 && board < static_cast<int>(boards.size())
                ? boards[static_cast<std::size_t>(board)]
                : boards.back();
  m_nGroupSize = Rules::kMinGroupSize + std::max(0, m_pGroupSizes->currentIndex());
  m_nMoreSeats = m_pMoreSeats->value();
  // Seats not in play keep what they hold too, for the next game that has them.
  for (std::size_t i = 0; i < m_seatRows.size(); ++i) {
    SeatChoice& seat = m_moreSeats[i];
    seat.strName = m_seatRows[i].name->text().toStdString();
    const int kind = m_seatRows[i].kind->currentIndex();
    seat.bComputer = kind > 0;
    if (seat.bComputer) seat.nLevel = static_cast<ComputerLevel>(kind - 1);
  }
}

void CNewGameDlg::NameBoards() {
  const int groupSize = Rules::kMinGroupSize + std::max(0, m_pGroupSizes->currentIndex());
  const auto boards = Rules::BoardSizes();
  for (std::size_t i = 0; i < boards.size(); ++i) {
    m_pBoards->setItemText(static_cast<int>(i), BoardName(boards[i], groupSize));
  }
}

void CNewGameDlg::ShowGames(const std::vector<discovery::FoundGame>& games, bool bAvailable) {
  const int selected = SelectedGame();
  const std::string chosen =
      selected >= 0 ? m_games[static_cast<std::size_t>(selected)].service : std::string();
  // Only the lines that changed are made anew: with many games on the network each answer
  // changes a line or two, and the list must not be rebuilt a thousand times over. The player
  // chose none of this.
  const QSignalBlocker quiet(m_pGames);
  const std::size_t kept = std::min(m_games.size(), games.size());
  for (std::size_t i = 0; i < kept; ++i) {
    if (m_games[i] == games[i]) continue;
    delete m_pGames->takeItem(static_cast<int>(i));
    m_pGames->insertItem(static_cast<int>(i), GameLine(games[i]));
    m_games[i] = games[i];
  }
  for (std::size_t i = m_games.size(); i > games.size(); --i) {
    delete m_pGames->takeItem(static_cast<int>(i - 1));
  }
  m_games.resize(kept);
  for (std::size_t i = kept; i < games.size(); ++i) {
    m_pGames->addItem(GameLine(games[i]));
    m_games.push_back(games[i]);
  }
  const auto it = std::find_if(m_games.begin(), m_games.end(),
                               [&chosen](const auto& g) { return g.service == chosen; });
  if (!chosen.empty() && it != m_games.end()) {
    m_pGames->setCurrentRow(static_cast<int>(it - m_games.begin()));
  } else {
    m_pGames->setCurrentRow(-1);
    m_pGames->clearSelection();
  }
  const char* state = !bAvailable ? kUnavailable : m_games.empty() ? kSearching : kChooseGame;
  m_pState->setText(TrQ(state));
}

int CNewGameDlg::SelectedGame() const {
  const QListWidgetItem* item = m_pGames->currentItem();
  const int row = m_pGames->currentRow();
  return item != nullptr && item->isSelected() && row < static_cast<int>(m_games.size()) ? row : -1;
}

void CNewGameDlg::OnGameChosen() {
  const int selected = SelectedGame();
  if (selected < 0) return;
  const QString address =
      QString::fromStdString(m_games[static_cast<std::size_t>(selected)].address);
  // As the player would: network mode, then the client role, which sets the name fields.
  if (!IsNetworkChecked()) ModeButton(GameMode::Network).click();
  RoleButton(Role::Client).click();
  m_pAddress->setText(address);
}

void CNewGameDlg::accept() {
  TakeChoices();
  if (m_nGameMode == GameMode::Network && m_nRole == Role::Client &&
      !CConnectDlg::IsServerAddress(m_strServerAddress)) {
    platform::ShowMessage({QString::fromStdString(CConnectDlg::AddressProblem(m_strServerAddress)),
                           {},
                           platform::MessageKind::Warning,
                           false,
                           this});
    m_pAddress->setFocus();
    return;
  }
  const int nSel = m_pCardSets->currentIndex();
  m_nCardSet = nSel < 0 ? 0 : nSel;
  const int nLevel = m_pLevels->currentIndex();
  m_nLevel = nLevel < 0 ? ComputerLevel::Normal : static_cast<ComputerLevel>(nLevel);
  QDialog::accept();
}

void CNewGameDlg::EnableForMode() {
  const std::optional<GameMode> mode = Checked<GameMode>(*m_pModes);
  const bool network = mode == GameMode::Network;
  const bool client = network && RoleButton(Role::Client).isChecked();
  // With no mode checked nothing is known yet, and nothing is greyed.
  const bool any = !mode.has_value();
  // In a network game only this machine's own player can be named: player 2 on the server,
  // player 1 on the client. The computer names itself, and one player has no partner.
  m_pPlayer1->setEnabled(any || !network || client);
  m_pPlayer2->setEnabled(any || mode == GameMode::TwoPlayers || (network && !client));
  for (QAbstractButton* button : m_pRoles->buttons()) button->setEnabled(any || network);
  // Only a client connects to an address; a server waits on its own.
  m_pAddress->setEnabled(any || client);
  m_pLevels->setEnabled(any || mode == GameMode::Computer);
  // A client plays the server's table; a game alone and a network game have no more seats.
  m_pBoards->setEnabled(!client);
  m_pGroupSizes->setEnabled(!client);
  const bool moreSeats = any || mode == GameMode::TwoPlayers || mode == GameMode::Computer;
  m_pMoreSeats->setEnabled(moreSeats);
  for (std::size_t i = 0; i < m_seatRows.size(); ++i) {
    const SeatRow& row = m_seatRows[i];
    const bool shown = static_cast<int>(i) < m_pMoreSeats->value();
    row.label->setVisible(shown);
    row.name->setVisible(shown);
    row.kind->setVisible(shown);
    row.label->setEnabled(moreSeats);
    row.kind->setEnabled(moreSeats);
    // The computer names itself.
    row.name->setEnabled(moreSeats && row.kind->currentIndex() == 0);
  }
}

bool CNewGameDlg::IsNetworkChecked() const {
  return ModeButton(GameMode::Network).isChecked();
}

void CNewGameDlg::OnMode(GameMode mode) {
  // A network game starts as its server; the player makes this machine a client.
  if (mode == GameMode::Network) RoleButton(Role::Server).setChecked(true);
  EnableForMode();
}

}  // namespace gemino
