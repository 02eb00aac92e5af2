// libFuzzer target: received bytes arrive in pieces of any size, queue up and are cut into records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/byte_queue.h"
#include "core/cp1250.h"
#include "core/game_message.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

void CheckRecord(const std::uint8_t* record) {
  const gemino::GameMessage msg = gemino::GameMessage::Parse(record);
  Check(gemino::IsValidUtf8(msg.name), "name is valid UTF-8");
  Check(gemino::IsValidUtf8(msg.text), "text is valid UTF-8");
  Check(gemino::Utf8Length(msg.name) <= gemino::GM_NAME_SIZE, "name fits its field");
  Check(gemino::Utf8Length(msg.text) <= gemino::GM_TEXT_SIZE, "text fits its field");
  Check(msg.name.find('\0') == std::string::npos, "no zero in the name");
  Check(msg.text.find('\0') == std::string::npos, "no zero in the text");

  // Sending what was received gives a record that reads back the same, up to the sender's cut.
  const gemino::GameMessage again = gemino::GameMessage::Parse(msg.Serialize());
  Check(again.type == msg.type && again.column == msg.column && again.row == msg.row,
        "integers survive a round trip");
  Check(gemino::Utf8Length(again.name) <= gemino::GM_NAME_SIZE - 1 &&
            gemino::Utf8Length(again.text) <= gemino::GM_TEXT_SIZE - 1,
        "sent texts leave room for the zero byte");
  Check(gemino::IsValidUtf8(again.name) && gemino::IsValidUtf8(again.text),
        "resent texts are valid UTF-8");

  Check(again.rules == msg.rules && again.board == msg.board && again.groupSize == msg.groupSize,
        "the rules' bits survive a round trip");
  // Whatever a server's join holds, a client deals only rules a match can play.
  if (const auto rules = gemino::RulesOfServerJoin(msg, 2))
    Check(rules->IsSupported() && rules->players == 2, "a join's rules are playable");

  std::uint32_t seed = 0xDEADBEEF;
  if (!gemino::ParseSeed(msg.text, seed))
    Check(seed == 0xDEADBEEF, "no number leaves the seed alone");
}

}  // namespace

// Input: a series of [piece length byte][piece bytes]. Each piece is appended to the queue, then
// every whole record is taken and parsed, and the bytes taken must be exactly those appended.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gemino::ByteQueue queue;
  std::vector<std::uint8_t> stream;  // everything appended, in order
  std::size_t consumed = 0;          // how much of stream has been taken out again
  std::vector<std::uint8_t> record(
      gemino::GAME_MSG_SIZE);  // exactly one record, so over-reads show
  std::size_t pos = 0;
  while (pos < size) {
    // Piece lengths 0..255 scaled up now and then, so pieces cross the queue's blocks.
    std::size_t length = data[pos++];
    if (length >= 240) length = (length - 239) * 700;
    length = std::min(length, size - pos);
    Check(queue.Append(data + pos, static_cast<int>(length)), "append succeeds");
    stream.insert(stream.end(), data + pos, data + pos + length);
    pos += length;
    Check(queue.GetSize() == stream.size() - consumed, "size counts what is held");

    while (queue.GetSize() >= gemino::GAME_MSG_SIZE) {
      Check(queue.Take(record.data(), gemino::GAME_MSG_SIZE) == gemino::GAME_MSG_SIZE,
            "a whole record comes out");
      Check(std::memcmp(record.data(), stream.data() + consumed, gemino::GAME_MSG_SIZE) == 0,
            "bytes come out in the order they went in");
      consumed += gemino::GAME_MSG_SIZE;
      CheckRecord(record.data());
    }
  }
  // The incomplete rest stays in the queue in order.
  const std::size_t rest = stream.size() - consumed;
  std::vector<std::uint8_t> tail(rest + 1);
  Check(queue.Take(tail.data(), static_cast<int>(rest + 1)) == static_cast<int>(rest), "rest held");
  // An empty input leaves the stream without storage, and memcmp takes no null pointer.
  Check(rest == 0 || std::memcmp(tail.data(), stream.data() + consumed, rest) == 0,
        "rest in order");
  return 0;
}
