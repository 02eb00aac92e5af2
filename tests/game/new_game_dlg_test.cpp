// New Game dialog: initial values, the radio buttons that grey the name fields, the games found
// on the network, the keyboard, and what OK and Cancel return.
#include "display/board_wnd.h"
#include "found_games.h"
#include "game/new_game_dlg.h"
#include "isolates.h"
#include "platform/prompts.h"
#include "platform/testing.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace gemino::test {
namespace {

std::string Text(const QLineEdit& edit) {
  return edit.text().toStdString();
}

class NewGameDlgTest : public ::testing::Test {
 protected:
  void TearDown() override { gemino::platform::test::SetDialogScript(nullptr); }

  // Opens the dialog as New Game does and lets `script` work in it once it has the keyboard;
  // returns the run's result. A script that leaves the dialog open fails the test, not hangs it.
  int Run(const std::function<void(CNewGameDlg&)>& script, GameMode mode = GameMode::TwoPlayers,
          Role role = Role::Server) {
    m_pDlg = std::make_unique<CNewGameDlg>();
    m_pDlg->m_nGameMode = mode;
    m_pDlg->m_nRole = role;
    m_pDlg->m_strPlayer1Name = "Human1";
    m_pDlg->m_strPlayer2Name = "Human2";
    m_pDlg->m_strServerAddress = "127.0.0.1";
    bool ran = false;
    gemino::platform::test::SetDialogScript([&](QDialog& dlg) {
      ran = true;
      EXPECT_EQ(&dlg, m_pDlg.get());
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
      script(*m_pDlg);
      if (dlg.isVisible()) {
        ADD_FAILURE() << "the script left the dialog open";
        dlg.done(-1);
      }
    });
    const int result = gemino::platform::RunModal(*m_pDlg);
    EXPECT_TRUE(ran);
    return result;
  }

  // A fresh dialog object for every run, as New Game makes one.
  std::unique_ptr<CNewGameDlg> m_pDlg;
};

TEST_F(NewGameDlgTest, OpensWithNewGameValuesAndOkReturnsThem) {
  const int result = Run([](CNewGameDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "New Game");
    EXPECT_TRUE(dlg.ModeButton(GameMode::TwoPlayers).isChecked());
    EXPECT_FALSE(dlg.ModeButton(GameMode::OnePlayer).isChecked());
    EXPECT_FALSE(dlg.ModeButton(GameMode::Network).isChecked());
    EXPECT_TRUE(dlg.RoleButton(Role::Server).isChecked());
    EXPECT_FALSE(dlg.RoleButton(Role::Client).isChecked());
    EXPECT_EQ(Text(dlg.Player1Name()), "Human1");
    EXPECT_EQ(Text(dlg.Player2Name()), "Human2");
    EXPECT_EQ(Text(dlg.ServerAddress()), "127.0.0.1");
    EXPECT_TRUE(dlg.Player1Name().isEnabled());
    EXPECT_TRUE(dlg.Player2Name().isEnabled());
    EXPECT_EQ(dlg.CardSets().count(), 4);
    EXPECT_EQ(dlg.CardSets().currentIndex(), 1);
    EXPECT_EQ(dlg.CardSets().currentText().toStdString(), "Cartoon");
    // The keyboard starts in player 1's name; Enter is OK's.
    EXPECT_EQ(QApplication::focusWidget(), &dlg.Player1Name());
    EXPECT_TRUE(dlg.OkButton().isDefault());
    dlg.OkButton().click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::TwoPlayers);
  EXPECT_EQ(m_pDlg->m_nRole, Role::Server);
  EXPECT_EQ(m_pDlg->m_nCardSet, 1);
  EXPECT_EQ(m_pDlg->m_strPlayer1Name, "Human1");
  EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Human2");
  EXPECT_EQ(m_pDlg->m_strServerAddress, "127.0.0.1");
}

TEST_F(NewGameDlgTest, CardSetListIsInCatalogueOrder) {
  std::vector<std::string> names;
  Run([&](CNewGameDlg& dlg) {
    for (int i = 0; i < dlg.CardSets().count(); ++i)
      names.push_back(dlg.CardSets().itemText(i).toStdString());
    dlg.CancelButton().click();
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Cars", "Cartoon", "Flags", "Erotic"}));
}

// Which fields a player can change, in the order player 1, player 2, the roles, the address and
// the level.
struct Enabled {
  bool player1, player2, roles, address, level;
  bool operator==(const Enabled&) const = default;
};

Enabled EnabledFields(const CNewGameDlg& dlg) {
  const bool roles = dlg.RoleButton(Role::Server).isEnabled();
  EXPECT_EQ(dlg.RoleButton(Role::Client).isEnabled(), roles);
  return {dlg.Player1Name().isEnabled(), dlg.Player2Name().isEnabled(), roles,
          dlg.ServerAddress().isEnabled(), dlg.Levels().isEnabled()};
}

void PrintTo(const Enabled& e, std::ostream* os) {
  *os << "{player1 " << e.player1 << ", player2 " << e.player2 << ", roles " << e.roles
      << ", address " << e.address << ", level " << e.level << "}";
}

TEST_F(NewGameDlgTest, EachModeEnablesOnlyTheFieldsItUses) {
  using enum GameMode;
  using enum Role;
  struct Case {
    std::vector<std::variant<GameMode, Role>> clicks;  // in order
    Enabled enabled;
    GameMode mode;
    Role role;
  };
  const Case cases[] = {
      {{Network}, {false, true, true, false, false}, Network, Server},
      {{Network, Client}, {true, false, true, true, false}, Network, Client},
      {{Network, Client, Server}, {false, true, true, false, false}, Network, Server},
      {{Network, OnePlayer}, {true, false, false, false, false}, OnePlayer, Server},
      {{OnePlayer}, {true, false, false, false, false}, OnePlayer, Server},
      {{OnePlayer, TwoPlayers}, {true, true, false, false, false}, TwoPlayers, Server},
      {{Network, Client, TwoPlayers}, {true, true, false, false, false}, TwoPlayers, Client},
      {{Network, Client, Computer}, {true, false, false, false, true}, Computer, Client},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "case with " << c.clicks.size() << " clicks, ending in "
                 << static_cast<int>(c.mode) << "/" << static_cast<int>(c.role));
    const int result = Run([&](CNewGameDlg& dlg) {
      for (const auto& click : c.clicks) {
        if (const auto* mode = std::get_if<GameMode>(&click)) {
          dlg.ModeButton(*mode).click();
        } else {
          dlg.RoleButton(std::get<Role>(click)).click();
        }
      }
      EXPECT_EQ(EnabledFields(dlg), c.enabled);
      EXPECT_EQ(dlg.RoleButton(Role::Server).isChecked(), c.role == Server);
      EXPECT_EQ(dlg.RoleButton(Role::Client).isChecked(), c.role == Client);
      dlg.OkButton().click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(m_pDlg->m_nGameMode, c.mode);
    EXPECT_EQ(m_pDlg->m_nRole, c.role);
    // A greyed field still gives its text back.
    EXPECT_EQ(m_pDlg->m_strPlayer1Name, "Human1");
    EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Human2");
    EXPECT_EQ(m_pDlg->m_strServerAddress, "127.0.0.1");
  }
}

// The dialog opens on the remembered choice with the same fields enabled as if it had just been
// made, and the keyboard in the first name that can be typed.
TEST_F(NewGameDlgTest, OpensWithOnlyTheFieldsOfTheRememberedModeEnabled) {
  using enum GameMode;
  using enum Role;
  const struct {
    GameMode mode;
    Role role;
    Enabled enabled;
  } cases[] = {
      {OnePlayer, Client, {true, false, false, false, false}},
      {TwoPlayers, Server, {true, true, false, false, false}},
      {Network, Server, {false, true, true, false, false}},
      {Network, Client, {true, false, true, true, false}},
      {Computer, Server, {true, false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.mode) << "/" << static_cast<int>(c.role));
    const int result = Run(
        [&](CNewGameDlg& dlg) {
          EXPECT_TRUE(dlg.ModeButton(c.mode).isChecked());
          EXPECT_TRUE(dlg.RoleButton(c.role).isChecked());
          EXPECT_EQ(EnabledFields(dlg), c.enabled);
          EXPECT_EQ(QApplication::focusWidget(),
                    c.enabled.player1 ? &dlg.Player1Name() : &dlg.Player2Name());
          dlg.OkButton().click();
        },
        c.mode, c.role);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(m_pDlg->m_nGameMode, c.mode);
    EXPECT_EQ(m_pDlg->m_nRole, c.role);
  }
}

// A screen reader hears the modes and the roles as radio buttons, and choosing one through it
// (its toggle, or a press) changes the dialog as a click does.
TEST_F(NewGameDlgTest, ScreenReadersChooseModesAndRolesAsRadioButtonsAsAClickWould) {
  const auto actions = [](QAbstractButton& button) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&button);
    EXPECT_NE(iface, nullptr);
    EXPECT_EQ(iface ? iface->role() : QAccessible::NoRole, QAccessible::RadioButton)
        << button.text().toStdString();
    return iface != nullptr ? iface->actionInterface() : nullptr;
  };
  const int result = Run([&](CNewGameDlg& dlg) {
    for (GameMode mode :
         {GameMode::OnePlayer, GameMode::TwoPlayers, GameMode::Network, GameMode::Computer}) {
      actions(dlg.ModeButton(mode));
    }
    QAccessibleActionInterface* network = actions(dlg.ModeButton(GameMode::Network));
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    network->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(dlg.ModeButton(GameMode::Network).isChecked());
    EXPECT_FALSE(dlg.ModeButton(GameMode::TwoPlayers).isChecked());
    EXPECT_EQ(EnabledFields(dlg), (Enabled{false, true, true, false, false}));

    // Every action a role offers chooses it.
    QAccessibleActionInterface* client = actions(dlg.RoleButton(Role::Client));
    ASSERT_NE(client, nullptr);
    ASSERT_FALSE(client->actionNames().isEmpty());
    for (const QString& action : client->actionNames()) client->doAction(action);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.RoleButton(Role::Client).isChecked(); }));
    EXPECT_FALSE(dlg.RoleButton(Role::Server).isChecked());
    EXPECT_EQ(EnabledFields(dlg), (Enabled{true, false, true, true, false}));

    // A press, as a reader offering it would send it, is a click.
    QAccessibleActionInterface* computer = actions(dlg.ModeButton(GameMode::Computer));
    ASSERT_NE(computer, nullptr);
    computer->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.ModeButton(GameMode::Computer).isChecked(); }));
    EXPECT_FALSE(dlg.ModeButton(GameMode::Network).isChecked());
    EXPECT_EQ(EnabledFields(dlg), (Enabled{true, false, false, false, true}));
    dlg.OkButton().click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::Computer);
  EXPECT_EQ(m_pDlg->m_nRole, Role::Client);
}

TEST_F(NewGameDlgTest, OkTakesEditedTextsAndTheChosenSetWithoutValidating) {
  const struct {
    int selection;
    int expectedSet;
  } cases[] = {{0, 0}, {2, 2}, {3, 3}, {-1, 0}};
  for (const auto& c : cases) {
    const int result = Run([&](CNewGameDlg& dlg) {
      dlg.Player1Name().setText("");
      dlg.Player2Name().setText(QStringLiteral("Zdeněk Šťastný"));
      dlg.ServerAddress().setText("not an address");
      dlg.CardSets().setCurrentIndex(c.selection);
      dlg.OkButton().click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(m_pDlg->m_nCardSet, c.expectedSet) << c.selection;
    EXPECT_EQ(m_pDlg->m_strPlayer1Name, "");
    EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Zdeněk Šťastný");
    EXPECT_EQ(m_pDlg->m_strServerAddress, "not an address");
  }
}

TEST_F(NewGameDlgTest, CancelLeavesTheValuesAsTheCallerSetThem) {
  const int result = Run([](CNewGameDlg& dlg) {
    dlg.ModeButton(GameMode::Network).click();
    dlg.Player2Name().setText("Someone");
    dlg.CardSets().setCurrentIndex(3);
    dlg.CancelButton().click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::TwoPlayers);
  EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Human2");
  // The set it opened with (Cartoon), not the one chosen before Cancel.
  EXPECT_EQ(m_pDlg->m_nCardSet, 1);
}

TEST_F(NewGameDlgTest, AgainstTheComputerNamesOnlyPlayerOneAndTakesALevel) {
  using enum GameMode;
  using enum ComputerLevel;
  struct Case {
    std::vector<GameMode> modes;
    std::optional<ComputerLevel> chosen;  // none: the list as it opened
    bool player2Enabled, levelEnabled;
    GameMode mode;
    ComputerLevel level;
  };
  const Case cases[] = {
      {{}, std::nullopt, true, false, TwoPlayers, Normal},
      {{Computer}, std::nullopt, false, true, Computer, Normal},
      {{Computer}, Hard, false, true, Computer, Hard},
      {{Network, Computer}, Easy, false, true, Computer, Easy},
      {{Computer, OnePlayer}, Hard, false, false, OnePlayer, Hard},
      {{Computer, TwoPlayers}, std::nullopt, true, false, TwoPlayers, Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.modes.size() << " clicks, level "
                                      << (c.chosen ? static_cast<int>(*c.chosen) : -1));
    const int result = Run([&](CNewGameDlg& dlg) {
      EXPECT_EQ(dlg.Levels().count(), COMPUTER_LEVELS);
      EXPECT_EQ(dlg.Levels().currentText().toStdString(), "Normal");
      for (GameMode m : c.modes) dlg.ModeButton(m).click();
      if (c.chosen) dlg.Levels().setCurrentIndex(static_cast<int>(*c.chosen));
      EXPECT_TRUE(dlg.Player1Name().isEnabled());
      EXPECT_EQ(dlg.Player2Name().isEnabled(), c.player2Enabled);
      EXPECT_EQ(dlg.Levels().isEnabled(), c.levelEnabled);
      dlg.OkButton().click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(m_pDlg->m_nGameMode, c.mode);
    EXPECT_EQ(m_pDlg->m_nLevel, c.level);
  }
}

// The board list tells the cards each board deals in the group chosen; the first New Game offers
// the design's board of pairs.
TEST_F(NewGameDlgTest, TheBoardsTellTheirCardsForTheGroupChosen) {
  const struct {
    int group;  // index in the list
    const char* smallest;
    const char* largest;
  } cases[] = {{0, "4 × 3 (12 cards)", "10 × 7 (64 cards)"},
               {1, "4 × 3 (12 cards)", "10 × 7 (69 cards)"},
               {2, "4 × 3 (12 cards)", "10 × 7 (68 cards)"}};
  const int result = Run([&](CNewGameDlg& dlg) {
    ASSERT_EQ(dlg.Boards().count(), static_cast<int>(Rules::BoardSizes().size()));
    EXPECT_EQ(dlg.Boards().currentIndex(), dlg.Boards().count() - 1);
    EXPECT_EQ(dlg.GroupSizes().currentText().toStdString(), "Pairs");
    EXPECT_EQ(dlg.Boards().itemText(4).toStdString(), "6 × 6 (36 cards)");
    for (const auto& c : cases) {
      dlg.GroupSizes().setCurrentIndex(c.group);
      EXPECT_EQ(dlg.Boards().itemText(0).toStdString(), c.smallest);
      EXPECT_EQ(dlg.Boards().itemText(dlg.Boards().count() - 1).toStdString(), c.largest);
    }
    dlg.Boards().setCurrentIndex(1);
    dlg.OkButton().click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_board, Rules::BoardSizes()[1]);
  EXPECT_EQ(m_pDlg->m_nGroupSize, 4);
}

// More seats are for games at this machine; a network client plays the server's table.
TEST_F(NewGameDlgTest, SeatsAfterTheFirstTwoAreForGamesAtThisMachine) {
  using enum GameMode;
  const struct {
    GameMode mode;
    Role role;
    bool seats, table;
  } cases[] = {{OnePlayer, Role::Server, false, true},
               {TwoPlayers, Role::Server, true, true},
               {Computer, Role::Server, true, true},
               {Network, Role::Server, false, true},
               {Network, Role::Client, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.mode) << "/" << static_cast<int>(c.role));
    Run(
        [&](CNewGameDlg& dlg) {
          EXPECT_EQ(dlg.MoreSeatsCount().isEnabled(), c.seats);
          EXPECT_EQ(dlg.SeatKind(0).isEnabled(), c.seats);
          EXPECT_EQ(dlg.Boards().isEnabled(), c.table);
          EXPECT_EQ(dlg.GroupSizes().isEnabled(), c.table);
          dlg.CancelButton().click();
        },
        c.mode, c.role);
  }

  // Rows show as the count asks; a computer's row names no one, and a person's name comes back.
  const int result = Run([](CNewGameDlg& dlg) {
    EXPECT_EQ(dlg.MoreSeatsCount().value(), 0);
    EXPECT_FALSE(dlg.SeatName(0).isVisible());
    dlg.MoreSeatsCount().setValue(2);
    EXPECT_TRUE(dlg.SeatName(1).isVisible());
    EXPECT_FALSE(dlg.SeatName(2).isVisible());
    dlg.SeatName(0).setText("Olga");
    dlg.SeatKind(0).setCurrentIndex(1 + static_cast<int>(ComputerLevel::Hard));
    EXPECT_FALSE(dlg.SeatName(0).isEnabled());
    dlg.SeatKind(1).setCurrentIndex(1 + static_cast<int>(ComputerLevel::Easy));
    dlg.SeatKind(1).setCurrentIndex(0);
    EXPECT_TRUE(dlg.SeatName(1).isEnabled());
    dlg.OkButton().click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nMoreSeats, 2);
  EXPECT_EQ(m_pDlg->m_moreSeats[0], (SeatChoice{true, "Olga", ComputerLevel::Hard}));
  EXPECT_EQ(m_pDlg->m_moreSeats[1], (SeatChoice{false, "", ComputerLevel::Normal}));
}

TEST_F(NewGameDlgTest, IsFilledAndConfirmedWithTheKeyboardAlone) {
  const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  };
  const auto type = [&](const char* text) {
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  };
  const int result = Run([&](CNewGameDlg& dlg) {
    // The keys the dialog gives its source texts: a word's first letter where it is free
    // ("&Network Game", "&IP address of server:", "&Player1 Name:"), else another letter
    // ("C&lient" after "&Cancel", "S&et of cards:").
    // A button's access key presses it as a click would, after the button has shown itself down.
    press(Qt::Key_N, Qt::AltModifier);  // Network Game
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.ModeButton(GameMode::Network).isChecked(); }));
    press(Qt::Key_L, Qt::AltModifier);  // Client
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.RoleButton(Role::Client).isChecked(); }));
    press(Qt::Key_I, Qt::AltModifier);  // the server's address
    EXPECT_EQ(QApplication::focusWidget(), &dlg.ServerAddress());
    type("10.0.0.7");
    press(Qt::Key_P, Qt::AltModifier);  // player 1's name
    type("eva");
    press(Qt::Key_E, Qt::AltModifier);  // the card set
    press(Qt::Key_Down);
    press(Qt::Key_Return);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::Network);
  EXPECT_EQ(m_pDlg->m_nRole, Role::Client);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "10.0.0.7");
  EXPECT_EQ(m_pDlg->m_strPlayer1Name, "eva");
  EXPECT_EQ(m_pDlg->m_nCardSet, CARD_SET_FLAGS);
}

discovery::FoundGame Game(const char* service, const char* player, const char* address) {
  return test::FoundGame(service, player, address);
}

std::string StateText(CNewGameDlg& dlg) {
  return dlg.DiscoveryState().text().toStdString();
}

// The lines as a reader sees them: the marks that isolate each name from the network are left out.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) {
    lines.push_back(WithoutIsolates(list.item(i)->text().toStdString()));
  }
  return lines;
}

int Selected(const QListWidget& list) {
  return list.currentItem() != nullptr && list.currentItem()->isSelected() ? list.currentRow() : -1;
}

TEST_F(NewGameDlgTest, GameChosenFromTheListFillsTheAddressAndMakesThisMachineItsClient) {
  const int result = Run([](CNewGameDlg& dlg) {
    EXPECT_EQ(dlg.GamesLabel().text().toStdString(), "Games on the network:");
    dlg.ShowGames({Game("anna", "Anna", "192.0.2.5"), Game("bob", "", "2001:db8::7")}, true);
    EXPECT_EQ(Lines(dlg.Games()),
              (std::vector<std::string>{"Anna on anna-pc (Flags)", "bob on bob-pc (Flags)"}));
    EXPECT_EQ(StateText(dlg), "Choose a game to connect to it as its client.");
    EXPECT_EQ(Text(dlg.ServerAddress()), "127.0.0.1") << "a list shown chooses nothing";

    // The player picks a line (the keys do it so too).
    dlg.Games().setCurrentRow(1);
    EXPECT_EQ(Text(dlg.ServerAddress()), "2001:db8::7");
    EXPECT_TRUE(dlg.ModeButton(GameMode::Network).isChecked());
    EXPECT_FALSE(dlg.ModeButton(GameMode::TwoPlayers).isChecked());
    EXPECT_TRUE(dlg.RoleButton(Role::Client).isChecked());
    EXPECT_FALSE(dlg.RoleButton(Role::Server).isChecked());
    EXPECT_TRUE(dlg.Player1Name().isEnabled());
    EXPECT_FALSE(dlg.Player2Name().isEnabled());

    // The list changes under the selection: it stays on its game, and the address as chosen.
    dlg.ShowGames({Game("cyril", "Cyril", "192.0.2.9"), Game("anna", "Anna", "192.0.2.5"),
                   Game("bob", "", "2001:db8::7")},
                  true);
    EXPECT_EQ(Selected(dlg.Games()), 2);
    dlg.ShowGames({Game("anna", "Anna", "192.0.2.5")}, true);
    EXPECT_EQ(Selected(dlg.Games()), -1);
    EXPECT_EQ(Text(dlg.ServerAddress()), "2001:db8::7");

    dlg.Games().setCurrentRow(0);
    EXPECT_EQ(Text(dlg.ServerAddress()), "192.0.2.5");
    dlg.ShowGames({}, true);
    EXPECT_EQ(StateText(dlg), "Looking for games...");
    dlg.OkButton().click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::Network);
  EXPECT_EQ(m_pDlg->m_nRole, Role::Client);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "192.0.2.5");
}

// With a real mouse the press makes a line current before it selects it.
TEST_F(NewGameDlgTest, AGameClickedWithTheMouseIsChosenAndEnterOrADoubleClickJoinsIt) {
  const std::vector<discovery::FoundGame> games = {Game("anna", "Anna", "192.0.2.5"),
                                                   Game("bob", "", "2001:db8::7")};
  const auto rowAt = [](CNewGameDlg& dlg, int row) {
    QListWidget& list = dlg.Games();
    list.scrollToItem(list.item(row));
    return list.visualItemRect(list.item(row)).center();
  };
  int result = Run([&](CNewGameDlg& dlg) {
    dlg.ShowGames(games, true);
    QListWidget& list = dlg.Games();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowAt(dlg, 1));
    EXPECT_EQ(Text(dlg.ServerAddress()), "2001:db8::7");
    EXPECT_TRUE(dlg.ModeButton(GameMode::Network).isChecked());
    EXPECT_TRUE(dlg.RoleButton(Role::Client).isChecked());
    // The keys choose too, and Enter on the line joins the game chosen.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(Text(dlg.ServerAddress()), "192.0.2.5");
    QTest::keyClick(&list, Qt::Key_Return);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::Network);
  EXPECT_EQ(m_pDlg->m_nRole, Role::Client);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "192.0.2.5");

  result = Run([&](CNewGameDlg& dlg) {
    dlg.ShowGames(games, true);
    // As a window system delivers it: a press and a release, then the double click.
    QWidget* viewport = dlg.Games().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowAt(dlg, 1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowAt(dlg, 1));
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_nGameMode, GameMode::Network);
  EXPECT_EQ(m_pDlg->m_nRole, Role::Client);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "2001:db8::7");
}

// Names from the network keep to one line each and to their own direction.
TEST_F(NewGameDlgTest, NamesFromTheNetworkShowOnOneLineInTheirOwnOrder) {
  Run([](CNewGameDlg& dlg) {
    discovery::FoundGame game = Game("anna", "Anna\nBob on bob-pc (Cars)", "192.0.2.5");
    game.host =
        "\xE2\x80\xAE"
        "cp-anna.local";
    dlg.ShowGames({game}, true);
    ASSERT_EQ(dlg.Games().count(), 1);
    EXPECT_EQ(Lines(dlg.Games()),
              std::vector<std::string>{"Anna Bob on bob-pc (Cars) on cp-anna (Flags)"});
    EXPECT_EQ(dlg.Games().item(0)->text().toStdString(),
              "\xE2\x81\xA8"
              "Anna Bob on bob-pc (Cars)\xE2\x81\xA9 on \xE2\x81\xA8"
              "cp-anna\xE2\x81\xA9 "
              "(\xE2\x81\xA8"
              "Flags\xE2\x81\xA9)");
    dlg.CancelButton().click();
  });
}

// Games answer one at a time; with a thousand on the network the list must not be made anew at
// each answer.
TEST_F(NewGameDlgTest, EachGameFoundChangesItsOwnLineOnly) {
  Run([](CNewGameDlg& dlg) {
    QListWidget& list = dlg.Games();
    int made = 0;
    QObject::connect(
        list.model(), &QAbstractItemModel::rowsInserted,
        [&made](const QModelIndex&, int first, int last) { made += last - first + 1; });
    std::vector<discovery::FoundGame> games;
    for (int i = 0; i < 1000; ++i) {
      const std::string service = "game" + std::to_string(i);
      games.push_back(Game(service.c_str(), "", "192.0.2.1"));
      dlg.ShowGames(games, true);
    }
    EXPECT_EQ(made, 1000);
    list.setCurrentRow(700);
    // One game names another player, one goes away: a line each.
    games[500].player = "Zdena";
    dlg.ShowGames(games, true);
    games.erase(games.begin() + 999);
    dlg.ShowGames(games, true);
    EXPECT_EQ(made, 1001);
    const std::vector<std::string> lines = Lines(list);
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines[500], "Zdena on game500-pc (Flags)");
    EXPECT_EQ(lines[998], "game998 on game998-pc (Flags)");
    EXPECT_EQ(Selected(list), 700);
    dlg.CancelButton().click();
  });
}

// No bus at all (and so no daemon): said at once, and the address is typed as before.
TEST_F(NewGameDlgTest, WithoutAnAvahiDaemonTheListSaysDiscoveryIsUnavailable) {
  const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const std::string saved = previous != nullptr ? previous : "";
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/gemino-bus", 1);
  const int result = Run([](CNewGameDlg& dlg) {
    EXPECT_EQ(StateText(dlg),
              "Discovery is unavailable (no Avahi daemon); type the server's address.");
    EXPECT_EQ(dlg.Games().count(), 0);
    dlg.ModeButton(GameMode::Network).click();
    dlg.RoleButton(Role::Client).click();
    dlg.ServerAddress().setText("anna-laptop");
    dlg.OkButton().click();
  });
  if (previous != nullptr) {
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
  } else {
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "anna-laptop");
}

}  // namespace
}  // namespace gemino::test
