// A game found on the network picked with the X server's own mouse: a press sets the selection
// only after the list is told of the line, which synthesised events in one process do not show.
#include "x_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

// What the dialog's process wrote so far: where each line is, and how the dialog ended.
struct Report {
  std::map<int, std::pair<int, int>> rows;
  std::string done;
};

Report ReadReport(const std::filesystem::path& file) {
  Report report;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "row") {
      int row = 0, x = 0, y = 0;
      std::string at;
      words >> row >> at >> x >> y;
      report.rows[row] = {x, y};
    } else if (word == "done") {
      report.done = line;
    }
  }
  return report;
}

template <typename Pred>
bool WaitFor(Pred pred, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

struct Pick {
  const char* what;
  int row;
  bool doubleClick;  // else a click, then Enter on the line
  const char* done;  // accepted (1), Network Game (2), Client (1), the game's address
};

void PrintTo(const Pick& pick, std::ostream* out) {
  *out << pick.what;
}

class GamesListE2ETest : public ::testing::TestWithParam<Pick> {};

TEST_P(GamesListE2ETest, AGamePickedWithTheMouseIsJoined) {
  XSession x;
  const std::string why = x.Start(1024, 768);
  if (!why.empty()) GTEST_SKIP() << why;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gemino-games-list-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path report = folder / "report";
  {
    GameProcess dialog(GEMINO_GAMES_LIST_RUN, folder, x.Display(), "",
                       {"GEMINO_REPORT=" + report.string()});
    ASSERT_TRUE(xdo::WaitWindow(dialog.Pid(), "^New Game$", 60000)) << "the dialog did not open";
    ASSERT_TRUE(WaitFor([&] { return ReadReport(report).rows.size() == 2; }, 20000));
    const auto [px, py] = ReadReport(report).rows.at(GetParam().row);
    if (GetParam().doubleClick) {
      e2e::Run("xdotool mousemove --sync " + std::to_string(px) + " " + std::to_string(py) +
               " click --repeat 2 --delay 80 1");
    } else {
      xdo::Click(px, py);
      xdo::Key("Return");
    }
    EXPECT_TRUE(WaitFor([&] { return !ReadReport(report).done.empty(); }, 20000))
        << "the dialog did not close";
  }
  EXPECT_EQ(ReadReport(report).done, GetParam().done);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, GamesListE2ETest,
    ::testing::Values(Pick{"ClickThenEnter", 1, false, "done 1 mode 2 role 1 address 2001:db8::7"},
                      Pick{"DoubleClick", 0, true, "done 1 mode 2 role 1 address 192.0.2.5"}),
    [](const ::testing::TestParamInfo<Pick>& info) { return info.param.what; });

}  // namespace
}  // namespace e2e
