// Discovery end to end: a server game on one machine of a private LAN (a network namespace with
// its own D-Bus and Avahi daemon) is listed by the New Game dialog on the other, and a game
// starts from the list. Each machine's game is a process of this test program (libdbus takes
// one system bus per process), started in its role by the test.
#include "discovery_roles.h"
#include "game/new_game_dlg.h"
#include "lan_sandbox.h"
#include "net_fixture.h"
#include "res/game_resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace gemino::nettest {
namespace {

using gemino::platform::test::WaitUntil;

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string Digest(const CBoardModel& board) {
  std::string digest;
  for (int col = 0; col < gemino::BOARD_COLS; ++col) {
    for (int row = 0; row < gemino::BOARD_ROWS; ++row) {
      digest += std::to_string(board.GetCard(col, row)) + ",";
    }
  }
  return digest;
}

// Keeps the game open until the other side has played along, then leaves.
void Linger(int ms) {
  WaitUntil([] { return false; }, ms);
}

int RunServer() {
  DialogScript script;
  GameWindow window;
  bool started = false;
  script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Server, "Human1", "Anna", ""});
  });
  script.On<CConnectDlg>([&](CConnectDlg& connect) {
    std::printf("listening %lld\n", NowMs());
    std::fflush(stdout);
    if (WaitUntil([&] { return connect.IsConnected(); }, 20000)) {
      ConfirmConnection(connect);
      started = true;
    }
  });
  window.NewGame();
  if (!started) return 1;
  std::printf("board %s\n", Digest(window.View().GetBoard()).c_str());
  std::fflush(stdout);
  Linger(1000);
  // The client may leave first, which the server is told of; any other box is a fault.
  for (const auto& box : script.boxes) {
    if (box.text.find("has left the game") == std::string::npos) return 2;
  }
  return 0;
}

int RunClient() {
  DialogScript script;
  GameWindow window;
  bool chosen = false;
  script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
    std::printf("browsing %lld\n", NowMs());
    std::fflush(stdout);
    if (!WaitUntil([&] { return dlg.Games().count() > 0; }, 20000)) {
      std::printf("state %s\n", dlg.DiscoveryState().text().toStdString().c_str());
      return;
    }
    std::printf("listed %lld %s\n", NowMs(),
                WithoutIsolates(dlg.Games().item(0)->text().toStdString()).c_str());
    dlg.Games().setCurrentRow(0);
    std::printf("address %s\n", dlg.ServerAddress().text().toStdString().c_str());
    std::fflush(stdout);
    dlg.Player1Name().setText("Boris");
    chosen = true;
    dlg.OkButton().click();
  });
  script.On<CConnectDlg>([](CConnectDlg& d) { ConfirmConnection(d); });
  window.NewGame();
  // The client's player moves first once the server's join has dealt the shared board.
  if (!chosen || !WaitUntil([&] { return window.View().IsInputEnabled(); }, 10000)) return 1;
  std::printf("board %s\n", Digest(window.View().GetBoard()).c_str());
  std::fflush(stdout);
  return script.boxes.empty() ? 0 : 2;
}

// The value after `key ` on the first line that starts with it.
std::string Field(const std::string& log, const std::string& key) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DiscoveryTest, ClientListsTheServerWithinTwoSecondsAndAGameStartsFromIt) {
  lan::Sandbox lan;
  if (const std::string why = lan.Start(); !why.empty()) GTEST_SKIP() << why;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string serverLog = lan.Folder() + "/server.log";
  const std::string clientLog = lan.Folder() + "/client.log";
  // The client's dialog is open before the server starts, so the time from the server's listening
  // to the line in the list is all discovery's.
  const pid_t client = lan.Run(lan.B(), {self, "--lan-role=client"}, clientLog);
  ASSERT_GT(client, 0);
  ASSERT_TRUE(WaitUntil([&] { return !Field(ReadAll(clientLog), "browsing").empty(); }, 20000))
      << ReadAll(clientLog);
  const pid_t server = lan.Run(lan.A(), {self, "--lan-role=server"}, serverLog);
  ASSERT_GT(server, 0);
  EXPECT_EQ(lan.Wait(client, 40000), 0) << ReadAll(clientLog);
  EXPECT_EQ(lan.Wait(server, 10000), 0) << ReadAll(serverLog);

  const std::string clientOut = ReadAll(clientLog);
  const std::string serverOut = ReadAll(serverLog);
  const std::string listed = Field(clientOut, "listed");
  ASSERT_FALSE(listed.empty()) << clientOut;
  const long long listening = std::stoll(Field(serverOut, "listening"));
  const long long listedAt = std::stoll(listed);
  EXPECT_LE(listedAt - listening, 2000) << "listed after " << listedAt - listening << " ms";
  const std::string line = listed.substr(listed.find(' ') + 1);
  EXPECT_EQ(line.rfind("Anna on gemino-a-", 0), 0u) << line;
  EXPECT_NE(line.find("(Cartoon)"), std::string::npos) << line;
  EXPECT_FALSE(Field(clientOut, "board").empty()) << clientOut;
  EXPECT_EQ(Field(clientOut, "board"), Field(serverOut, "board"));
}

}  // namespace

int RunLanRole(const std::string& role) {
  if (role == "server") return RunServer();
  if (role == "client") return RunClient();
  if (role == "two-addresses") return RunTwoAddressClient();
  return 3;
}

}  // namespace gemino::nettest
