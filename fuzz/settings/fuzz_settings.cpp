// libFuzzer target: any bytes as the settings file, read, changed and written again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/cp1250.h"
#include "storage/ini_file.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // What is kept of a file reads back as the same text: writing it again changes nothing.
  gemino::IniFile ini = gemino::IniFile::Parse(bytes);
  const std::string text = ini.Text();
  Check(gemino::IniFile::Parse(text).Text() == text, "a written file reads back unchanged");
  Check(gemino::IsValidUtf8(text), "what is kept is UTF-8");

  // The values the program reads are plain UTF-8 or nothing, the same after a rewrite.
  for (const char* key : {"GameMode", "Player1Name", "ServerAddress"}) {
    const auto value = ini.Value("NewGame", key);
    Check(!value || gemino::IsValidUtf8(*value), "a value is UTF-8");
    Check(gemino::IniFile::Parse(text).Value("NewGame", key) == value,
          "a value survives a rewrite");
  }

  // The whole input as one value: a text decoded is UTF-8 and survives being written again, and
  // every text a player could type comes back as it went in (invalid UTF-8 made U+FFFD).
  if (const auto decoded = gemino::DecodeIniValue(bytes)) {
    Check(gemino::IsValidUtf8(*decoded), "a decoded value is UTF-8");
    Check(gemino::DecodeIniValue(gemino::EncodeIniValue(*decoded)) == decoded,
          "a decoded value round-trips");
  }
  const auto before = ini.Value("Other", "Key");
  ini.SetValue("NewGame", "Player1Name", bytes);
  const gemino::IniFile again = gemino::IniFile::Parse(ini.Text());
  const auto value = again.Value("NewGame", "Player1Name");
  Check(value.has_value(), "a written value reads back");
  Check(!gemino::IsValidUtf8(bytes) || *value == bytes, "a UTF-8 text reads back as it was");
  Check(again.Value("Other", "Key") == before, "other values are left alone");
  return 0;
}
