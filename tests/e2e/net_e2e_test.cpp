// Two real game processes play a network game end to end on a virtual display, driven by mouse
// and keyboard: over loopback, and (where network namespaces can be made) across two namespaces
// joined by a veth pair, the client typing the address the server's "Show IP Address..." shows.
#include "core/board_model.h"
#include "x_session.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

constexpr int kScreenWidth = 1940;
constexpr int kScreenHeight = 1100;
const Rgb kBack{20, 20, 20};
// The chat window's bottom row, its typing box and button with the margin under them: no more
// than this many pixels high.
constexpr int kChatBottomRow = 60;
const Rgb kEmpty{128, 128, 128};

Rgb Face(int card) {
  const QColor c = QColor::fromHsv((card * 11) % 360, 255, 200);
  return {c.red(), c.green(), c.blue()};
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <typename Pred>
bool Eventually(Pred pred, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return pred();
    Sleep(50);
  }
  return true;
}

// Plain-colour pictures, so a turned card can be told from the screen.
class PictureFolder {
 public:
  PictureFolder() {
    char pattern[] = "/tmp/gemino-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    m_path = pattern;
    Save("back.png", 75, 75, kBack);
    Save("lo.png", 480, 80, {250, 250, 0});
    Save("empty.png", 75, 75, kEmpty);
    std::filesystem::create_directory(m_path / "cartoon");
    for (int card = 0; card < 32; ++card) {
      char name[32];
      std::snprintf(name, sizeof name, "cartoon/%02d.png", card + 1);
      Save(name, 75, 75, Face(card));
    }
  }
  ~PictureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  void Save(const std::string& file, int w, int h, Rgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(colour.r, colour.g, colour.b));
    image.save(QString::fromStdString((m_path / file).string()), "PNG");
  }
  std::filesystem::path m_path;
};

// Two namespaces joined by a veth pair: a at 10.77.n.1, b at 10.77.n.2.
class Namespaces {
 public:
  std::string Make() {
    const std::string id = std::to_string(::getpid() % 100000);
    a = "gemino-a-" + id;
    b = "gemino-b-" + id;
    const std::string subnet = "10.77." + std::to_string(::getpid() % 250) + ".";
    addressA = subnet + "1";
    const std::string va = "gva" + id, vb = "gvb" + id;
    const std::vector<std::string> steps = {
        "ip netns add " + a,
        "ip netns add " + b,
        "ip link add " + va + " type veth peer name " + vb,
        "ip link set " + va + " netns " + a,
        "ip link set " + vb + " netns " + b,
        "ip -n " + a + " addr add " + addressA + "/24 dev " + va,
        "ip -n " + b + " addr add " + subnet + "2/24 dev " + vb,
        "ip -n " + a + " link set " + va + " up",
        "ip -n " + b + " link set " + vb + " up",
        "ip -n " + a + " link set lo up",
        "ip -n " + b + " link set lo up",
    };
    for (const std::string& step : steps) {
      if (std::system((step + " >/dev/null 2>&1").c_str()) != 0) {
        return "network namespaces cannot be made here (" + step + " failed)";
      }
      m_made = true;
    }
    return "";
  }
  ~Namespaces() {
    if (m_made) {
      std::system(("ip netns del " + a + " >/dev/null 2>&1").c_str());
      std::system(("ip netns del " + b + " >/dev/null 2>&1").c_str());
    }
  }
  std::string a, b, addressA;

 private:
  bool m_made = false;
};

// One game process and its windows, seen from the screen.
class Player {
 public:
  Player(XSession& x, const PictureFolder& pictures, const std::string& netns, int left)
      : m_x(x), m_game(GEMINO_EXE, pictures.Path(), x.Display(), netns), m_left(left) {}

  // Waits for the main window and puts it in its own part of the screen.
  bool Open() {
    auto frame = xdo::WaitWindow(m_game.Pid(), kFrameTitle, 60000);
    if (!frame) return false;
    m_frame = *frame;
    xdo::Move(m_frame, m_left, 0);
    return FindBoard();
  }

  // New Game, Network Game, the role, this player's name (and the server's address), OK.
  bool ChooseNetworkGame(bool server, const std::string& name, const std::string& address) {
    xdo::Focus(m_frame);
    xdo::Key("ctrl+n");
    auto dlg = xdo::WaitWindow(m_game.Pid(), "^New Game$");
    if (!dlg) return false;
    // The access keys of the English texts: "&Network game", "S&erver", "C&lient",
    // "Player &2 name:", "Player &1 name:", "&Server's IP address:"; Enter is OK.
    xdo::Focus(*dlg);
    xdo::Key("alt+n");
    xdo::Key(server ? "alt+e" : "alt+l");
    TypeInto(server ? "alt+2" : "alt+1", name);
    if (!server) TypeInto("alt+s", address);
    xdo::Key("Return");
    return xdo::WaitWindow(m_game.Pid(), "^Connection$").has_value();
  }

  // Presses Ok in the connection dialog by its access key once it is enabled; true when the
  // dialog is gone.
  bool ConfirmConnection() {
    return Eventually(
        [&] {
          auto dlg = xdo::WaitWindow(m_game.Pid(), "^Connection$", 200);
          if (!dlg) return true;
          xdo::Focus(*dlg);
          xdo::Key("alt+o");
          Sleep(300);
          return xdo::WindowGone(m_game.Pid(), "^Connection$");
        },
        20000);
  }

  std::string Title() { return xdo::Name(m_frame); }

  // Moves the chat window below the board, as a player would drag it out of the way.
  bool PlaceChat() {
    auto chat = xdo::WaitWindow(m_game.Pid(), "^Chat $");
    if (!chat) return false;
    m_chat = *chat;
    xdo::Move(m_chat, m_left, 700);
    Sleep(300);
    return true;
  }

  // Types the line in the chat's box, along its bottom edge, and sends it with Enter.
  void SayInChat(const std::string& line) {
    const Geometry g = xdo::GetGeometry(m_chat);
    xdo::Click(g.x + 30, g.y + g.height - kChatBottomRow / 3);
    xdo::Key("ctrl+a");
    xdo::Key("BackSpace");
    xdo::Type(line);
    xdo::Key("Return");
  }

  // How much text the chat list shows: its dark pixels, above the row of the box and button.
  int ChatInk() {
    const Geometry g = xdo::GetGeometry(m_chat);
    const Geometry r{g.x + 12, g.y + 12, g.width - 24, g.height - 12 - kChatBottomRow};
    int ink = 0;
    for (int y = r.y + 3; y < r.y + r.height - 3; y += 2)
      for (int x = r.x + 3; x < r.x + r.width / 2; x += 2) {
        const Rgb p = m_x.Pixel(x, y);
        if (p.r + p.g + p.b < 300) ++ink;
      }
    return ink;
  }

  // What the board shows at a cell: -1 face down, -2 taken, else the card.
  int CardAt(int col, int row) {
    const Rgb p = m_x.Pixel(m_boardX + col * 80 + 37, m_boardY + row * 80 + 37);
    if (p.Near(kBack)) return -1;
    if (p.Near(kEmpty)) return -2;
    for (int card = 0; card < 32; ++card)
      if (p.Near(Face(card), 16)) return card;
    return -3;
  }

  void ClickCell(int col, int row) {
    xdo::Click(m_boardX + col * 80 + 37, m_boardY + row * 80 + 37);
  }

  // Help, "Show IP Address...": copies the first address from the dialog, closes it, and
  // returns what was copied.
  std::optional<std::string> CopyShownAddress() {
    xdo::Focus(m_frame);
    // Help, then the access key of "Show IP Address...", whatever stands above it in the menu.
    xdo::Key("alt+h");
    xdo::Key("s");
    auto dlg = xdo::WaitWindow(m_game.Pid(), "^Your IP address");
    if (!dlg) return std::nullopt;
    // The dialog opens with the keyboard on OK; the first address is the next stop.
    xdo::Focus(*dlg);
    xdo::Key("Tab");
    xdo::Key("ctrl+a");
    xdo::Key("ctrl+c");
    Sleep(200);
    auto text = m_x.Clipboard();
    xdo::Key("Escape");
    return text;
  }

  pid_t Pid() const { return m_game.Pid(); }

 private:
  // The board's top-left card picture: the first face-down card from the window's corner. The
  // place counts only where all 64 cells show a card back there, twice in a row: a glance in
  // the middle of a repaint could otherwise take some other dark spot for the corner.
  bool FindBoard() {
    const Geometry g = xdo::GetGeometry(m_frame);
    int lastX = -1, lastY = -1;
    return Eventually([&] {
      int foundX = -1, foundY = -1;
      for (int y = g.y; y < g.y + 200 && foundY < 0; ++y) {
        if (!m_x.Pixel(g.x + 40, y).Near(kBack)) continue;
        for (int x = g.x; x < g.x + 100; ++x) {
          if (m_x.Pixel(x, y + 37).Near(kBack)) {
            foundX = x;
            foundY = y;
            break;
          }
        }
      }
      const bool stable = foundY >= 0 && foundX == lastX && foundY == lastY;
      lastX = foundX;
      lastY = foundY;
      if (!stable) return false;
      m_boardX = foundX;
      m_boardY = foundY;
      for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 7; ++r)
          if (gemino::Rules::Classic(1).IsCardCell(c, r) && CardAt(c, r) != -1) return false;
      return true;
    });
  }

  // Types into the field whose label has the access key, replacing what it held.
  void TypeInto(const std::string& accessKey, const std::string& text) {
    xdo::Key(accessKey);
    xdo::Key("ctrl+a");
    xdo::Key("BackSpace");
    xdo::Type(text);
  }

  XSession& m_x;
  GameProcess m_game;
  int m_left;
  unsigned long m_frame = 0;
  unsigned long m_chat = 0;
  int m_boardX = 0;
  int m_boardY = 0;
};

class NetE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = m_x.Start(kScreenWidth, kScreenHeight);
    if (!why.empty()) GTEST_SKIP() << why;
  }
  // What the screen showed when a step failed, for whoever reads the failure.
  void TearDown() override {
    if (HasFailure() && !e2e::Run("command -v import").empty()) {
      const std::string file =
          std::filesystem::temp_directory_path() /
          ("gemino-e2e-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
      e2e::Run("import -display " + m_x.Display() + " -window root " + file);
      std::printf("screen at the failure: %s\n", file.c_str());
    }
    m_client.reset();
    m_server.reset();
  }

  // The server's game, then the client's, each started once the one before is in its place:
  // every new window opens at the screen's corner, over the server's board.
  void OpenBoth(const std::string& serverNetns, const std::string& clientNetns) {
    m_server = std::make_unique<Player>(m_x, m_pictures, serverNetns, 0);
    ASSERT_TRUE(m_server->Open());
    m_client = std::make_unique<Player>(m_x, m_pictures, clientNetns, 980);
    ASSERT_TRUE(m_client->Open());
  }

  // Both players choose a network game and press Ok once connected.
  void Connect(Player& server, Player& client, const std::string& address) {
    ASSERT_TRUE(server.ChooseNetworkGame(true, "Serva", ""));
    ASSERT_TRUE(client.ChooseNetworkGame(false, "Klient", address));
    ASSERT_TRUE(client.ConfirmConnection());
    ASSERT_TRUE(server.ConfirmConnection());
    EXPECT_TRUE(Eventually([&] { return server.Title() == "Gemino server"; }));
    EXPECT_TRUE(Eventually([&] { return client.Title() == "Gemino client"; }));
    ASSERT_TRUE(server.PlaceChat());
    ASSERT_TRUE(client.PlaceChat());
  }

  // The player to move turns two face-down cards; each must show on the other screen too.
  // Returns whether they were a pair (the mover then moves again).
  bool PlayMove(Player& mover, Player& other) {
    std::vector<std::pair<int, int>> down;
    for (int c = 0; c < 10 && down.size() < 2; ++c)
      for (int r = 0; r < 7 && down.size() < 2; ++r)
        if (mover.CardAt(c, r) == -1 && other.CardAt(c, r) == -1) down.push_back({c, r});
    EXPECT_EQ(down.size(), 2u);
    if (down.size() < 2) return false;
    // No structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& cell : down) {
      const int c = cell.first, r = cell.second;
      mover.ClickCell(c, r);
      EXPECT_TRUE(Eventually([&] { return mover.CardAt(c, r) >= 0; }))
          << "not turned here " << c << "," << r;
      EXPECT_TRUE(Eventually([&] { return other.CardAt(c, r) == mover.CardAt(c, r); }))
          << "the peer did not turn " << c << "," << r;
    }
    const bool pair =
        mover.CardAt(down[0].first, down[0].second) == mover.CardAt(down[1].first, down[1].second);
    // After the reveal both screens agree: the pair taken, or both cards face down again.
    for (const auto& cell : down) {
      const int c = cell.first, r = cell.second;
      EXPECT_TRUE(Eventually([&] { return mover.CardAt(c, r) == (pair ? -2 : -1); }));
      EXPECT_TRUE(Eventually([&] { return other.CardAt(c, r) == (pair ? -2 : -1); }));
    }
    return pair;
  }

  // Moves until each side has moved at least once; the client's player moves first.
  void PlayBothWays(Player& server, Player& client) {
    bool clientToMove = true;
    int serverMoves = 0, clientMoves = 0;
    for (int move = 0; move < 10 && (serverMoves == 0 || clientMoves == 0); ++move) {
      Player& mover = clientToMove ? client : server;
      Player& other = clientToMove ? server : client;
      ++(clientToMove ? clientMoves : serverMoves);
      const bool pair = PlayMove(mover, other);
      if (HasFailure()) return;
      if (!pair) clientToMove = !clientToMove;
    }
    EXPECT_GT(serverMoves, 0);
    EXPECT_GT(clientMoves, 0);
  }

  void ChatBothWays(Player& server, Player& client) {
    const int serverInk = server.ChatInk();
    client.SayInChat("Ahoj WWWWWWWWWW");
    EXPECT_TRUE(Eventually([&] { return server.ChatInk() > serverInk + 20; }))
        << "the line did not reach the server";
    const int clientInk = client.ChatInk();
    server.SayInChat("Nazdar MMMMMMMMMM");
    EXPECT_TRUE(Eventually([&] { return client.ChatInk() > clientInk + 20; }))
        << "the line did not reach the client";
  }

  XSession m_x;
  PictureFolder m_pictures;
  std::unique_ptr<Player> m_server;
  std::unique_ptr<Player> m_client;
};

TEST_F(NetE2ETest, TwoGamesOnLoopbackPlayMovesAndChat) {
  OpenBoth("", "");
  if (HasFatalFailure()) return;
  Player& server = *m_server;
  Player& client = *m_client;
  Connect(server, client, "127.0.0.1");
  if (HasFatalFailure()) return;
  PlayBothWays(server, client);
  ChatBothWays(server, client);
}

TEST_F(NetE2ETest, AcrossNamespacesTheClientTypesTheAddressTheServerShows) {
  if (::geteuid() != 0) GTEST_SKIP() << "network namespaces need root";
  Namespaces ns;
  const std::string why = ns.Make();
  if (!why.empty()) GTEST_SKIP() << why;
  OpenBoth(ns.a, ns.b);
  if (HasFatalFailure()) return;
  Player& server = *m_server;
  Player& client = *m_client;
  const auto shown = server.CopyShownAddress();
  ASSERT_TRUE(shown.has_value()) << "nothing could be copied from the address dialog";
  EXPECT_EQ(*shown, ns.addressA);
  Connect(server, client, *shown);
  if (HasFatalFailure()) return;
  PlayBothWays(server, client);
  ChatBothWays(server, client);
}

}  // namespace
}  // namespace e2e
