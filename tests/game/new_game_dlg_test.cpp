// New Game dialog: initial values, the radio buttons that grey the name fields, and what OK and
// Cancel return.
#include "display/board_wnd.h"
#include "game/new_game_dlg.h"
#include "isolates.h"
#include "platform/testing.h"
#include "res/game_resources.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

void Click(CDialog& dlg, int nID) {
  CWnd* control = dlg.GetDlgItem(nID);
  ASSERT_NE(control, nullptr) << nID;
  control->SendMessage(BM_CLICK);
}
bool Enabled(CDialog& dlg, int nID) {
  return dlg.GetDlgItem(nID)->IsWindowEnabled();
}
bool Checked(CDialog& dlg, int nID) {
  return dlg.GetDlgItem(nID)->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

class NewGameDlgTest : public ::testing::Test {
 protected:
  void TearDown() override { ::platform::test::SetModalHandler(nullptr); }

  // Opens the dialog as New Game does and lets `script` work in it; returns DoModal's result.
  INT_PTR Run(const std::function<void(CDialog&)>& script) {
    m_pDlg = std::make_unique<CNewGameDlg>();
    m_pDlg->m_nGameMode = MODE_TWO_PLAYERS;
    m_pDlg->m_nRole = ROLE_SERVER;
    m_pDlg->m_strPlayer1Name = "Human1";
    m_pDlg->m_strPlayer2Name = "Human2";
    m_pDlg->m_strServerAddress = "127.0.0.1";
    bool ran = false;
    ::platform::test::SetModalHandler([&](CDialog& dlg) {
      ran = true;
      EXPECT_EQ(dlg.GetTemplate().id, IDD_NEW_GAME);
      script(dlg);
    });
    const INT_PTR result = m_pDlg->DoModal();
    EXPECT_TRUE(ran);
    return result;
  }

  // A fresh dialog object for every run, as New Game makes one.
  std::unique_ptr<CNewGameDlg> m_pDlg;
};

TEST_F(NewGameDlgTest, OpensWithNewGameValuesAndOkReturnsThem) {
  const INT_PTR result = Run([](CDialog& dlg) {
    EXPECT_TRUE(Checked(dlg, IDC_MODE_TWO_PLAYERS));
    EXPECT_FALSE(Checked(dlg, IDC_MODE_ONE_PLAYER));
    EXPECT_FALSE(Checked(dlg, IDC_MODE_NETWORK));
    EXPECT_TRUE(Checked(dlg, IDC_ROLE_SERVER));
    EXPECT_FALSE(Checked(dlg, IDC_ROLE_CLIENT));
    EXPECT_EQ(dlg.GetDlgItem(IDC_PLAYER1_NAME)->GetWindowText(), "Human1");
    EXPECT_EQ(dlg.GetDlgItem(IDC_PLAYER2_NAME)->GetWindowText(), "Human2");
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "127.0.0.1");
    EXPECT_TRUE(Enabled(dlg, IDC_PLAYER1_NAME));
    EXPECT_TRUE(Enabled(dlg, IDC_PLAYER2_NAME));
    CWnd* combo = dlg.GetDlgItem(IDC_CARD_SET);
    EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), 4);
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ(combo->GetWindowText(), "Cartoon");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_pDlg->m_nGameMode, MODE_TWO_PLAYERS);
  EXPECT_EQ(m_pDlg->m_nRole, ROLE_SERVER);
  EXPECT_EQ(m_pDlg->m_nCardSet, 1);
  EXPECT_EQ(m_pDlg->m_strPlayer1Name, "Human1");
  EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Human2");
  EXPECT_EQ(m_pDlg->m_strServerAddress, "127.0.0.1");
}

TEST_F(NewGameDlgTest, CardSetListIsInCatalogueOrder) {
  std::vector<std::string> names;
  Run([&](CDialog& dlg) {
    auto& dialog = dynamic_cast<CNewGameDlg&>(dlg);
    for (int i = 0; i < dialog.CardSets().GetCount(); ++i)
      names.push_back(dialog.CardSets().GetLBText(i));
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Cars", "Cartoon", "Flags", "Erotic"}));
}

TEST_F(NewGameDlgTest, RadioClicksDecideWhichNameCanBeEdited) {
  struct Case {
    std::vector<int> clicks;
    bool player1Enabled, player2Enabled, server;
    int mode, role;
  };
  const int one = IDC_MODE_ONE_PLAYER, two = IDC_MODE_TWO_PLAYERS, net = IDC_MODE_NETWORK;
  const int server = IDC_ROLE_SERVER, client = IDC_ROLE_CLIENT;
  const Case cases[] = {
      {{net}, false, true, true, MODE_NETWORK, ROLE_SERVER},
      {{net, client}, true, false, false, MODE_NETWORK, ROLE_CLIENT},
      {{net, client, server}, false, true, true, MODE_NETWORK, ROLE_SERVER},
      {{client, net}, false, true, true, MODE_NETWORK, ROLE_SERVER},
      {{net, one}, true, false, true, MODE_ONE_PLAYER, ROLE_SERVER},
      {{one}, true, false, true, MODE_ONE_PLAYER, ROLE_SERVER},
      {{one, two}, true, true, true, MODE_TWO_PLAYERS, ROLE_SERVER},
      {{client}, true, true, false, MODE_TWO_PLAYERS, ROLE_CLIENT},
      {{one, client}, true, false, false, MODE_ONE_PLAYER, ROLE_CLIENT},
      {{net, client, two}, true, true, false, MODE_TWO_PLAYERS, ROLE_CLIENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "case with " << c.clicks.size() << " clicks, first " << c.clicks[0]);
    const INT_PTR result = Run([&](CDialog& dlg) {
      for (int id : c.clicks) Click(dlg, id);
      EXPECT_EQ(Enabled(dlg, IDC_PLAYER1_NAME), c.player1Enabled);
      EXPECT_EQ(Enabled(dlg, IDC_PLAYER2_NAME), c.player2Enabled);
      EXPECT_EQ(Checked(dlg, IDC_ROLE_SERVER), c.server);
      EXPECT_EQ(Checked(dlg, IDC_ROLE_CLIENT), !c.server);
      // The address and the role buttons are never greyed.
      EXPECT_TRUE(Enabled(dlg, IDC_SERVER_ADDRESS));
      EXPECT_TRUE(Enabled(dlg, IDC_ROLE_SERVER));
      EXPECT_TRUE(Enabled(dlg, IDC_ROLE_CLIENT));
      Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_pDlg->m_nGameMode, c.mode);
    EXPECT_EQ(m_pDlg->m_nRole, c.role);
    // A greyed name field still gives its text back.
    EXPECT_EQ(m_pDlg->m_strPlayer1Name, "Human1");
    EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Human2");
  }
}

TEST_F(NewGameDlgTest, OkTakesEditedTextsAndTheChosenSetWithoutValidating) {
  const struct {
    int selection;
    int expectedSet;
  } cases[] = {{0, 0}, {2, 2}, {3, 3}, {-1, 0}};
  for (const auto& c : cases) {
    const INT_PTR result = Run([&](CDialog& dlg) {
      dlg.GetDlgItem(IDC_PLAYER1_NAME)->SetWindowText("");
      dlg.GetDlgItem(IDC_PLAYER2_NAME)->SetWindowText("Zdeněk Šťastný");
      dlg.GetDlgItem(IDC_SERVER_ADDRESS)->SetWindowText("not an address");
      dlg.GetDlgItem(IDC_CARD_SET)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c.selection));
      Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_pDlg->m_nCardSet, c.expectedSet) << c.selection;
    EXPECT_EQ(m_pDlg->m_strPlayer1Name, "");
    EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Zdeněk Šťastný");
    EXPECT_EQ(m_pDlg->m_strServerAddress, "not an address");
  }
}

TEST_F(NewGameDlgTest, CancelLeavesTheValuesAsTheCallerSetThem) {
  const INT_PTR result = Run([](CDialog& dlg) {
    Click(dlg, IDC_MODE_NETWORK);
    dlg.GetDlgItem(IDC_PLAYER2_NAME)->SetWindowText("Someone");
    dlg.GetDlgItem(IDC_CARD_SET)->SendMessage(CB_SETCURSEL, 3);
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_pDlg->m_nGameMode, MODE_TWO_PLAYERS);
  EXPECT_EQ(m_pDlg->m_strPlayer2Name, "Human2");
  // The set it opened with (Cartoon), not the one chosen before Cancel.
  EXPECT_EQ(m_pDlg->m_nCardSet, 1);
}

TEST_F(NewGameDlgTest, AgainstTheComputerNamesOnlyPlayerOneAndTakesALevel) {
  struct Case {
    std::vector<int> clicks;
    int levelSelection;
    bool player2Enabled, levelEnabled;
    int mode, level;
  };
  const Case cases[] = {
      {{}, -1, true, false, MODE_TWO_PLAYERS, LEVEL_NORMAL},
      {{IDC_MODE_COMPUTER}, -1, false, true, MODE_COMPUTER, LEVEL_NORMAL},
      {{IDC_MODE_COMPUTER}, LEVEL_HARD, false, true, MODE_COMPUTER, LEVEL_HARD},
      {{IDC_MODE_NETWORK, IDC_MODE_COMPUTER}, LEVEL_EASY, false, true, MODE_COMPUTER, LEVEL_EASY},
      {{IDC_MODE_COMPUTER, IDC_MODE_ONE_PLAYER},
       LEVEL_HARD,
       false,
       false,
       MODE_ONE_PLAYER,
       LEVEL_HARD},
      {{IDC_MODE_COMPUTER, IDC_MODE_TWO_PLAYERS}, -1, true, false, MODE_TWO_PLAYERS, LEVEL_NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clicks.size() << " clicks, level " << c.levelSelection);
    const INT_PTR result = Run([&](CDialog& dlg) {
      CWnd* level = dlg.GetDlgItem(IDC_LEVEL);
      EXPECT_EQ(level->SendMessage(CB_GETCOUNT), LEVEL_COUNT);
      EXPECT_EQ(level->GetWindowText(), "Normal");
      for (int id : c.clicks) Click(dlg, id);
      if (c.levelSelection >= 0) {
        level->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c.levelSelection));
      }
      EXPECT_TRUE(Enabled(dlg, IDC_PLAYER1_NAME));
      EXPECT_EQ(Enabled(dlg, IDC_PLAYER2_NAME), c.player2Enabled);
      EXPECT_EQ(Enabled(dlg, IDC_LEVEL), c.levelEnabled);
      Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_pDlg->m_nGameMode, c.mode);
    EXPECT_EQ(m_pDlg->m_nLevel, c.level);
  }
}

TEST_F(NewGameDlgTest, NoControlCoversAnotherAndAllFitTheDialog) {
  Run([](CDialog& dlg) {
    const DialogTemplate& tmpl = res::kNewGameDialog;
    CRect client;
    dlg.GetClientRect(&client);
    // Where the client area lies on the screen, from the first control's place in the template.
    CRect firstOnScreen;
    dlg.GetDlgItem(tmpl.items[0].id)->GetWindowRect(&firstOnScreen);
    const RECT first = DialogUnitsToPixels(tmpl, tmpl.items[0].x, tmpl.items[0].y, 1, 1);
    const int originX = firstOnScreen.left - first.left;
    const int originY = firstOnScreen.top - first.top;
    std::vector<std::pair<int, CRect>> rects;
    for (const DialogItem& item : tmpl.items) {
      if (item.id == IDC_STATIC) continue;
      CWnd* control = dlg.GetDlgItem(item.id);
      ASSERT_NE(control, nullptr) << item.id;
      CRect r;
      control->GetWindowRect(&r);
      EXPECT_TRUE(r.left >= originX && r.top >= originY && r.right <= originX + client.right &&
                  r.bottom <= originY + client.bottom)
          << item.id;
      for (const auto& [id, other] : rects) {
        const bool overlap = r.left < other.right && other.left < r.right && r.top < other.bottom &&
                             other.top < r.bottom;
        EXPECT_FALSE(overlap) << item.id << " covers " << id;
      }
      rects.emplace_back(item.id, r);
    }
    Click(dlg, IDCANCEL);
  });
}

TEST_F(NewGameDlgTest, IsFilledAndConfirmedWithTheKeyboardAlone) {
  const auto type = [](CDialog& dlg, const std::string& text) {
    ::platform::test::PressKey(dlg, (Qt::CTRL | Qt::Key_A).toCombined());
    for (const char c : text) ::platform::test::PressKey(dlg, std::toupper(c));
  };
  const INT_PTR result = Run([&](CDialog& dlg) {
    // The keys the dialog gives its source texts: a word's first letter where it is free
    // ("&Network Game", "&IP address of server:", "&Player1 Name:"), else another letter
    // ("C&lient" after "&Cancel", "S&et of cards:").
    // A button's access key presses it as a click would, after the button has shown itself down.
    ::platform::test::PressKey(dlg, (Qt::ALT | Qt::Key_N).toCombined());  // Network Game
    EXPECT_TRUE(::platform::test::WaitUntil([&] { return Checked(dlg, IDC_MODE_NETWORK); }));
    ::platform::test::PressKey(dlg, (Qt::ALT | Qt::Key_L).toCombined());  // Client
    EXPECT_TRUE(::platform::test::WaitUntil([&] { return Checked(dlg, IDC_ROLE_CLIENT); }));
    ::platform::test::PressKey(dlg, (Qt::ALT | Qt::Key_I).toCombined());  // the server's address
    type(dlg, "10.0.0.7");
    ::platform::test::PressKey(dlg, (Qt::ALT | Qt::Key_P).toCombined());  // player 1's name
    type(dlg, "eva");
    ::platform::test::PressKey(dlg, (Qt::ALT | Qt::Key_E).toCombined());  // the card set
    ::platform::test::PressKey(dlg, Qt::Key_Down);
    ::platform::test::PressKey(dlg, Qt::Key_Return);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_pDlg->m_nGameMode, MODE_NETWORK);
  EXPECT_EQ(m_pDlg->m_nRole, ROLE_CLIENT);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "10.0.0.7");
  EXPECT_EQ(m_pDlg->m_strPlayer1Name, "eva");
  EXPECT_EQ(m_pDlg->m_nCardSet, CARD_SET_FLAGS);
}

discovery::FoundGame Game(const char* service, const char* player, const char* address) {
  discovery::FoundGame game;
  game.service = service;
  game.player = player;
  game.host = std::string(service) + "-pc.local";
  game.address = address;
  game.port = 5123;
  game.cardSet = "Flags";
  game.protocol = 1;
  return game;
}

std::string StateText(CDialog& dlg) {
  return dlg.GetDlgItem(IDC_DISCOVERY_STATE)->GetWindowText();
}

// The player picks a line as with the mouse or the arrow keys.
void Pick(CNewGameDlg& dlg, int row) {
  static_cast<QListWidget*>(dlg.Games().GetWidget())->setCurrentRow(row);
}

// The lines as a reader sees them: the marks that isolate each name from the network are left out.
std::vector<std::string> Lines(const CListBox& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.GetCount(); ++i) lines.push_back(WithoutIsolates(list.GetText(i)));
  return lines;
}

TEST_F(NewGameDlgTest, GameChosenFromTheListFillsTheAddressAndMakesThisMachineItsClient) {
  const INT_PTR result = Run([](CDialog& d) {
    auto& dlg = static_cast<CNewGameDlg&>(d);
    EXPECT_EQ(dlg.GetDlgItem(IDC_GAMES_FOUND_LABEL)->GetWindowText(), "Games on the network:");
    dlg.ShowGames({Game("anna", "Anna", "192.0.2.5"), Game("bob", "", "2001:db8::7")}, true);
    EXPECT_EQ(Lines(dlg.Games()),
              (std::vector<std::string>{"Anna on anna-pc (Flags)", "bob on bob-pc (Flags)"}));
    EXPECT_EQ(StateText(dlg), "Choose a game to connect to it as its client.");
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "127.0.0.1")
        << "a list shown chooses nothing";

    Pick(dlg, 1);
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "2001:db8::7");
    EXPECT_TRUE(Checked(dlg, IDC_MODE_NETWORK));
    EXPECT_FALSE(Checked(dlg, IDC_MODE_TWO_PLAYERS));
    EXPECT_TRUE(Checked(dlg, IDC_ROLE_CLIENT));
    EXPECT_FALSE(Checked(dlg, IDC_ROLE_SERVER));
    EXPECT_TRUE(Enabled(dlg, IDC_PLAYER1_NAME));
    EXPECT_FALSE(Enabled(dlg, IDC_PLAYER2_NAME));

    // The list changes under the selection: it stays on its game, and the address as chosen.
    dlg.ShowGames({Game("cyril", "Cyril", "192.0.2.9"), Game("anna", "Anna", "192.0.2.5"),
                   Game("bob", "", "2001:db8::7")},
                  true);
    EXPECT_EQ(dlg.Games().GetCurSel(), 2);
    dlg.ShowGames({Game("anna", "Anna", "192.0.2.5")}, true);
    EXPECT_EQ(dlg.Games().GetCurSel(), LB_ERR);
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "2001:db8::7");

    Pick(dlg, 0);
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "192.0.2.5");
    dlg.ShowGames({}, true);
    EXPECT_EQ(StateText(dlg), "Looking for games...");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_pDlg->m_nGameMode, MODE_NETWORK);
  EXPECT_EQ(m_pDlg->m_nRole, ROLE_CLIENT);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "192.0.2.5");
}

// With a real mouse the press makes a line current before it selects it.
TEST_F(NewGameDlgTest, AGameClickedWithTheMouseIsChosenAndEnterOrADoubleClickJoinsIt) {
  const std::vector<discovery::FoundGame> games = {Game("anna", "Anna", "192.0.2.5"),
                                                   Game("bob", "", "2001:db8::7")};
  const auto rowAt = [](CNewGameDlg& dlg, int row) {
    auto* list = static_cast<QListWidget*>(dlg.Games().GetWidget());
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
  };
  INT_PTR result = Run([&](CDialog& d) {
    auto& dlg = static_cast<CNewGameDlg&>(d);
    dlg.ShowGames(games, true);
    QWidget* list = dlg.Games().GetWidget();
    QTest::mouseClick(static_cast<QListWidget*>(list)->viewport(), Qt::LeftButton, {},
                      rowAt(dlg, 1));
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "2001:db8::7");
    EXPECT_TRUE(Checked(dlg, IDC_MODE_NETWORK));
    EXPECT_TRUE(Checked(dlg, IDC_ROLE_CLIENT));
    // The keys choose too, and Enter on the line joins the game chosen.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(dlg.GetDlgItem(IDC_SERVER_ADDRESS)->GetWindowText(), "192.0.2.5");
    QTest::keyClick(list, Qt::Key_Return);
    if (d.GetWidget()->isVisible()) d.EndDialog(IDCANCEL);  // not joined: the test fails, not hangs
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_pDlg->m_nGameMode, MODE_NETWORK);
  EXPECT_EQ(m_pDlg->m_nRole, ROLE_CLIENT);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "192.0.2.5");

  result = Run([&](CDialog& d) {
    auto& dlg = static_cast<CNewGameDlg&>(d);
    dlg.ShowGames(games, true);
    // As a window system delivers it: a press and a release, then the double click.
    QWidget* viewport = static_cast<QListWidget*>(dlg.Games().GetWidget())->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowAt(dlg, 1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowAt(dlg, 1));
    if (d.GetWidget()->isVisible()) d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_pDlg->m_nGameMode, MODE_NETWORK);
  EXPECT_EQ(m_pDlg->m_nRole, ROLE_CLIENT);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "2001:db8::7");
}

// Names from the network keep to one line each and to their own direction.
TEST_F(NewGameDlgTest, NamesFromTheNetworkShowOnOneLineInTheirOwnOrder) {
  Run([](CDialog& d) {
    auto& dlg = static_cast<CNewGameDlg&>(d);
    discovery::FoundGame game = Game("anna", "Anna\nBob on bob-pc (Cars)", "192.0.2.5");
    game.host =
        "\xE2\x80\xAE"
        "cp-anna.local";
    dlg.ShowGames({game}, true);
    ASSERT_EQ(dlg.Games().GetCount(), 1);
    EXPECT_EQ(Lines(dlg.Games()),
              std::vector<std::string>{"Anna Bob on bob-pc (Cars) on cp-anna (Flags)"});
    EXPECT_EQ(dlg.Games().GetText(0),
              "\xE2\x81\xA8"
              "Anna Bob on bob-pc (Cars)\xE2\x81\xA9 on \xE2\x81\xA8"
              "cp-anna\xE2\x81\xA9 "
              "(\xE2\x81\xA8"
              "Flags\xE2\x81\xA9)");
    Click(dlg, IDCANCEL);
  });
}

// Games answer one at a time; with a thousand on the network the list must not be made anew at
// each answer.
TEST_F(NewGameDlgTest, EachGameFoundChangesItsOwnLineOnly) {
  Run([](CDialog& d) {
    auto& dlg = static_cast<CNewGameDlg&>(d);
    auto* list = static_cast<QListWidget*>(dlg.Games().GetWidget());
    int made = 0;
    QObject::connect(
        list->model(), &QAbstractItemModel::rowsInserted,
        [&made](const QModelIndex&, int first, int last) { made += last - first + 1; });
    std::vector<std::string> services;
    for (int i = 0; i < 1000; ++i) services.push_back("game" + std::to_string(i));
    std::vector<discovery::FoundGame> games;
    for (const std::string& service : services) {
      games.push_back(Game(service.c_str(), "", "192.0.2.1"));
      dlg.ShowGames(games, true);
    }
    EXPECT_EQ(made, 1000);
    Pick(dlg, 700);
    // One game names another player, one goes away: a line each.
    games[500].player = "Zdena";
    dlg.ShowGames(games, true);
    games.erase(games.begin() + 999);
    dlg.ShowGames(games, true);
    EXPECT_EQ(made, 1001);
    const std::vector<std::string> lines = Lines(dlg.Games());
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines[500], "Zdena on game500-pc (Flags)");
    EXPECT_EQ(lines[998], "game998 on game998-pc (Flags)");
    EXPECT_EQ(dlg.Games().GetCurSel(), 700);
    Click(dlg, IDCANCEL);
  });
}

// No bus at all (and so no daemon): said at once, and the address is typed as before.
TEST_F(NewGameDlgTest, WithoutAnAvahiDaemonTheListSaysDiscoveryIsUnavailable) {
  const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const std::string saved = previous != nullptr ? previous : "";
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/gemino-bus", 1);
  const INT_PTR result = Run([](CDialog& d) {
    auto& dlg = static_cast<CNewGameDlg&>(d);
    EXPECT_EQ(StateText(dlg),
              "Discovery is unavailable (no Avahi daemon); type the server's address.");
    EXPECT_EQ(dlg.Games().GetCount(), 0);
    Click(dlg, IDC_MODE_NETWORK);
    Click(dlg, IDC_ROLE_CLIENT);
    dlg.GetDlgItem(IDC_SERVER_ADDRESS)->SetWindowText("anna-laptop");
    Click(dlg, IDOK);
  });
  if (previous != nullptr) {
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
  } else {
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_pDlg->m_strServerAddress, "anna-laptop");
}

}  // namespace
}  // namespace gemino::test
