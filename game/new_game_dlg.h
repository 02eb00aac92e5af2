// The New Game dialog: game mode, player names, network role, server address, card set, the
// computer's level, the table (board, group, up to six seats), and the games found on the network.
#pragma once

#include "core/card_memory.h"
#include "core/rules.h"
#include "net/discovery.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace gemino {

// The names the dialog lists, as the player reads them: a card set 0..3 and a level 0..2.
std::string CardSetName(int nSet);
std::string LevelName(int nLevel);

// The source name of card set 0..3 ("Cars", "Cartoon", ...), as a game announces it on the
// network; each side shows it in its own language.
const char* CardSetSourceName(int nCardSet);

// The mode buttons ("1 Player Game", "2 Player Game", "Network Game", "Against the Computer") and
// the role buttons ("Server", "Client") in their order. The numbers are the ones the settings
// keep; the level list follows ComputerLevel the same way.
enum class GameMode { OnePlayer = 0, TwoPlayers = 1, Network = 2, Computer = 3 };
enum class Role { Server = 0, Client = 1 };

// A seat after the first two of a game at this machine: a person with a name, or the computer at
// a level, which names itself.
struct SeatChoice {
  bool bComputer = false;
  std::string strName;
  ComputerLevel nLevel = ComputerLevel::Normal;
  bool operator==(const SeatChoice&) const = default;
};
constexpr int kMoreSeatsMax = Rules::kMaxPlayers - 2;
using MoreSeats = std::array<SeatChoice, kMoreSeatsMax>;

// A board as the list shows it, with the cards it deals in groups of groupSize.
QString BoardName(BoardSize board, int groupSize);

class CNewGameDlg : public QDialog {
 public:
  explicit CNewGameDlg(QWidget* parent = nullptr);
  ~CNewGameDlg() override;

  // The choices shown when the dialog opens, and after OK the ones made. Empty: no mode or role
  // checked.
  std::optional<Role> m_nRole;
  std::string m_strPlayer1Name;
  std::string m_strServerAddress;
  std::string m_strPlayer2Name;
  std::optional<GameMode> m_nGameMode;
  // The card set 0..3 (Cartoon unless the caller says otherwise) and the computer's level.
  int m_nCardSet = 1;
  ComputerLevel m_nLevel = ComputerLevel::Normal;
  // The table: one of Rules::BoardSizes(), the cards of a group, and how many of the seats after
  // the first two play (two players at one machine, or against the computer); all four are kept
  // so a seat taken away and given back has its name again.
  BoardSize m_board{Rules::kMaxColumns, Rules::kMaxRows};
  int m_nGroupSize = Rules::kMinGroupSize;
  int m_nMoreSeats = 0;
  MoreSeats m_moreSeats;

  // Shows the games found on the network (the browser's, while the dialog is open); the
  // selection follows its game when the list changes.
  void ShowGames(const std::vector<discovery::FoundGame>& games, bool bAvailable);
  const discovery::GameBrowser* GetBrowser() const { return m_pBrowser.get(); }

  QRadioButton& ModeButton(GameMode mode) const;
  QRadioButton& RoleButton(Role role) const;
  QLineEdit& Player1Name() const { return *m_pPlayer1; }
  QLineEdit& Player2Name() const { return *m_pPlayer2; }
  QLineEdit& ServerAddress() const { return *m_pAddress; }
  QComboBox& CardSets() const { return *m_pCardSets; }
  QComboBox& Levels() const { return *m_pLevels; }
  QComboBox& Boards() const { return *m_pBoards; }
  QComboBox& GroupSizes() const { return *m_pGroupSizes; }
  QSpinBox& MoreSeatsCount() const { return *m_pMoreSeats; }
  // Seat 3..6 as 0..3: its name, and who plays it (a person, or the computer at level - 1).
  QLineEdit& SeatName(int nMore) const { return *m_seatRows[static_cast<std::size_t>(nMore)].name; }
  QComboBox& SeatKind(int nMore) const { return *m_seatRows[static_cast<std::size_t>(nMore)].kind; }
  QListWidget& Games() const { return *m_pGames; }
  QLabel& GamesLabel() const { return *m_pGamesLabel; }
  QLabel& DiscoveryState() const { return *m_pState; }
  QPushButton& OkButton() const { return *m_pOk; }
  QPushButton& CancelButton() const { return *m_pCancel; }

  // OK: a client must be given an address it can try; the player corrects it here, with every
  // other choice still as made, or cancels.
  void accept() override;

 protected:
  // Opening shows the choices and starts looking for games; closing stops looking.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowChoices();
  void TakeChoices();
  // The mode and the role chosen decide which fields can be edited.
  void OnMode(GameMode mode);
  void EnableForMode();
  // A game chosen in the list fills the address and makes this machine its client.
  void OnGameChosen();
  bool IsNetworkChecked() const;
  int SelectedGame() const;
  // The boards' lines tell their cards, which depend on the group chosen.
  void NameBoards();

  struct SeatRow {
    QLabel* label;
    QLineEdit* name;
    QComboBox* kind;
  };

  QButtonGroup* m_pModes;
  QButtonGroup* m_pRoles;
  QLineEdit* m_pPlayer1;
  QLineEdit* m_pPlayer2;
  QLineEdit* m_pAddress;
  QComboBox* m_pCardSets;
  QComboBox* m_pLevels;
  QComboBox* m_pBoards;
  QComboBox* m_pGroupSizes;
  QSpinBox* m_pMoreSeats;
  std::array<SeatRow, kMoreSeatsMax> m_seatRows;
  QLabel* m_pGamesLabel;
  QListWidget* m_pGames;
  QLabel* m_pState;
  QPushButton* m_pOk;
  QPushButton* m_pCancel;

  std::unique_ptr<discovery::GameBrowser> m_pBrowser;
  std::vector<discovery::FoundGame> m_games;  // in the list's order
};

}  // namespace gemino
