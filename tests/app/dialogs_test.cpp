// The dialogs as a player meets them: the About box's texts and the ways it closes; every dialog's
// texts whole at its size in each language, its controls apart, and its tab order, access keys
// and field names.
#include "app/about_dlg.h"
#include "app/how_to_play_dlg.h"
#include "game/best_results_dlg.h"
#include "game/statistics_dlg.h"
#include "game/new_game_choice.h"
#include "game/new_game_dlg.h"
#include "game/preferences_dlg.h"
#include "net/address_dlg.h"
#include "net/chat_dlg.h"
#include "platform/prompts.h"
#include "platform/text.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gemino::test {
namespace {

// Runs the dialog modally as the program does, with the script inside its run once the dialog
// has the keyboard.
template <class Dialog>
int RunWith(Dialog& dlg, const std::function<void(Dialog&)>& script) {
  platform::test::SetDialogScript([&](QDialog& shown) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
    script(static_cast<Dialog&>(shown));
  });
  const int result = platform::RunModal(dlg);
  platform::test::SetDialogScript(nullptr);
  return result;
}

std::vector<std::string> LabelTexts(const QWidget& window) {
  std::vector<std::string> texts;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts.push_back(label->text().toStdString());
  }
  return texts;
}

TEST(AboutDlgTest, NamesTheProgramAndClosesWithOkItsKeyEnterEscapeAndTheCloseBox) {
  struct Ending {
    const char* name;
    std::function<void(CAboutDlg&)> end;
    int result;
  };
  const Ending endings[] = {
      {"OK clicked", [](CAboutDlg& d) { QTest::mouseClick(&d.OkButton(), Qt::LeftButton); },
       QDialog::Accepted},
      {"Alt+O", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier); },
       QDialog::Accepted},
      {"Enter", [](CAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
       QDialog::Accepted},
      {"Escape", [](CAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
       QDialog::Rejected},
      {"close box", [](CAboutDlg& d) { d.close(); }, QDialog::Rejected},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    CAboutDlg dlg;
    const int result = RunWith<CAboutDlg>(dlg, [&](CAboutDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "About gemino");
      EXPECT_EQ(LabelTexts(d), (std::vector<std::string>{"Gemino Version 0.1",
                                                         "Copyright (C) 2026 gemino authors"}));
      EXPECT_EQ(d.OkButton().text().toStdString(), "&OK");
      EXPECT_TRUE(d.OkButton().isDefault());
      EXPECT_EQ(QApplication::focusWidget(), &d.OkButton());
      e.end(d);
      // A key press shows the button down before it clicks.
      if (!QTest::qWaitFor([&] { return !d.isVisible(); }, 1000)) d.done(-1);
    });
    EXPECT_EQ(result, e.result);
  }
}

// ---- every dialog ------------------------------------------------------------------------------

// The dialogs as the program fills them before they open; the best results hold a record of
// every kind, so every kind of line is listed, and so do the statistics, with long names.
struct Dialogs {
  Dialogs() : results(folder.path()), statistics(folder.path()) {
    for (int set = 0; !CardSetName(set).empty(); ++set) {
      for (int level = RESULT_ALONE; level < COMPUTER_LEVELS; ++level) {
        results.Record({set, level}, 9999, 359999000);
        statistics.Record({set, 10, 7, 4, level}, GameOutcome::Won, 9999, 359999000,
                          "Player Name Long", "2000-12-30");
        statistics.Record({set, 4, 3, 3, level}, GameOutcome::Lost);
      }
    }
  }
  std::vector<std::pair<std::string, std::unique_ptr<QDialog>>> Make() {
    std::vector<std::pair<std::string, std::unique_ptr<QDialog>>> made;
    made.emplace_back("About", std::make_unique<CAboutDlg>());
    made.emplace_back("How to Play", std::make_unique<CHowToPlayDlg>());
    made.emplace_back("Best Results", std::make_unique<CBestResultsDlg>(results));
    made.emplace_back("Statistics", std::make_unique<CStatisticsDlg>(statistics));
    auto address = std::make_unique<CAddressDlg>();
    address->m_strHostName = "stroj";
    address->m_strAddress1 = "192.168.100.201";
    address->m_strAddress2 = "192.168.100.202";
    address->m_strAddress3 = "192.168.100.203";
    address->m_ipv6Addresses = {"fe80::1234:5678:9abc:def0%eth0"};
    made.emplace_back("Show IP Address", std::move(address));
    made.emplace_back("Chat", std::make_unique<CChatDlg>());
    // With every seat of the table shown, one of them the computer's.
    auto newGame = std::make_unique<CNewGameDlg>();
    NewGameChoice table;
    table.nMoreSeats = kMoreSeatsMax;
    table.moreSeats[1].bComputer = true;
    table.ToDialog(*newGame);
    made.emplace_back("New Game", std::move(newGame));
    made.emplace_back("Preferences", std::make_unique<CPreferencesDlg>(Preferences{}));
    return made;
  }
  QTemporaryDir folder;
  CBestResults results;
  CStatistics statistics;
};

// The controls a player reads or uses, not the frames that hold them.
std::vector<QWidget*> Controls(QDialog& dlg) {
  std::vector<QWidget*> controls;
  for (QWidget* w : dlg.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
        qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QListWidget*>(w)) {
      if (qobject_cast<QLineEdit*>(w->parentWidget()) == nullptr) controls.push_back(w);
    }
  }
  return controls;
}

// A label or button shows its text whole: one line as wide and tall as it needs, a wrapped text
// in as many lines as it needs at its width.
void ExpectWhole(QWidget* w, const std::string& where) {
  const QSize has = w->size();
  if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->wordWrap()) {
    EXPECT_GE(has.height(), label->heightForWidth(has.width()))
        << where << ": \"" << label->text().toStdString() << "\" is cut";
    return;
  }
  const QSize needs = w->sizeHint();
  const QString text = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                : static_cast<QAbstractButton*>(w)->text();
  EXPECT_TRUE(has.width() >= needs.width() && has.height() >= needs.height())
      << where << ": \"" << text.toStdString() << "\" needs " << needs.width() << "x"
      << needs.height() << ", has " << has.width() << "x" << has.height();
}

void ExpectLaidOut(QDialog& dlg, const std::string& where) {
  const std::vector<QWidget*> controls = Controls(dlg);
  ASSERT_FALSE(controls.empty()) << where;
  std::vector<QRect> placed;
  for (QWidget* w : controls) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) ExpectWhole(w, where);
    const QRect r(w->mapTo(&dlg, QPoint(0, 0)), w->size());
    EXPECT_TRUE(dlg.rect().contains(r))
        << where << ": " << w->metaObject()->className() << " reaches out of the dialog";
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_FALSE(r.intersects(placed[i])) << where << ": " << w->metaObject()->className()
                                            << " covers " << controls[i]->metaObject()->className();
    }
    placed.push_back(r);
  }
}

class DialogLayoutTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallUiLanguage(GetParam())); }
  void TearDown() override { InstallUiLanguage(""); }
};

TEST_P(DialogLayoutTest, EveryTextShowsWholeAndNoControlCoversAnother) {
  Dialogs dialogs;
  for (auto& [name, dlg] : dialogs.Make()) {
    const std::string where = name + " in \"" + GetParam() + "\"";
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get())) << where;
    ExpectLaidOut(*dlg, where);
    if (auto* best = dynamic_cast<CBestResultsDlg*>(dlg.get())) {
      // Every kind of line is listed whole, without scrolling sideways.
      QListWidget& list = best->Results();
      EXPECT_EQ(list.count(), 16) << where;
      EXPECT_LE(list.sizeHintForColumn(0), list.viewport()->width()) << where;
    }
    if (dynamic_cast<CStatisticsDlg*>(dlg.get()) != nullptr) {
      // The table scrolls; the dialog itself fits a small screen.
      EXPECT_LE(dlg->frameGeometry().width(), 800) << where;
      EXPECT_LE(dlg->frameGeometry().height(), 600) << where;
    }
    if (auto* newGame = dynamic_cast<CNewGameDlg*>(dlg.get())) {
      // With all its seats shown it fits the smallest screen the game is made for.
      EXPECT_LE(dlg->frameGeometry().width(), 800) << where;
      EXPECT_LE(dlg->frameGeometry().height(), 600) << where;
      // Each state of the search fits below the list, and the dialog keeps its size.
      discovery::FoundGame game;
      game.service = "anna";
      game.host = "anna-pc.local";
      game.address = "192.0.2.5";
      for (const auto& [games, available] :
           {std::pair{std::vector<discovery::FoundGame>{}, false},
            std::pair{std::vector{game}, true},
            std::pair{std::vector<discovery::FoundGame>{}, true}}) {
        const QSize size = dlg->size();
        newGame->ShowGames(games, available);
        QApplication::processEvents();
        EXPECT_EQ(dlg->size(), size) << where;
        ExpectWhole(&newGame->DiscoveryState(), where);
      }
    }
    dlg->hide();
  }
}

// "" is the C locale: the source texts.
INSTANTIATE_TEST_SUITE_P(Languages, DialogLayoutTest, ::testing::Values("", "en", "cs"),
                         [](const auto& info) {
                           return *info.param ? std::string(info.param) : std::string("C");
                         });

// What a screen reader calls a control: its own text, or its label's; a box without a name by
// what it holds.
std::string Named(QWidget* w) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
  const std::string name =
      accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
  if (!name.empty()) return name;
  const auto* edit = qobject_cast<QLineEdit*>(w);
  return std::string("(") + w->metaObject()->className() +
         (edit != nullptr ? " " + edit->text().toStdString() : "") + ")";
}

// The controls Tab visits from where the keyboard is when the dialog opens, until it comes back.
std::vector<std::string> TabStops(QDialog& dlg) {
  std::vector<std::string> stops;
  QWidget* first = QApplication::focusWidget();
  if (first == nullptr) return stops;
  QWidget* at = first;
  do {
    stops.push_back(Named(at));
    QTest::keyClick(at, Qt::Key_Tab);
    at = QApplication::focusWidget();
  } while (at != nullptr && at != first && stops.size() < 20 && dlg.isAncestorOf(at));
  return stops;
}

// Every button and every label that names a field, with its access key, in the order of their
// texts.
std::vector<std::string> KeyedTexts(QDialog& dlg) {
  std::vector<std::string> texts;
  for (QWidget* w : Controls(dlg)) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts.push_back(b->text().toStdString());
    auto* l = qobject_cast<QLabel*>(w);
    if (l != nullptr && l->buddy() != nullptr) texts.push_back(l->text().toStdString());
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(DialogKeyboardTest, TabVisitsTheControlsInTheirOrderAndEachKeyAndNameIsItsOwn) {
  struct Expected {
    std::vector<std::string> tabStops;
    std::vector<std::string> keyed;
  };
  const std::map<std::string, Expected> expected = {
      {"About", {{"OK"}, {"&OK"}}},
      {"How to Play", {{"OK"}, {"&OK"}}},
      {"Best Results", {{"(QListWidget)", "Close", "Clear"}, {"&Close", "C&lear"}}},
      {"Statistics", {{"Statistics", "Close", "Reset"}, {"&Close", "&Reset"}}},
      {"Show IP Address",
       {{"OK", "(QLineEdit 192.168.100.201)", "(QLineEdit 192.168.100.203)",
         "(QLineEdit 192.168.100.202)", "(QLineEdit stroj)", "(QListWidget)"},
        {"&OK"}}},
      {"Chat", {{"(QListWidget)", "(QLineEdit )", "Poslat"}, {"&Poslat"}}},
      // A drop-down list is called by the item it shows. Two players at one machine need no
      // server, role or level, nor a name for the computer at seat 4: Tab passes them by.
      {"New Game",
       {{"Player1 Name:", "OK", "Cancel", "Player2 Name:", "More players:", "Player 3:", "Person",
         "Computer (Normal)", "Player 5:", "Person", "Player 6:", "Person", "Cartoon",
         "10 × 7 (64 cards)", "Pairs", "(QListWidget)"},
        {"&1 Player Game",
         "&2 Player Game",
         "&Against the Computer",
         "&Board:",
         "&Cancel",
         "&IP address of server:",
         "&More players:",
         "&Network Game",
         "&OK",
         "&Player1 Name:",
         "&Server",
         "C&lient",
         "Cards in a &group:",
         "Le&vel:",
         "Pla&yer2 Name:",
         "Player &3:",
         "Player &4:",
         "Player &5:",
         "Player &6:",
         "S&et of cards:"}}},
      // Of the two choices, Tab visits the one taken; the arrows move between them.
      {"Preferences",
       {{"For:", "For:", "OK", "Cancel"},
        {"&Cancel", "&For:", "&OK", "&Until I click or press a key"}}},
  };
  Dialogs dialogs;
  for (auto& [name, dlg] : dialogs.Make()) {
    SCOPED_TRACE(name);
    const auto& wanted = expected.at(name);
    const auto run = [&](QDialog& shown) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
      EXPECT_EQ(TabStops(shown), wanted.tabStops);
      EXPECT_EQ(KeyedTexts(shown), wanted.keyed);
      shown.done(QDialog::Rejected);
    };
    if (dynamic_cast<CChatDlg*>(dlg.get()) != nullptr) {
      dlg->show();
      dlg->activateWindow();
      run(*dlg);
      continue;
    }
    platform::test::SetDialogScript(run);
    platform::RunModal(*dlg);
    platform::test::SetDialogScript(nullptr);
  }
}

}  // namespace
}  // namespace gemino::test
