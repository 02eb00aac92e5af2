// The board on a real X server: at a desktop scale of 2 it shows the double-size pictures, on an
// 800 x 600 screen the window opens with the whole board and the score panel, and its class is
// the desktop entry's.
#include "x_session.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

// Colours no menu, toolbar or text of the window has.
const QColor kBack(20, 90, 160);
const QColor kBack2x(200, 40, 40);
const QColor kLogo(250, 170, 10);

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Plain pictures, and a back at twice the size in a colour of its own, so the screen tells which
// one is drawn.
class PictureFolder {
 public:
  PictureFolder() {
    char pattern[] = "/tmp/gemino-board-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    m_path = pattern;
    std::filesystem::create_directories(m_path / "cartoon");
    std::filesystem::create_directories(m_path / "@2x");
    Save("back.png", 76, 76, kBack);
    Save("@2x/back.png", 152, 152, kBack2x);
    Save("lo.png", 480, 76, kLogo);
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

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
         std::abs(a.blue() - b.blue()) <= 6;
}

// Where a colour shows on the screen: its bounding box and how many pixels have it.
struct Seen {
  QRect box;
  long pixels = 0;
};
Seen Find(const QImage& screen, QColor colour) {
  Seen seen;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (Near(screen.pixelColor(x, y), colour)) {
        seen.box |= QRect(x, y, 1, 1);
        ++seen.pixels;
      }
    }
  }
  return seen;
}

class BoardE2ETest : public ::testing::Test {
 protected:
  void Open(int width, int height, const std::vector<std::string>& environment) {
    const std::string why = m_x.Start(width, height);
    if (!why.empty()) GTEST_SKIP() << why;
    m_game = std::make_unique<GameProcess>(GEMINO_EXE, m_pictures.Path(), m_x.Display(), "",
                                           environment);
    const auto frame = xdo::WaitWindow(m_game->Pid(), kFrameTitle, 60000);
    ASSERT_TRUE(frame) << "the main window did not open";
    m_frame = *frame;
  }
  void TearDown() override {
    if (HasFailure() && !m_screen.isNull()) {
      const std::string file =
          std::filesystem::temp_directory_path() /
          ("gemino-e2e-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
      m_screen.save(QString::fromStdString(file));
      std::printf("screen at the failure: %s\n", file.c_str());
    }
    m_game.reset();
  }
  // Waits until the screen shows what the predicate looks for; the last screen stays in m_screen.
  template <typename Pred>
  bool ScreenShows(Pred pred, int timeoutMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      m_screen = m_x.Grab();
      if (pred(m_screen)) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      Sleep(200);
    }
  }

  XSession m_x;
  PictureFolder m_pictures;
  std::unique_ptr<GameProcess> m_game;
  unsigned long m_frame = 0;
  QImage m_screen;
};

TEST_F(BoardE2ETest, AtADesktopScaleOfTwoTheDoubleSizeBackIsShown) {
  Open(2200, 1500, {"QT_SCALE_FACTOR=2"});
  if (IsSkipped()) return;
  // 63 backs of 152 x 152 screen pixels, in the double-size colour only.
  EXPECT_TRUE(ScreenShows([](const QImage& s) {
    return Find(s, kBack2x).pixels >= 63 * 150 * 150;
  })) << "double-size back pixels: "
      << Find(m_screen, kBack2x).pixels;
  EXPECT_EQ(Find(m_screen, kBack).pixels, 0) << "a design-size back is drawn";
  const QRect backs = Find(m_screen, kBack2x).box;
  EXPECT_EQ(backs.width(), 2 * (9 * 80 + 76)) << "one back is 152 pixels, a cell 160";
}

TEST_F(BoardE2ETest, OnAnEightHundredBySixHundredScreenTheWholeBoardAndPanelShow) {
  Open(800, 600, {});
  if (IsSkipped()) return;
  // The window opens inside the screen by itself, without the player maximising it.
  const Geometry at = xdo::GetGeometry(m_frame);
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.x + at.width, 800) << at.width << "x" << at.height;
  EXPECT_LE(at.y + at.height, 600) << at.width << "x" << at.height;
  ASSERT_TRUE(ScreenShows([](const QImage& s) {
    const Seen logo = Find(s, kLogo);
    return logo.pixels > 0 && logo.box.right() < 760;
  })) << "the logo did not come into the screen";
  const Seen backs = Find(m_screen, kBack);
  const Seen logo = Find(m_screen, kLogo);
  ASSERT_GT(backs.pixels, 0);
  // The logo spans six cells of the last row: it tells the pitch. The backs then span the nine
  // cells and one card of a row, and the rows from the first card to the logo's foot.
  const double pitch = (logo.box.width()) / 6.0;
  EXPECT_GT(pitch, 40);
  EXPECT_NEAR(backs.box.width(), pitch * 9 + pitch * 76 / 80, 3);
  EXPECT_NEAR(logo.box.bottom() - backs.box.top() + 1, pitch * 6 + pitch * 76 / 80, 3);
  EXPECT_GE(backs.box.left(), 0);
  EXPECT_LT(logo.box.right(), 800);
  EXPECT_LT(logo.box.bottom(), 600);
  // The score panel's text stands right of the board, inside the screen.
  long ink = 0;
  for (int y = backs.box.top(); y < backs.box.top() + static_cast<int>(pitch); ++y) {
    for (int x = logo.box.right() + 2; x < 800; ++x) {
      if (qGray(m_screen.pixel(x, y)) < 80) ++ink;
    }
  }
  EXPECT_GT(ink, 20) << "no panel text right of the board";
}

// Desktops match the window to its installed entry by the window's class.
TEST_F(BoardE2ETest, TheWindowsClassIsTheOneTheDesktopEntryNames) {
  Open(800, 600, {});
  if (IsSkipped()) return;
  std::ifstream entry(GEMINO_DESKTOP_ENTRY);
  ASSERT_TRUE(entry) << GEMINO_DESKTOP_ENTRY;
  std::string line;
  std::string wmClass;
  while (std::getline(entry, line)) {
    if (line.starts_with("StartupWMClass=")) wmClass = line.substr(line.find('=') + 1);
  }
  ASSERT_FALSE(wmClass.empty()) << "the desktop entry names no StartupWMClass";
  // WM_CLASS holds the instance and then the class.
  const std::string said = e2e::Run("xprop -id " + std::to_string(m_frame) + " WM_CLASS");
  EXPECT_NE(said.find(", \"" + wmClass + "\""), std::string::npos) << said;
}

}  // namespace
}  // namespace e2e
