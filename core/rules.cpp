// The rules of a game: board geometry, groups and seats, and which of them a match can play.
#include "core/rules.h"

#include <algorithm>
#include <array>

namespace gemino {

namespace {

// Far beyond any board a window can show, and small enough that cell arithmetic cannot overflow.
constexpr int kMaxSide = 1000;

// From a child's first game to the design's board.
constexpr std::array<BoardSize, 7> kBoardSizes{
    {{4, 3}, {4, 4}, {5, 4}, {6, 5}, {6, 6}, {8, 6}, {10, 7}}};

bool HasCells(const Rules& rules) {
  return rules.columns > 0 && rules.columns <= kMaxSide && rules.rows > 0 &&
         rules.rows <= kMaxSide && rules.logoCells >= 0 && rules.logoCells < rules.columns;
}

}  // namespace

Rules Rules::Classic(int players) {
  return ForBoard({kMaxColumns, kMaxRows}, 2, players);
}

Rules Rules::ForBoard(BoardSize size, int groupSize, int players) {
  Rules rules{size.columns, size.rows, groupSize, players, 0};
  if (groupSize <= 0 || size.columns <= 0 || size.rows <= 0 || size.columns > kMaxSide ||
      size.rows > kMaxSide)
    return rules;
  const int cells = size.columns * size.rows;
  const int groups = std::min(cells / groupSize, kFaces);
  rules.logoCells = cells - groups * groupSize;
  return rules;
}

std::span<const BoardSize> Rules::BoardSizes() {
  return kBoardSizes;
}

bool Rules::IsOnBoard(int col, int row) const {
  return HasCells(*this) && col >= 0 && col < columns && row >= 0 && row < rows;
}

bool Rules::IsCardCell(int col, int row) const {
  return IsOnBoard(col, row) && row * columns + col < CardCells();
}

int Rules::CardCells() const {
  return HasCells(*this) ? columns * rows - logoCells : 0;
}

int Rules::Groups() const {
  return groupSize > 0 ? CardCells() / groupSize : 0;
}

bool Rules::IsSupported() const {
  return HasCells(*this) && columns <= kMaxColumns && rows <= kMaxRows &&
         groupSize >= kMinGroupSize && groupSize <= kMaxGroupSize && Groups() >= 1 &&
         Groups() <= kFaces && Groups() * groupSize == CardCells() && players >= 1 &&
         players <= kMaxPlayers;
}

}  // namespace gemino
