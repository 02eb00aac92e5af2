// The chat window in a running network game, and what a network New Game does to the game it
// replaces: a new conversation, or the old players when the set-up fails.
#include "net_fixture.h"
#include "platform/text.h"
#include "res/game_resources.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

class ChatWindowTest : public GameWindowTest {
 protected:
  void StartServer() {
    m_peer = StartServerGame(*m_window, m_script, "Hana");
    ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
    ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 2; }));
  }
  std::size_t LinesSent() {
    m_peer.Pump();
    return m_peer.Records().size() - 1;
  }
};

TEST_F(ChatWindowTest, OpensBesideTheMainWindowAndHidesWithItsCloseBox) {
  // The test screen is narrower than the main window and a chat beside it: the main window is
  // moved so that there is room on its right.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget& main = m_window->Frame();
  main.move(screen.right() + 1 - 600 - main.frameGeometry().width(), 0);
  const QRect frame = main.frameGeometry();
  StartServer();
  CChatDlg* chat = m_window->Chat();
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(chat->isVisible());
  EXPECT_EQ(chat->windowTitle().toStdString(), "Chat ");
  // A window of its own, with a taskbar entry: no dialog kept over the main window.
  EXPECT_EQ(chat->windowType(), Qt::Window);
  ASSERT_NE(chat->windowHandle(), nullptr);
  EXPECT_EQ(chat->windowHandle()->transientParent(), nullptr);
  QRect own = chat->frameGeometry();
  EXPECT_GT(own.left(), frame.right());
  EXPECT_LE(own.right(), screen.right());
  EXPECT_EQ(own.top(), frame.top());

  // Without room on either side it stays on the screen, at its right edge.
  main.move(0, 0);
  chat->PlaceBeside(main);
  EXPECT_EQ(chat->frameGeometry().right(), screen.right());

  // The close box hides it with its lines; View, Chat brings it back.
  chat->close();
  Settle();
  EXPECT_FALSE(chat->isVisible());
  m_window->Frame().Action(gemino::Command::Chat).trigger();
  EXPECT_TRUE(chat->isVisible());
  EXPECT_EQ(m_window->ChatLines().size(), 2u);

  // Escape hides it too, and the peer's next line brings it back.
  QTest::keyClick(&chat->TextBox(), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(chat->isVisible());
  ASSERT_TRUE(m_peer.Socket().SendAll(ChatMessage("Petr", "still there?")));
  ASSERT_TRUE(WaitUntil([&] { return chat->isVisible(); }));
  EXPECT_EQ(m_window->ChatLines().back(), "Petr: still there?");
  EXPECT_EQ(LinesSent(), 0u);
}

// How long a typed line may grow: as much as one message carries in the encoding the peer
// reads (UTF-8 as bytes, Windows-1250 one byte a character), and until its join, as UTF-8.
struct LineLimitCase {
  const char* name;
  bool peerJoins;
  bool peerUtf8;
  Qt::Key key;
  const char* typed;  // what one key press adds, as UTF-8
  int fits;           // key presses taken before the line is full
};

void PrintTo(const LineLimitCase& c, std::ostream* os) {
  *os << c.name;
}

class ChatLineLimitTest : public ChatWindowTest,
                          public ::testing::WithParamInterface<LineLimitCase> {};

TEST_P(ChatLineLimitTest, TypingStopsWhereTheMessageIsFullAndSaysSo) {
  const LineLimitCase& c = GetParam();
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  if (c.peerJoins) {
    GameMessage join = JoinMessage("Petr");
    join.utf8 = c.peerUtf8;
    ASSERT_TRUE(m_peer.Socket().SendAll(join));
    ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 2; }));
  }
  CChatDlg& chat = *m_window->Chat();
  QLineEdit& edit = chat.TextBox();
  const QString one = QString::fromUtf8(c.typed);
  const auto press = [&] { QTest::sendKeyEvent(QTest::Click, &edit, c.key, one, Qt::NoModifier); };
  for (int i = 0; i < c.fits; ++i) press();
  ASSERT_EQ(edit.text().size(), c.fits * one.size());
  EXPECT_TRUE(chat.LimitNote().isHidden());
  // One more is refused, and the window says why.
  press();
  EXPECT_EQ(edit.text().size(), c.fits * one.size());
  EXPECT_FALSE(chat.LimitNote().isHidden());
  EXPECT_EQ(chat.LimitNote().text().toStdString(), "The line is as long as one message can carry.");
  // Taking a character back leaves room again.
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_TRUE(chat.LimitNote().isHidden());
  press();
  EXPECT_EQ(edit.text().size(), c.fits * one.size());

  // The whole line reaches the peer.
  chat.SendButton().click();
  ASSERT_TRUE(WaitUntil([&] { return LinesSent() == 1; }));
  std::string line;
  for (int i = 0; i < c.fits; ++i) line += c.typed;
  EXPECT_EQ(m_peer.Records().back().text, line);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, ChatLineLimitTest,
    ::testing::Values(LineLimitCase{"Utf8PeerAscii", true, true, Qt::Key_A, "a", 91},
                      LineLimitCase{"Utf8PeerCzech", true, true, Qt::Key_Ccedilla, "ç", 45},
                      LineLimitCase{"OldPeerCzech", true, false, Qt::Key_Ccedilla, "ç", 91},
                      LineLimitCase{"PeerNotJoinedYet", false, false, Qt::Key_Ccedilla, "ç", 45}),
    [](const ::testing::TestParamInfo<LineLimitCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(ChatWindowTest, LinesNameTheirWriterBeforeAColon) {
  StartServer();
  m_window->View().SendChatLine("ahoj");
  ASSERT_TRUE(m_peer.Socket().SendAll(ChatMessage("Petr", "nazdar")));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 4; }));
  EXPECT_EQ(m_window->ChatLines()[2], "Hana: ahoj");
  EXPECT_EQ(m_window->ChatLines()[3], "Petr: nazdar");
}

// The notices of a player joining and leaving read alike, whoever joined, and in Czech name
// nobody's gender.
struct NoticeCase {
  const char* language;
  const char* here;   // this machine's player joined
  const char* there;  // the peer joined
  const char* left;   // the peer left
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << c.language;
}

class ChatNoticeTest : public ChatWindowTest, public ::testing::WithParamInterface<NoticeCase> {
 protected:
  void TearDown() override {
    gemino::InstallUiLanguage("");
    ChatWindowTest::TearDown();
  }
};

TEST_P(ChatNoticeTest, JoinAndLeaveNoticesReadAlike) {
  ASSERT_TRUE(gemino::InstallUiLanguage(GetParam().language));
  StartServer();
  m_peer.Socket().Close();
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 3; }));
  EXPECT_EQ(m_window->ChatLines(),
            (std::vector<std::string>{GetParam().here, GetParam().there, GetParam().left}));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ChatNoticeTest,
    ::testing::Values(NoticeCase{"en", "Hana joined the game.", "Petr joined the game.",
                                 "Petr has left the game."},
                      NoticeCase{"cs", "Hana vstupuje do hry.", "Petr vstupuje do hry.",
                                 "Petr odchází ze hry."}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) {
      return std::string(info.param.language);
    });

TEST_F(ChatWindowTest, LinesKeepTheirOrderAndTheListDoesNotScroll) {
  StartServer();
  for (int i = 0; i < 40; ++i) m_window->View().SendChatLine("line " + std::to_string(i));
  const auto lines = m_window->ChatLines();
  ASSERT_EQ(lines.size(), 42u);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i) + 2], "Hana: line " + std::to_string(i));
  EXPECT_EQ(m_window->Chat()->Lines().verticalScrollBar()->value(), 0);
  ASSERT_TRUE(WaitUntil([&] { return LinesSent() == 40; }));
}

TEST_F(ChatWindowTest, OnlyTheNewestLinesAreKept) {
  StartServer();
  for (int i = 0; i < gemino::CHAT_LINES_MAX + 10; ++i)
    m_window->View().SendChatLine(std::to_string(i));
  const auto lines = m_window->ChatLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(gemino::CHAT_LINES_MAX));
  EXPECT_EQ(lines.front(), "Hana: 10");  // the two join lines and ten more went
  EXPECT_EQ(lines.back(), "Hana: " + std::to_string(gemino::CHAT_LINES_MAX + 9));
}

TEST_F(ChatWindowTest, NewNetworkGameStartsANewConversation) {
  StartServer();
  m_window->View().SendChatLine("old");
  m_script.answer = gemino::platform::Answer::Yes;  // restart the running game
  RecordPeer second = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(second.Socket().SendAll(JoinMessage("Pavla")));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 2; }));
  EXPECT_EQ(m_window->ChatLines(),
            (std::vector<std::string>{"Hana vstoupil do hry", "Pavla vstoupil do hry."}));
  // The first peer's connection is gone.
  EXPECT_TRUE(WaitUntil([&] { return !m_peer.Pump(); }));
}

TEST_F(ChatWindowTest, CancelledNetworkSetUpLeavesTheRunningGameAsItWas) {
  // A local game of two players with a move under way: a mismatch whose reveal is pending.
  m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::TwoPlayers, Role::Server, "Anna", "Bert"});
  });
  m_window->NewGame();
  CGameView& view = m_window->View();
  const CBoardModel& board = view.GetBoard();
  const Cell a{0, 0};
  const Cell b = OtherCard(board, a);
  m_window->ClickCell(a.col, a.row);
  m_window->ClickCell(b.col, b.row);
  ASSERT_TRUE(view.IsRevealPending());
  const CMatch* match = view.Controller().GetMatch();

  // New Game as client; the reveal ends while the connection dialog is open; then "Zrusit".
  m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Client, "Cyril", "Dana", "127.0.0.1"});
  });
  m_script.On<CConnectDlg>([](CConnectDlg& dlg) {
    AdvanceClock(1000);
    dlg.CancelButton().click();
  });
  m_window->NewGame();

  EXPECT_FALSE(view.IsNetGame());
  EXPECT_EQ(m_window->Chat(), nullptr);
  EXPECT_EQ(view.Controller().GetMatch(), match);
  EXPECT_EQ(view.Controller().Score(0).name, "Anna");
  EXPECT_EQ(view.Controller().Score(1).name, "Bert");
  // The pending mismatch counted for Anna and passed the turn to Bert, whose clock runs.
  EXPECT_EQ(view.Controller().Score(0).moves, 1);
  EXPECT_EQ(view.Controller().Current(), 1);
  EXPECT_TRUE(view.Controller().GetMatch()->Seats()[1].stopwatch.IsStarted());
  EXPECT_TRUE(view.Controller().GetMatch()->Seats()[0].stopwatch.IsPaused());
  // And Bert plays on.
  m_window->ClickCell(a.col, a.row);
  EXPECT_EQ(board.GetState(a.col, a.row), CardState::Up);
}

}  // namespace
}  // namespace gemino::nettest
