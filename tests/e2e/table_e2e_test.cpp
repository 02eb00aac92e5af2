// A table of six seats on a real X server: the program opens on the remembered 4 x 4 board with two
// persons and four computers, the persons' cards are clicked with the mouse, and the game ends.
#include "x_session.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

const QColor kBack(20, 90, 160);

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
         std::abs(a.blue() - b.blue()) <= 6;
}

// Plain pictures: a back in a colour no face has, faces of their own hues.
class PictureFolder {
 public:
  PictureFolder() {
    char pattern[] = "/tmp/gemino-table-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    m_path = pattern;
    std::filesystem::create_directories(m_path / "cartoon");
    Save("back.png", 76, 76, kBack);
    Save("lo.png", 480, 76, QColor(250, 170, 10));
    Save("empty.png", 76, 76, QColor(128, 128, 128));
    for (int card = 0; card < 32; ++card) {
      char name[32];
      std::snprintf(name, sizeof name, "cartoon/%02d.png", card + 1);
      Save(name, 76, 76, QColor::fromHsv(card * 11, 255, 200));
    }
  }
  ~PictureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  void Save(const std::string& file, int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString((m_path / file).string()), "PNG");
  }
  std::filesystem::path m_path;
};

// The game's visible windows titled as the main window is: the end of a game adds its box.
int GameWindows(pid_t pid) {
  std::istringstream ids(Run("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                             " --name '" + kFrameTitle + "' 2>/dev/null"));
  int count = 0;
  for (std::string line; std::getline(ids, line);) count += line.empty() ? 0 : 1;
  return count;
}

TEST(TableE2ETest, AGameOfSixSeatsOfPersonsAndComputersPlaysToTheEnd) {
  XSession x;
  const std::string why = x.Start(1024, 768);
  if (!why.empty()) GTEST_SKIP() << why;
  PictureFolder pictures;
  const std::filesystem::path settings = pictures.Path() / ".config" / "gemino";
  std::filesystem::create_directories(settings);
  std::ofstream(settings / "gemino.conf")
      << "[NewGame]\nGameMode=1\nPlayer1Name=Anna\nPlayer2Name=Bert\nBoardColumns=4\n"
         "BoardRows=4\nGroupSize=2\nMoreSeats=4\nSeat3Kind=1\nSeat3Level=0\nSeat4Kind=1\n"
         "Seat4Level=1\nSeat5Kind=1\nSeat5Level=2\nSeat6Kind=1\nSeat6Level=0\n";
  GameProcess game(GEMINO_EXE, pictures.Path(), x.Display(), "",
                   {"XDG_DATA_HOME=" + (pictures.Path() / ".local" / "share").string()});
  const auto frame = xdo::WaitWindow(game.Pid(), kFrameTitle, 60000);
  ASSERT_TRUE(frame) << "the main window did not open";
  xdo::Focus(*frame);

  // The sixteen backs tell where the cells are: four columns, the last back 76/80 of a cell.
  QRect backs;
  long pixels = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const QImage screen = x.Grab();
    backs = QRect();
    pixels = 0;
    for (int y = 0; y < screen.height(); ++y) {
      for (int xx = 0; xx < screen.width(); ++xx) {
        if (Near(screen.pixelColor(xx, y), kBack)) {
          backs |= QRect(xx, y, 1, 1);
          ++pixels;
        }
      }
    }
    if (pixels > 0 && backs.width() > 0 && backs.height() > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_GT(pixels, 0) << "no board shows";
  ASSERT_EQ(GameWindows(game.Pid()), 1) << "a box shows before the game has begun";
  const double pitch = backs.width() / (3 + 76.0 / 80);
  EXPECT_NEAR(backs.height(), pitch * (3 + 76.0 / 80), 3) << "the board is not 4 x 4";
  const auto centre = [&](int col, int row) {
    return QPoint(backs.left() + static_cast<int>(pitch * col + pitch * 38 / 80),
                  backs.top() + static_cast<int>(pitch * row + pitch * 38 / 80));
  };

  // Two face-down cards clicked again and again: a person's turn takes them, a computer's turn
  // ignores them. The game is over when no back is left and its end box shows.
  bool over = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  while (!over && std::chrono::steady_clock::now() < end) {
    const QImage screen = x.Grab();
    std::vector<QPoint> down;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        if (Near(screen.pixelColor(centre(col, row)), kBack)) down.push_back(centre(col, row));
      }
    }
    if (down.empty()) {
      over = GameWindows(game.Pid()) >= 2;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      continue;
    }
    ASSERT_TRUE(game.Running()) << "the game ended by itself";
    for (std::size_t i = 0; i < down.size() && i < 2; ++i) xdo::Click(down[i].x(), down[i].y());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  EXPECT_TRUE(over) << "the game did not come to its end";
  EXPECT_TRUE(game.Running());
}

}  // namespace
}  // namespace e2e
