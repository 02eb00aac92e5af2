// The two players of a game: name, counts, stopwatch, and which source may move for them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/stopwatch.h"

// Where a move comes from. A kind of player names the sources it accepts in CanMove.
constexpr int MOVE_FROM_MOUSE = 0;  // a click on this machine's board
constexpr int MOVE_FROM_PEER = 1;   // a move received from the network peer

class CPlayer {
 public:
  explicit CPlayer(std::string name) : m_strName(std::move(name)) {}
  virtual ~CPlayer() = default;

  // An extension point no player kind uses: always false, and the game never calls it.
  virtual bool OnNotify(std::int32_t code, std::int32_t value);
  // Called on player 1 once a game has started; no player kind acts on it yet.
  virtual bool OnGameStart();
  // Whether a move from the given source may be made for this player. The cell is not judged
  // here: the board refuses cells that cannot be turned.
  virtual bool CanMove(int source, int col, int row);
  // A card has been turned face up, by either player. A player that remembers cards notes it.
  virtual void OnCardShown(int /*col*/, int /*row*/, int /*card*/) {}

  std::string GetName() const { return m_strName; }
  void SetName(const std::string& name) { m_strName = name; }

  CStopwatch m_stopwatch;
  std::int32_t m_nMoves = 0;
  std::int32_t m_nPairs = 0;

 protected:
  std::string m_strName;  // UTF-8
};

// Moves with this machine's mouse.
class CLocalPlayer : public CPlayer {
 public:
  using CPlayer::CPlayer;
  bool CanMove(int source, int col, int row) override;
};

// Moves that arrive from the network peer.
class CRemotePlayer : public CPlayer {
 public:
  using CPlayer::CPlayer;
  bool CanMove(int source, int col, int row) override;
};
