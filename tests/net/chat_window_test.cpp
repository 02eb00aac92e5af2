// The chat window in a running network game, and what a network New Game does to the game it
// replaces: a new conversation, or the old players when the set-up fails.
#include "net_fixture.h"
#include "res/game_resources.h"
#include "res/net_resources.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace nettest {
namespace {

using platform::test::AdvanceClock;
using platform::test::PressKey;
using platform::test::WaitUntil;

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
  CRect frame;
  m_window->Frame().GetWindowRect(&frame);
  m_window->Frame().MoveWindow(screen.right() + 1 - 600 - frame.Width(), 0, frame.Width(),
                               frame.Height());
  m_window->Frame().GetWindowRect(&frame);
  StartServer();
  CChatDlg* chat = m_window->Chat();
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(chat->IsWindowVisible());
  EXPECT_EQ(chat->GetWindowText(), "Chat ");
  EXPECT_TRUE(chat->GetExStyle() & WS_EX_APPWINDOW);
  CRect own;
  chat->GetWindowRect(&own);
  EXPECT_GE(own.left, frame.right);
  EXPECT_LE(own.right, screen.right() + 1);
  EXPECT_EQ(own.top, frame.top);

  // Without room on either side it stays on the screen, at its right edge.
  m_window->Frame().MoveWindow(0, 0, frame.Width(), frame.Height());
  chat->PlaceBeside(m_window->Frame());
  chat->GetWindowRect(&own);
  EXPECT_EQ(own.right, screen.right() + 1);

  // The close box hides it with its lines; View, Chat brings it back.
  chat->GetWidget()->close();
  Settle();
  EXPECT_TRUE(chat->IsWindow());
  EXPECT_FALSE(chat->IsWindowVisible());
  m_window->Frame().SendCommand(ID_VIEW_CHAT);
  EXPECT_TRUE(chat->IsWindowVisible());
  EXPECT_EQ(m_window->ChatLines().size(), 2u);

  // Escape hides it too, and the peer's next line brings it back.
  PressKey(*chat, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(chat->IsWindowVisible());
  ASSERT_TRUE(m_peer.Socket().SendAll(ChatMessage("Petr", "still there?")));
  ASSERT_TRUE(WaitUntil([&] { return chat->IsWindowVisible(); }));
  EXPECT_EQ(m_window->ChatLines().back(), "Petr still there?");
  EXPECT_EQ(LinesSent(), 0u);
}

TEST_F(ChatWindowTest, EditBoxTakesFortyCharacters) {
  StartServer();
  CWnd* edit = m_window->Chat()->GetDlgItem(IDC_CHAT_TEXT);
  for (int i = 0; i < 41; ++i) PressKey(*edit, Qt::Key_A);
  EXPECT_EQ(edit->GetWindowText(), std::string(40, 'a'));
  ClickButton(*m_window->Chat(), IDC_CHAT_SEND);
  ASSERT_TRUE(WaitUntil([&] { return LinesSent() == 1; }));
  EXPECT_EQ(m_peer.Records().back().text, std::string(40, 'a'));
}

TEST_F(ChatWindowTest, LinesKeepTheirOrderAndTheListDoesNotScroll) {
  StartServer();
  for (int i = 0; i < 40; ++i) m_window->View().SendChatLine("line " + std::to_string(i));
  const auto lines = m_window->ChatLines();
  ASSERT_EQ(lines.size(), 42u);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i) + 2], "Hana line " + std::to_string(i));
  EXPECT_EQ(m_window->Chat()->Lines().GetTopIndex(), 0);
  ASSERT_TRUE(WaitUntil([&] { return LinesSent() == 40; }));
}

TEST_F(ChatWindowTest, OnlyTheNewestLinesAreKept) {
  StartServer();
  for (int i = 0; i < CHAT_LINES_MAX + 10; ++i) m_window->View().SendChatLine(std::to_string(i));
  const auto lines = m_window->ChatLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(CHAT_LINES_MAX));
  EXPECT_EQ(lines.front(), "Hana 10");  // the two join lines and ten more went
  EXPECT_EQ(lines.back(), "Hana " + std::to_string(CHAT_LINES_MAX + 9));
}

TEST_F(ChatWindowTest, NewNetworkGameStartsANewConversation) {
  StartServer();
  m_window->View().SendChatLine("old");
  m_script.answer = IDYES;  // restart the running game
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
  m_script.On(IDD_NEW_GAME, [](CDialog& dlg) {
    FillNewGame(dlg, {MODE_TWO_PLAYERS, ROLE_SERVER, "Anna", "Bert"});
  });
  m_window->NewGame();
  CGameView& view = m_window->View();
  const CBoardModel& board = view.GetBoard();
  const Cell a{0, 0};
  const Cell b = OtherCard(board, a);
  m_window->ClickCell(a.col, a.row);
  m_window->ClickCell(b.col, b.row);
  ASSERT_TRUE(view.IsRevealPending());
  const gemino::CMatch* match = view.Controller().GetMatch();

  // New Game as client; the reveal ends while the connection dialog is open; then "Zrusit".
  m_script.On(IDD_NEW_GAME, [](CDialog& dlg) {
    FillNewGame(dlg, {MODE_NETWORK, ROLE_CLIENT, "Cyril", "Dana", "127.0.0.1"});
  });
  m_script.OnConnect([](gemino::CConnectDlg& dlg) {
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
  EXPECT_EQ(board.GetState(a.col, a.row), CARD_UP);
}

TEST(ChatWithoutWindowTest, ALineForAChatWhoseWindowIsGoneIsDropped) {
  CChatDlg chat;
  chat.AddLine("Petr ahoj");  // never made
  ASSERT_TRUE(chat.Create());
  chat.AddLine("Petr ahoj");
  EXPECT_EQ(chat.Lines().GetCount(), 1);
  chat.DestroyWindow();
  chat.AddLine("Petr ahoj");
  EXPECT_FALSE(chat.IsWindow());
}

}  // namespace
}  // namespace nettest
