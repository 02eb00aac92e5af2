// Parts of tests that run as a process of their own: the two games of the discovery test, each on
// its machine, and a client that needs a hosts file of its own.
#pragma once

#include <string>

namespace gemino::nettest {

// Plays "server" or "client" with the game window and scripted dialogs; 0 when it played along.
int RunLanRole(const std::string& role);
// Connects to a name with two addresses; prints the event list.
int RunTwoAddressClient();

}  // namespace gemino::nettest
