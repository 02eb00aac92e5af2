// Names and chat lines on both screens of a network game: UTF-8 between two games that agree on
// it, Windows-1250 with a peer of the original protocol.
#include "net_fixture.h"
#include "res/game_resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

// How a peer of the original protocol reads a record: the reserved field means nothing to it.
gemino::GameMessage ReadAsOldPeer(gemino::GameMessage::Bytes raw) {
  for (std::size_t i = 0; i < 4; ++i) raw[gemino::GM_RESERVED_OFFSET + i] = 0;
  return gemino::GameMessage::Parse(raw);
}

// 24 characters, one of them outside Windows-1250.
const std::string kLongName = "Zoë 🎲 Ďurišová Nováková";
const std::string kLine = "Čau 😀 jak se máš?";

TEST_F(GameWindowTest, WithAnOldPeerTextsStayWindows1250AndBothScreensShowTheSame) {
  m_peer = StartServerGame(*m_window, m_script, kLongName);
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));  // reserved left zero
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name == "Petr"; }));

  // The old peer's screen names this player as its join reads, cut and with '?'.
  const std::string nameThere = ReadAsOldPeer(m_peer.RawRecords().at(0)).name;
  EXPECT_EQ(nameThere, "Zoë ? Ďurišová Nováko");
  EXPECT_EQ(View().Controller().Score(1).name, nameThere);

  View().SendChatLine(kLine);
  ASSERT_TRUE(WaitUntil([&] {
    m_peer.Pump();
    return m_peer.RawRecords().size() == 2;
  }));
  const gemino::GameMessage::Bytes& raw = m_peer.RawRecords()[1];
  EXPECT_EQ(raw[gemino::GM_RESERVED_OFFSET], 0);  // no UTF-8 for a peer that never asked for it
  EXPECT_EQ(raw[gemino::GM_TEXT_OFFSET], 0xC8);   // Č
  const gemino::GameMessage there = ReadAsOldPeer(raw);
  EXPECT_EQ(there.text, "Čau ? jak se máš?");
  EXPECT_EQ(m_window->ChatLines().back(), there.name + ": " + there.text);
}

// Two games in one process, server and client, connected directly.
class TwoGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gemino::platform::test::UseVirtualClock();
    m_server = std::make_unique<GameWindow>();
    m_client = std::make_unique<GameWindow>();
  }
  void TearDown() override {
    m_client.reset();
    m_server.reset();
    gemino::platform::test::UseRealClock();
  }

  void Connect(const std::string& serverName, const std::string& clientName) {
    CConnectDlg* serverDlg = nullptr;
    m_script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
      FillNewGame(dlg, {GameMode::Network, Role::Server, "Human1", serverName});
    });
    m_script.On<CConnectDlg>([&](CConnectDlg& dlg) {
      serverDlg = &dlg;
      m_client->NewGame();  // the client's whole set-up runs inside the server's dialog
      dlg.OkButton().click();
    });
    m_script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
      FillNewGame(dlg, {GameMode::Network, Role::Client, clientName, "Human2"});
    });
    m_script.On<CConnectDlg>([&](CConnectDlg& clientDlg) {
      ASSERT_TRUE(WaitUntil([&] { return clientDlg.IsConnected() && serverDlg->IsConnected(); }));
      AdvanceClock(1000);  // both dialogs enable Ok
      clientDlg.OkButton().click();
    });
    m_server->NewGame();
    ASSERT_TRUE(m_server->View().IsNetGame());
    ASSERT_TRUE(m_client->View().IsNetGame());
    ASSERT_TRUE(WaitUntil(
        [&] { return m_client->View().IsInputEnabled() && m_server->ChatLines().size() == 2; }));
  }

  DialogScript m_script;
  std::unique_ptr<GameWindow> m_server;
  std::unique_ptr<GameWindow> m_client;
};

TEST_F(TwoGamesTest, TextsTravelAsUtf8AndBothScreensShowTheSame) {
  Connect(kLongName, "Kuba 🐢");
  CGameView& server = m_server->View();
  CGameView& client = m_client->View();
  // Names as both screens show them: whole characters, emoji included, cut to the name's field.
  EXPECT_EQ(client.Controller().Score(0).name, "Kuba 🐢");
  EXPECT_EQ(server.Controller().Score(0).name, "Kuba 🐢");
  EXPECT_EQ(server.Controller().Score(1).name, client.Controller().Score(1).name);
  EXPECT_EQ(server.Controller().Score(1).name.rfind("Zoë 🎲", 0), 0u);

  client.SendChatLine(kLine);
  ASSERT_TRUE(WaitUntil([&] { return m_server->ChatLines().size() == 3; }));
  EXPECT_EQ(m_server->ChatLines().back(), "Kuba 🐢: " + kLine);
  EXPECT_EQ(m_client->ChatLines().back(), m_server->ChatLines().back());

  // A line longer than the record holds is cut there, and the sender shows the cut line.
  std::string emoji;
  for (int i = 0; i < 40; ++i) emoji += "😀";
  server.SendChatLine(emoji);
  ASSERT_TRUE(WaitUntil([&] { return m_client->ChatLines().size() == 4; }));
  EXPECT_EQ(m_client->ChatLines().back(), m_server->ChatLines().back());
  EXPECT_EQ(m_client->ChatLines().back(),
            server.Controller().Score(1).name + ": " + emoji.substr(0, 22 * 4));
}

}  // namespace
}  // namespace gemino::nettest
