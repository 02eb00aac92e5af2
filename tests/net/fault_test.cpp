// Faults of the connection during a game: the peer closes mid-record, mid-move or during this
// machine's reveal, the peer process is killed, and a peer floods moves and chat.
#include "net_fixture.h"
#include "res/game_resources.h"
#include "res/net_resources.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace nettest {
namespace {

using platform::test::AdvanceClock;
using platform::test::WaitUntil;

void Settle(int ms = 20) {
  platform::test::ProcessEvents();
  WaitUntil([] { return false; }, ms);
}

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::UseVirtualClock();
    m_window = std::make_unique<GameWindow>();
  }
  void TearDown() override {
    // Nothing is ever reported when the peer goes.
    EXPECT_TRUE(m_script.boxes.empty());
    m_window.reset();
    platform::test::UseRealClock();
  }

  CGameView& View() { return m_window->View(); }
  const CBoardModel& Board() { return View().GetBoard(); }
  int State(Cell c) { return Board().GetState(c.col, c.row); }

  // The client's player moves first, so after the peer has gone local clicks can be tried.
  void StartClient() {
    m_peer = StartClientGame(*m_window, m_script, "Klara");
    ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Server", "777")));
    ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  }
  // Plays a whole local mismatch and checks that both cards turned and turned back.
  void LocalMismatchStillPlays() {
    const Cell a = OtherCard(Board(), {-1, -1});
    const Cell b = OtherCard(Board(), a);
    m_window->ClickCell(a.col, a.row);
    EXPECT_EQ(State(a), CARD_UP);
    m_window->ClickCell(b.col, b.row);
    EXPECT_EQ(State(b), CARD_UP);
    AdvanceClock(1000);
    EXPECT_EQ(State(a), CARD_DOWN);
    EXPECT_EQ(State(b), CARD_DOWN);
  }

  DialogScript m_script;
  std::unique_ptr<GameWindow> m_window;
  RecordPeer m_peer;
};

TEST_F(FaultTest, PeerClosingMidRecordLeavesTheGamePlayable) {
  StartClient();
  const auto chat = Bytes(ChatMessage("Server", "cut short"));
  ASSERT_TRUE(m_peer.Socket().SendAll(std::span(chat).first(60)));
  m_peer.Socket().Close();
  Settle(100);
  EXPECT_EQ(m_window->ChatLines().size(), 2u);
  LocalMismatchStillPlays();
  // The turn has passed to the server's player, who is gone: the game simply waits.
  EXPECT_EQ(View().GetCurrent(), View().GetPlayer2());
  // A chat line is still shown here.
  View().SendChatLine("anyone?");
  EXPECT_EQ(m_window->ChatLines().back(), "Klara anyone?");
}

TEST_F(FaultTest, PeerClosingInTheMiddleOfItsMoveLeavesItsTurnOpen) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));
  const Cell a{0, 0};
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", a.col, a.row)));
  ASSERT_TRUE(WaitUntil([&] { return State(a) == CARD_UP; }));
  m_peer.Socket().Close();
  Settle(100);
  // Local clicks are not the remote player's; the card stays up and New Game still works.
  m_window->ClickCell(1, 1);
  EXPECT_EQ(Board().GetState(1, 1), CARD_DOWN);
  EXPECT_EQ(State(a), CARD_UP);
  m_script.answer = IDYES;
  m_script.On(IDD_NEW_GAME, [](CDialog& dlg) { FillNewGame(dlg, {MODE_TWO_PLAYERS}); });
  m_window->NewGame();
  m_script.boxes.clear();  // the restart question
  EXPECT_FALSE(View().IsNetGame());
  m_window->ClickCell(1, 1);
  EXPECT_EQ(Board().GetState(1, 1), CARD_UP);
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
  EXPECT_EQ(State(next), CARD_DOWN);
  AdvanceClock(1000);
  EXPECT_EQ(State(pair[0]), CARD_TAKEN);
  EXPECT_TRUE(WaitUntil([&] { return State(next) == CARD_UP; }));
}

TEST_F(FaultTest, KilledPeerLeavesLocalClicksWorking) {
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
  m_script.On(IDD_NEW_GAME, [](CDialog& dlg) { FillNewGame(dlg, {MODE_NETWORK, ROLE_CLIENT, "Klara"}); });
  m_script.On(IDD_CONNECT, [](CDialog& dlg) { ConfirmConnection(static_cast<CConnectDlg&>(dlg)); });
  m_window->NewGame();
  const bool seeded = WaitUntil([&] { return View().IsInputEnabled(); });
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(seeded);
  EXPECT_EQ(View().GetSeed(), 31337u);
  Settle(100);
  LocalMismatchStillPlays();
  View().SendChatLine("hello?");
  Settle(50);
  EXPECT_EQ(m_window->ChatLines().back(), "Klara hello?");
  EXPECT_EQ(View().GetPlayer1()->m_nMoves, 1);
}

TEST_F(FaultTest, FloodOfMovesAndChatKeepsTheGameResponsiveAndPlaysWhatIsLegal) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Petr")));

  // The flood: moves at random cells (legal only on the peer's turn) mixed with chat lines.
  std::mt19937 random(20260101);
  std::vector<std::uint8_t> stream;
  int chats = 0;
  for (int i = 0; i < 40000; ++i) {
    const GameMessage m = random() % 4 == 0
                              ? MoveMessage("Petr", static_cast<int>(random() % 10), static_cast<int>(random() % 7))
                              : ChatMessage("Petr", "flood " + std::to_string(++chats));
    const auto b = Bytes(m);
    stream.insert(stream.end(), b.begin(), b.end());
  }

  std::size_t sent = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (sent < stream.size() && std::chrono::steady_clock::now() < until) {
    sent += m_peer.Socket().SendSome(std::span(stream).subspan(sent, std::min<std::size_t>(16384, stream.size() - sent)));
    platform::test::ProcessEvents();
    // The player keeps clicking; the clicks count whenever the turn is theirs.
    m_window->ClickCell(static_cast<int>(random() % 10), static_cast<int>(random() % 7));
    AdvanceClock(static_cast<DWORD>(random() % 1200));
  }
  // Finish the record under way, then let everything drain.
  const std::size_t whole = (sent + GAME_MSG_SIZE - 1) / GAME_MSG_SIZE * GAME_MSG_SIZE;
  ASSERT_TRUE(m_peer.Socket().SendAll(std::span(stream).subspan(sent, whole - sent)));
  int chatsSent = 0;
  for (std::size_t at = 0; at < whole; at += GAME_MSG_SIZE) {
    if (GameMessage::Parse(stream.data() + at).type == MSG_CHAT) ++chatsSent;
  }
  ASSERT_GT(chatsSent, 0);
  const std::string lastLine = "Petr flood " + std::to_string(chatsSent);
  bool drained = false;
  for (int round = 0; round < 20000 && !drained; ++round) {
    platform::test::ProcessEvents();
    AdvanceClock(1000);
    drained = !m_window->ChatLines().empty() && m_window->ChatLines().back() == lastLine;
  }
  ASSERT_TRUE(drained) << "the flood's last line did not arrive";
  std::printf("flood: %zu records sent, %d chat lines, peer moves %d, pairs %d/%d\n", whole / GAME_MSG_SIZE,
              chatsSent, View().GetPlayer1()->m_nMoves, View().GetPlayer1()->m_nPairs, View().GetPlayer2()->m_nPairs);
  AdvanceClock(1000);

  // What was played obeys the rules: pairs are taken whole and counted once.
  int taken = 0;
  for (int card = 0; card < CARD_PAIRS; ++card) {
    const std::vector<Cell> cells = CellsOfCard(Board(), card);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(State(cells[0]) == CARD_TAKEN, State(cells[1]) == CARD_TAKEN) << "card " << card;
    taken += (State(cells[0]) == CARD_TAKEN) + (State(cells[1]) == CARD_TAKEN);
  }
  EXPECT_EQ(taken, 2 * (View().GetPlayer1()->m_nPairs + View().GetPlayer2()->m_nPairs));
  // The peer's legal moves were played.
  EXPECT_GT(View().GetPlayer1()->m_nMoves, 0);
  // The chat window keeps a bounded number of lines, the newest.
  EXPECT_LE(m_window->ChatLines().size(), static_cast<std::size_t>(CHAT_LINES_MAX));
}

}  // namespace
}  // namespace nettest
