// Benchmarks run on settings of their own: the player's remembered game must not change what is
// measured, and the games a benchmark plays must not become the player's remembered game.
#pragma once

#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace bench {

// Points the settings and the player's data at a fresh folder, once per benchmark: the processes
// it starts inherit the same folder.
inline void UseOwnSettings() {
  if (std::getenv("GEMINO_BENCH_HOME") != nullptr) return;
  char folder[] = "/tmp/gemino-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return;
  ::setenv("GEMINO_BENCH_HOME", folder, 1);
  ::setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
}

}  // namespace bench
