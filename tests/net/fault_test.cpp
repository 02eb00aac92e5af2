// Faults of the connection during a game: the peer closes mid-record, mid-move or during this
// machine's reveal, the peer process is killed, and a peer floods moves and chat.
#include "net_fixture.h"
#include "res/game_resources.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace gemino::nettest {
namespace {

using gemino::platform::Answer;
using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

class FaultTest : public GameWindowTest {
 protected:
  // The client's player moves first, so after the peer has gone local clicks can be tried.
  void StartClient() {
    m_peer = StartClientGame(*m_window, m_script, "Klara");
    ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Server", "777")));
    ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  }
  // After the partner has gone the game is over: the local player's clicks turn nothing.
  void LocalClicksTurnNothing() {
    EXPECT_FALSE(View().IsInputEnabled());
    const Cell a = OtherCard(Board(), {-1, -1});
    m_window->ClickCell(a.col, a.row);
    EXPECT_EQ(State(a), CardState::Down);
    EXPECT_EQ(View().Controller().Score(0).moves + View().Controller().Score(1).moves, 0);
  }
};

// The ways a peer leaves a running game, and the player's answer to the offer of a new game.
struct LeavingCase {
  const char* name;
  void (*leave)(RawSocket&);
  Answer answer;
};

void PrintTo(const LeavingCase& c, std::ostream* os) {
  *os << c.name;
}

class PeerLeavingTest : public FaultTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(PeerLeavingTest, IsSaidAtOnceAndANewGameIsOffered) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  const Cell a{0, 0};
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", a.col, a.row)));
  ASSERT_TRUE(WaitUntil([&] { return State(a) == CardState::Up; }));
  m_script.answer = GetParam().answer;
  m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) { FillNewGame(dlg, {GameMode::TwoPlayers}); });

  GetParam().leave(m_peer.Socket());
  ASSERT_TRUE(WaitUntil([&] { return !m_script.boxes.empty(); }));
  ASSERT_EQ(m_script.boxes.size(), 1u) << m_script.boxes.back().text;
  EXPECT_EQ(WithoutIsolates(m_script.boxes[0].text),
            "Petr has left the game.\nDo you want to start a new game?");
  EXPECT_TRUE(m_script.boxes[0].yesNo);
  EXPECT_EQ(m_script.boxes[0].parent, &View());
  if (GetParam().answer == Answer::Yes) {
    // The New Game dialog comes at once, without asking again whether to restart.
    EXPECT_EQ(m_script.Pending<CNewGameDlg>(), 0u);
    EXPECT_FALSE(View().IsNetGame());
    EXPECT_EQ(State(a), CardState::Down);
  } else {
    EXPECT_EQ(m_window->ChatLines().back(), "Petr has left the game.");
    // The game is over: the board as it was left, clocks stopped, nothing more turns, and the
    // port is free again.
    EXPECT_EQ(State(a), CardState::Up);
    const std::int32_t p1 = View().Controller().Score(0).elapsedMs;
    const std::int32_t p2 = View().Controller().Score(1).elapsedMs;
    AdvanceClock(5000);
    EXPECT_EQ(View().Controller().Score(0).elapsedMs, p1);
    EXPECT_EQ(View().Controller().Score(1).elapsedMs, p2);
    EXPECT_FALSE(View().IsInputEnabled());
    m_window->ClickCell(1, 1);
    EXPECT_EQ(Board().GetState(1, 1), CardState::Down);
    EXPECT_EQ(View().Controller().Current(), 0);
    EXPECT_TRUE(RawSocket::Listen(kGamePort).Valid()) << "the server still listens";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PeerLeavingTest,
    ::testing::Values(
        LeavingCase{"ClosesAndNoKeepsTheBoard", [](RawSocket& s) { s.Close(); }, Answer::No},
        LeavingCase{"ResetsAndYesStartsANewGame", [](RawSocket& s) { s.Abort(); }, Answer::Yes},
        LeavingCase{"ResetsAndNoKeepsTheBoard", [](RawSocket& s) { s.Abort(); }, Answer::No}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

TEST_F(FaultTest, AClientArrivingDuringTheServersGameIsTurnedAwayAtOnce) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  RawSocket late = RawSocket::Connect("127.0.0.1", kGamePort);
  std::vector<std::uint8_t> got;
  EXPECT_TRUE(WaitUntil([&] { return !late.ReadAvailable(got); }));
  // A client of the original protocol sees the close as before: the one record in front of it
  // is of a type it ignores, and only this game's clients read its game-full bit.
  ASSERT_EQ(got.size(), static_cast<std::size_t>(GAME_MSG_SIZE));
  const GameMessage notice = GameMessage::Parse(got.data());
  for (MessageType known : {MessageType::Join, MessageType::Move, MessageType::Chat}) {
    EXPECT_NE(notice.type, known);
  }
  EXPECT_TRUE(notice.gameFull);
  // The game goes on with its own peer.
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", 0, 0)));
  EXPECT_TRUE(WaitUntil([&] { return Board().GetState(0, 0) == CardState::Up; }));
  EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(FaultTest, PeerClosingMidRecordEndsTheGame) {
  StartClient();
  const auto chat = Bytes(ChatMessage("Server", "cut short"));
  ASSERT_TRUE(m_peer.Socket().SendAll(std::span(chat).first(60)));
  m_peer.Socket().Close();
  Settle(100);
  // The piece of a record is dropped; the leaving is said, and the game is over.
  EXPECT_EQ(m_window->ChatLines().size(), 3u);
  EXPECT_EQ(m_window->ChatLines().back(), "Server has left the game.");
  LocalClicksTurnNothing();
  // A chat line is still shown here.
  View().SendChatLine("anyone?");
  EXPECT_EQ(m_window->ChatLines().back(), "Klara: anyone?");
}

TEST_F(FaultTest, PeerClosingInTheMiddleOfItsMoveLeavesItsTurnOpen) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  const Cell a{0, 0};
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", a.col, a.row)));
  ASSERT_TRUE(WaitUntil([&] { return State(a) == CardState::Up; }));
  m_peer.Socket().Close();
  Settle(100);
  // Local clicks are not the remote player's; the card stays up and New Game still works.
  m_window->ClickCell(1, 1);
  EXPECT_EQ(Board().GetState(1, 1), CardState::Down);
  EXPECT_EQ(State(a), CardState::Up);
  m_script.answer = Answer::Yes;
  m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) { FillNewGame(dlg, {GameMode::TwoPlayers}); });
  m_window->NewGame();
  m_script.boxes.clear();  // the restart question
  EXPECT_FALSE(View().IsNetGame());
  m_window->ClickCell(1, 1);
  EXPECT_EQ(Board().GetState(1, 1), CardState::Up);
}

TEST_F(FaultTest, MovesSentBeforeAPeerClosesDuringTheRevealAreStillPlayed) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  const std::vector<Cell> pair = CellsOfCard(Board(), Board().GetCard(0, 0));
  const Cell next = OtherCard(Board(), pair[0]);
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", pair[0].col, pair[0].row)));
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", pair[1].col, pair[1].row)));
  ASSERT_TRUE(WaitUntil([&] { return View().IsRevealPending(); }));
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", next.col, next.row)));
  m_peer.Socket().Close();
  Settle(100);
  EXPECT_EQ(State(next), CardState::Down);
  AdvanceClock(1000);
  EXPECT_EQ(State(pair[0]), CardState::Taken);
  EXPECT_TRUE(WaitUntil([&] { return State(next) == CardState::Up; }));
}

TEST_F(FaultTest, KilledPeerIsSeenAsLeavingAndEndsTheGame) {
  // The peer is a process of its own, acting as server, killed while its socket still holds the
  // client's unread join (so its kernel resets the connection).
  RawSocket listener = RawSocket::Listen(kGamePort);
  ASSERT_TRUE(listener.Valid());
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Plain system calls only: this copy of the process must not touch Qt.
    RawSocket conn;
    while (!conn.Valid()) {
      conn = listener.Accept();
      usleep(1000);
    }
    conn.SendAll(JoinMessage("Server", "31337"));
    for (;;) pause();
  }
  listener.Close();
  m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Client, "Klara"});
  });
  m_script.On<CConnectDlg>([](CConnectDlg& dlg) { ConfirmConnection(dlg); });
  m_window->NewGame();
  const bool seeded = WaitUntil([&] { return View().IsInputEnabled(); });
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(seeded);
  EXPECT_EQ(View().GetSeed(), 31337u);
  // The reset is seen as the partner leaving, and ends the game.
  ASSERT_TRUE(WaitUntil([&] { return !m_script.boxes.empty(); }));
  EXPECT_EQ(WithoutIsolates(m_script.boxes.back().text),
            "Server has left the game.\nDo you want to start a new game?");
  LocalClicksTurnNothing();
  View().SendChatLine("hello?");
  Settle(50);
  EXPECT_EQ(m_window->ChatLines().back(), "Klara: hello?");
}

// A client whose server never sends its join: what the server does instead, how long the client
// waits for it, and what the player is told.
struct NoJoinCase {
  const char* name;
  void (*act)(RawSocket&);
  std::uint32_t wait;  // virtual time that must pass before the player is told
  const char* told;
};

const NoJoinCase kNoJoin[] = {
    {"StaysSilent", [](RawSocket&) {}, 10000,
     "The server did not start the game within 10 seconds. The connection is closed."},
    {"Resets", [](RawSocket& s) { s.Abort(); }, 0,
     "The server closed the connection before the game started."},
    {"Closes", [](RawSocket& s) { s.Close(); }, 0,
     "The server closed the connection before the game started."},
};

void PrintTo(const NoJoinCase& c, std::ostream* os) {
  *os << c.name;
}

class NoJoinTest : public GameWindowTest, public ::testing::WithParamInterface<NoJoinCase> {};

TEST_P(NoJoinTest, ClientIsToldWhyAndItsBoardTakesClicks) {
  m_peer = StartClientGame(*m_window, m_script, "Klara");
  ASSERT_TRUE(View().IsAwaitingSeed());
  m_window->ClickCell(0, 0);
  EXPECT_EQ(Board().GetState(0, 0), CardState::Down);

  GetParam().act(m_peer.Socket());
  Settle(100);
  if (GetParam().wait > 0) {
    AdvanceClock(GetParam().wait - 1);
    Settle(20);
    EXPECT_TRUE(m_script.boxes.empty());
    EXPECT_FALSE(View().IsInputEnabled());
    AdvanceClock(1);
  }
  ASSERT_TRUE(WaitUntil([&] { return !m_script.boxes.empty(); }));
  ASSERT_EQ(m_script.boxes.size(), 1u);
  EXPECT_EQ(m_script.boxes[0].text, GetParam().told);
  EXPECT_EQ(m_script.boxes[0].parent, &View());
  EXPECT_FALSE(View().IsAwaitingSeed());
  EXPECT_TRUE(View().IsInputEnabled());
  // The connection is closed, so a silent server sees its end.
  if (m_peer.Socket().Valid()) {
    EXPECT_TRUE(WaitUntil([&] { return !m_peer.Pump(); }));
  }
  const Cell a = OtherCard(Board(), {-1, -1});
  m_window->ClickCell(a.col, a.row);
  EXPECT_EQ(State(a), CardState::Up);
  EXPECT_EQ(View().Controller().Current(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, NoJoinTest, ::testing::ValuesIn(kNoJoin),
                         [](const ::testing::TestParamInfo<NoJoinCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FaultTest, FloodOfMovesAndChatKeepsTheGameResponsiveAndPlaysWhatIsLegal) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));

  // The flood: moves at random cells (legal only on the peer's turn) with a chat line now and
  // then, sent over and over.
  std::mt19937 random(20260101);
  std::vector<std::uint8_t> stream;
  int chats = 0;
  for (int i = 0; i < 4000; ++i) {
    const gemino::GameMessage m =
        random() % 20 != 0
            ? MoveMessage("Petr", static_cast<int>(random() % 10), static_cast<int>(random() % 7))
            : ChatMessage("Petr", "flood " + std::to_string(++chats));
    const auto b = Bytes(m);
    stream.insert(stream.end(), b.begin(), b.end());
  }

  // The peer sends from a thread of its own, without pause, as fast as the game takes the bytes.
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  std::size_t sent = 0;
  const int fd = m_peer.Socket().Fd();
  std::thread peer([&] {
    // Stops at a record's end, so the game's queue holds no piece of one at the end; and on its
    // own after a while, should the game never give the test its turn back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!(stop || std::chrono::steady_clock::now() > deadline) ||
           sent % gemino::GAME_MSG_SIZE != 0) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 10) != 1) continue;
      const std::size_t at = sent % stream.size();
      const bool ending = stop || std::chrono::steady_clock::now() > deadline;
      const std::size_t size = ending ? gemino::GAME_MSG_SIZE - sent % gemino::GAME_MSG_SIZE
                                      : std::min<std::size_t>(4096, stream.size() - at);
      const ssize_t n = ::send(fd, stream.data() + at, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    finished = true;
  });
  // The program's own event loop runs for three seconds of real time. A timer stands for the
  // player: each tick is a click on the board, and the ticks that come show that clicks, timers
  // and painting still get their turn between the peer's records.
  gemino::platform::test::UseRealClock();
  int turns = 0;
  QEventLoop loop;
  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    ++turns;
    emit View().GetBoardWnd().cellChosen(static_cast<int>(random() % 10),
                                         static_cast<int>(random() % 7));
  });
  player.start(20);
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  loop.exec();
  player.stop();
  // The peer finishes its record while the game reads on.
  stop = true;
  while (!finished) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  peer.join();
  gemino::platform::test::UseVirtualClock();
  // About 150 ticks are due; a game that kept reading while the peer kept sending gets a few.
  EXPECT_GT(turns, 30);
  // The last chat line sent must arrive, after everything before it.
  int chatsSent = 0;
  std::string lastText;
  for (std::size_t at = 0; at < sent; at += gemino::GAME_MSG_SIZE) {
    const gemino::GameMessage m = gemino::GameMessage::Parse(stream.data() + at % stream.size());
    if (m.type == MessageType::Chat) {
      ++chatsSent;
      lastText = m.text;
    }
  }
  ASSERT_GT(chatsSent, 0);
  const std::string lastLine = "Petr: " + lastText;
  bool drained = false;
  for (int round = 0; round < 20000 && !drained; ++round) {
    gemino::platform::test::ProcessEvents();
    AdvanceClock(1000);
    drained = !m_window->ChatLines().empty() && m_window->ChatLines().back() == lastLine;
  }
  ASSERT_TRUE(drained) << "the flood's last line did not arrive";
  std::printf(
      "flood: %zu records sent, %d chat lines, %d turns of the player, peer moves %d, pairs "
      "%d/%d\n",
      sent / gemino::GAME_MSG_SIZE, chatsSent, turns, View().Controller().Score(0).moves,
      View().Controller().Score(0).groups, View().Controller().Score(1).groups);
  AdvanceClock(1000);

  // What was played obeys the rules: pairs are taken whole and counted once.
  int taken = 0;
  for (int card = 0; card < gemino::CARD_PAIRS; ++card) {
    const std::vector<Cell> cells = CellsOfCard(Board(), card);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(State(cells[0]) == CardState::Taken, State(cells[1]) == CardState::Taken)
        << "card " << card;
    taken += (State(cells[0]) == CardState::Taken) + (State(cells[1]) == CardState::Taken);
  }
  EXPECT_EQ(taken, 2 * (View().Controller().Score(0).groups + View().Controller().Score(1).groups));
  // The peer's legal moves were played.
  EXPECT_GT(View().Controller().Score(0).moves, 0);
  // The chat window keeps a bounded number of lines, the newest.
  EXPECT_LE(m_window->ChatLines().size(), static_cast<std::size_t>(gemino::CHAT_LINES_MAX));
}

}  // namespace
}  // namespace gemino::nettest
