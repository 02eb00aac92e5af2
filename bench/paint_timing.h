// Shared by the paint benchmarks: the mid-game board they paint and the paired timing of two
// paints.
#pragma once

#include "display/board_wnd.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

namespace bench {

// A board of the Cartoon set in mid-game: a few cards up, a few pairs taken, the rest face down.
inline void ArrangeBoard(CBoardWnd& board) {
  board.LoadCardSet(CARD_SET_CARTOON);
  board.Deal(20260101);
  board.TurnCard(3, 2);
  board.TurnCard(7, 4);
  for (int col = 0; col < 4; ++col) board.TakeCard(col, 5);
  for (int col = 6; col < 10; ++col) board.TakeCard(col, 0);
}

// Microseconds per call of each of two paints, timed in alternating batches after a warm-up so both
// see the same machine; the fastest batch of each stands for it (slower ones met interference).
template <typename PaintA, typename PaintB>
std::pair<double, double> MicrosecondsPerPaint(PaintA paintA, PaintB paintB, int warmUp,
                                               int perBatch) {
  for (int i = 0; i < warmUp; ++i) {
    paintA();
    paintB();
  }
  const auto batch = [perBatch](auto& paint) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < perBatch; ++i) paint();
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / perBatch;
  };
  double bestA = 1e300, bestB = 1e300;
  for (int b = 0; b < 15; ++b) {
    bestA = std::min(bestA, batch(paintA));
    bestB = std::min(bestB, batch(paintB));
  }
  return {bestA, bestB};
}

}  // namespace bench
