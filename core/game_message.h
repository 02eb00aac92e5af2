// The fixed 132-byte record that the two machines of a network game exchange, and its packing.
#pragma once

#include "core/rules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gemino {

constexpr int GAME_MSG_SIZE = 132;
constexpr int NET_BUFFER_SIZE = 256;  // the most bytes moved by one send or recv

// What a record carries, by its value on the wire. 2 is not used; a receiver ignores every type
// but these, and a record read from a peer may hold any value of the field. A notice speaks of
// the connection itself, by the bits of its reserved field; a peer of the original protocol
// ignores it as any type it does not know.
enum class MessageType : int { Join = 0, Move = 1, Chat = 3, Notice = 4 };

// Layout on the wire; integers are 32-bit little-endian, texts Windows-1250 ended by a zero byte.
constexpr std::size_t GM_TAG_OFFSET = 0;
constexpr std::size_t GM_NAME_OFFSET = 2;
constexpr std::size_t GM_NAME_SIZE = 22;
constexpr std::size_t GM_TYPE_OFFSET = 24;
constexpr std::size_t GM_COLUMN_OFFSET = 28;
constexpr std::size_t GM_ROW_OFFSET = 32;
constexpr std::size_t GM_RESERVED_OFFSET = 36;
constexpr std::size_t GM_TEXT_OFFSET = 40;
constexpr std::size_t GM_TEXT_SIZE = 92;
static_assert(GM_TEXT_OFFSET + GM_TEXT_SIZE == GAME_MSG_SIZE);

// Bit of the reserved field: the sender reads and writes its texts as UTF-8. A peer that leaves
// the field zero, as every peer of the original protocol does, gets Windows-1250 only.
constexpr std::uint32_t GM_FLAG_UTF8 = 1;
// Bit of the reserved field of a notice: the sender, a server whose game already has its two
// players, closes this connection right behind the notice. A client reading it tells its player
// so rather than that the connection was lost. A server of the original protocol sends no
// notice, so its clients see the close alone, as they always did.
constexpr std::uint32_t GM_FLAG_GAME_FULL = 2;
// Bit of the reserved field of a join: the sender plays boards and groups other than the
// design's 10 x 7 board of pairs. A server's join then carries its game's rules in the fields
// below; a client's leaves them zero. A peer of the original protocol neither sets the bit nor
// reads the field, so it plays the design's board, as it always did.
constexpr std::uint32_t GM_FLAG_RULES = 4;
// The rules' fields of the reserved field, four bits each: the board's columns and rows and the
// cards of a group. Bits 3 to 7 and 20 to 31 stay zero.
constexpr int GM_RULES_COLUMNS_SHIFT = 8;
constexpr int GM_RULES_ROWS_SHIFT = 12;
constexpr int GM_RULES_GROUP_SHIFT = 16;
constexpr std::uint32_t GM_RULES_FIELD_MASK = 0xF;

// A game message as the program holds it; texts are UTF-8 here and Windows-1250 on the wire.
struct GameMessage {
  using Bytes = std::array<std::uint8_t, GAME_MSG_SIZE>;

  std::string name;  // the sending machine's own player; at most 21 characters go out
  MessageType type = MessageType::Join;
  int column = 0;
  int row = 0;
  std::string text;  // the deal seed or a chat line; at most 91 characters go out
  // Sets GM_FLAG_UTF8. A join then still carries its texts as Windows-1250, for a peer that reads
  // nothing else, and its name once more as UTF-8 behind the zero that ends the text, where such
  // a peer never reads; the other records carry both texts as UTF-8, cut to whole characters.
  bool utf8 = false;
  // Sets GM_FLAG_GAME_FULL: of a notice, the game has no room for the receiver.
  bool gameFull = false;
  // Sets GM_FLAG_RULES: the sender plays other rules than the design's. The board and group size
  // go out with it, each cut to its four bits, and are read only behind it (zero otherwise).
  bool rules = false;
  BoardSize board;
  int groupSize = 0;

  // The record to send. Texts are cut to what their field holds with its zero byte (whole
  // characters, since Windows-1250 has one byte per character) and end at an embedded zero;
  // every byte not carrying a value is zero.
  Bytes Serialize() const;

  // Reads one record of GAME_MSG_SIZE bytes. Each text runs to its first zero byte or to the end
  // of its field; nothing outside the fields is read. Any bytes give valid UTF-8 texts: bytes of
  // a record marked UTF-8 that are not well-formed are read as Windows-1250.
  static GameMessage Parse(const std::uint8_t* record);
  static GameMessage Parse(const Bytes& record) { return Parse(record.data()); }
};

// The rules a client deals from the server's join, for a game of `players` seats: the server's
// when its join carries them, the design's board from a server of the original protocol. Empty
// when the server asks for a game this program cannot play: rules a match refuses, or a board
// New Game does not offer.
std::optional<Rules> RulesOfServerJoin(const GameMessage& join, int players);

// Whether a text goes whole into a record's text field: as UTF-8 bytes, or as Windows-1250, one
// byte a character.
bool TextFitsRecord(std::string_view utf8, bool asUtf8);

// The deal seed as a join message carries it: decimal, no sign, no leading zeros.
std::string FormatSeed(std::uint32_t seed);

// Reads a seed written by FormatSeed: leading white space is skipped, an optional '+' is allowed,
// then the digits are taken and anything after them ignored. Returns false and leaves the seed
// as it was when there is no number: no digits, a '-' sign (a seed is never negative), or a
// value above 4294967295 (which no peer writes; wrapping it would deal a board the peer
// does not have).
bool ParseSeed(std::string_view text, std::uint32_t& seed);

}  // namespace gemino
