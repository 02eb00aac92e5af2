// The program as a desktop user meets it: started in a Czech, an English and the C locale it
// shows its dialogs in that language, and the New Game dialog remembers the last choice across a
// restart, whatever became of the settings file.
#include "x_session.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  for (int waited = 0; !pred(); waited += 50) {
    if (waited >= timeoutMs) return false;
    Pause(50);
  }
  return true;
}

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
  // The last New Game was a network game as client of a server that is not there yet: confirmed
  // again, the connection dialog shows and waits for it. (The access keys differ by language.)
  const std::filesystem::path settings = m_pictures.Path() / ".config" / "gemino";
  std::filesystem::create_directories(settings);
  std::ofstream(settings / "gemino.conf") << "[NewGame]\nGameMode=2\nRole=1\n"
                                             "ServerAddress=127.0.0.1\n";
  GameProcess game(GEMINO_EXE, m_pictures.Path(), m_x.Display(), "", c.environment);
  const auto frame = xdo::WaitWindow(game.Pid(), kFrameTitle, 60000);
  ASSERT_TRUE(frame.has_value()) << "no main window";
  xdo::Focus(*frame);
  xdo::Key("ctrl+n");
  const auto dlg = xdo::WaitWindow(game.Pid(), std::string("^") + c.newGameTitle + "$");
  ASSERT_TRUE(dlg.has_value()) << "no dialog titled " << c.newGameTitle;
  xdo::Focus(*dlg);
  xdo::Key("Return");
  const std::optional<unsigned long> connection =
      xdo::WaitWindow(game.Pid(), std::string("^") + c.connectionTitle + "$", 20000);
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
        Case{"C", {"LC_ALL=C", "LANG=cs_CZ.UTF-8", "LANGUAGE=cs"}, "New Game", "Connection"},
        Case{"CUtf8",
             {"LC_ALL=", "LC_MESSAGES=", "LANGUAGE=", "LANG=C.UTF-8"},
             "New Game",
             "Connection"}),
    [](const auto& info) { return std::string(info.param.what); });

// One run of the program after another in the same folder, with the same settings folder.
class SettingsE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = m_x.Start(1280, 900);
    if (!why.empty()) GTEST_SKIP() << why;
  }

  // Starts the program, opens New Game, lets step work in the dialog; the program ends after.
  void Run(const std::function<void(GameProcess&, unsigned long)>& step) {
    GameProcess game(GEMINO_EXE, m_pictures.Path(), m_x.Display());
    const auto frame = xdo::WaitWindow(game.Pid(), kFrameTitle, 60000);
    ASSERT_TRUE(frame.has_value()) << "no main window";
    xdo::Focus(*frame);
    xdo::Key("ctrl+n");
    const auto dlg = xdo::WaitWindow(game.Pid(), "^New Game$");
    ASSERT_TRUE(dlg.has_value()) << "no New Game dialog";
    step(game, *dlg);
  }

  // The text of an edit box of the dialog, reached by the access key of its label ("alt+1") and
  // copied as a player would.
  std::string EditText(unsigned long dlg, const std::string& accessKey) {
    xdo::Focus(dlg);
    xdo::Key(accessKey);
    xdo::Key("ctrl+a");
    xdo::Key("ctrl+c");
    Pause(200);
    return m_x.Clipboard().value_or("(nothing copied)");
  }

  std::filesystem::path SettingsFile() const {
    return m_pictures.Path() / ".config" / "gemino" / "gemino.conf";
  }

  XSession m_x;
  Pictures m_pictures;
};

TEST_F(SettingsE2ETest, TheLastChoiceSurvivesARestartAndACorruptFileGivesTheFirstValues) {
  // The access keys of the English texts: "&Network game", "C&lient", "Player &1 name:",
  // "&Server's IP address:", "Player &2 name:". A client's game has both its name and the
  // server's address to type.
  Run([&](GameProcess& game, unsigned long dlg) {
    xdo::Focus(dlg);
    xdo::Key("alt+n");
    xdo::Key("alt+l");
    xdo::Key("alt+1");
    xdo::Key("ctrl+a");
    xdo::Key("BackSpace");
    xdo::Type("Remembered");
    xdo::Key("alt+s");
    xdo::Key("ctrl+a");
    xdo::Key("BackSpace");
    xdo::Type("10.9.8.7");
    xdo::Key("Return");
    ASSERT_TRUE(WaitFor([&] { return xdo::WindowGone(game.Pid(), "^New Game$"); }, 10000));
  });
  if (HasFatalFailure()) return;

  // The program is started again: a network game is not started unasked, the dialog opens with
  // what was confirmed before.
  Run([&](GameProcess&, unsigned long dlg) {
    EXPECT_EQ(EditText(dlg, "alt+1"), "Remembered");
    EXPECT_EQ(EditText(dlg, "alt+s"), "10.9.8.7");
  });
  if (HasFatalFailure()) return;

  // A file spoiled between runs: the program starts, and the dialog shows its first values.
  {
    std::FILE* file = std::fopen(SettingsFile().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[NewGame\n\x01\xff=Player1Name\nGameMode=x", file);
    std::fclose(file);
  }
  Run([&](GameProcess& game, unsigned long dlg) {
    EXPECT_EQ(EditText(dlg, "alt+1"), "Player 1");
    EXPECT_EQ(EditText(dlg, "alt+2"), "Player 2");
    EXPECT_TRUE(game.Running());
  });
}

}  // namespace
}  // namespace e2e
