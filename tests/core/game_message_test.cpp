// Tests of the 132-byte game message: layout byte by byte, text cuts and terminators, seeds.
#include "core/game_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <utility>

#include "core/cp1250.h"

namespace gemino {

namespace {

using Bytes = GameMessage::Bytes;

std::string Field(const Bytes& b, std::size_t offset, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(b.data() + offset), size);
}

TEST(GameMessage, MoveRecordByteByByte) {
  GameMessage msg;
  msg.name = "Alice";
  msg.type = MessageType::Move;
  msg.column = 7;
  msg.row = 5;
  const Bytes b = msg.Serialize();

  Bytes expected{};
  expected[0] = 'G';
  expected[1] = 'M';
  for (int i = 0; i < 5; ++i) expected[2 + i] = static_cast<std::uint8_t>("Alice"[i]);
  expected[24] = 1;
  expected[28] = 7;
  expected[32] = 5;
  EXPECT_EQ(b, expected);
  EXPECT_EQ(sizeof(b), 132u);
}

TEST(GameMessage, IntegersAreLittleEndianTwosComplement) {
  GameMessage msg;
  msg.type = static_cast<MessageType>(0x12345678);
  msg.column = -2;
  msg.row = INT32_MIN;
  const Bytes b = msg.Serialize();
  const std::vector<std::uint8_t> type(b.begin() + 24, b.begin() + 28);
  const std::vector<std::uint8_t> column(b.begin() + 28, b.begin() + 32);
  const std::vector<std::uint8_t> row(b.begin() + 32, b.begin() + 36);
  const std::vector<std::uint8_t> reserved(b.begin() + 36, b.begin() + 40);
  EXPECT_EQ(type, (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(column, (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(row, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x80}));
  EXPECT_EQ(reserved, (std::vector<std::uint8_t>(4, 0)));

  const GameMessage back = GameMessage::Parse(b);
  EXPECT_EQ(static_cast<int>(back.type), 0x12345678);
  EXPECT_EQ(back.column, -2);
  EXPECT_EQ(back.row, INT32_MIN);
}

TEST(GameMessage, TextsAreCutToTheirFieldsWithAZeroByte) {
  struct Case {
    std::string name;
    std::string text;
    std::size_t nameBytes;  // bytes before the name's zero
    std::size_t textBytes;
  };
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const Case cases[] = {
      {letters.substr(0, 25), "", 21, 0},
      {letters.substr(0, 21), std::string(91, 'x'), 21, 91},
      {letters.substr(0, 20), std::string(200, 'y'), 20, 91},
      {"", std::string(40, 'z'), 0, 40},
  };
  for (const Case& c : cases) {
    GameMessage msg;
    msg.name = c.name;
    msg.text = c.text;
    msg.type = MessageType::Chat;
    const Bytes b = msg.Serialize();
    EXPECT_EQ(Field(b, 2, c.nameBytes), c.name.substr(0, c.nameBytes));
    EXPECT_EQ(Field(b, 40, c.textBytes), c.text.substr(0, c.textBytes));
    // Everything after the text up to the field's end is zero, so the terminator is there.
    for (std::size_t i = 2 + c.nameBytes; i < 24; ++i) EXPECT_EQ(b[i], 0) << "name byte " << i;
    for (std::size_t i = 40 + c.textBytes; i < 132; ++i) EXPECT_EQ(b[i], 0) << "text byte " << i;

    const GameMessage back = GameMessage::Parse(b);
    EXPECT_EQ(back.name, c.name.substr(0, c.nameBytes));
    EXPECT_EQ(back.text, c.text.substr(0, c.textBytes));
  }
}

TEST(GameMessage, AnEmbeddedZeroEndsTheText) {
  GameMessage msg;
  msg.text = std::string("ab\0cd", 5);
  const Bytes b = msg.Serialize();
  EXPECT_EQ(Field(b, 40, 5), std::string("ab\0\0\0", 5));
}

TEST(GameMessage, FieldsWithoutZeroByteAreTakenWholeAndNotPastTheirEnd) {
  // Exactly 132 bytes on the heap, so reading past the record is caught.
  std::vector<std::uint8_t> record(GAME_MSG_SIZE, 0);
  for (std::size_t i = 2; i < 24; ++i) record[i] = 'n';
  for (std::size_t i = 24; i < 40; ++i) record[i] = 'X';  // a name read too far would pick these up
  for (std::size_t i = 40; i < 132; ++i) record[i] = 't';
  const GameMessage msg = GameMessage::Parse(record.data());
  EXPECT_EQ(msg.name, std::string(22, 'n'));
  EXPECT_EQ(msg.text, std::string(92, 't'));
  EXPECT_EQ(static_cast<int>(msg.type), 0x58585858);
}

TEST(GameMessage, EveryTypeValueIsKeptForTheReceiverToJudge) {
  // The named types travel as the values every peer of the original protocol sends.
  const std::pair<MessageType, std::uint8_t> named[] = {
      {MessageType::Join, 0}, {MessageType::Move, 1}, {MessageType::Chat, 3}};
  for (const auto& [type, wire] : named) {
    GameMessage msg;
    msg.type = type;
    const Bytes b = msg.Serialize();
    EXPECT_EQ(b[24], wire);
    EXPECT_EQ(GameMessage::Parse(b).type, type);
  }
  for (int type : {2, 4, -1, INT32_MAX}) {
    GameMessage msg;
    msg.type = static_cast<MessageType>(type);
    EXPECT_EQ(static_cast<int>(GameMessage::Parse(msg.Serialize()).type), type);
  }
}

TEST(GameMessage, TagIsNotChecked) {
  GameMessage msg;
  msg.name = "Bob";
  Bytes b = msg.Serialize();
  b[0] = 'x';
  b[1] = 0;
  EXPECT_EQ(GameMessage::Parse(b).name, "Bob");
}

TEST(GameMessage, SeedTravelsInDecimal) {
  for (std::uint32_t seed : {0u, 1u, 1718281828u, 4294967295u}) {
    GameMessage msg;
    msg.text = FormatSeed(seed);
    const Bytes b = msg.Serialize();
    const std::string digits = std::to_string(seed);
    EXPECT_EQ(Field(b, 40, digits.size() + 1), digits + '\0');
    std::uint32_t back = 12345;
    ASSERT_TRUE(ParseSeed(GameMessage::Parse(b).text, back));
    EXPECT_EQ(back, seed);
  }
  EXPECT_EQ(FormatSeed(0), "0");
  EXPECT_EQ(FormatSeed(4294967295u), "4294967295");
}

TEST(ParseSeed, ReadsLikePercentUWithoutSurprises) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t seed;  // the result; 777 is the seed before
  };
  const Case cases[] = {
      {"42", true, 42},
      {"  \t\n\v\f\r42", true, 42},
      {"0", true, 0},
      {"007", true, 7},
      {"4294967295", true, 4294967295u},
      {"12 34", true, 12},
      {"99 bottles", true, 99},
      {"+5", true, 5},
      {"", false, 777},
      {"   ", false, 777},
      {"abc", false, 777},
      {"x12", false, 777},
      {"-5", false, 777},
      {"+", false, 777},
      {"+ 5", false, 777},
      {"4294967296", false, 777},
      {"99999999999999999999999", false, 777},
  };
  for (const Case& c : cases) {
    std::uint32_t seed = 777;
    EXPECT_EQ(ParseSeed(c.text, seed), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(seed, c.seed) << '"' << c.text << '"';
  }
}

TEST(GameMessage, CzechNamesTravelAsWindows1250) {
  struct Case {
    std::string utf8;
    std::vector<std::uint8_t> wire;
  };
  const Case cases[] = {
      {"Jiří Šťastný", {'J', 'i', 0xF8, 0xED, ' ', 0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD}},
      {"Žluťoučký kůň", {0x8E, 'l', 'u', 0x9D, 'o', 'u', 0xE8, 'k', 0xFD, ' ', 'k', 0xF9, 0xF2}},
  };
  for (const Case& c : cases) {
    GameMessage msg;
    msg.name = c.utf8;
    msg.text = c.utf8;
    const Bytes b = msg.Serialize();
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 2, b.begin() + 2 + c.wire.size()), c.wire);
    EXPECT_EQ(b[2 + c.wire.size()], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 40, b.begin() + 40 + c.wire.size()), c.wire);
    const GameMessage back = GameMessage::Parse(b);
    EXPECT_EQ(back.name, c.utf8);
    EXPECT_EQ(back.text, c.utf8);
  }
}

TEST(GameMessage, CutsCountCharactersAndNeverSplitOne) {
  // 30 two-byte characters and a mix with three-byte ones (€, „) and ASCII.
  const std::string names[] = {
      [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "Ž";
        return s;
      }(),
      "a€ř„ščů€ŘŤ€žýáíé€ůúňďť€",
  };
  for (const std::string& name : names) {
    GameMessage msg;
    msg.name = name;
    msg.text = name + name + name + name + name;
    const GameMessage back = GameMessage::Parse(msg.Serialize());
    EXPECT_TRUE(IsValidUtf8(back.name));
    EXPECT_TRUE(IsValidUtf8(back.text));
    EXPECT_EQ(Utf8Length(back.name), 21u);
    EXPECT_EQ(name.rfind(back.name, 0), 0u) << "the name is a prefix of the original";
    EXPECT_EQ(Utf8Length(back.text), 91u);
    EXPECT_EQ(msg.text.rfind(back.text, 0), 0u);
  }
}

TEST(GameMessage, CharactersOutsideWindows1250BecomeQuestionMarks) {
  GameMessage msg;
  msg.name = "Kim 金 😀!";
  msg.text = "bad \xFF\xC3 end";
  const GameMessage back = GameMessage::Parse(msg.Serialize());
  EXPECT_EQ(back.name, "Kim ? ?!");
  EXPECT_EQ(back.text, "bad ?? end");
}

TEST(GameMessage, AnyReceivedBytesGiveValidBoundedTexts) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    Bytes b;
    for (auto& x : b)
      x = static_cast<std::uint8_t>(i % 2 ? byte(random) : 0x80 + byte(random) % 128);
    const GameMessage msg = GameMessage::Parse(b);
    ASSERT_TRUE(IsValidUtf8(msg.name));
    ASSERT_TRUE(IsValidUtf8(msg.text));
    ASSERT_LE(Utf8Length(msg.name), 22u);
    ASSERT_LE(Utf8Length(msg.text), 92u);
    ASSERT_EQ(msg.name.find('\0'), std::string::npos);
    ASSERT_EQ(msg.text.find('\0'), std::string::npos);
  }
}

}  // namespace

namespace {

// What a peer of the original protocol reads: it never looks at the reserved field.
GameMessage ReadWithoutFlag(Bytes b) {
  for (std::size_t i = 0; i < 4; ++i) b[GM_RESERVED_OFFSET + i] = 0;
  return GameMessage::Parse(b);
}

TEST(GameMessageUtf8, ChatTextsTravelAsUtf8CutToWholeCharacters) {
  GameMessage msg;
  msg.type = MessageType::Chat;
  msg.utf8 = true;
  msg.name = "Zoë 🎲";
  msg.text = "ahoj 😀 Čau";
  const Bytes b = msg.Serialize();
  EXPECT_EQ(b[GM_RESERVED_OFFSET], GM_FLAG_UTF8);
  EXPECT_EQ(Field(b, GM_TEXT_OFFSET, 15), std::string("ahoj 😀 Čau") + '\0');
  const GameMessage read = GameMessage::Parse(b);
  EXPECT_TRUE(read.utf8);
  EXPECT_EQ(read.name, "Zoë 🎲");
  EXPECT_EQ(read.text, "ahoj 😀 Čau");

  // 40 four-byte characters do not fit in 91 bytes: 22 whole ones do, and nothing of the 23rd.
  std::string emoji;
  for (int i = 0; i < 40; ++i) emoji += "😀";
  msg.text = emoji;
  msg.name = "🐢🐢🐢🐢🐢🐢";  // 24 bytes: five fit in the name's 21
  const GameMessage cut = GameMessage::Parse(msg.Serialize());
  EXPECT_EQ(cut.text, emoji.substr(0, 22 * 4));
  EXPECT_EQ(cut.name, "🐢🐢🐢🐢🐢");
}

TEST(GameMessageUtf8, AJoinStaysReadableWithoutTheFlagAndCarriesItsNameAsUtf8) {
  GameMessage join;
  join.type = MessageType::Join;
  join.utf8 = true;
  join.name = "Žofie 🎲";
  join.text = FormatSeed(4294967295u);
  const Bytes b = join.Serialize();
  // A peer of the original protocol reads the seed and the name in Windows-1250.
  const GameMessage old = ReadWithoutFlag(b);
  EXPECT_EQ(old.name, "Žofie ?");
  EXPECT_EQ(old.text, "4294967295");
  EXPECT_EQ(b[GM_NAME_OFFSET], 0x8E);  // Ž
  // A peer that reads the flag gets the name whole.
  const GameMessage read = GameMessage::Parse(b);
  EXPECT_TRUE(read.utf8);
  EXPECT_EQ(read.name, "Žofie 🎲");
  EXPECT_EQ(read.text, "4294967295");

  // A text that leaves no room behind it carries no UTF-8 name; the name field's stands.
  for (const std::size_t length : {90u, 91u, 200u}) {
    join.text = std::string(length, '7');
    const GameMessage full = GameMessage::Parse(join.Serialize());
    EXPECT_EQ(full.text, std::string(std::min<std::size_t>(length, 91), '7')) << length;
    EXPECT_EQ(full.name, "Žofie ?") << length;
  }
}

TEST(GameMessage, AGameFullNoticeIsATypeTheOriginalProtocolIgnoresWithItsBit) {
  GameMessage notice;
  notice.type = MessageType::Notice;
  notice.gameFull = true;
  const Bytes b = notice.Serialize();
  // Neither join, move nor chat: a peer of the original protocol reads it and does nothing.
  EXPECT_EQ(b[GM_TYPE_OFFSET], 4);
  EXPECT_EQ(b[GM_RESERVED_OFFSET], GM_FLAG_GAME_FULL);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(b[GM_RESERVED_OFFSET + i], 0) << i;
  const GameMessage read = GameMessage::Parse(b);
  EXPECT_EQ(read.type, MessageType::Notice);
  EXPECT_TRUE(read.gameFull);
  EXPECT_FALSE(read.utf8);
  // The bit says nothing in the records of a game, and the UTF-8 bit is no game-full bit.
  GameMessage chat;
  chat.type = MessageType::Chat;
  chat.utf8 = true;
  EXPECT_FALSE(GameMessage::Parse(chat.Serialize()).gameFull);
}

// A server's join with its rules: the whole 132-byte record reads back the same, the rules sit in
// the reserved field's documented bits, and everything an original peer reads is unchanged.
TEST(GameMessageRules, AServersJoinCarriesItsRulesInTheReservedField) {
  GameMessage join;
  join.type = MessageType::Join;
  join.utf8 = true;
  join.rules = true;
  join.name = "Žofie";
  join.text = FormatSeed(123456789u);
  join.board = {6, 6};
  join.groupSize = 3;
  const Bytes b = join.Serialize();
  const std::uint32_t reserved =
      b[36] | b[37] << 8 | b[38] << 16 | static_cast<std::uint32_t>(b[39]) << 24;
  EXPECT_EQ(reserved, GM_FLAG_UTF8 | GM_FLAG_RULES | 6u << 8 | 6u << 12 | 3u << 16);

  const GameMessage read = GameMessage::Parse(b);
  EXPECT_TRUE(read.rules);
  EXPECT_EQ(read.board, (BoardSize{6, 6}));
  EXPECT_EQ(read.groupSize, 3);
  EXPECT_EQ(read.name, "Žofie");
  EXPECT_EQ(read.text, "123456789");
  EXPECT_EQ(read.Serialize(), b);

  // Outside the rules' fields nothing differs from the same join without them.
  join.rules = false;
  Bytes without = join.Serialize();
  EXPECT_EQ(without[36], GM_FLAG_UTF8);
  for (std::size_t i = 0; i < GAME_MSG_SIZE; ++i) {
    if (i < GM_RESERVED_OFFSET || i >= GM_TEXT_OFFSET) {
      EXPECT_EQ(b[i], without[i]) << i;
    }
  }
  // Without the bit the fields are not read, whatever the other bits hold.
  without[37] = 0xFF;
  without[38] = 0xFF;
  const GameMessage bare = GameMessage::Parse(without);
  EXPECT_FALSE(bare.rules);
  EXPECT_EQ(bare.board, BoardSize{});
  EXPECT_EQ(bare.groupSize, 0);
}

TEST(GameMessageRules, TheClientDealsWhatTheServersJoinAsksOrRefusesIt) {
  GameMessage original;  // a server of the original protocol: the reserved field zero
  original.type = MessageType::Join;
  EXPECT_EQ(RulesOfServerJoin(original, 2), Rules::Classic(2));
  for (const BoardSize size : Rules::BoardSizes()) {
    for (int group = Rules::kMinGroupSize; group <= Rules::kMaxGroupSize; ++group) {
      GameMessage join = original;
      join.rules = true;
      join.board = size;
      join.groupSize = group;
      const std::optional<Rules> rules = RulesOfServerJoin(GameMessage::Parse(join.Serialize()), 2);
      ASSERT_TRUE(rules.has_value()) << size.columns << "x" << size.rows << " of " << group;
      EXPECT_EQ(*rules, Rules::ForBoard(size, group, 2));
    }
  }

  // Every value a client cannot play, as a hostile server would put it in the four-bit fields.
  struct Case {
    int columns, rows, group;
  };
  const Case refused[] = {
      {0, 0, 0},   {0, 7, 2},  {10, 0, 2}, {10, 7, 0},   {10, 7, 1},  {10, 7, 5},
      {10, 7, 15}, {11, 7, 2}, {10, 8, 2}, {15, 15, 15}, {3, 4, 2},   {7, 5, 2},
      {2, 2, 4},   {1, 2, 2},  {4, 3, 15}, {8, 6, 8},    {10, 10, 2}, {6, 6, 6},
  };
  for (const Case& c : refused) {
    Bytes b{};
    b[0] = 'G';
    b[1] = 'M';
    const std::uint32_t reserved = GM_FLAG_RULES | static_cast<std::uint32_t>(c.columns) << 8 |
                                   static_cast<std::uint32_t>(c.rows) << 12 |
                                   static_cast<std::uint32_t>(c.group) << 16;
    for (std::size_t i = 0; i < 4; ++i) b[GM_RESERVED_OFFSET + i] = (reserved >> (8 * i)) & 0xFF;
    EXPECT_FALSE(RulesOfServerJoin(GameMessage::Parse(b), 2).has_value())
        << c.columns << "x" << c.rows << " of " << c.group;
  }
  // Values wider than their fields are cut to them when sent, never spill into the next field.
  GameMessage wide = original;
  wide.rules = true;
  wide.board = {16 + 6, -1};
  wide.groupSize = 0x13;
  const GameMessage cut = GameMessage::Parse(wide.Serialize());
  EXPECT_EQ(cut.board, (BoardSize{6, 15}));
  EXPECT_EQ(cut.groupSize, 3);
  EXPECT_FALSE(cut.utf8);
  EXPECT_FALSE(cut.gameFull);
}

TEST(GameMessage, TextFitsRecordCountsWhatTheFieldCarries) {
  const auto times = [](const std::string& one, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += one;
    return out;
  };
  struct Case {
    std::string text;
    bool asUtf8;
    bool fits;
  };
  const Case cases[] =
      {
          {times("a", 91), true, true},  {times("a", 92), true, false},
          {times("a", 91), false, true}, {times("a", 92), false, false},
          {times("č", 45), true, true},  {times("č", 46), true, false},
          {times("č", 91), false, true}, {times("č", 92), false, false},
          {times("😀", 22), true, true},  {times("😀", 23), true, false},
          {times("😀", 91), false, true},  // each is one '?' in Windows-1250
      };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFitsRecord(c.text, c.asUtf8), c.fits) << c.text.size() << " bytes, " << c.asUtf8;
  }
}

TEST(GameMessageUtf8, MalformedUtf8InAFlaggedRecordStillGivesValidText) {
  GameMessage msg;
  msg.type = MessageType::Chat;
  msg.utf8 = true;
  Bytes b = msg.Serialize();
  const std::uint8_t bad[] = {'a', 0xF0, 0x9F, 'b', 0xC8, 0xFF};  // a cut sequence, stray bytes
  std::copy(std::begin(bad), std::end(bad), b.begin() + GM_TEXT_OFFSET);
  std::copy(std::begin(bad), std::end(bad), b.begin() + GM_NAME_OFFSET);
  const GameMessage read = GameMessage::Parse(b);
  EXPECT_TRUE(IsValidUtf8(read.text));
  EXPECT_TRUE(IsValidUtf8(read.name));
  EXPECT_EQ(Utf8Length(read.text), 6u);
  // A join whose UTF-8 name is empty keeps the name of its name field.
  GameMessage join;
  join.type = MessageType::Join;
  join.name = "Petr";
  Bytes j = join.Serialize();
  j[GM_RESERVED_OFFSET] = GM_FLAG_UTF8;
  EXPECT_EQ(GameMessage::Parse(j).name, "Petr");
}

}  // namespace

}  // namespace gemino
