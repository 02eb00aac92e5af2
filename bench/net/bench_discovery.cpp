// How long a server game takes to appear in another machine's New Game dialog: from its listening
// socket to the line in the list, across two network namespaces with an Avahi daemon each.
// Each machine's side is a process of this program in a role (libdbus takes one system bus per
// process); the figure is the median of several runs.
#include "bench/own_settings.h"
#include "core/display_text.h"
#include "game/new_game_dlg.h"
#include "lan_sandbox.h"
#include "net/connect_dlg.h"
#include "net/session.h"
#include "platform/prompts.h"
#include "platform/testing.h"

#include <QApplication>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kRuns = 7;

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Listens as a server game does (advertising as `player`) until `stopFile` appears.
int Server(const std::string& player, const std::string& stopFile) {
  gemino::CNetSession session;
  gemino::NetSetup setup;
  setup.server = true;
  setup.localName = player;
  setup.cardSet = gemino::CardSetSourceName(1);
  session.Prepare(setup);
  gemino::CConnectDlg dlg(session);
  gemino::platform::test::SetDialogScript([&](QDialog& d) {
    std::printf("listening %lld\n", NowMs());
    std::fflush(stdout);
    gemino::platform::test::WaitUntil([&] { return std::filesystem::exists(stopFile); }, 20000);
    d.reject();
  });
  gemino::platform::RunModal(dlg);
  session.Close();
  return 0;
}

// Opens the New Game dialog and notes when a line for `player` shows in its list.
int Client(const std::string& player) {
  bool listed = false;
  gemino::CNewGameDlg dlg;
  gemino::platform::test::SetDialogScript([&](QDialog&) {
    std::printf("browsing %lld\n", NowMs());
    std::fflush(stdout);
    listed = gemino::platform::test::WaitUntil(
        [&] {
          for (int i = 0; i < dlg.Games().count(); ++i) {
            // The list isolates each name from the network.
            if (dlg.Games().item(i)->text().toStdString().rfind(
                    gemino::IsolateText(player) + " on ", 0) == 0) {
              return true;
            }
          }
          return false;
        },
        20000);
    if (listed) std::printf("listed %lld\n", NowMs());
    std::fflush(stdout);
    dlg.reject();
  });
  gemino::platform::RunModal(dlg);
  gemino::platform::test::SetDialogScript(nullptr);
  return listed ? 0 : 1;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

long long Field(const std::string& log, const std::string& key) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + " ", 0) == 0) return std::stoll(line.substr(key.size() + 1));
  }
  return -1;
}

bool WaitForLine(const std::string& log, const std::string& key) {
  for (int i = 0; i < 2000 && Field(ReadAll(log), key) < 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return Field(ReadAll(log), key) >= 0;
}

int Measure(const std::string& self) {
  lan::Sandbox lan;
  if (const std::string why = lan.Start(); !why.empty()) {
    std::fprintf(stderr, "discovery not measured: %s\n", why.c_str());
    return 0;
  }
  std::vector<long long> times;
  for (int run = 0; run < kRuns; ++run) {
    // A new name each run: the last run's server may linger in the other daemon's cache.
    const std::string player = "Bench" + std::to_string(run);
    const std::string dir = lan.Folder() + "/run" + std::to_string(run);
    std::filesystem::create_directories(dir);
    const std::string clientLog = dir + "/client.log", serverLog = dir + "/server.log";
    const pid_t client = lan.Run(lan.B(), {self, "--role=client", player}, clientLog);
    if (client < 0 || !WaitForLine(clientLog, "browsing")) return 1;
    const pid_t server =
        lan.Run(lan.A(), {self, "--role=server", player, dir + "/stop"}, serverLog);
    const int clientExit = lan.Wait(client, 30000);
    std::ofstream(dir + "/stop") << "";
    const int serverExit = lan.Wait(server, 10000);
    const long long listening = Field(ReadAll(serverLog), "listening");
    const long long listed = Field(ReadAll(clientLog), "listed");
    if (server < 0 || clientExit != 0 || serverExit != 0 || listening < 0 || listed < 0) {
      std::fprintf(stderr, "run %d failed:\n%s\n%s\n", run, ReadAll(clientLog).c_str(),
                   ReadAll(serverLog).c_str());
      return 1;
    }
    times.push_back(listed - listening);
    std::fprintf(stderr, "run %d: %lld ms\n", run, listed - listening);
  }
  std::sort(times.begin(), times.end());
  std::printf("discovery_ms: %lld ms\n", times[times.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::UseOwnSettings();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string_view role = argc > 1 ? argv[1] : "";
  if (role == "--role=server" || role == "--role=client") {
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (role == "--role=server" && argc > 3) return Server(argv[2], argv[3]);
    if (role == "--role=client" && argc > 2) return Client(argv[2]);
    return 2;
  }
  return Measure(std::filesystem::read_symlink("/proc/self/exe").string());
}
