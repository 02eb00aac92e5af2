// The player kinds and the move sources each accepts.
#include "core/player.h"

bool CPlayer::OnNotify(std::int32_t, std::int32_t) {
  return false;
}

bool CPlayer::OnGameStart() {
  return false;
}

bool CPlayer::CanMove(int, int, int) {
  return false;
}

bool CLocalPlayer::CanMove(int source, int, int) {
  return source == MOVE_FROM_MOUSE;
}

bool CRemotePlayer::CanMove(int source, int, int) {
  return source == MOVE_FROM_PEER;
}
