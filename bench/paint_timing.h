// Shared by the paint benchmarks: the mid-game board they paint, the pictures of its floor and
// the paired timing of two paints.
#pragma once

#include "display/board_wnd.h"
#include "display/card_store.h"
#include "platform/testing.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The store of the built pictures, read as the program reads them.
inline std::unique_ptr<gemino::CCardStore> OpenStore(const std::string& folder) {
  gemino::DataDir dir;
  dir.path = QString::fromStdString(folder);
  auto store = std::make_unique<gemino::CCardStore>(dir);
  if (!store->Open().empty()) std::fprintf(stderr, "pictures are missing in %s\n", folder.c_str());
  return store;
}

// Runs the event loop until every face asked for has been decoded.
inline void WaitForFaces(gemino::CCardStore& store) {
  gemino::platform::test::WaitUntil([&store] { return store.FacesReady(); }, 60000);
}

// A board of the Cartoon set in mid-game: a few cards up, a few pairs taken, the rest face down.
inline void ArrangeBoard(gemino::CBoardModel& board, gemino::CCardStore& store) {
  store.LoadCardSet(gemino::CARD_SET_CARTOON);
  WaitForFaces(store);
  board.Deal(20260101);
  board.TurnCard(3, 2);
  board.TurnCard(7, 4);
  for (int col = 0; col < 4; ++col) board.TakeCard(col, 5);
  for (int col = 6; col < 10; ++col) board.TakeCard(col, 0);
}

// The floor's pictures: the board's files from `folder` (the data folder or its "@2x/"), already
// in the format of the pixels they are drawn on and marked with `ratio`, so Qt copies them as they
// are.
struct FloorPictures {
  QImage back, empty, logo;
  std::vector<QImage> faces;  // Cartoon, 01 to 32

  FloorPictures(const std::string& folder, qreal ratio) {
    const auto load = [&](const std::string& file) {
      QImage image =
          QImage(QString::fromStdString(folder + "/" + file)).convertToFormat(QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      return image;
    };
    back = load("back.png");
    empty = load("empty.png");
    logo = load("lo.png");
    for (int n = 1; n <= gemino::CARD_PAIRS; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "cartoon/%02d.png", n);
      faces.push_back(load(name));
    }
  }
  // The board's 64 cells by their state and the logo, as Qt alone draws them.
  void Draw(QPainter& p, const gemino::CBoardModel& board) const {
    for (int col = 0; col < gemino::BOARD_COLS; ++col) {
      for (int row = 0; row < gemino::BOARD_ROWS; ++row) {
        if (!gemino::Rules::Classic(1).IsCardCell(col, row)) continue;
        const gemino::CardState state = board.GetState(col, row);
        const QImage& picture = state == gemino::CardState::Down ? back
                                : state == gemino::CardState::Up
                                    ? faces[static_cast<std::size_t>(board.GetCard(col, row))]
                                    : empty;
        p.drawImage(80 * col, 80 * row, picture);
      }
    }
    p.drawImage(gemino::LOGO_X, gemino::LOGO_Y, logo);
  }
};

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
