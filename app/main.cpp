// The program's entry: the one application object and the start of the message loop.
#include "app/game_app.h"

CGameApp theApp;

int main(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
