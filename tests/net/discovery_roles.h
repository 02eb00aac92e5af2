// The two games of the discovery test, each run as a process of its own on its machine.
#pragma once

#include <string>

namespace nettest {

// Plays "server" or "client" with the game window and scripted dialogs; 0 when it played along.
int RunLanRole(const std::string& role);

}  // namespace nettest
