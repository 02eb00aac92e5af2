// The application object of the test executable, as main.cpp defines the program's: commands the
// frame does not handle reach it, and start-up and the exit code are tested through it.
#include "app/game_app.h"

CGameApp theApp;
