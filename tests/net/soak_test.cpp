// Randomized soak: two game views in one process play whole network games by random clicks,
// joined by a relay that splits, merges and delays the byte stream; after every resolved move
// both machines must agree, and no game may get stuck. GEMINO_SOAK_GAMES=N plays N games (the
// default is a few seconds' worth); GEMINO_SOAK_SEED picks the random sequence.
#include "net_fixture.h"
#include "res/game_resources.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <sstream>
#include <unistd.h>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

// Carries the bytes between the two views' game sockets, a random piece at a time.
class Relay {
 public:
  // Puts itself between the two ends of a fresh connection: each end's descriptor is made to
  // refer to one end of a connection of the relay's own, before any byte has gone either way.
  bool Splice(int clientFd, int serverFd) {
    RawSocket clientSide, serverSide;
    RawSocket::Pair(clientSide, m_toClient);
    RawSocket::Pair(serverSide, m_toServer);
    if (!clientSide.Valid() || !m_toClient.Valid() || !serverSide.Valid() || !m_toServer.Valid())
      return false;
    if (::dup2(clientSide.Fd(), clientFd) < 0 || ::dup2(serverSide.Fd(), serverFd) < 0)
      return false;
    m_clientToServer.clear();
    m_serverToClient.clear();
    return true;
  }

  // Reads what both sides sent and passes on a random part of it (everything when flushing).
  void Pump(std::mt19937& random, bool flush) {
    Read(m_toClient, m_clientToServer);
    Read(m_toServer, m_serverToClient);
    Forward(m_clientToServer, m_toServer, random, flush);
    Forward(m_serverToClient, m_toClient, random, flush);
  }
  bool Idle() const { return m_clientToServer.empty() && m_serverToClient.empty(); }
  std::size_t Carried() const { return m_carried; }

 private:
  static void Read(RawSocket& from, std::deque<std::uint8_t>& into) {
    std::vector<std::uint8_t> got;
    from.ReadAvailable(got);
    into.insert(into.end(), got.begin(), got.end());
  }
  void Forward(std::deque<std::uint8_t>& pending, RawSocket& to, std::mt19937& random, bool flush) {
    if (pending.empty() || (!flush && random() % 3 == 0)) return;  // held back a while
    // Pieces of 1 byte up to a few records: records are split and merged at every offset.
    std::size_t count =
        flush ? pending.size()
              : 1 + random() % std::min<std::size_t>(pending.size(), 3 * gemino::GAME_MSG_SIZE);
    std::vector<std::uint8_t> piece(pending.begin(),
                                    pending.begin() + static_cast<std::ptrdiff_t>(count));
    const std::size_t sent = to.SendSome(piece);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(sent));
    m_carried += sent;
  }

  RawSocket m_toClient;
  RawSocket m_toServer;
  std::deque<std::uint8_t> m_clientToServer;
  std::deque<std::uint8_t> m_serverToClient;
  std::size_t m_carried = 0;
};

// What both machines must agree on after a resolved move.
struct Snapshot {
  int cards[gemino::BOARD_COLS][gemino::BOARD_ROWS];
  CardState states[gemino::BOARD_COLS][gemino::BOARD_ROWS];
  int pairs1, pairs2, moves1, moves2;
  bool running1, running2;  // whose stopwatch runs
  int current;              // 1 or 2
  bool operator==(const Snapshot& o) const {
    for (int c = 0; c < gemino::BOARD_COLS; ++c)
      for (int r = 0; r < gemino::BOARD_ROWS; ++r)
        if (cards[c][r] != o.cards[c][r] || states[c][r] != o.states[c][r]) return false;
    return pairs1 == o.pairs1 && pairs2 == o.pairs2 && moves1 == o.moves1 && moves2 == o.moves2 &&
           running1 == o.running1 && running2 == o.running2 && current == o.current;
  }
};

Snapshot Take(CGameView& view) {
  Snapshot s{};
  const CBoardModel& board = view.GetBoard();
  for (int c = 0; c < gemino::BOARD_COLS; ++c)
    for (int r = 0; r < gemino::BOARD_ROWS; ++r) {
      s.cards[c][r] = board.GetCard(c, r);
      s.states[c][r] = board.GetState(c, r);
    }
  const auto seats = view.Controller().GetMatch()->Seats();
  const Seat& p1 = seats[0];
  const Seat& p2 = seats[1];
  s.pairs1 = p1.groups;
  s.pairs2 = p2.groups;
  s.moves1 = p1.moves;
  s.moves2 = p2.moves;
  s.running1 = p1.stopwatch.IsStarted() && !p1.stopwatch.IsPaused();
  s.running2 = p2.stopwatch.IsStarted() && !p2.stopwatch.IsPaused();
  s.current = view.Controller().Current() + 1;
  return s;
}

std::string Describe(const Snapshot& s) {
  std::ostringstream out;
  out << "pairs " << s.pairs1 << "/" << s.pairs2 << " moves " << s.moves1 << "/" << s.moves2
      << " running " << s.running1 << s.running2 << " current " << s.current << " up:";
  for (int c = 0; c < gemino::BOARD_COLS; ++c)
    for (int r = 0; r < gemino::BOARD_ROWS; ++r)
      if (s.states[c][r] == CardState::Up) out << " " << c << "," << r;
  return out.str();
}

bool AnyCardUp(const CBoardModel& board) {
  for (int c = 0; c < gemino::BOARD_COLS; ++c)
    for (int r = 0; r < gemino::BOARD_ROWS; ++r)
      if (board.GetState(c, r) == CardState::Up) return true;
  return false;
}

int Resolved(CGameView& view) {
  return view.Controller().Score(0).moves + view.Controller().Score(1).moves;
}

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gemino::platform::test::UseVirtualClock();
    m_server = std::make_unique<GameWindow>();
    m_client = std::make_unique<GameWindow>();
    // The restart question is answered Yes, the end-of-game question No.
    m_script.answerer = [](const ShownBox& box) {
      using gemino::platform::Answer;
      if (!box.yesNo) return Answer::Ok;
      return box.text.rfind("Game already in progress", 0) == 0 ? Answer::Yes : Answer::No;
    };
  }
  void TearDown() override {
    m_client.reset();
    m_server.reset();
    gemino::platform::test::UseRealClock();
  }

  // Sets up one network game between the two views through the relay.
  void Connect() {
    CConnectDlg* serverDlg = nullptr;
    m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) {
      FillNewGame(dlg, {GameMode::Network, Role::Server, "Human1", "Serva"});
    });
    m_script.On<CConnectDlg>([&](CConnectDlg& dlg) {
      serverDlg = &dlg;
      m_client->NewGame();  // the client's whole set-up runs inside the server's dialog
      ASSERT_TRUE(dlg.OkButton().isEnabled()) << ::testing::PrintToString(EventLines(dlg));
      dlg.OkButton().click();
    });
    m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) {
      FillNewGame(dlg, {GameMode::Network, Role::Client, "Klient", "Human2"});
    });
    m_script.On<CConnectDlg>([&](CConnectDlg& clientDlg) {
      ASSERT_TRUE(WaitUntil([&] { return clientDlg.IsConnected() && serverDlg->IsConnected(); }));
      ASSERT_TRUE(m_relay.Splice(clientDlg.Session().Connection()->Descriptor(),
                                 serverDlg->Session().Connection()->Descriptor()));
      AdvanceClock(1000);  // both dialogs enable Ok
      clientDlg.OkButton().click();
    });
    m_server->NewGame();
    ASSERT_TRUE(m_server->View().IsNetGame()) << [&] {
      std::string boxes;
      for (const auto& b : m_script.boxes) boxes += "[" + b.text + "] ";
      return boxes + " pending " + std::to_string(m_script.Pending<CNewGameDlg>()) + "/" +
             std::to_string(m_script.Pending<CConnectDlg>());
    }();
    ASSERT_TRUE(m_client->View().IsNetGame());
    // The server's seed reaches the client, however the relay cuts it.
    ASSERT_TRUE(WaitUntil([&] {
      m_relay.Pump(m_random, false);
      return m_client->View().IsInputEnabled();
    }));
    ASSERT_EQ(m_client->View().GetSeed(), m_server->View().GetSeed());
  }

  // One random action of the players, the relay or the clock.
  void Step() {
    GameWindow& mover = Take(m_server->View()).current == 2 ? *m_server : *m_client;
    GameWindow& other = &mover == m_server.get() ? *m_client : *m_server;
    const CBoardModel& board = mover.View().GetBoard();
    const unsigned roll = m_random() % 100;
    if (roll < 45) {
      ClickFor(mover, board);
    } else if (roll < 50) {
      // A click on the machine whose player is not to move: ignored there.
      other.ClickCell(static_cast<int>(m_random() % gemino::BOARD_COLS),
                      static_cast<int>(m_random() % gemino::BOARD_ROWS));
    } else if (roll < 53) {
      // A click anywhere on the board widget, gaps and logo included.
      QTest::mouseClick(
          &mover.View().GetBoardWnd(), Qt::LeftButton, {},
          QPoint(static_cast<int>(m_random() % 800), static_cast<int>(m_random() % 560)));
    } else if (roll < 55) {
      GameWindow& talker = m_random() % 2 == 0 ? *m_server : *m_client;
      const std::string line = "line " + std::to_string(++m_chatCount);
      talker.View().SendChatLine(line);
      (&talker == m_server.get() ? m_serverSaid : m_clientSaid).push_back(line);
    } else if (roll < 80) {
      m_relay.Pump(m_random, false);
    } else if (roll < 95) {
      AdvanceClock(static_cast<std::uint32_t>(m_random() % 700));  // fast and slow players
    } else {
      Sync();
    }
    gemino::platform::test::ProcessEvents();
  }

  // The player to move clicks: mostly a face-down card, often the partner of the card it turned.
  void ClickFor(GameWindow& mover, const CBoardModel& board) {
    std::vector<Cell> down;
    Cell up{-1, -1};
    for (int c = 0; c < gemino::BOARD_COLS; ++c)
      for (int r = 0; r < gemino::BOARD_ROWS; ++r) {
        if (board.GetState(c, r) == CardState::Up) up = {c, r};
        if (board.GetState(c, r) == CardState::Down && board.GetCard(c, r) != gemino::NO_CARD)
          down.push_back({c, r});
      }
    Cell target{static_cast<int>(m_random() % gemino::BOARD_COLS),
                static_cast<int>(m_random() % gemino::BOARD_ROWS)};
    if (!down.empty() && m_random() % 10 != 0) target = down[m_random() % down.size()];
    if (up.col >= 0 && m_random() % 10 < 7) {
      for (const Cell& c : CellsOfCard(board, board.GetCard(up.col, up.row)))
        if (c.col != up.col || c.row != up.row) target = c;
    }
    mover.ClickCell(target.col, target.row);
  }

  // Lets every byte through and every reveal end, as a pause in the game would.
  void Sync() {
    for (int i = 0; i < 50; ++i) {
      m_relay.Pump(m_random, true);
      gemino::platform::test::ProcessEvents();
      if (m_relay.Idle() && !m_server->View().IsRevealPending() &&
          !m_client->View().IsRevealPending() &&
          Resolved(m_server->View()) == Resolved(m_client->View())) {
        break;
      }
      AdvanceClock(1000);
    }
  }

  // Compares the machines whenever both have resolved the same moves and nothing is under way.
  void CheckAgreement() {
    CGameView& s = m_server->View();
    CGameView& c = m_client->View();
    const int resolved = Resolved(s);
    if (resolved == m_lastChecked || resolved != Resolved(c) || s.IsRevealPending() ||
        c.IsRevealPending() || AnyCardUp(s.GetBoard()) || AnyCardUp(c.GetBoard()) ||
        !m_relay.Idle()) {
      return;
    }
    const Snapshot a = Take(s);
    const Snapshot b = Take(c);
    ASSERT_TRUE(a == b) << "game " << m_games << " after " << resolved << " moves\nserver "
                        << Describe(a) << "\nclient " << Describe(b);
    m_lastChecked = resolved;
    ++m_checks;
  }

  bool Finished(CGameView& view) { return view.GetBoard().AllTaken() && !view.IsRevealPending(); }

  void PlayOneGame() {
    m_serverSaid.clear();
    m_clientSaid.clear();
    m_lastChecked = 0;
    Connect();
    if (HasFatalFailure()) return;
    int steps = 0;
    while (!(Finished(m_server->View()) && Finished(m_client->View()))) {
      // Games take around a thousand steps; many times that means one is stuck.
      ASSERT_LT(++steps, 20000) << "game " << m_games << " got stuck: server "
                                << Describe(Take(m_server->View())) << " client "
                                << Describe(Take(m_client->View()));
      Step();
      CheckAgreement();
      if (HasFatalFailure()) return;
    }
    Sync();
    CheckAgreement();
    ASSERT_TRUE(Take(m_server->View()) == Take(m_client->View()));
    m_mostSteps = std::max(m_mostSteps, steps);
    // Each side saw the other's lines, in order.
    ExpectHeard(*m_client, "Serva: ", m_serverSaid);
    ExpectHeard(*m_server, "Klient: ", m_clientSaid);
    ++m_games;
  }

  void ExpectHeard(GameWindow& window, const std::string& prefix,
                   const std::vector<std::string>& said) {
    std::vector<std::string> heard;
    for (const std::string& line : window.ChatLines())
      if (line.rfind(prefix + "line ", 0) == 0) heard.push_back(line.substr(prefix.size()));
    EXPECT_EQ(heard, said);
  }

  DialogScript m_script;
  std::unique_ptr<GameWindow> m_server;
  std::unique_ptr<GameWindow> m_client;
  Relay m_relay;
  std::mt19937 m_random{
      static_cast<std::mt19937::result_type>(EnvNumber("GEMINO_SOAK_SEED", 5123))};
  std::vector<std::string> m_serverSaid;
  std::vector<std::string> m_clientSaid;
  int m_chatCount = 0;
  int m_lastChecked = 0;
  long m_checks = 0;
  long m_games = 0;
  int m_mostSteps = 0;  // of one game
};

TEST_F(SoakTest, RandomGamesThroughASplittingRelayStayInStep) {
  const long games = EnvNumber("GEMINO_SOAK_GAMES", 0);
  const auto budget = std::chrono::seconds(EnvNumber("GEMINO_SOAK_SECONDS", 4));
  const auto start = std::chrono::steady_clock::now();
  while (games > 0 ? m_games < games
                   : (m_games == 0 || std::chrono::steady_clock::now() - start < budget)) {
    PlayOneGame();
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
  std::printf("soak: %ld games, %ld agreement checks, %zu bytes relayed, longest game %d steps\n",
              m_games, m_checks, m_relay.Carried(), m_mostSteps);
  RecordProperty("games", static_cast<int>(m_games));
  EXPECT_GT(m_checks, m_games);
}

}  // namespace
}  // namespace gemino::nettest
