// A network game of other rules than the design's: the server's join carries them, a client
// deals them and says so, a peer of the original protocol gets the design's board in either
// role, and rules no client can play are refused.
#include "core/match.h"
#include "net/session.h"
#include "net_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gemino::nettest {
namespace {

using gemino::platform::test::AdvanceClock;
using gemino::platform::test::WaitUntil;

const Rules kTriples = Rules::ForBoard({6, 6}, 3, 2);
constexpr const char* kTriplesChosen = "The server chose a 6 × 6 board with groups of three.";
constexpr const char* kOnlyClassic =
    "The other player's gemino can play only the 10 × 7 board of pairs.";

// A server's join whose reserved field holds these rules' bits.
GameMessage ServerJoin(std::uint32_t seed, int columns, int rows, int groupSize) {
  GameMessage join = JoinMessage("Server", FormatSeed(seed));
  join.rules = true;
  join.board = {columns, rows};
  join.groupSize = groupSize;
  return join;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class RulesTest : public GameWindowTest {
 protected:
  const Rules& Dealt() { return View().Controller().GetMatch()->GetRules(); }

  // The game a network New Game starts once its player has chosen this table, made as the view
  // makes it: the same seats, seed and card set, waiting for the peer's join.
  void ChooseTable(const Rules& rules) {
    CGameController& game = View().Controller();
    GameSetup setup;
    const SeatKind first = View().IsServer() ? SeatKind::Remote : SeatKind::Person;
    const SeatKind second = View().IsServer() ? SeatKind::Person : SeatKind::Remote;
    setup.seats = {{first, game.Score(0).name}, {second, game.Score(1).name}};
    setup.seed = game.Seed();
    setup.cardSet = game.CardSet();
    setup.board = rules.Size();
    setup.groupSize = rules.groupSize;
    setup.network = true;
    setup.awaitingSeed = true;
    game.Start(setup);
    ASSERT_EQ(Dealt(), rules);
  }
};

TEST_F(RulesTest, TwoGeminoPeersDealTheServersTableAndPlayIt) {
  CNetSession server;
  NetSetup setup;
  setup.server = true;
  setup.localName = "Hana";
  setup.seed = 2026;
  setup.board = kTriples.Size();
  setup.groupSize = kTriples.groupSize;
  server.Prepare(setup);
  std::vector<PeerRules> heard;
  std::vector<Cell> moves;
  QObject::connect(&server, &CNetSession::joined,
                   [&](std::uint32_t, const std::string&, const std::string&,
                       const PeerRules& rules) { heard.push_back(rules); });
  QObject::connect(&server, &CNetSession::moveReceived, [&](int col, int row) {
    moves.push_back({col, row});
  });
  ASSERT_TRUE(server.Start());

  m_script.On<CNewGameDlg>([](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Client, "Klara", "Human2", "127.0.0.1"});
  });
  m_script.On<CConnectDlg>([&](CConnectDlg& dlg) {
    ASSERT_TRUE(WaitUntil([&] { return server.IsConnected() && dlg.IsConnected(); }));
    ASSERT_TRUE(server.Begin());
    ConfirmConnection(dlg);
  });
  m_window->NewGame();
  ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled() && !heard.empty(); }));

  // The server's match, as its own controller deals it.
  CMatch serverMatch(kTriples, {SeatKind::Remote, SeatKind::Person}, 2026);
  EXPECT_EQ(View().GetSeed(), 2026u);
  EXPECT_EQ(Dealt(), kTriples);
  EXPECT_TRUE(SameBoard(Board(), serverMatch.Board()));
  EXPECT_TRUE(heard[0].other);  // the client's join says it plays other rules
  EXPECT_TRUE(HasLine(m_window->ChatLines(), kTriplesChosen));
  EXPECT_TRUE(m_script.boxes.empty());

  // The client's player, first to move, turns a whole group; both boards take it.
  const std::vector<Cell> group =
      CellsOfCard(serverMatch.Board(), serverMatch.Board().GetCard(0, 0));
  ASSERT_EQ(group.size(), 3u);
  for (const Cell& c : group) View().Controller().ChooseCell(c.col, c.row);
  ASSERT_TRUE(WaitUntil([&] { return moves.size() == 3; }));
  for (const Cell& c : moves) serverMatch.Turn({c.col, c.row}, MoveSource::Peer);
  AdvanceClock(CGameController::kRevealDelayMs);
  ASSERT_TRUE(serverMatch.Resolve().taken);
  EXPECT_EQ(View().Controller().Score(0).groups, 1);
  EXPECT_TRUE(SameBoard(Board(), serverMatch.Board()));
  server.Close();
}

// A peer of the original protocol leaves the reserved field zero: the server's player, whose
// table it cannot play, gets the design's board from the same seed and is told why; a gemino
// client plays the server's table.
struct ClientCase {
  const char* name;
  bool playsRules;
};

void PrintTo(const ClientCase& c, std::ostream* os) {
  *os << c.name;
}

class ServerRulesTest : public RulesTest, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ServerRulesTest, TheServerDealsWhatItsClientCanPlay) {
  m_peer = StartServerGame(*m_window, m_script, "Hana");
  const GameMessage& join = m_peer.Records().at(0);
  // The join went out with the rules of the game New Game chose, the design's here.
  EXPECT_TRUE(join.rules);
  EXPECT_EQ(join.board, (BoardSize{10, 7}));
  EXPECT_EQ(join.groupSize, 2);
  ASSERT_NO_FATAL_FAILURE(ChooseTable(kTriples));
  const std::uint32_t seed = View().GetSeed();
  // Until the client's join tells what it can play, no card of this table is turned.
  EXPECT_FALSE(View().IsInputEnabled());

  GameMessage clientJoin = JoinMessage("Petr");
  clientJoin.rules = GetParam().playsRules;
  ASSERT_TRUE(m_peer.Socket().SendAll(clientJoin));
  ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  Settle();
  const Rules expected = GetParam().playsRules ? kTriples : Rules::Classic(2);
  EXPECT_EQ(View().GetSeed(), seed);
  EXPECT_EQ(Dealt(), expected);
  CMatch clientMatch(expected, {SeatKind::Person, SeatKind::Remote}, seed);
  EXPECT_TRUE(SameBoard(Board(), clientMatch.Board()));
  if (GetParam().playsRules) {
    EXPECT_TRUE(m_script.boxes.empty());
    EXPECT_FALSE(HasLine(m_window->ChatLines(), kOnlyClassic));
  } else {
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].text, kOnlyClassic);
    EXPECT_TRUE(HasLine(m_window->ChatLines(), kOnlyClassic));
  }
  // The client's move lands on the board both deal.
  const Cell first{1, 1};
  ASSERT_NE(clientMatch.Board().GetCard(first.col, first.row), NO_CARD);
  ASSERT_TRUE(m_peer.Socket().SendAll(MoveMessage("Petr", first.col, first.row)));
  ASSERT_TRUE(WaitUntil([&] { return State(first) == CardState::Up; }));
}

INSTANTIATE_TEST_SUITE_P(Clients, ServerRulesTest,
                         ::testing::Values(ClientCase{"OriginalProtocol", false},
                                           ClientCase{"Gemino", true}),
                         [](const ::testing::TestParamInfo<ClientCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RulesTest, AClientOfAnOriginalServerDealsTheDesignsBoardWhateverItChose) {
  m_peer = StartClientGame(*m_window, m_script, "Klara");
  EXPECT_TRUE(m_peer.Records().at(0).rules);  // the client's join tells the server
  ASSERT_NO_FATAL_FAILURE(ChooseTable(kTriples));
  ASSERT_TRUE(m_peer.Socket().SendAll(JoinMessage("Server", "4242")));
  ASSERT_TRUE(WaitUntil([&] { return View().IsInputEnabled(); }));
  EXPECT_EQ(Dealt(), Rules::Classic(2));
  EXPECT_TRUE(SameBoard(
      Board(), CMatch(Rules::Classic(2), {SeatKind::Person, SeatKind::Remote}, 4242).Board()));
  EXPECT_TRUE(HasLine(m_window->ChatLines(), "The server chose a 10 × 7 board of pairs."));
  EXPECT_TRUE(m_script.boxes.empty());
}

// A server's join whose rules no client can play, as a hostile peer may send it.
struct HostileCase {
  const char* name;
  int columns, rows, groupSize;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

class HostileRulesTest : public RulesTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileRulesTest, TheClientRefusesThemAndPlaysOnAlone) {
  m_peer = StartClientGame(*m_window, m_script, "Klara");
  const HostileCase& c = GetParam();
  ASSERT_TRUE(m_peer.Socket().SendAll(ServerJoin(77, c.columns, c.rows, c.groupSize)));
  ASSERT_TRUE(WaitUntil([&] { return !m_script.boxes.empty(); }));
  EXPECT_EQ(m_script.boxes[0].text,
            "The server chose a game this gemino cannot play. The connection is closed.");
  EXPECT_TRUE(WaitUntil([&] { return !m_peer.Pump(); })) << "the connection stays open";
  // The player keeps the board dealt here, and may play it.
  EXPECT_FALSE(View().IsAwaitingSeed());
  EXPECT_TRUE(View().IsInputEnabled());
  EXPECT_EQ(Dealt(), Rules::Classic(2));
  EXPECT_NE(View().GetSeed(), 77u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileRulesTest,
    ::testing::Values(HostileCase{"AllZero", 0, 0, 0}, HostileCase{"AllOnes", 15, 15, 15},
                      HostileCase{"GroupsOfFive", 10, 7, 5}, HostileCase{"GroupsOfOne", 4, 4, 1},
                      HostileCase{"TooWide", 11, 7, 2}, HostileCase{"NotOffered", 7, 5, 2}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gemino::nettest
