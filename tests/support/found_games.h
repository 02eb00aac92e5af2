// A game as discovery reports it, for the tests that show found games in the New Game dialog.
#pragma once

#include "net/discovery.h"

#include <string>

namespace gemino::test {

// A server of the current protocol on port 5123, playing Flags, on the host "<service>-pc.local".
inline discovery::FoundGame FoundGame(const char* service, const char* player,
                                      const char* address) {
  discovery::FoundGame game;
  game.service = service;
  game.player = player;
  game.host = std::string(service) + "-pc.local";
  game.address = address;
  game.port = 5123;
  game.cardSet = "Flags";
  game.protocol = 1;
  return game;
}

}  // namespace gemino::test
