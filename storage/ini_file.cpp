// The text of the settings file, read and written by hand: a strict reader of plain values, so a
// damaged or hostile file can cost no more than reading its lines once.
#include "storage/ini_file.h"

#include "core/cp1250.h"
#include "core/utf8.h"

#include <cstdint>

namespace gemino {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point at `pos` and its length in bytes; a byte that starts no well-formed sequence is
// U+FFFD of length 1.
char32_t NextCodePoint(std::string_view s, std::size_t pos, std::size_t& length) {
  char32_t cp = 0;
  length = DecodeUtf8(s, pos, cp);
  if (length != 0) return cp;
  length = 1;
  return 0xFFFD;
}

// What a backslash and the letter after it stand for; 0 where the letter names no escape.
char NamedEscape(char c) {
  switch (c) {
    case '\\':
    case '"':
    case '\'':
    case '?':
      return c;
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return 0;
  }
}

// Whether a value ends inside quotes or on a lone backslash: read by Qt, such a value runs on
// into the lines after it, so it is not written back.
bool RunsOn(std::string_view written) {
  bool quoted = false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '\\') {
      if (++i == written.size()) return true;
    } else if (written[i] == '"') {
      quoted = !quoted;
    }
  }
  return quoted;
}

}  // namespace

std::optional<std::string> DecodeIniValue(std::string_view written) {
  std::string_view s = Trim(written);
  const bool quoted = s.size() >= 2 && s.front() == '"' && s.back() == '"';
  if (quoted) s = s.substr(1, s.size() - 2);
  std::string out;
  char16_t high = 0;  // a UTF-16 high surrogate waiting for its pair
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    // Only one pair of quotes, around the whole value, is plain text; Qt reads a semicolon
    // outside quotes as the start of a comment.
    if (c == '"' || (c == ';' && !quoted)) return std::nullopt;
    if (c != '\\') {
      if (high != 0) return std::nullopt;
      out += c;
      ++i;
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    const char e = s[i++];
    if (e != 'x') {
      const char named = NamedEscape(e);
      if (named == 0 || high != 0) return std::nullopt;
      out += named;
      continue;
    }
    // \x and the hex digits after it, all of them, as Qt reads it: one UTF-16 code unit.
    std::uint32_t unit = 0;
    std::size_t digits = 0;
    for (int d = 0; i < s.size() && (d = HexDigit(s[i])) >= 0; ++i, ++digits) {
      if (digits == 4) return std::nullopt;
      unit = unit << 4 | static_cast<std::uint32_t>(d);
    }
    if (digits == 0) return std::nullopt;
    if (unit >= 0xD800 && unit < 0xDC00) {
      if (high != 0) return std::nullopt;
      high = static_cast<char16_t>(unit);
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      if (high == 0) return std::nullopt;
      AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
    } else {
      if (high != 0) return std::nullopt;
      AppendUtf8(out, unit);
    }
  }
  if (high != 0 || !IsValidUtf8(out)) return std::nullopt;
  // A leading @ marks a serialised type, which is never read; @@ is a text's own @.
  if (!out.empty() && out.front() == '@') {
    if (out.size() < 2 || out[1] != '@') return std::nullopt;
    out.erase(0, 1);
  }
  return out;
}

std::string EncodeIniValue(std::string_view value) {
  std::string out;
  if (!value.empty() && value.front() == '@') out += '@';
  bool quote = false;
  bool escapeHex = false;  // a hex digit right after \x would be read as part of it
  for (std::size_t i = 0, length = 1; i < value.size(); i += length) {
    const char32_t cp = NextCodePoint(value, i, length);
    const bool hex = cp < 0x80 && HexDigit(static_cast<char>(cp)) >= 0;
    if (cp == '\\' || cp == '"') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\a' || cp == '\b' || cp == '\f' || cp == '\n' || cp == '\r' || cp == '\t' ||
               cp == '\v') {
      static constexpr std::string_view kLetters = "abtnvfr";
      out += '\\';
      out += kLetters[cp - '\a'];
    } else if (cp < 0x20 || (escapeHex && hex)) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      if (cp >= 0x10) out += kHex[cp >> 4];
      out += kHex[cp & 0xF];
      escapeHex = true;
      continue;
    } else {
      quote = quote || cp == ';' || cp == ',' || cp == '=';
      AppendUtf8(out, cp);
    }
    escapeHex = false;
  }
  quote = quote || (!out.empty() && (out.front() == ' ' || out.back() == ' '));
  return quote ? '"' + out + '"' : out;
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    // A byte order mark, as an editor may put before the first line, is no part of it.
    if (constexpr std::string_view kBom = "\xEF\xBB\xBF"; raw.substr(0, kBom.size()) == kBom) {
      raw.remove_prefix(kBom.size());
    }
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;

    if (raw.find('\0') != std::string_view::npos || !IsValidUtf8(raw)) continue;
    const std::string_view line = Trim(raw);
    Line kept;
    kept.text = std::string(raw);
    if (line.empty()) {
      kept.kind = Kind::Blank;
    } else if (line.front() == ';') {
      kept.kind = Kind::Comment;
    } else if (line.front() == '[') {
      if (line.back() != ']') continue;
      kept.kind = Kind::Section;
      kept.name = std::string(Trim(line.substr(1, line.size() - 2)));
    } else {
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos) continue;
      const std::string_view key = Trim(line.substr(0, eq));
      const std::string_view value = line.substr(eq + 1);
      if (key.empty() || RunsOn(value)) continue;
      kept.kind = Kind::Entry;
      kept.name = std::string(key);
      kept.value = std::string(value);
    }
    ini.m_lines.push_back(std::move(kept));
  }
  return ini;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  std::string_view current;
  const Line* found = nullptr;
  for (const Line& line : m_lines) {
    if (line.kind == Kind::Section) {
      current = line.name;
    } else if (line.kind == Kind::Entry && current == section && line.name == key) {
      found = &line;
    }
  }
  if (found == nullptr) return std::nullopt;
  return DecodeIniValue(found->value);
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  Line entry;
  entry.kind = Kind::Entry;
  entry.name = std::string(key);
  entry.value = EncodeIniValue(value);
  entry.text = entry.name + '=' + entry.value;

  // The lines before the first header are the root section's.
  constexpr std::size_t kNone = std::string::npos;
  std::string_view current;
  std::size_t last = kNone;                          // the entry replaced
  std::size_t append = section.empty() ? 0 : kNone;  // after the section's last line
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.kind == Kind::Section) current = line.name;
    if (current != section || line.kind == Kind::Blank) continue;
    if (line.kind == Kind::Entry && line.name == key) last = i;
    append = i + 1;
  }
  if (last != kNone) {
    m_lines[last] = std::move(entry);
  } else if (append != kNone) {
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(append), std::move(entry));
  } else {
    if (!m_lines.empty() && m_lines.back().kind != Kind::Blank) m_lines.push_back(Line{});
    Line header;
    header.kind = Kind::Section;
    header.name = std::string(section);
    header.text = '[' + header.name + ']';
    m_lines.push_back(std::move(header));
    m_lines.push_back(std::move(entry));
  }
}

std::string IniFile::Text() const {
  std::string text;
  for (const Line& line : m_lines) {
    text += line.text;
    text += '\n';
  }
  return text;
}

}  // namespace gemino
