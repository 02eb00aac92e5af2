// Packing and unpacking the 132-byte game message, byte by byte.
#include "core/game_message.h"

#include <algorithm>
#include <cstring>

#include "core/cp1250.h"

namespace gemino {

namespace {

void PutInt32(GameMessage::Bytes& out, std::size_t offset, int value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

int GetInt32(const std::uint8_t* p, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[offset + i]) << (8 * i);
  return static_cast<int>(v);  // two's complement
}

// Writes a UTF-8 text as Windows-1250 into a zero-filled field, leaving room for the zero byte.
void PutText(GameMessage::Bytes& out, std::size_t offset, std::size_t size, std::string_view utf8) {
  const std::string encoded = Utf8ToCp1250(utf8);
  const std::size_t length = std::min({encoded.size(), size - 1, encoded.find('\0')});
  std::memcpy(out.data() + offset, encoded.data(), length);
}

// The longest start of a UTF-8 text that fits in max bytes without cutting a character, and
// ends before an embedded zero. Malformed input goes through Windows-1250 first, so what is
// written is always well-formed.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t max) {
  utf8 = utf8.substr(0, utf8.find('\0'));
  if (utf8.size() <= max) return utf8;
  std::size_t length = max;
  while (length > 0 && (static_cast<std::uint8_t>(utf8[length]) & 0xC0) == 0x80) --length;
  return utf8.substr(0, length);
}

// Writes a UTF-8 text as it is into a zero-filled field, leaving room for the zero byte.
// Returns the bytes written.
std::size_t PutUtf8(GameMessage::Bytes& out, std::size_t offset, std::size_t size,
                    std::string_view utf8) {
  const std::string valid =
      IsValidUtf8(utf8) ? std::string(utf8) : Cp1250ToUtf8(Utf8ToCp1250(utf8));
  const std::string_view fits = Utf8Prefix(valid, size - 1);
  std::memcpy(out.data() + offset, fits.data(), fits.size());
  return fits.size();
}

std::string_view RawText(const std::uint8_t* p, std::size_t offset, std::size_t size) {
  const auto* begin = p + offset;
  const auto* end = std::find(begin, begin + size, std::uint8_t{0});
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

std::string GetText(const std::uint8_t* p, std::size_t offset, std::size_t size) {
  return Cp1250ToUtf8(RawText(p, offset, size));
}

std::string GetUtf8(const std::uint8_t* p, std::size_t offset, std::size_t size) {
  const std::string_view raw = RawText(p, offset, size);
  return IsValidUtf8(raw) ? std::string(raw) : Cp1250ToUtf8(raw);
}

}  // namespace

GameMessage::Bytes GameMessage::Serialize() const {
  Bytes out{};
  out[GM_TAG_OFFSET] = 'G';
  out[GM_TAG_OFFSET + 1] = 'M';
  PutInt32(out, GM_TYPE_OFFSET, static_cast<int>(type));
  PutInt32(out, GM_COLUMN_OFFSET, column);
  PutInt32(out, GM_ROW_OFFSET, row);
  std::uint32_t flags = (utf8 ? GM_FLAG_UTF8 : 0) | (gameFull ? GM_FLAG_GAME_FULL : 0);
  if (rules) {
    const auto field = [](int value, int shift) {
      return (static_cast<std::uint32_t>(value) & GM_RULES_FIELD_MASK) << shift;
    };
    flags |= GM_FLAG_RULES | field(board.columns, GM_RULES_COLUMNS_SHIFT) |
             field(board.rows, GM_RULES_ROWS_SHIFT) | field(groupSize, GM_RULES_GROUP_SHIFT);
  }
  PutInt32(out, GM_RESERVED_OFFSET, static_cast<int>(flags));
  if (!utf8 || type == MessageType::Join) {
    PutText(out, GM_NAME_OFFSET, GM_NAME_SIZE, name);
    PutText(out, GM_TEXT_OFFSET, GM_TEXT_SIZE, text);
  } else {
    PutUtf8(out, GM_NAME_OFFSET, GM_NAME_SIZE, name);
    PutUtf8(out, GM_TEXT_OFFSET, GM_TEXT_SIZE, text);
  }
  if (utf8 && type == MessageType::Join) {
    // The name as UTF-8, after the text's zero byte; held to the name field's size, so that it
    // is the same name that every later record of this sender carries.
    const std::size_t after = RawText(out.data(), GM_TEXT_OFFSET, GM_TEXT_SIZE).size() + 1;
    const std::size_t room =
        after < GM_TEXT_SIZE ? std::min(GM_NAME_SIZE, GM_TEXT_SIZE - after) : 0;
    if (room > 1) {  // room for a character and its zero byte
      PutUtf8(out, GM_TEXT_OFFSET + after, room, this->name);
    }
  }
  return out;
}

GameMessage GameMessage::Parse(const std::uint8_t* record) {
  GameMessage msg;
  // A type this game does not know is kept as it came: the underlying int holds any value.
  msg.type = static_cast<MessageType>(GetInt32(record, GM_TYPE_OFFSET));
  msg.column = GetInt32(record, GM_COLUMN_OFFSET);
  msg.row = GetInt32(record, GM_ROW_OFFSET);
  const auto flags = static_cast<std::uint32_t>(GetInt32(record, GM_RESERVED_OFFSET));
  msg.utf8 = (flags & GM_FLAG_UTF8) != 0;
  msg.gameFull = (flags & GM_FLAG_GAME_FULL) != 0;
  msg.rules = (flags & GM_FLAG_RULES) != 0;
  if (msg.rules) {
    const auto field = [flags](int shift) {
      return static_cast<int>((flags >> shift) & GM_RULES_FIELD_MASK);
    };
    msg.board = {field(GM_RULES_COLUMNS_SHIFT), field(GM_RULES_ROWS_SHIFT)};
    msg.groupSize = field(GM_RULES_GROUP_SHIFT);
  }
  if (!msg.utf8 || msg.type == MessageType::Join) {
    msg.name = GetText(record, GM_NAME_OFFSET, GM_NAME_SIZE);
    msg.text = GetText(record, GM_TEXT_OFFSET, GM_TEXT_SIZE);
  } else {
    msg.name = GetUtf8(record, GM_NAME_OFFSET, GM_NAME_SIZE);
    msg.text = GetUtf8(record, GM_TEXT_OFFSET, GM_TEXT_SIZE);
  }
  if (msg.utf8 && msg.type == MessageType::Join) {
    const std::size_t after = RawText(record, GM_TEXT_OFFSET, GM_TEXT_SIZE).size() + 1;
    if (after < GM_TEXT_SIZE) {
      std::string name =
          GetUtf8(record, GM_TEXT_OFFSET + after, std::min(GM_NAME_SIZE, GM_TEXT_SIZE - after));
      if (!name.empty()) msg.name = std::move(name);
    }
  }
  return msg;
}

std::optional<Rules> RulesOfServerJoin(const GameMessage& join, int players) {
  if (!join.rules) return Rules::Classic(players);
  const std::span<const BoardSize> offered = Rules::BoardSizes();
  if (std::find(offered.begin(), offered.end(), join.board) == offered.end()) return std::nullopt;
  const Rules rules = Rules::ForBoard(join.board, join.groupSize, players);
  if (!rules.IsSupported()) return std::nullopt;
  return rules;
}

bool TextFitsRecord(std::string_view utf8, bool asUtf8) {
  const std::size_t size = asUtf8 ? utf8.size() : Utf8ToCp1250(utf8).size();
  return size < GM_TEXT_SIZE;  // with room for the zero byte
}

std::string FormatSeed(std::uint32_t seed) {
  return std::to_string(seed);
}

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  std::size_t pos = 0;
  const auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  while (pos < text.size() && isSpace(text[pos])) ++pos;
  if (pos < text.size() && text[pos] == '+') ++pos;
  const std::size_t first = pos;
  std::uint64_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    if (value > 0xFFFFFFFFu) return false;
    ++pos;
  }
  if (pos == first) return false;
  seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace gemino
