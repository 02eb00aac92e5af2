// Packing and unpacking the 132-byte game message, byte by byte.
#include "core/game_message.h"

#include <algorithm>
#include <cstring>

#include "core/cp1250.h"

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

std::string GetText(const std::uint8_t* p, std::size_t offset, std::size_t size) {
  const auto* begin = p + offset;
  const auto* end = std::find(begin, begin + size, std::uint8_t{0});
  return Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(begin),
                                       static_cast<std::size_t>(end - begin)));
}

}  // namespace

GameMessage::Bytes GameMessage::Serialize() const {
  Bytes out{};
  out[GM_TAG_OFFSET] = 'G';
  out[GM_TAG_OFFSET + 1] = 'M';
  PutText(out, GM_NAME_OFFSET, GM_NAME_SIZE, name);
  PutInt32(out, GM_TYPE_OFFSET, type);
  PutInt32(out, GM_COLUMN_OFFSET, column);
  PutInt32(out, GM_ROW_OFFSET, row);
  PutText(out, GM_TEXT_OFFSET, GM_TEXT_SIZE, text);
  return out;
}

GameMessage GameMessage::Parse(const std::uint8_t* record) {
  GameMessage msg;
  msg.name = GetText(record, GM_NAME_OFFSET, GM_NAME_SIZE);
  msg.type = GetInt32(record, GM_TYPE_OFFSET);
  msg.column = GetInt32(record, GM_COLUMN_OFFSET);
  msg.row = GetInt32(record, GM_ROW_OFFSET);
  msg.text = GetText(record, GM_TEXT_OFFSET, GM_TEXT_SIZE);
  return msg;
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
