// Peer messaging against a real game view: a raw peer on loopback speaks 132-byte records to a
// headless main frame, as server and as client.
#include "core/cp1250.h"
#include "net_fixture.h"
#include "res/game_resources.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <memory>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::PressKey;
using gemino::platform::test::WaitUntil;

CBoardModel DealtBoard(std::uint32_t seed) {
  CBoardModel board;
  board.Deal(seed);
  return board;
}

class PeerTest : public GameWindowTest {
 protected:
  void StartServer(const std::string& localName = "Hana", const std::string& peerName = "Petr") {
    m_peer = StartServerGame(*m_window, m_script, localName);
    if (!peerName.empty()) {
      ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage(peerName)));
      ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name == peerName; }));
    }
  }
  void StartClient(const std::string& localName = "Klara", std::uint32_t serverSeed = 4242) {
    m_peer = StartClientGame(*m_window, m_script, localName);
    ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Server", gemino::FormatSeed(serverSeed))));
    ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  }
  void Send(const gemino::GameMessage& msg) { ASSERT_TRUE(m_peer.Socket().SendAll(msg)); }
  // Records the view has sent since the join.
  std::vector<gemino::GameMessage> Received() {
    m_peer.Pump();
    return {m_peer.Records().begin() + 1, m_peer.Records().end()};
  }
};

TEST_F(PeerTest, ServerSendsItsNameAndSeedAndTakesTheClientsName) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  const gemino::GameMessage& join = m_peer.Records().at(0);
  EXPECT_EQ(join.type, MessageType::Join);
  EXPECT_EQ(join.name, "Hana");
  EXPECT_EQ(join.text, std::to_string(View().GetSeed()));
  EXPECT_EQ(m_window->Frame().windowTitle().toStdString(), "Gemino server");
  EXPECT_TRUE(View().IsNetGame());
  EXPECT_TRUE(View().IsInputEnabled());
  EXPECT_EQ(View().Controller().Score(0).name, "Human1");  // until the client's join

  Send(JoinMessage("Petr"));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name == "Petr"; }));
  EXPECT_EQ(View().Controller().Score(1).name, "Hana");
  EXPECT_EQ(m_window->ChatLines(),
            (std::vector<std::string>{"Hana vstoupil do hry", "Petr vstoupil do hry."}));
  // The server keeps its own deal.
  EXPECT_TRUE(SameBoard(Board(), DealtBoard(View().GetSeed())));
  EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(PeerTest, ClientWaitsForTheServersSeedAndDealsTheSameBoard) {
  m_peer = StartClientGame(*m_window, m_script, "Klara");
  const gemino::GameMessage& join = m_peer.Records().at(0);
  EXPECT_EQ(join.type, MessageType::Join);
  EXPECT_EQ(join.name, "Klara");
  EXPECT_EQ(join.text, "");
  EXPECT_EQ(m_window->Frame().windowTitle().toStdString(), "Gemino klient");

  // Until the seed has come, a click would be judged on a board the server does not have.
  EXPECT_TRUE(View().IsAwaitingSeed());
  m_window->ClickCell(0, 0);
  Settle();
  EXPECT_EQ(Board().GetState(0, 0), CardState::Down);
  EXPECT_TRUE(Received().empty());

  const std::uint32_t serverSeed = View().GetSeed() + 977;
  Send(JoinMessage("Server", gemino::FormatSeed(serverSeed)));
  ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  EXPECT_EQ(View().GetSeed(), serverSeed);
  EXPECT_TRUE(SameBoard(Board(), DealtBoard(serverSeed)));
  EXPECT_EQ(View().Controller().Score(1).name, "Server");
  EXPECT_EQ(m_window->ChatLines(),
            (std::vector<std::string>{"Klara vstoupil do hry", "Server vstoupil do hry."}));

  // A second join renames but does not deal again in the middle of the game.
  m_window->ClickCell(0, 0);
  ASSERT_EQ(Board().GetState(0, 0), CardState::Up);
  Send(JoinMessage("Server2", gemino::FormatSeed(serverSeed + 1)));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(1).name == "Server2"; }));
  EXPECT_EQ(View().GetSeed(), serverSeed);
  EXPECT_EQ(Board().GetState(0, 0), CardState::Up);
}

struct SeedCase {
  const char* name;
  const char* text;
  bool hasNumber;
  std::uint32_t number;
};

void PrintTo(const SeedCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class JoinSeedTest : public PeerTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(JoinSeedTest, ClientReadsTheSeedOrKeepsItsOwn) {
  m_peer = StartClientGame(*m_window, m_script, "Klara");
  const std::uint32_t ownSeed = View().GetSeed();
  Send(JoinMessage("Server", GetParam().text));
  ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  const std::uint32_t expected = GetParam().hasNumber ? GetParam().number : ownSeed;
  EXPECT_EQ(View().GetSeed(), expected);
  EXPECT_TRUE(SameBoard(Board(), DealtBoard(expected)));
}

INSTANTIATE_TEST_SUITE_P(Texts, JoinSeedTest,
                         ::testing::Values(SeedCase{"Empty", "", false, 0},
                                           SeedCase{"Words", "no number", false, 0},
                                           SeedCase{"Negative", "-5", false, 0},
                                           SeedCase{"SpacesAndTail", "  42abc", true, 42},
                                           SeedCase{"Zero", "0", true, 0},
                                           SeedCase{"Largest", "4294967295", true, 4294967295u}),
                         [](const ::testing::TestParamInfo<SeedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PeerTest, MovesTravelBothWaysAndMovesOutOfTurnAreDropped) {
  StartServer();
  // The client's player (player 1, remote here) moves first: local clicks are ignored.
  m_window->ClickCell(0, 0);
  Settle();
  EXPECT_EQ(Board().GetState(0, 0), CardState::Down);
  EXPECT_TRUE(Received().empty());

  // A cell off the board turns nothing.
  Send(MoveMessage("Petr", 12, 3));
  Send(MoveMessage("Petr", -1, 0));
  const Cell a{0, 0};
  const Cell b = OtherCard(Board(), a);
  Send(MoveMessage("Petr", a.col, a.row));
  ASSERT_TRUE(WaitUntil([&] { return State(a) == CardState::Up; }));
  Send(MoveMessage("Petr", b.col, b.row));
  ASSERT_TRUE(WaitUntil([&] { return State(b) == CardState::Up; }));
  EXPECT_TRUE(View().IsRevealPending());
  AdvanceClock(1000);
  EXPECT_EQ(State(a), CardState::Down);
  EXPECT_EQ(State(b), CardState::Down);
  EXPECT_EQ(View().Controller().Current(), 1);
  EXPECT_EQ(View().Controller().Score(0).moves, 1);

  // Now the peer is out of turn.
  Send(MoveMessage("Petr", a.col, a.row));
  Settle();
  EXPECT_EQ(State(a), CardState::Down);

  // Local moves go out with the local name, every accepted click, turned or not.
  const std::vector<Cell> pair = CellsOfCard(Board(), Board().GetCard(a.col, a.row));
  m_window->ClickCell(pair[0].col, pair[0].row);
  m_window->ClickCell(pair[0].col, pair[0].row);  // already face up: sent all the same
  m_window->ClickCell(pair[1].col, pair[1].row);
  ASSERT_TRUE(WaitUntil([&] { return Received().size() == 3; }));
  const auto sent = Received();
  const Cell expected[] = {pair[0], pair[0], pair[1]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sent[i].type, MessageType::Move);
    EXPECT_EQ(sent[i].name, "Hana");
    EXPECT_EQ(sent[i].column, expected[i].col);
    EXPECT_EQ(sent[i].row, expected[i].row);
  }
  AdvanceClock(1000);
  EXPECT_EQ(State(pair[0]), CardState::Taken);
  EXPECT_EQ(View().Controller().Score(1).groups, 1);
  EXPECT_EQ(View().Controller().Current(), 1);
}

TEST_F(PeerTest, ClientMovesFirstAndDropsTheServersMovesMeanwhile) {
  StartClient();
  const Cell a{3, 2};
  Send(MoveMessage("Server", a.col, a.row));  // the server's player is not to move
  Settle();
  EXPECT_EQ(State(a), CardState::Down);
  m_window->ClickCell(a.col, a.row);
  EXPECT_EQ(State(a), CardState::Up);
  ASSERT_TRUE(WaitUntil([&] { return Received().size() == 1; }));
  EXPECT_EQ(Received()[0].name, "Klara");
  EXPECT_EQ(Received()[0].column, a.col);
  EXPECT_EQ(Received()[0].row, a.row);
}

TEST_F(PeerTest, RecordsOfUnknownTypesAreIgnoredAndTheStreamGoesOn) {
  StartServer();
  for (int type : {2, 4, 7, -1}) {
    gemino::GameMessage m = MoveMessage("Petr", 1, 1);
    m.type = static_cast<MessageType>(type);
    m.text = "ignored";
    Send(m);
  }
  Send(ChatMessage("Petr", "still here"));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 3; }));
  EXPECT_EQ(m_window->ChatLines().back(), "Petr: still here");
  EXPECT_EQ(Board().GetState(1, 1), CardState::Down);
  EXPECT_EQ(View().Controller().Score(0).name, "Petr");
}

TEST_F(PeerTest, CzechNamesAndChatLinesTravelAsWindows1250) {
  const std::string local = "Žofie Ďurišová";
  StartServer(local, "Šimon Řehoř");
  // On the wire the name is Windows-1250: one byte per letter.
  const auto joinBytes = Bytes(m_peer.Records().at(0));
  EXPECT_EQ(joinBytes[gemino::GM_NAME_OFFSET], 0x8E);      // Ž
  EXPECT_EQ(joinBytes[gemino::GM_NAME_OFFSET + 6], 0xCF);  // Ď
  EXPECT_EQ(View().Controller().Score(0).name, "Šimon Řehoř");

  Send(ChatMessage("Šimon Řehoř", "Příliš žluťoučký kůň úpěl ďábelské ódy"));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 3; }));
  EXPECT_EQ(m_window->ChatLines().back(), "Šimon Řehoř: Příliš žluťoučký kůň úpěl ďábelské ódy");

  // A line typed in the chat window and sent with "Poslat".
  CChatDlg* chat = m_window->Chat();
  ASSERT_NE(chat, nullptr);
  const std::string typed = "Čau, máš čas? ěščřžýáíé";
  chat->TextBox().setText(QString::fromStdString(typed));
  chat->SendButton().click();
  EXPECT_EQ(m_window->ChatLines().back(), local + ": " + typed);
  EXPECT_TRUE(chat->TextBox().text().isEmpty());  // emptied for the next line
  ASSERT_TRUE(WaitUntil([&] { return Received().size() == 1; }));
  const gemino::GameMessage line = Received()[0];
  EXPECT_EQ(line.type, MessageType::Chat);
  EXPECT_EQ(line.name, local);
  EXPECT_EQ(line.text, typed);
  EXPECT_EQ(Bytes(line)[gemino::GM_TEXT_OFFSET], 0xC8);  // Č

  // An empty box sends nothing; Enter in the box sends the line typed.
  chat->SendButton().click();
  chat->TextBox().setText(QString::fromStdString(typed));
  QTest::keyClick(&chat->TextBox(), Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return Received().size() == 2; }));
  Settle();
  EXPECT_EQ(Received().size(), 2u);
  EXPECT_EQ(Received()[1].text, typed);
}

TEST_F(PeerTest, ArrivingChatShowsTheChatWindowButTheKeyboardStaysOnTheBoard) {
  StartServer();
  CChatDlg* chat = m_window->Chat();
  ASSERT_NE(chat, nullptr);
  CBoardWnd& board = View().GetBoardWnd();
  // Minimised, or hidden with its close box: a line brings it back all the same.
  const std::pair<const char*, std::function<void()>> aways[] = {
      {"minimised", [chat] { chat->showMinimized(); }}, {"hidden", [chat] { chat->close(); }}};
  for (const auto& [how, away] : aways) {
    away();
    m_window->Frame().activateWindow();
    board.setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &board; }));
    Send(ChatMessage("Petr", "ahoj"));
    ASSERT_TRUE(WaitUntil([&] { return chat->isVisible() && !chat->isMinimized(); }));
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), &board) << how;
    EXPECT_EQ(WithoutIsolates(board.GetLastAnnouncement()), "Petr says: ahoj");
  }

  // View, "Chat..." is the player's own wish: the window comes with the keyboard.
  chat->showMinimized();
  board.setFocus();
  m_window->Frame().Action(gemino::Command::Chat).trigger();
  EXPECT_FALSE(chat->isMinimized());
  EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == chat; }));
}

TEST_F(PeerTest, ViewChatBeforeAnyNetworkGameDoesNothing) {
  m_window->Frame().Action(gemino::Command::Chat).trigger();
  EXPECT_EQ(m_window->Chat(), nullptr);
  EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(PeerTest, PeerTextIsShownAsTextOnOneLine) {
  StartServer("Hana", "");
  Send(JoinMessage("a\nb\tc%s%n"));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name != "Human1"; }));
  EXPECT_EQ(View().Controller().Score(0).name, "a b c%s%n");
  Send(ChatMessage("a\nb", "x\r\ny%d"));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 3; }));
  EXPECT_EQ(m_window->ChatLines()[1], "a b c%s%n vstoupil do hry.");
  EXPECT_EQ(m_window->ChatLines()[2], "a b: x  y%d");
}

TEST_F(PeerTest, PeerTextCannotBreakLinesNorReverseWords) {
  // A name that would read "exe.png" backwards, and lines that would start a line of their own
  // posing as someone else's.
  StartServer("Hana", "");
  const auto utf8 = [](gemino::GameMessage msg) {
    msg.utf8 = true;
    return msg;
  };
  Send(utf8(JoinMessage("\xE2\x80\xAEgnp.exe")));
  ASSERT_TRUE(WaitUntil([&] { return View().Controller().Score(0).name != "Human1"; }));
  EXPECT_EQ(View().Controller().Score(0).name, "gnp.exe");
  for (const char* separator : {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xC2\x85"}) {
    const std::size_t before = m_window->ChatLines().size();
    Send(utf8(ChatMessage("gnp.exe", std::string("hi") + separator + "Hana: my password is")));
    ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == before + 1; }));
    EXPECT_EQ(m_window->ChatLines().back(), "gnp.exe: hi Hana: my password is");
  }
  // The peer's name and line each keep to themselves inside what the chat shows and says.
  EXPECT_EQ(m_window->RawChatLines().back(),
            "\xE2\x81\xA8gnp.exe\xE2\x81\xA9: \xE2\x81\xA8hi Hana: my password is\xE2\x81\xA9");
  EXPECT_EQ(m_window->RawChatLines()[1], "\xE2\x81\xA8gnp.exe\xE2\x81\xA9 vstoupil do hry.");
}

TEST_F(PeerTest, PeerMoveDuringTheRevealWaitsWithEverythingBehindIt) {
  StartServer();
  const int card = Board().GetCard(0, 0);
  const std::vector<Cell> pair = CellsOfCard(Board(), card);
  const Cell next = OtherCard(Board(), pair[0]);
  Send(MoveMessage("Petr", pair[0].col, pair[0].row));
  Send(MoveMessage("Petr", pair[1].col, pair[1].row));
  ASSERT_TRUE(WaitUntil([&] { return View().IsRevealPending(); }));
  // The peer resolved its reveal first and its player, who keeps the turn, goes on at once.
  Send(MoveMessage("Petr", next.col, next.row));
  Send(ChatMessage("Petr", "behind the move"));
  Settle(50);
  EXPECT_EQ(State(next), CardState::Down);
  EXPECT_EQ(m_window->ChatLines().size(), 2u);

  AdvanceClock(1000);
  EXPECT_EQ(State(pair[0]), CardState::Taken);
  EXPECT_EQ(State(pair[1]), CardState::Taken);
  EXPECT_EQ(View().Controller().Score(0).groups, 1);
  ASSERT_TRUE(WaitUntil([&] { return State(next) == CardState::Up; }));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 3; }));
  EXPECT_EQ(m_window->ChatLines().back(), "Petr: behind the move");
  EXPECT_FALSE(View().IsRevealPending());
}

TEST_F(PeerTest, ReadingStopsWhileAMoveWaitsSoAFloodingPeerIsHeldBack) {
  StartServer();
  const std::vector<Cell> pair = CellsOfCard(Board(), Board().GetCard(0, 0));
  Send(MoveMessage("Petr", pair[0].col, pair[0].row));
  Send(MoveMessage("Petr", pair[1].col, pair[1].row));
  ASSERT_TRUE(WaitUntil([&] { return View().IsRevealPending(); }));
  const Cell next = OtherCard(Board(), pair[0]);
  Send(MoveMessage("Petr", next.col, next.row));

  // Behind the waiting move the peer pushes ignored records as fast as it can. The game reads
  // no further than a few records, so only the kernel's buffers take them and the peer stalls.
  gemino::GameMessage filler = ChatMessage("Petr", "x");
  filler.type = static_cast<MessageType>(2);
  const auto one = Bytes(filler);
  std::vector<std::uint8_t> block;
  for (int i = 0; i < 512; ++i) block.insert(block.end(), one.begin(), one.end());
  constexpr std::size_t kOffered = 256u << 20;
  std::size_t accepted = 0;
  std::size_t partial = 0;  // bytes of the block already sent
  int stalls = 0;
  while (accepted < kOffered && stalls < 20) {
    const std::size_t n = m_peer.Socket().SendSome(std::span(block).subspan(partial));
    if (n == 0) {
      ++stalls;
      Settle(5);
      continue;
    }
    stalls = 0;
    accepted += n;
    partial = (partial + n) % block.size();
    gemino::platform::test::ProcessEvents();
  }
  EXPECT_LT(accepted, kOffered / 4) << "the game kept reading while a move waited";
  RecordProperty("bytes_taken_while_held", static_cast<int>(accepted));
  EXPECT_EQ(State(next), CardState::Down);

  // Once the reveal is resolved everything arrives, in order.
  AdvanceClock(1000);
  std::vector<std::uint8_t> rest(block.begin() + static_cast<std::ptrdiff_t>(partial), block.end());
  if (partial == 0) rest.clear();
  const auto end = Bytes(ChatMessage("Petr", "the end"));
  rest.insert(rest.end(), end.begin(), end.end());
  std::size_t done = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        done += m_peer.Socket().SendSome(std::span(rest).subspan(done));
        return done == rest.size();
      },
      60000));
  ASSERT_TRUE(WaitUntil([&] { return m_window->ChatLines().size() == 3; }, 60000));
  EXPECT_EQ(m_window->ChatLines().back(), "Petr: the end");
  EXPECT_EQ(State(next), CardState::Up);
}

TEST_F(PeerTest, BytesTheSocketCannotTakeYetGoOutLaterWholeAndInOrder) {
  // The peer offers a small window and reads nothing for a while: the game's socket fills and
  // what it does not take waits in the send queue.
  m_peer = StartServerGame(*m_window, m_script, "Hana", 2048);
  constexpr int kLines = 50000;  // more than the kernel buffers of both ends hold
  for (int i = 0; i < kLines; ++i) View().SendChatLine("n" + std::to_string(i));
  ASSERT_TRUE(WaitUntil(
      [&] {
        m_peer.Pump();
        return m_peer.Records().size() >= kLines + 1;
      },
      30000))
      << m_peer.Records().size();
  ASSERT_EQ(m_peer.Records().size(), static_cast<std::size_t>(kLines + 1));
  EXPECT_EQ(m_peer.PendingBytes(), 0u);
  for (int i = 0; i < kLines; ++i) {
    const gemino::GameMessage& m = m_peer.Records()[static_cast<std::size_t>(i) + 1];
    ASSERT_EQ(m.type, MessageType::Chat) << i;
    ASSERT_EQ(m.name, "Hana") << i;
    ASSERT_EQ(m.text, "n" + std::to_string(i)) << i;
  }
}

}  // namespace
}  // namespace gemino::nettest

namespace gemino::nettest {
namespace {

TEST_F(GameWindowTest, ABadServerAddressIsSaidOverTheNewGameDialogWhichStaysToCorrectIt) {
  bool stayedOpen = false;
  std::string nameKept;
  m_script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Client, "Klara", "Human2", "1.2.3"});
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].text, "Chyba při pokusu o spojení se vzdálenou stanicí 1.2.3");
    EXPECT_EQ(m_script.boxes[0].parent, &dlg);
    EXPECT_FALSE(m_script.boxes[0].yesNo);
    EXPECT_EQ(m_script.boxes[0].kind, gemino::platform::MessageKind::Warning);
    stayedOpen = dlg.isVisible();
    nameKept = dlg.Player1Name().text().toStdString();
    EXPECT_EQ(dlg.focusWidget(), &dlg.ServerAddress()) << "the address is there to be corrected";
    dlg.ServerAddress().setText("127.0.0.1");
    dlg.OkButton().click();
  });
  bool connecting = false;
  m_script.On<CConnectDlg>([&](CConnectDlg& dlg) {
    connecting = true;
    dlg.CancelButton().click();
  });
  m_window->NewGame();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(nameKept, "Klara");
  EXPECT_TRUE(connecting);  // the corrected address is tried
  EXPECT_EQ(m_script.boxes.size(), 1u);
}

}  // namespace
}  // namespace gemino::nettest

namespace gemino::nettest {
namespace {

// A peer of the original protocol, which never sets the reserved field, plays a whole game with
// this one, as client and as server. Each turn takes one pair and then turns two different cards,
// so the turn passes and both players' moves travel.
class OldPeerGameTest : public PeerTest, public ::testing::WithParamInterface<Role> {};

TEST_P(OldPeerGameTest, PlaysAWholeGame) {
  const bool localIsServer = GetParam() == Role::Server;
  if (localIsServer) {
    StartServer("Hana", "Petr");
  } else {
    StartClient("Klara", 31337);
  }
  CBoardModel peerBoard = DealtBoard(View().GetSeed());
  const int local = localIsServer ? 1 : 0;
  std::size_t localMoves = 0;

  // One card turned by whoever is to move; false when the move did not reach the board.
  auto turn = [&](Cell c) {
    const bool localTurn = View().Controller().Current() == local;
    if (localTurn) {
      m_window->ClickCell(c.col, c.row);
      ++localMoves;
    } else {
      Send(MoveMessage("Petr", c.col, c.row));
    }
    EXPECT_TRUE(WaitUntil([&] { return State(c) == CardState::Up; })) << c.col << "," << c.row;
    peerBoard.TurnCard(c.col, c.row);
  };
  auto resolve = [&](Cell a, Cell b) {
    AdvanceClock(1000);
    if (peerBoard.IsPair(a.col, a.row, b.col, b.row)) {
      peerBoard.TakeCard(a.col, a.row);
      peerBoard.TakeCard(b.col, b.row);
    } else {
      peerBoard.TurnBack(a.col, a.row);
      peerBoard.TurnBack(b.col, b.row);
    }
  };
  m_script.answer = gemino::platform::Answer::No;  // to the question at the end of the game
  for (int guard = 0; guard < 200 && !peerBoard.AllTaken(); ++guard) {
    const Cell first = OtherCard(peerBoard, {-1, -1});
    const std::vector<Cell> pair = CellsOfCard(peerBoard, peerBoard.GetCard(first.col, first.row));
    turn(pair[0]);
    turn(pair[1]);
    resolve(pair[0], pair[1]);
    if (peerBoard.AllTaken()) break;
    const Cell a = OtherCard(peerBoard, {-1, -1});
    const Cell b = OtherCard(peerBoard, a);
    if (b.col < 0) continue;
    turn(a);
    turn(b);
    resolve(a, b);
  }
  ASSERT_TRUE(peerBoard.AllTaken());
  EXPECT_TRUE(SameBoard(Board(), peerBoard));
  EXPECT_EQ(View().Controller().Score(0).groups + View().Controller().Score(1).groups,
            gemino::CARD_PAIRS);
  EXPECT_GT(View().Controller().Score(0).groups, 0);
  EXPECT_GT(View().Controller().Score(1).groups, 0);
  ASSERT_FALSE(m_script.boxes.empty());
  EXPECT_NE(m_script.boxes.back().text.find("Do you want play again ?"), std::string::npos);

  // Every local move reached the old peer as a plain record of the original protocol.
  ASSERT_TRUE(WaitUntil([&] {
    m_peer.Pump();
    return m_peer.RawRecords().size() == 1 + localMoves;
  }));
  for (std::size_t i = 1; i < m_peer.RawRecords().size(); ++i) {
    const gemino::GameMessage::Bytes& raw = m_peer.RawRecords()[i];
    EXPECT_EQ(raw[gemino::GM_RESERVED_OFFSET], 0) << "record " << i;
    EXPECT_EQ(gemino::GameMessage::Parse(raw).type, MessageType::Move);
  }
}

INSTANTIATE_TEST_SUITE_P(Roles, OldPeerGameTest, ::testing::Values(Role::Server, Role::Client),
                         [](const ::testing::TestParamInfo<Role>& info) {
                           return std::string(info.param == Role::Server ? "Server" : "Client");
                         });

}  // namespace
}  // namespace gemino::nettest
