// The program started in a Czech, an English and the C locale shows its windows in that language:
// the New Game dialog, the connection dialog and the message box a bad address brings.
#include "res/game_resources.h"
#include "res/net_resources.h"
#include "x_session.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {
namespace {

// The pictures the program needs to open its window: plain colours will do.
class Pictures {
 public:
  Pictures() {
    char pattern[] = "/tmp/gemino-lang-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    m_path = pattern;
    Save("back.png", 75, 75);
    Save("lo.png", 480, 80);
    Save("empty.png", 75, 75);
    std::filesystem::create_directory(m_path / "cartoon");
    for (int card = 1; card <= 32; ++card) {
      char name[32];
      std::snprintf(name, sizeof name, "cartoon/%02d.png", card);
      Save(name, 75, 75);
    }
  }
  ~Pictures() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  void Save(const std::string& file, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 200));
    image.save(QString::fromStdString((m_path / file).string()), "PNG");
  }
  std::filesystem::path m_path;
};

// Window titles are matched as xdotool reads them: a letter beyond ASCII may come as one byte or
// as two, so ".+" stands for it.
struct Case {
  const char* what;
  std::vector<std::string> environment;
  const char* newGameTitle;     // pattern
  const char* connectionTitle;  // pattern
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class LanguageE2ETest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const std::string why = m_x.Start(1280, 900);
    if (!why.empty()) GTEST_SKIP() << why;
  }
  XSession m_x;
  Pictures m_pictures;
};

TEST_P(LanguageE2ETest, NewGameAndConnectionDialogsSpeakTheSystemLanguage) {
  const Case& c = GetParam();
  GameProcess game(GEMINO_EXE, m_pictures.Path(), m_x.Display(), "", c.environment);
  const auto frame = xdo::WaitWindow(game.Pid(), "^gemino$", 60000);
  ASSERT_TRUE(frame.has_value()) << "no main window";
  xdo::Focus(*frame);
  xdo::Key("ctrl+n");
  const auto dlg = xdo::WaitWindow(game.Pid(), std::string("^") + c.newGameTitle + "$");
  ASSERT_TRUE(dlg.has_value()) << "no dialog titled " << c.newGameTitle;

  // A network game as client of an address that is none: the connection dialog says why it
  // cannot connect before it shows.
  ClickControl(*dlg, res::kNewGameDialog, IDC_MODE_NETWORK);
  ClickControl(*dlg, res::kNewGameDialog, IDC_ROLE_CLIENT);
  ClickControl(*dlg, res::kNewGameDialog, IDC_SERVER_ADDRESS);
  xdo::Key("ctrl+a");
  xdo::Key("BackSpace");
  xdo::Type("300.0.0.1");
  ClickControl(*dlg, res::kNewGameDialog, IDOK);
  // The box comes on top with the focus; Enter closes it and the dialog shows.
  std::optional<unsigned long> connection;
  for (int attempt = 0; attempt < 20 && !connection; ++attempt) {
    xdo::Key("Return");
    connection = xdo::WaitWindow(game.Pid(), std::string("^") + c.connectionTitle + "$", 1000);
  }
  ASSERT_TRUE(connection.has_value()) << "no connection dialog titled " << c.connectionTitle;
  xdo::Key("Escape");
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageE2ETest,
    ::testing::Values(
        Case{"Czech",
             {"LC_ALL=", "LC_MESSAGES=", "LANGUAGE=", "LANG=cs_CZ.UTF-8"},
             "Nov.+ hra",
             "Spojen.+"},
        Case{"English",
             {"LC_ALL=", "LC_MESSAGES=", "LANGUAGE=", "LANG=en_US.UTF-8"},
             "New Game",
             "Connection"},
        Case{"C", {"LC_ALL=C", "LANG=cs_CZ.UTF-8", "LANGUAGE=cs"}, "New Game", "Dialog"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace e2e
